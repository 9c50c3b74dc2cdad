/*
 * Checks the loudness calculation directly on the core: test signals go through a CoreMeter, and
 * the state behind meter() is compared with expected loudness, gate and range values. Samples
 * enter through process or processAll, while the gating and percentile tests hand ready-made
 * values to appendMomentaryBlock and appendShortTermLoudness. That shortcut needs one process call
 * first, which sets up the meter, and a single frame is enough because it completes no window. The
 * reset tests call resetImpl on the plugin between two signals, and the last two tests exercise
 * the growing array and the run-wise sum by themselves.
 */
#include "LoudnessTestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace LoudnessMeterTests
{
using namespace LoudnessTestSignals;

TEST (LoudnessMeter, FullScale997HzSineReadsZeroLufs)
{
    struct Case
    {
        double rate;
        double leftAmplitude, rightAmplitude;
        double expectedLufs;
    };

    // The channel powers add up, so silencing one of two equal channels halves the total: 10 ·
    // log10 (1/2) = −3.0103. The three rates check that the K-weighting is designed for each rate
    // and not only for 48 kHz.
    for (const auto& c :
         { Case { 48000.0, 1.0, 1.0, 0.0 }, Case { 44100.0, 1.0, 1.0, 0.0 }, Case { 96000.0, 1.0, 1.0, 0.0 },
           Case { 48000.0, 1.0, 0.0, -3.0103 }, Case { 48000.0, 0.0, 1.0, -3.0103 } })
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, amplitudes " << c.leftAmplitude << "/" << c.rightAmplitude);
        CoreMeter m (c.rate);
        m.processAll (sine (c.rate, 997.0, 4.0, c.leftAmplitude, c.rightAmplitude), 512);

        EXPECT_NEAR (m.meter().momentaryLoudness, c.expectedLufs, 0.01);
        EXPECT_NEAR (m.meter().shortTermLoudness, c.expectedLufs, 0.01);
        EXPECT_NEAR (m.meter().integratedLoudness, c.expectedLufs, 0.01);
        EXPECT_NEAR (m.meter().loudnessRange, 0.0, 0.01);
    }
}

TEST (LoudnessMeter, FirstValuesArriveInTheCallThatCompletesTheirWindow)
{
    // 19,200 samples (400 ms) for momentary, 144,000 (3 s) for short-term at 48 kHz, whatever the
    // call sizes; a call ending exactly on the boundary completes it.
    const auto signal = sine (48000.0, 997.0, 3.2, 0.5, 0.5);

    // 4800 and 19200 end a call exactly at 400 ms. 512 and 1000 cross it inside a call, 512 in the
    // 38th, which ends at 19,456. The 3.2 s are 153,600 frames, so with 19200 the 3 s boundary
    // falls in the middle of the eighth and last call.
    for (const auto blockFrames : { 1, 512, 4800, 1000, 19200 })
    {
        SCOPED_TRACE (blockFrames);
        CoreMeter m (48000.0);

        m.processAll (signal, blockFrames,
                      [&] (std::size_t done)
                      {
                          EXPECT_EQ (std::isfinite (m.meter().momentaryLoudness), done >= 19200) << done;
                          EXPECT_EQ (std::isfinite (m.meter().shortTermLoudness), done >= 144000) << done;
                          // Integrated loudness turns finite together with the first momentary
                          // block, since that block reads about −6 LUFS and passes both gates.
                          EXPECT_EQ (std::isfinite (m.meter().integratedLoudness), done >= 19200) << done;
                      });
    }
}

TEST (LoudnessMeter, HopsFollowTheRate)
{
    struct Case
    {
        double rate;
        double momentaryHop, shortTermHop;
    };

    // A hop is a tenth of a second in samples. At 5 Hz that would be half a sample, and the
    // expected hop is one whole sample.
    for (const auto& c : { Case { 48000.0, 4800.0, 4800.0 }, Case { 44100.0, 4410.0, 4410.0 }, Case { 5.0, 1.0, 1.0 } })
    {
        SCOPED_TRACE (c.rate);
        CoreMeter m (c.rate);
        m.process (sine (c.rate, 1.0, 1.0, 0.1, 0.1), 0, 1);
        EXPECT_EQ (m.meter().momentary.hop, c.momentaryHop);
        // Compared exactly, so the literal has to be the meter's own multiplier: 4.0 gives a
        // different double.
        EXPECT_EQ (m.meter().momentary.window, 3.999999999999999 * c.momentaryHop);
        EXPECT_EQ (m.meter().shortTerm.hop, c.shortTermHop);
        EXPECT_EQ (m.meter().shortTerm.window, 30.0 * c.shortTermHop);
    }
}

