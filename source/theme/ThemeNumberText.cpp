/*
 * Turns a loosely typed value into a double, with 0 standing in for whatever holds no usable
 * number.
 */
#include "theme/ThemeNumberText.h"

#include "ui/locale/TypedNumber.h"

#include <cmath>

namespace Theme::Detail
{
double parseLeadingNumber (const juce::String& text)
{
    return TypedNumber::parseLeading (text).value_or (0.0);
}

double readNumber (const juce::var& value)
{
    if (value.isString())
        return parseLeadingNumber (value.toString());

    if (value.isDouble() || value.isInt() || value.isInt64() || value.isBool())
    {
        const auto number = static_cast<double> (value);
        // A NaN or infinity held as a double becomes 0 here too.
        return std::isfinite (number) ? number : 0.0;
    }

    return 0.0;
}
} // namespace Theme::Detail
