/*
 * Checks how stored text and juce::var values become a double, with std::nullopt standing for NaN.
 * One table runs through both readDecimal and fromVar, so the two must agree on text; a second
 * test covers vars that hold numbers or a bool. The last test pins the length from which
 * hasOverlongExponent reports an exponent.
 */
#include "services/StoredNumber.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace StoredNumberTests
{
constexpr double inf = std::numeric_limits<double>::infinity();

TEST (StoredNumber, ReadsAsJuceDoesButNeverANaN)
{
    const struct
    {
        const char* text;
        std::optional<double> value;
    } rows[] = {
        { "0.25", 0.25 },
        { "-6.0", -6.0 },
        { " 12abc", 12.0 },
        { "abc", 0.0 }, // no number reads as 0
        { "", 0.0 },
        { "inf", inf },
        { "-inf", -inf },
        { "1e999", inf },
        // Exponents JUCE's reader overflows on read as the largest one, whatever their length...
        { "1e99999999999", inf },
        { "1e2147483648", inf },
        { "-1E+99999999999999999999", -inf },
        { "1e-99999999999", 0.0 },
        // ...but its leading zeros do not count.
        { "1e0000000000005", 1.0e5 },
        { "nan", std::nullopt },
        { "-nan", std::nullopt },
        { "NaN", std::nullopt },
        { "  +NAN", std::nullopt },
        { "nan1e99999999999", std::nullopt },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.text);
        // Plain equality also serves the NaN rows because their result is an empty optional; a NaN
        // held inside it would compare unequal even to itself.
        EXPECT_EQ (StoredNumber::readDecimal (row.text), row.value);
        EXPECT_EQ (StoredNumber::fromVar (juce::var (row.text)), row.value);
    }
}

TEST (StoredNumber, ValuesThatAreNotTextAreTakenAsJuceConvertsThem)
{
    EXPECT_EQ (StoredNumber::fromVar (2.5), 2.5);
    EXPECT_EQ (StoredNumber::fromVar (7), 7.0);
    EXPECT_EQ (StoredNumber::fromVar (true), 1.0);
    EXPECT_EQ (StoredNumber::fromVar (inf), inf);
    EXPECT_EQ (StoredNumber::fromVar (std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ (StoredNumber::fromVar (-std::numeric_limits<double>::quiet_NaN()), std::nullopt);
}

TEST (StoredNumber, TellsWhichTextsJucesReaderMustNotSee)
{
    // The limit is four significant exponent digits: 9999 passes and 10000 does not. Sign and
    // leading zeros are left out of the count, so -00000009999 still passes.
    EXPECT_FALSE (StoredNumber::hasOverlongExponent ("1e9999"));
    EXPECT_FALSE (StoredNumber::hasOverlongExponent ("1e-00000009999"));
    EXPECT_FALSE (StoredNumber::hasOverlongExponent ("12.5"));
    EXPECT_TRUE (StoredNumber::hasOverlongExponent ("1e10000"));
    EXPECT_TRUE (StoredNumber::hasOverlongExponent ("0.0e-1234567890123"));
}
} // namespace StoredNumberTests