TEST (LoudnessMeter, LevelStepOf10LuGivesARangeOf10Lu)
{
    const auto rate = 48000.0;
    // −20 LUFS and −30 LUFS steady programmes: a 997 Hz sine in both channels reads its level.
    auto signal = sine (rate, 997.0, 10.0, dbToGain (-20.0), dbToGain (-20.0));
    signal.append (sine (rate, 997.0, 10.0, dbToGain (-30.0), dbToGain (-30.0)));

    CoreMeter m (rate);
    m.processAll (signal, 512);
    // 20 s give 171 short-term values, at hops 30 to 200. Sorted, the lowest 71 lie at about −30
    // and the highest 71 at about −20, with the windows that straddle the step in between. The 10
    // % and 95 % positions, near 18 and 163, land on the two plateaus, so the mixed windows do not
    // affect the range.
    EXPECT_NEAR (m.meter().loudnessRange, 10.0, 0.02);
}

TEST (LoudnessMeter, SilenceKeepsIntegratedAtMinusInfinityAndRangeAtZero)
{
    CoreMeter m (48000.0);
    m.processAll (sine (48000.0, 997.0, 4.0, 0.0, 0.0), 512);
    EXPECT_EQ (m.meter().momentaryLoudness, NEG_INF);
    EXPECT_EQ (m.meter().shortTermLoudness, NEG_INF);
    EXPECT_EQ (m.meter().integratedLoudness, NEG_INF);
    EXPECT_EQ (m.meter().loudnessRange, 0.0);
    // Silent blocks are stored too, so the integrated loudness stays at −∞ because the gates
    // reject them and not because the history is empty.
    EXPECT_EQ (m.meter().blockPowers.size (0), 37);      // hops 4 … 40
    EXPECT_EQ (m.meter().shortTermHistory.size (0), 11); // hops 30 … 40
}

TEST (LoudnessMeter, IntegratedLoudnessUsesBothGates)
{
    CoreMeter m (48000.0);
    m.process (sine (48000.0, 1.0, 1.0, 0.0, 0.0), 0, 1); // sets the meter up
    auto& meter = m.meter();
    // Inverts loudness = 10 · log10 (power) − 0.691, so a test can state a block's level in LUFS
    // and still pass the power that the meter expects.
    const auto power = [] (double lufs) { return std::pow (10.0, (lufs + 0.691) / 10.0); };

    meter.appendMomentaryBlock (power (-80.0)); // below the absolute gate
    EXPECT_EQ (meter.integratedLoudness, NEG_INF);

    meter.appendMomentaryBlock (power (-20.0));
    EXPECT_NEAR (meter.integratedLoudness, -20.0, 1e-9);

    // −35 lies more than 10 LU below the gated mean of −20 and −35, so only −20 counts.
    meter.appendMomentaryBlock (power (-35.0));
    // The mean is taken over powers: −20 and −35 average to about −22.9, which puts the relative
    // threshold near −32.9, above the new block.
    EXPECT_NEAR (meter.integratedLoudness, -20.0, 1e-9);

    // −25 is within 10 LU: the mean of −20 and −25 counts.
    meter.appendMomentaryBlock (power (-25.0));
    // Averaging powers gives about −21.8 here; averaging the two LUFS figures would give −22.5.
    const auto expected = 10.0 * std::log10 ((power (-20.0) + power (-25.0)) / 2.0) - 0.691;
    EXPECT_NEAR (meter.integratedLoudness, expected, 1e-9);
}

