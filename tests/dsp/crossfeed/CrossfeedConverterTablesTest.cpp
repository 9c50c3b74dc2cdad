/*
 * Checks the coefficient tables for ×4 and ×2 rate conversion from three sides: printed digits,
 * structural rules and closed formulas. The tables are flat arrays with one row per phase, and at
 * ×4 the prototype's coefficient n sits at phase n mod 4, tap n / 4. Interpolators and decimators
 * are compared with each other, so a wrong prototype behind both could pass there and has to be
 * caught by the printed rows and the window-edge value.
 */
#include "dsp/crossfeed/CrossfeedConverterTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <numeric>

namespace CrossfeedConverterTablesTests
{
using namespace CrossfeedDsp;

namespace
{
struct PrintedTap
{
    int phase;
    int tap;
    double value;
};

// The reference rows of the ×4 interpolator table at 44.1 kHz, as printed to ten significant digits.
const PrintedTap PRINTED_X4_44100[] = {
    { 0, 0, -5.402828619e-07 }, { 0, 1, 7.690651764e-06 },  { 0, 2, -3.574590315e-05 }, { 0, 3, 1.156067785e-04 },
    { 0, 15, 0.1124795016 },    { 0, 16, -0.2029732086 },   { 0, 17, 0.6334856772 },    { 0, 18, 0.6334856772 },
    { 0, 19, -0.2029732086 },   { 1, 0, -9.632299121e-07 }, { 1, 1, 8.404286599e-06 },  { 1, 2, -3.475848468e-05 },
    { 1, 3, 1.057979464e-04 },  { 1, 15, 0.09048692606 },   { 1, 16, -0.1745884785 },   { 1, 17, 0.8992063572 },
    { 1, 18, 0.2967906476 },    { 1, 19, -0.1210551887 },   { 3, 0, 3.340229696e-06 },  { 3, 1, -1.799380985e-05 },
    { 3, 2, 6.237703513e-05 },  { 3, 3, -1.714982765e-04 }, { 3, 15, -0.1210551887 },   { 3, 16, 0.2967906476 },
    { 3, 17, 0.8992063572 },    { 3, 18, -0.1745884785 },   { 3, 19, 0.09048692606 },
};

// Phase 2, tap 17 is entry 2 * 36 + 17 = 89, which holds prototype coefficient 17 * 4 + 2 = 70,
// the centre of the filter.
double tapOf (const X4Table& table, int phase, int tap)
{
    return table[size_t (phase * X4_TAPS_PER_PHASE + tap)];
}
} // namespace

TEST (CrossfeedConverterTables, FourFoldTableMatchesPrintedRows)
{
    const auto& table = ConverterTables::interpolator4x44100();

    for (const auto& row : PRINTED_X4_44100)
    {
        SCOPED_TRACE (testing::Message() << "phase " << row.phase << " tap " << row.tap);
        // Ten printed digits round by at most 5 parts in 10^10, so the relative bound of 1e-9
        // admits that rounding; the absolute 1e-16 adds a little room for the smallest
        // coefficients, near 5e-7.
        EXPECT_NEAR (tapOf (table, row.phase, row.tap), row.value, std::abs (row.value) * 1.0e-9 + 1.0e-16);
    }
}

TEST (CrossfeedConverterTables, CentrePhasesAreExactDelays)
{
    struct Case
    {
        const char* name;
        const double* table;
        int phases, taps, centrePhase, centreTap;
    };

    const Case cases[] = {
        { "x4 44.1", ConverterTables::interpolator4x44100().data(), 4, 36, 2, 17 },
        { "x4 48", ConverterTables::interpolator4x48000().data(), 4, 36, 2, 17 },
        { "x2 88.2", ConverterTables::interpolator2x88200().data(), 2, 14, 1, 6 },
        { "x2 96", ConverterTables::interpolator2x96000().data(), 2, 14, 1, 6 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        // The comparison is exact: sin(n * pi) computed in floating point leaves residues near
        // 1e-16, so the off-centre taps must be stored as true zeros for this phase to pass
        // samples through unchanged.
        for (int k = 0; k < c.taps; ++k)
            EXPECT_EQ (c.table[c.centrePhase * c.taps + k], k == c.centreTap ? 1.0 : 0.0) << "tap " << k;
    }
}

TEST (CrossfeedConverterTables, EveryPhaseHasUnitGainAndDecimatorsMirrorInterpolators)
{
    struct Case
    {
        const char* name;
        const double* interpolator;
        const double* decimator;
        int phases, taps;
    };

    const Case cases[] = {
        { "44.1", ConverterTables::interpolator4x44100().data(), ConverterTables::decimator4x44100().data(), 4, 36 },
        { "48", ConverterTables::interpolator4x48000().data(), ConverterTables::decimator4x48000().data(), 4, 36 },
        { "88.2", ConverterTables::interpolator2x88200().data(), ConverterTables::decimator2x88200().data(), 2, 14 },
        { "96", ConverterTables::interpolator2x96000().data(), ConverterTables::decimator2x96000().data(), 2, 14 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        for (int j = 0; j < c.phases; ++j)
        {
            const double* row = c.interpolator + j * c.taps;
            // Each phase must sum to about 1 on its own, or a constant input would come out with a
            // ripple that repeats from phase to phase.
            EXPECT_NEAR (std::accumulate (row, row + c.taps, 0.0), 1.0, 1.0e-4) << "phase " << j;

            // Decimator row j is interpolator row phases - 1 - j divided by the factor, so at ×4
            // row 0 mirrors row 3. Dividing by 2 or 4 is exact in binary, which permits strict
            // equality.
            for (int k = 0; k < c.taps; ++k)
                EXPECT_EQ (c.decimator[j * c.taps + k], c.interpolator[(c.phases - 1 - j) * c.taps + k] / c.phases)
                    << "phase " << j << " tap " << k;
        }
    }
}

TEST (CrossfeedConverterTables, KaiserPrototypeIsSymmetricWithZeroPadding)
{
    for (const double beta : { X4_BETA_44100, X4_BETA_48000 })
    {
        SCOPED_TRACE (beta);
        const auto h = ConverterTables::makeKaiserPrototype (beta);

        // The 141 taps from 0 to 140 are symmetric about tap 70; three zeros then fill the array
        // to 144 = 4 * 36, so that it divides evenly into phases.
        EXPECT_EQ (h[70], 1.0);
        for (int n = 0; n <= 140; ++n)
            EXPECT_EQ (h[size_t (n)], h[size_t (140 - n)]) << "tap " << n;

        for (int n = 141; n < 144; ++n)
            EXPECT_EQ (h[size_t (n)], 0.0);

        // Window edge: sinc(-17.5) / I0(beta).
        EXPECT_NEAR (
            h[0], std::sin (-17.5 * std::numbers::pi) / (-17.5 * std::numbers::pi) / ConverterTables::besselI0 (beta),
            1.0e-20);
    }
}

TEST (CrossfeedConverterTables, BesselI0MatchesKnownValues)
{
    const struct
    {
        double x, expected;
    } cases[] = {
        { 0.0, 1.0 }, { 1.0, 1.2660658777520083 }, { 5.0, 27.239871823604447 }, { 12.6, 33676.811269167568 }
    };

    // The bound scales with the expected value because I0 grows from 1 at x = 0 to about 33677 at
    // x = 12.6.
    for (const auto& c : cases)
        EXPECT_NEAR (ConverterTables::besselI0 (c.x), c.expected, c.expected * 1.0e-12) << "x = " << c.x;
}
} // namespace CrossfeedConverterTablesTests
