#include "theme/ThemeNumberText.h"

#include <charconv>
#include <cmath>

namespace Theme::Detail
{
double parseLeadingNumber (const juce::String& text)
{
    const auto utf8 = text.trimStart().toStdString();
    const char* begin = utf8.data();
    const char* end = begin + utf8.size();

    if (begin != end && *begin == '+')
        ++begin;

    double value = 0.0;
    const auto [ptr, error] = std::from_chars (begin, end, value);
    juce::ignoreUnused (ptr);

    if (error != std::errc() || ! std::isfinite (value))
        return 0.0;

    return value;
}

double readNumber (const juce::var& value)
{
    if (value.isString())
        return parseLeadingNumber (value.toString());

    if (value.isDouble() || value.isInt() || value.isInt64() || value.isBool())
    {
        const auto number = static_cast<double> (value);
        return std::isfinite (number) ? number : 0.0;
    }

    return 0.0;
}
} // namespace Theme::Detail