TEST (LoudnessMeter, QuietBlockBelowTheAbsoluteGateCountsAboveAVeryLowRelativeThreshold)
{
    // The second stage tests only the relative threshold: with a gated loudness of −65 LUFS the
    // threshold is −75, so a later −72 LUFS block counts although it failed the absolute gate.
    CoreMeter m (48000.0);
    m.process (sine (48000.0, 1.0, 1.0, 0.0, 0.0), 0, 1);
    auto& meter = m.meter();
    const auto power = [] (double lufs) { return std::pow (10.0, (lufs + 0.691) / 10.0); };

    meter.appendMomentaryBlock (power (-65.0));
    meter.appendMomentaryBlock (power (-72.0));
    // Only −65 passed the absolute gate and sets the threshold. The −72 block still enters the
    // final mean, which comes to about −67.2 instead of −65.
    EXPECT_EQ (meter.gateCount, 1.0);
    EXPECT_NEAR (meter.relativeThreshold, -75.0, 1e-9);
    EXPECT_NEAR (meter.integratedLoudness, 10.0 * std::log10 ((power (-65.0) + power (-72.0)) / 2.0) - 0.691, 1e-9);
}

TEST (LoudnessMeter, RunningGatedSumsEqualARecountOverTheWholeHistory)
{
    // The integrated loudness and the range are kept up to date incrementally; after every hop
    // they must equal, bit for bit, a literal recount over all stored values in list order.
    CoreMeter m (48000.0);
    m.process (sine (48000.0, 1.0, 1.0, 0.0, 0.0), 0, 1);
    auto& meter = m.meter();
    std::mt19937 rng (5);
    std::normal_distribution<double> spread (0.0, 4.0);
    std::vector<double> powers, loudness, shortTerm;
    // Holds the last result over hops where no block passes the threshold. Hop 0 is silent, so the
    // first comparison is against −∞.
    auto expectedIntegrated = NEG_INF;

    for (auto hop = 0; hop < 5000; ++hop)
    {
        // Level steps move the thresholds past many stored values; silence and a non-finite
        // block are mixed in.
        const auto level = (hop / 700) % 2 == 0 ? -23.0 : -45.0;
        auto lufs = level + spread (rng);
        if (hop % 97 == 0)
            lufs = NEG_INF;

        auto power = std::pow (10.0, (lufs + 0.691) / 10.0);
        if (hop == 1234)
            power = std::numeric_limits<double>::quiet_NaN();

        meter.appendMomentaryBlock (power);
        powers.push_back (power);
        // The loudness is read back from the meter, so the recount compares the very same doubles
        // with the threshold. The index works because the setup call stored no block: entry number
        // hop is the one just appended. The NaN block fails the > test below and so stays out of
        // the recount.
        loudness.push_back (meter.blockLoudness[hop]);

        std::vector<double> counted;
        for (std::size_t i = 0; i < loudness.size(); ++i)
            if (loudness[i] > meter.relativeThreshold)
                counted.push_back (powers[i]);

        // Floating-point sums depend on order and grouping, so the recount has to go through
        // blockedSum in list order for the exact comparison to hold.
        if (! counted.empty())
            expectedIntegrated = 10.0
                                     * std::log10 (coder::blockedSum (counted.data(), static_cast<int> (counted.size()))
                                                   / static_cast<double> (counted.size()))
                                 - 0.691;

        ASSERT_EQ (meter.integratedLoudness, expectedIntegrated) << "hop " << hop;

        const auto st = level + 3.0 + spread (rng);
        meter.appendShortTermLoudness (st);
        shortTerm.push_back (st);

        std::vector<double> gated, gatedPowers;
        for (auto v : shortTerm)
        {
            // The range gates include their limit (>=), whereas the integrated loudness needs a
            // value strictly above its threshold.
            if (v >= -70.0)
            {
                gated.push_back (v);
                gatedPowers.push_back (std::pow (10.0, v / 10.0));
            }
        }

        // The short-term values go to powers and back without the 0.691 offset, which would cancel
        // out. The divisor is not zero, as the levels of about −20 and −42 lie far above −70.
        const auto t = 10.0
                           * std::log10 (coder::blockedSum (gatedPowers.data(), static_cast<int> (gatedPowers.size()))
                                         / static_cast<double> (gated.size()))
                       - 20.0;
        std::vector<double> r;
        for (auto v : gated)
            if (v >= t)
                r.push_back (v);

        std::sort (r.begin(), r.end());
        const auto n = static_cast<double> (r.size());
        // Positions count from 1, hence the − 1 when indexing. One value gives 1 and 1, a range of
        // 0; two values give round (1.95) = 2 and round (1.1) = 1, their full distance.
        const auto hi = static_cast<std::size_t> (std::round ((n - 1.0) * 95.0 / 100.0 + 1.0));
        const auto lo = static_cast<std::size_t> (std::round ((n - 1.0) * 10.0 / 100.0 + 1.0));
        ASSERT_EQ (meter.loudnessRange, r[hi - 1] - r[lo - 1]) << "hop " << hop;
    }
}

