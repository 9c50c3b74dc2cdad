/*
 * Reads a leading number with std::from_chars and reports failure as an empty optional.
 */
#include "ui/widgets/TypedNumber.h"

#include <charconv>
#include <cmath>
#include <string>

namespace TypedNumber
{
std::optional<double> parseLeading (const juce::String& text)
{
    const std::string utf8 = text.trimStart().toStdString();
    const char* first = utf8.data();
    const char* last = utf8.data() + utf8.size();

    // from_chars takes a minus sign but no plus sign.
    if (first != last && *first == '+')
    {
        // A second sign is refused here, since from_chars would otherwise read "+-5" as -5.
        ++first;
        if (first == last || *first == '-' || *first == '+')
            return std::nullopt;
    }

    double value = 0.0;
    const auto [end, error] = std::from_chars (first, last, value, std::chars_format::general);
    // "1e999" fails with a range error, but "inf" and "nan" parse without one, hence the finite
    // check.
    if (error != std::errc() || end == first || ! std::isfinite (value))
        return std::nullopt;
    return value;
}
} // namespace TypedNumber
