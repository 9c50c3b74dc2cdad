/*
 * Checks the two filter sections that design returns for a sample rate, a shelf and then a
 * high-pass. Coefficients are compared at 48 kHz, next to it and at 44.1 kHz, and other rates are
 * checked for stability only.
 */
#include "dsp/loudness/KWeightingFilter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Section = coder::KWeightingFilter::Section;

// A tolerance of 0.0 demands exact equality. The a0 check ignores expected.a0, since sections must
// come normalised to 1.
void expectSection (const Section& actual, const Section& expected, double tolerance, const char* name)
{
    SCOPED_TRACE (name);
    EXPECT_NEAR (actual.b0, expected.b0, tolerance);
    EXPECT_NEAR (actual.b1, expected.b1, tolerance);
    EXPECT_NEAR (actual.b2, expected.b2, tolerance);
    EXPECT_EQ (actual.a0, 1.0);
    EXPECT_NEAR (actual.a1, expected.a1, tolerance);
    EXPECT_NEAR (actual.a2, expected.a2, tolerance);
}

TEST (KWeightingFilter, UsesThePublishedTablesAt48kHz)
{
    const auto d = coder::KWeightingFilter::design (48000.0);
    expectSection (d[0],
                   { 1.53512485958697, -2.69169618940638, 1.19839281085285, 1.0, -1.69065929318241, 0.73248077421585 },
                   0.0, "shelf");
    expectSection (d[1], { 1.0, -2.0, 1.0, 1.0, -1.99004745483398, 0.99007225036621 }, 0.0, "high-pass");
}

TEST (KWeightingFilter, RedesignsFor44100Hz)
{
    const auto d = coder::KWeightingFilter::design (44100.0);
    expectSection (
        d[0],
        { 1.5308412300503476, -2.6509799951547293, 1.1690790799215869, 1.0, -1.6636551132560204, 0.7125954280732254 },
        2e-15, "shelf");
    // The numerator is scaled so that the gain at half the sample rate stays that of the 48 kHz
    // table: 3.99824 / 3.97837 here and 4 / 3.98012 there both give 1.00499.
    expectSection (
        d[1],
        { 0.9995600645425144, -1.999120129085029, 0.9995600645425144, 1.0, -1.9891696736297957, 0.9891990357870394 },
        2e-15, "high-pass");
}

// The offset is only about 5e-11 Hz, yet several double steps, so the rate does not compare equal
// to 48000.
TEST (KWeightingFilter, RuleNextTo48kHzMeetsTheTables)
{
    // A rate a hair away from 48 kHz goes through the design rule, which must land on the tables.
    const auto d = coder::KWeightingFilter::design (48000.0 * (1.0 + 1e-15));
    expectSection (d[0],
                   { 1.53512485958697, -2.69169618940638, 1.19839281085285, 1.0, -1.69065929318241, 0.73248077421585 },
                   1e-13, "shelf");
    expectSection (d[1], { 1.0, -2.0, 1.0, 1.0, -1.99004745483398, 0.99007225036621 }, 1e-13, "high-pass");
}

TEST (KWeightingFilter, DesignsEveryPositiveRateStably)
{
    for (const auto rate : { 8000.0, 22050.0, 32000.0, 64000.0, 352800.0, 384000.0, 768000.0 })
    {
        SCOPED_TRACE (rate);
        const auto d = coder::KWeightingFilter::design (rate);

        for (const auto& s : d)
        {
            // Poles inside the unit circle: |a2| < 1 and |a1| < 1 + a2.
            EXPECT_LT (std::abs (s.a2), 1.0);
            // The high-pass comes close to this limit: at 48 kHz, 1.99004745 against 1.99007225.
            EXPECT_LT (std::abs (s.a1), 1.0 + s.a2);
        }
    }
}
} // namespace