TEST (LoudnessMeter, RangeUsesGatesAndHalfAwayFromZeroPercentiles)
{
    struct Case
    {
        const char* name;
        std::vector<double> history;
        double expectedRange;
    };

    // Steps of 1.0 are exact in a double, so the loop does reach −30 and yields eleven values.
    // Position 11 is −30 and position 2 is −39, which makes the expected range 9.
    std::vector<double> eleven;
    for (auto v = -40.0; v <= -30.0; v += 1.0)
        eleven.push_back (v);

    const Case cases[] {
        { "single value", { -23.0 }, 0.0 },
        { "absolute gate drops -75", { -30.0, -75.0, -20.0, -25.0 }, 10.0 },
        // n = 11: the 95 % position is round (10.5) = 11, away from zero; half-to-even would give 10.
        { "eleven values", eleven, 9.0 },
        // The relative gate (mean power − 20 LU) drops −60 next to −20.
        { "relative gate drops -60", { -20.0, -60.0, -21.0 }, 1.0 },
        { "nothing above -70", { -80.0, -90.0 }, 0.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        CoreMeter m (48000.0);
        m.process (sine (48000.0, 1.0, 1.0, 0.0, 0.0), 0, 1);

        for (auto v : c.history)
            m.meter().appendShortTermLoudness (v);

        EXPECT_DOUBLE_EQ (m.meter().loudnessRange, c.expectedRange);
    }
}

TEST (LoudnessMeter, BlockSizeDoesNotChangeTheResults)
{
    const auto signal = pinkNoise (48000.0, 5.0, -20.0, 7);
    CoreMeter whole (48000.0), chunked (48000.0);
    // 240,000 frames are 468 chunks of 512 plus 384 frames. The last hop ends exactly at 5 s, so
    // that short tail has to be measured for both meters to agree.
    whole.process (signal, 0, static_cast<int> (signal.frames()));
    chunked.processAll (signal, 512);

    EXPECT_NEAR (whole.meter().momentaryLoudness, chunked.meter().momentaryLoudness, 1e-9);
    EXPECT_NEAR (whole.meter().shortTermLoudness, chunked.meter().shortTermLoudness, 1e-9);
    EXPECT_NEAR (whole.meter().integratedLoudness, chunked.meter().integratedLoudness, 1e-9);
    EXPECT_NEAR (whole.meter().loudnessRange, chunked.meter().loudnessRange, 1e-9);
}

TEST (LoudnessMeter, ResetRestartsTheMeasurementButKeepsTruePeakHistory)
{
    CoreMeter m (48000.0);
    const auto loud = sine (48000.0, 997.0, 4.0, 1.0, 1.0);
    m.processAll (loud, 512);
    m.truePeak (loud, loud.frames() - 512, 512);
    const auto historyBefore = m.meter().truePeakFilterStates.historyFor (4, 0);

    m.persistent->plugin.resetImpl();
    // Read before any further process call: the reset itself has to put the results back.
    EXPECT_EQ (m.meter().integratedLoudness, NEG_INF);
    EXPECT_EQ (m.meter().loudnessRange, 0.0);
    EXPECT_EQ (m.meter().truePeakFilterStates.historyFor (4, 0), historyBefore);

    // From the reset on only the quieter signal counts, with new 400 ms and 3 s windows.
    const auto quiet = sine (48000.0, 997.0, 4.0, 0.1, 0.1);
    m.processAll (quiet, 512,
                  [&] (std::size_t done)
                  {
                      EXPECT_EQ (std::isfinite (m.meter().momentaryLoudness), done >= 19200) << done;
                      EXPECT_EQ (std::isfinite (m.meter().shortTermLoudness), done >= 144000) << done;
                  });
    // Leftover full-scale blocks would show clearly: with as many of them as quiet ones, the
    // relative threshold would be near −13, the −20 blocks would drop out and the result would be
    // about 0.
    EXPECT_NEAR (m.meter().integratedLoudness, -20.0, 0.01);
}

TEST (LoudnessMeter, ResetAtANewRateDesignsForThatRate)
{
    CoreMeter m (48000.0);
    m.processAll (sine (48000.0, 997.0, 1.0, 0.5, 0.5), 512);

    // The new rate has to be in place before the reset; the design is then checked after the next
    // process call. One coefficient from each of the two filter sections is compared.
    m.persistent->plugin.sampleRate = 44100.0;
    m.persistent->plugin.resetImpl();
    m.process (sine (44100.0, 997.0, 0.1, 0.5, 0.5), 0, 64);

    const auto expected = coder::KWeightingFilter::design (44100.0);
    EXPECT_EQ (m.meter().kWeighting.sections[0].b0, expected[0].b0);
    EXPECT_EQ (m.meter().kWeighting.sections[1].a1, expected[1].a1);
    EXPECT_EQ (m.meter().momentary.hop, 4410.0);
}

TEST (LoudnessMeter, NonFiniteSampleStopsGatingUntilReset)
{
    CoreMeter m (48000.0);
    auto signal = sine (48000.0, 997.0, 4.0, 0.5, 0.5);
    m.processAll (signal, 512);
    const auto integrated = m.meter().integratedLoudness;

    // The signal is exactly 40 hops long, so the second run starts on a hop boundary and its first
    // new block already contains the NaN. No finite block is added, which is why the integrated
    // value can be compared exactly below.
    signal.left[100] = std::numeric_limits<double>::quiet_NaN();
    m.processAll (signal, 512);
    // By now the bad sample is almost 4 s old and outside both windows, so the NaN persists in the
    // running state. One channel is enough, as both are summed.
    EXPECT_TRUE (std::isnan (m.meter().momentaryLoudness));
    EXPECT_TRUE (std::isnan (m.meter().shortTermLoudness));
    EXPECT_EQ (m.meter().integratedLoudness, integrated);

    m.persistent->plugin.resetImpl();
    m.processAll (sine (48000.0, 997.0, 1.0, 0.5, 0.5), 512);
    EXPECT_TRUE (std::isfinite (m.meter().momentaryLoudness));
}

TEST (CoderArray, GrowsByDoublingFromSixteenAndKeepsCapacityWhenShrinking)
{
    coder::array<double, 1> a;
    a.set_size (3);
    EXPECT_EQ (a.capacity(), 16);
    a[2] = 5.0;
    a.set_size (17);
    EXPECT_EQ (a.capacity(), 32);
    EXPECT_EQ (a[2], 5.0);
    EXPECT_EQ (a[16], 0.0);
    a.set_size (100);
    // 32 doubles twice, to 64 and then 128, the first capacity that holds 100.
    EXPECT_EQ (a.capacity(), 128);
    a.set_size (0);
    EXPECT_EQ (a.capacity(), 128);

    coder::array<double, 2> m;
    m.set_size (3, 2);
    m.at (1, 1) = 7.0;
    // With three rows, row 1 of column 1 is element 1 + 1 · 3 = 4.
    EXPECT_EQ (m[4], 7.0); // column by column
}

TEST (CoderArray, SumsRunsOf1024InOrder)
{
    // 1 followed by 2047 values of 2^-53: summed straight, each tiny value is lost next to 1 (a
    // half unit in the last place rounds to even); summed in runs of 1024, the second run adds up
    // to 2^-43 first and survives.
    std::vector<double> values (2048, std::ldexp (1.0, -53));
    values[0] = 1.0;
    EXPECT_EQ (coder::blockedSum (values.data(), static_cast<int> (values.size())), 1.0 + std::ldexp (1.0, -43));
    // Exactly 1024 values are still a single run, so all 1023 tiny ones are lost next to the 1.
    EXPECT_EQ (coder::blockedSum (values.data(), 1024), 1.0);

    coder::array<double, 2> x;
    x.set_size (2, 2);
    x.at (0, 0) = 1.0;
    x.at (1, 0) = 2.0;
    x.at (0, 1) = 3.0;
    x.at (1, 1) = 4.0;
    double y[2];
    // Adds down each column and writes one total per column, so y needs as many elements as x has
    // columns.
    coder::sum (x, y);
    EXPECT_EQ (y[0], 3.0);
    EXPECT_EQ (y[1], 7.0);
}
} // namespace LoudnessMeterTests
