#include "services/StoredNumber.h"

#include <cmath>

namespace
{
// An exponent of MAX_EXPONENT_DIGITS nines: beyond a double's range, yet safe for JUCE's reader.
constexpr const char* LARGEST_EXPONENT_TEXT = "9999";

std::optional<double> unlessNaN (double value)
{
    if (std::isnan (value))
        return std::nullopt;

    return value;
}

/** The digits of the text's exponent, after its sign: where they begin, where the first one
    that is not a zero is (JUCE's reader skips leading zeros), and where they end. All -1 when the
    text has no exponent. */
struct ExponentDigits
{
    int start = -1;
    int significant = -1;
    int end = -1;
};

ExponentDigits findExponentDigits (const juce::String& text)
{
    ExponentDigits digits;
    const auto e = text.indexOfAnyOf ("eE");

    if (e < 0)
        return digits;

    digits.start = e + 1;
    if (text[digits.start] == '+' || text[digits.start] == '-')
        ++digits.start;

    digits.significant = digits.start;
    while (text[digits.significant] == '0')
        ++digits.significant;

    digits.end = digits.significant;
    while (juce::CharacterFunctions::isDigit (text[digits.end]))
        ++digits.end;

    return digits;
}
} // namespace

namespace StoredNumber
{
bool hasOverlongExponent (const juce::String& text)
{
    const auto digits = findExponentDigits (text);
    return digits.end - digits.significant > MAX_EXPONENT_DIGITS;
}

std::optional<double> readDecimal (const juce::String& text)
{
    if (! hasOverlongExponent (text))
        return unlessNaN (text.getDoubleValue());

    const auto digits = findExponentDigits (text);
    return unlessNaN (
        (text.substring (0, digits.start) + LARGEST_EXPONENT_TEXT + text.substring (digits.end)).getDoubleValue());
}

std::optional<double> fromVar (const juce::var& value)
{
    if (value.isString())
        return readDecimal (value.toString());

    return unlessNaN (static_cast<double> (value));
}
} // namespace StoredNumber
