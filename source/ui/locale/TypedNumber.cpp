#include "ui/locale/TypedNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace TypedNumber
{
namespace
{
/** Larger than any exponent that matters, small enough that sums of it never overflow. */
constexpr long long EXPONENT_CAP = 1000000000000LL;

/** For a decimal number (no sign) that lies outside a double's range: true when it is too large,
    false when it is too small. Decided from the position of its first significant digit and its
    exponent, so that an exponent of any length reads right. */
bool isTooLarge (const char* first, const char* last)
{
    long long integerDigits = 0; // without leading zeros
    long long fractionZeros = 0; // zeros after the point before the first other digit
    bool inFraction = false;
    bool significantSeen = false;
    auto* p = first;

    for (; p != last && *p != 'e' && *p != 'E'; ++p)
    {
        if (*p == '.')
            inFraction = true;
        else if (! inFraction)
            integerDigits += integerDigits > 0 || *p != '0' ? 1 : 0;
        else if (integerDigits == 0 && ! significantSeen && *p == '0')
            ++fractionZeros;
        else
            significantSeen = true;
    }

    long long exponent = 0;
    bool negativeExponent = false;

    if (p != last)
    {
        ++p;

        if (p != last && (*p == '+' || *p == '-'))
            negativeExponent = *p++ == '-';

        for (; p != last; ++p)
            exponent = std::min (exponent * 10 + (*p - '0'), EXPONENT_CAP);
    }

    // The power of ten of the first significant digit, before the exponent.
    const auto order = integerDigits > 0 ? integerDigits - 1 : -(fractionZeros + 1);
    return order + (negativeExponent ? -exponent : exponent) > 0;
}
} // namespace

std::optional<double> readLeading (const juce::String& text)
{
    const std::string utf8 = text.trimStart().toStdString();
    const char* first = utf8.data();
    const char* last = utf8.data() + utf8.size();

    // from_chars takes a minus sign but no plus sign.
    if (first != last && *first == '+')
    {
        ++first;

        if (first == last || *first == '-' || *first == '+')
            return std::nullopt;
    }

    double value = 0.0;
    const auto [end, error] = std::from_chars (first, last, value, std::chars_format::general);

    if (error == std::errc::result_out_of_range)
    {
        const bool negative = *first == '-';
        const double magnitude =
            isTooLarge (negative ? first + 1 : first, end) ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -magnitude : magnitude;
    }

    if (error != std::errc() || end == first)
        return std::nullopt;

    return value;
}

std::optional<double> parseLeading (const juce::String& text)
{
    const auto value = readLeading (text);

    if (! value || ! std::isfinite (*value))
        return std::nullopt;

    return value;
}
} // namespace TypedNumber
