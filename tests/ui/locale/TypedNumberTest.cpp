/*
 * Pins down how TypedNumber reads a number at the start of a text and ignores what follows it. An
 * empty optional means that no number was read, which keeps "abc" apart from "0". readLeading may
 * return infinity or NaN, while parseLeading returns finite values only, and the second test holds
 * the two against each other on each row.
 */
#include "ui/locale/TypedNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace TypedNumberTests
{
TEST (TypedNumber, ReadsTheLeadingNumberOrNothing)
{
    const struct
    {
        const char* text;
        std::optional<double> value;
    } rows[] = {
        { "12", 12.0 }, { "12abc", 12.0 }, { "  -2.5 dB", -2.5 }, { "+3", 3.0 },  { ".5", 0.5 },   { "1e2x", 100.0 },
        { "abc", {} },  { "", {} },        { "-", {} },           { "+-3", {} },  { "dB 12", {} }, { "inf", {} },
        { "nan", {} },  { "1e999", {} },   { "0", 0.0 },          { "3,5", 3.0 },
    };
    for (const auto& row : rows)
    {
        const auto value = TypedNumber::parseLeading (row.text);
        // Has to be an ASSERT: past it, a value on one side means a value on both, so the two
        // dereferences below are valid.
        ASSERT_EQ (value.has_value(), row.value.has_value()) << "\"" << row.text << "\"";
        if (value)
        {
            EXPECT_DOUBLE_EQ (*value, *row.value) << "\"" << row.text << "\"";
        }
    }
}

TEST (TypedNumber, OutOfRangeNumbersReadAsInfinityOrZeroWhateverTheExponentLength)
{
    constexpr double inf = std::numeric_limits<double>::infinity();

    // Exponents of ten and more digits are the ones JUCE 7.0.5's getDoubleValue overflows on.
    const struct
    {
        // The exponent alone does not decide the range: "0.00001e312" is 1e-5 times 1e312, a
        // finite 1e307, while "1000000000e305" is 1e9 times 1e305, or 1e314, and reads as
        // infinity.
        const char* text;
        std::optional<double> value;
    } rows[] = {
        { "1e999", inf },
        { "-1e999 dB", -inf },
        { "+1e999", inf },
        { "1e99999999999", inf },
        { "1e+99999999999999999999999", inf },
        { "-1e99999999999", -inf },
        { "1e-999", 0.0 },
        { "1e-99999999999", 0.0 },
        { "0.00001e-320", 0.0 },
        { "0.00001e312", 1e307 },
        { "100000e-320", 1e-315 },
        { "1000000000e305", inf },
        { "0.000000001e-330", 0.0 },
        { "0.0000e99999999999", 0.0 },
        { "1e308", 1e308 },
        { "1e-310", 1e-310 },
        { "12e", 12.0 },
        { "inf", inf },
        { "-infinity", -inf },
        { "", {} },
        { "+-1e999", {} },
        { "e999", {} },
    };

    for (const auto& row : rows)
    {
        const auto value = TypedNumber::readLeading (row.text);
        ASSERT_EQ (value.has_value(), row.value.has_value()) << "\"" << row.text << "\"";

        if (value)
        {
            EXPECT_DOUBLE_EQ (*value, *row.value) << "\"" << row.text << "\"";
            // EXPECT_DOUBLE_EQ takes 0.0 and -0.0 as equal, so the sign needs its own check.
            EXPECT_EQ (std::signbit (*value), std::signbit (*row.value)) << "\"" << row.text << "\"";
        }

        // The finite reading drops what is not finite and keeps everything else.
        const auto finite = TypedNumber::parseLeading (row.text);
        EXPECT_EQ (finite.has_value(), value.has_value() && std::isfinite (*value)) << "\"" << row.text << "\"";
    }

    // NaN equals nothing, itself included, so it cannot be a row of the table. An empty result
    // falls back to 0.0 and fails here.
    EXPECT_TRUE (std::isnan (TypedNumber::readLeading ("nan").value_or (0.0)));
    EXPECT_FALSE (TypedNumber::parseLeading ("nan").has_value());
}
} // namespace TypedNumberTests
