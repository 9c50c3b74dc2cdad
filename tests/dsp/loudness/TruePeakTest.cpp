/*
 * Checks the true-peak measurement from its parts upwards: the oversampling factor, the filter
 * taps, the interpolator and finally the peak in dB. The interpolator is compared with
 * ZeroStuffedReference, a slow direct evaluation of the same filter that also carries its tail
 * between blocks. The other tests use signals whose peak is known in advance, such as impulses,
 * quarter-rate sines and silence. CoreMeter needs one process() call before its true-peak
 * functions are used, because that call sets the meter up; the tests therefore measure a single
 * frame first.
 */
#include "LoudnessTestSignals.h"

#include "dsp/loudness/TruePeakCoefficients.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace TruePeakTests
{
using namespace LoudnessTestSignals;
using coder::TruePeakCoefficients;
using coder::TruePeakFilterStates;

// The expected factors are the smallest powers of two that bring the rate to at least 192 kHz:
// 2999 * 64 = 191936 falls short and needs 128, while 3000 * 64 = 192000 is enough. NaN gets 1,
// meaning no oversampling.
TEST (TruePeak, FactorFollowsTheRate)
{
    struct Case
    {
        double rate;
        int factor;
    };

    for (const auto& c : { Case { 1000.0, 256 }, Case { 1500.0, 128 }, Case { 2999.0, 128 }, Case { 3000.0, 64 },
                           Case { 8000.0, 32 }, Case { 22050.0, 16 }, Case { 32000.0, 8 }, Case { 44100.0, 8 },
                           Case { 48000.0, 4 }, Case { 88200.0, 4 }, Case { 96000.0, 2 }, Case { 176400.0, 2 },
                           Case { 192000.0, 1 }, Case { 384000.0, 1 }, Case { std::nan (""), 1 } })
    {
        SCOPED_TRACE (c.rate);
        EXPECT_EQ (TruePeakFilterStates::factorFor (c.rate), c.factor);
    }
}

// In floating point, sin(pi * k) is not exactly zero for whole k, so sinc must treat these
// arguments specially. The exact zeros in the taps, and the exact comparisons in later tests,
// depend on it.
TEST (TruePeak, SincIsExactlyZeroAtWholeNumbers)
{
    EXPECT_EQ (TruePeakCoefficients::sinc (0.0), 1.0);

    for (auto k = 1; k <= 128; ++k)
    {
        EXPECT_EQ (TruePeakCoefficients::sinc (k), 0.0) << k;
        EXPECT_EQ (TruePeakCoefficients::sinc (-k), 0.0) << k;
    }

    EXPECT_NEAR (TruePeakCoefficients::sinc (0.5), 2.0 / std::numbers::pi, 1e-16);
}

TEST (TruePeak, CoefficientsHaveTheirDefiningProperties)
{
    // A tolerance of 0.0 demands the exact value.
    EXPECT_NEAR (TruePeakCoefficients::besselI0 (0.0), 1.0, 0.0);
    EXPECT_NEAR (TruePeakCoefficients::besselI0 (1.0), 1.2660658777520082, 1e-15);

    for (auto factor = 2; factor <= 256; factor *= 2)
    {
        SCOPED_TRACE (factor);
        const auto& b = TruePeakCoefficients::taps (factor);
        const auto n = 24 * factor;
        ASSERT_EQ (static_cast<int> (b.size()), n);

        EXPECT_EQ (b[0], 0.0);
        // The centre tap is 1 and lies 12 frames in, so original samples pass unchanged, 12 frames
        // late. For factor 4 that is tap 48 of 96.
        EXPECT_EQ (b[static_cast<std::size_t> (12 * factor)], 1.0);

        // Taps a whole number of frames from the centre are zero, so neighbouring samples do not
        // leak into an original sample's slot.
        for (auto k = -12; k <= 11; ++k)
        {
            if (k != 0)
            {
                EXPECT_EQ (b[static_cast<std::size_t> (12 * factor + k * factor)], 0.0) << k;
            }
        }

        // Symmetry is about n / 2, which leaves b[0] without a partner; hence j starts at 1.
        for (auto j = 1; j < n; ++j)
            ASSERT_EQ (b[static_cast<std::size_t> (j)], b[static_cast<std::size_t> (n - j)]) << j;

        // Each output phase p uses every factor-th tap, 24 in all. Their sum is the phase's gain
        // for a constant input, so it must be close to 1 and must not exceed it beyond rounding.
        for (auto p = 0; p < factor; ++p)
        {
            auto phaseSum = 0.0;
            for (auto i = 0; i < 24; ++i)
                phaseSum += b[static_cast<std::size_t> (p + i * factor)];

            EXPECT_GE (phaseSum, 0.99995) << p;
            EXPECT_LE (phaseSum, 1.0 + 1e-12) << p;
        }
    }
}

/** The zero-stuffed filter with carried history, evaluated literally. */
struct ZeroStuffedReference
{
    explicit ZeroStuffedReference (int l)
        : factor (l)
        , taps (TruePeakCoefficients::taps (l))
        , history (taps.size() - 1, 0.0)
    {
    }

    // Returns factor output samples per input sample. Calls must follow the signal's order, since
    // each adds the tail left by the one before.
    std::vector<double> process (const std::vector<double>& x)
    {
        const auto m = x.size() * static_cast<std::size_t> (factor);
        const auto n = taps.size();
        std::vector<double> u (m, 0.0), y (m, 0.0), next (n - 1, 0.0);

        for (std::size_t k = 0; k < x.size(); ++k)
            u[k * static_cast<std::size_t> (factor)] = x[k];

        // Output i is the tail of earlier blocks, if it reaches that far, plus this block's own
        // convolution.
        for (std::size_t i = 0; i < m; ++i)
        {
            auto acc = i <= n - 2 ? history[i] : 0.0;
            for (std::size_t j = 0; j < n && j <= i; ++j)
                acc += taps[j] * u[i - j];
            y[i] = acc;
        }

        // Collects what this block and earlier ones still owe to outputs after its end. A block
        // shorter than the tail passes the rest on: with factor 4 and one frame, m is 4 and
        // next[0] starts from history[4].
        for (std::size_t i = 0; i + 1 < n; ++i)
        {
            auto acc = i + m <= n - 2 ? history[i + m] : 0.0;
            // Smaller j would read past the end of u; the test below keeps short blocks from
            // reading before its start.
            for (auto j = i + 1; j < n; ++j)
                if (m + i >= j && m + i - j < m)
                    acc += taps[j] * u[m + i - j];
            next[i] = acc;
        }

        history = next;
        return y;
    }

    int factor;
    // Refers to the table without copying it, so the table must outlive this object. It must also
    // stay declared before history, whose size is taken from it.
    const std::vector<double>& taps;
    std::vector<double> history;
};

TEST (TruePeak, PolyphaseFormEqualsTheZeroStuffedFilterAcrossBlocks)
{
    struct Case
    {
        double rate;
        int factor;
    };

    for (const auto& c : { Case { 44100.0, 8 }, Case { 48000.0, 4 }, Case { 96000.0, 2 }, Case { 22050.0, 16 } })
    {
        SCOPED_TRACE (c.rate);
        CoreMeter m (c.rate);
        m.process (sine (c.rate, 1.0, 0.01, 0.0, 0.0), 0, 1); // sets the meter up
        // Each channel has its own reference because the carried tails are separate. Both start at
        // zero, like the histories of the new meter.
        ZeroStuffedReference left (c.factor), right (c.factor);
        std::mt19937 rng (3);
        std::uniform_real_distribution<double> dist (-1.0, 1.0);

        // The filter reaches back 23 frames, so 7 and 1 are shorter than its history and 40 and
        // 512 longer. The short blocks test that older history is shifted along, not overwritten.
        for (const auto blockFrames : { 7, 40, 1, 512 })
        {
            coder::array<double, 2> x, y;
            x.set_size (blockFrames, 2);
            std::vector<double> l (static_cast<std::size_t> (blockFrames)), r (l.size());

            for (auto k = 0; k < blockFrames; ++k)
            {
                x.at (k, 0) = l[static_cast<std::size_t> (k)] = dist (rng);
                x.at (k, 1) = r[static_cast<std::size_t> (k)] = dist (rng);
            }

            m.meter().interpolateTruePeak (m.stack.get(), x, y);
            const auto expectedLeft = left.process (l);
            const auto expectedRight = right.process (r);
            ASSERT_EQ (y.size (0), c.factor * blockFrames);

            for (auto i = 0; i < y.size (0); ++i)
            {
                ASSERT_NEAR (y.at (i, 0), expectedLeft[static_cast<std::size_t> (i)], 1e-12)
                    << blockFrames << " row " << i;
                ASSERT_NEAR (y.at (i, 1), expectedRight[static_cast<std::size_t> (i)], 1e-12)
                    << blockFrames << " row " << i;
            }
        }
    }
}

TEST (TruePeak, QuarterRateSineBetweenItsCrestsReadsZeroDbtp)
{
    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        // Sampled 45° away from its crests: every sample is ±0.7071 (−3.01 dB).
        const auto signal = sine (rate, rate / 4.0, 0.1, 1.0, 1.0, std::numbers::pi / 4.0);
        CoreMeter m (rate);
        m.process (signal, 0, 1);

        // Only the last full block's peak is kept, so the onset of the sine, where the filter
        // still starts from zeros, does not count. The crests lie half a frame between samples, a
        // point that even factors hit exactly.
        auto peak = 0.0;
        for (std::size_t start = 0; start + 512 <= signal.frames(); start += 512)
            peak = m.truePeak (signal, start, 512);

        EXPECT_NEAR (peak, 0.0, 0.01);
        EXPECT_NEAR (20.0 * std::log10 (std::abs (signal.left[100])), -3.0103, 1e-3);
    }
}

TEST (TruePeak, InterpolationDelaysByTwelveFrames)
{
    CoreMeter m (48000.0);
    m.process (sine (48000.0, 1.0, 0.01, 0.0, 0.0), 0, 1);

    coder::array<double, 2> x, y;
    x.set_size (64, 2);
    x.at (5, 0) = 0.75;
    x.at (9, 1) = -0.5;
    m.meter().interpolateTruePeak (m.stack.get(), x, y);

    EXPECT_EQ (y.at (0, 0), 0.0); // b[0] = 0
    // Frame 5 enters at row 20 and meets the centre tap 48 rows later, at row 68. That tap is
    // exactly 1, so the comparison can be exact.
    EXPECT_EQ (y.at (4 * (5 + 12), 0), 0.75);
    EXPECT_EQ (y.at (4 * (9 + 12), 1), -0.5);
    // Between the frames the interpolator rings; on other frames' slots it is exactly zero.
    EXPECT_EQ (y.at (4 * (6 + 12), 0), 0.0);
    EXPECT_NE (y.at (4 * (5 + 12) + 1, 0), 0.0);
}

// An impulse at frame 505 peaks at 505 + 12 = 517, frame 5 of the second block. The first block
// sees only the small ringing before the peak, and the second needs the carried history to show
// it.
TEST (TruePeak, ImpulseInTheLastTwelveFramesShowsInTheNextBlock)
{
    for (const auto position : { 505, 511 })
    {
        SCOPED_TRACE (position);
        CoreMeter m (48000.0);
        Stereo s { std::vector<double> (1024, 0.0), std::vector<double> (1024, 0.0) };
        s.right[static_cast<std::size_t> (position)] = 1.0;
        m.process (s, 0, 1);

        EXPECT_LT (m.truePeak (s, 0, 512), -20.0);
        EXPECT_NEAR (m.truePeak (s, 512, 512), 0.0, 1e-12);
    }
}

TEST (TruePeak, SilenceAndEdgeCases)
{
    CoreMeter m (48000.0);
    Stereo s { std::vector<double> (2048, 0.0), std::vector<double> (2048, 0.0) };
    m.process (s, 0, 1);

    EXPECT_EQ (m.truePeak (s, 0, 512), NEG_INF);

    // After sound, the first 23 frames of silence still carry the filter's decay.
    s.left[511] = 0.5;
    m.truePeak (s, 0, 512);
    EXPECT_TRUE (std::isfinite (m.truePeak (s, 512, 23)));
    // Frame 511 affects outputs up to frame 534. From 535 on the history holds only zeros, so the
    // result is exactly minus infinity, not merely very low.
    EXPECT_EQ (m.truePeak (s, 535, 64), NEG_INF);

    // A block without rows gives no value and leaves the history alone.
    const auto history = m.meter().truePeakFilterStates.historyFor (4, 0);
    coder::array<double, 2> empty, result;
    empty.set_size (0, 2);
    // Called directly because the truePeak() helper returns only a single value, while an empty
    // block must give a 0 x 2 result.
    m.meter().computeTruePeak (m.stack.get(), empty, result);
    EXPECT_EQ (result.size (0), 0);
    EXPECT_EQ (result.size (1), 2);
    EXPECT_EQ (m.meter().truePeakFilterStates.historyFor (4, 0), history);
}

TEST (TruePeak, NotANumberIsIgnoredUnlessEverythingIsNotANumber)
{
    CoreMeter m (48000.0);
    Stereo s { std::vector<double> (512, 0.25), std::vector<double> (512, 0.125) };
    m.process (s, 0, 1);
    // Fills the history with the constant level, so the next call has no step from zero that could
    // overshoot 0.25.
    m.truePeak (s, 0, 512);

    s.left[200] = std::nan ("");
    // One NaN spoils only the outputs whose 24-frame reach includes it; the rest still give 20 *
    // log10(0.25) = -12.04 dB.
    EXPECT_NEAR (m.truePeak (s, 0, 512), 20.0 * std::log10 (0.25), 0.01);

    Stereo allNan { std::vector<double> (512, std::nan ("")), std::vector<double> (512, std::nan ("")) };
    EXPECT_TRUE (std::isnan (m.truePeak (allNan, 0, 512)));

    CoreMeter fresh (48000.0);
    Stereo inf { std::vector<double> (64, 0.0), std::vector<double> (64, 0.0) };
    inf.right[3] = std::numeric_limits<double>::infinity();
    fresh.process (inf, 0, 1);
    // Infinity times a zero tap is NaN, while nonzero taps give infinity. The maximum must skip
    // the former and keep the latter.
    EXPECT_EQ (fresh.truePeak (inf, 0, 64), std::numeric_limits<double>::infinity());
}

TEST (TruePeak, OneSilentChannelReportsTheOther)
{
    const auto signal = sine (48000.0, 1000.0, 0.05, 0.5, 0.0);
    const Stereo swapped { signal.right, signal.left };
    CoreMeter a (48000.0), b (48000.0);
    a.process (signal, 0, 1);
    b.process (swapped, 0, 1);
    // Exact equality holds only if both channels go through the same arithmetic.
    EXPECT_EQ (a.truePeak (signal, 0, 1024), b.truePeak (swapped, 0, 1024));
}

TEST (TruePeak, AtAndAbove192kHzTheValueIsTheSamplePeak)
{
    for (const auto rate : { 192000.0, 384000.0 })
    {
        CoreMeter m (rate);
        const auto signal = sine (rate, rate / 4.0, 0.01, 1.0, 0.5, std::numbers::pi / 4.0);
        m.process (signal, 0, 1);
        // With factor 1 nothing is interpolated, so the crests between samples stay unseen: the
        // result is -3.01 dB, where lower rates read 0 dB for the same kind of sine.
        EXPECT_NEAR (m.truePeak (signal, 0, 512), 20.0 * std::log10 (std::sqrt (0.5)), 1e-9) << rate;
    }
}

TEST (TruePeak, ReturningToARateContinuesItsHistoryAndSetUpClearsIt)
{
    CoreMeter m (48000.0);
    Stereo s { std::vector<double> (512, 0.0), std::vector<double> (512, 0.0) };
    s.left[510] = 1.0;
    m.process (s, 0, 1);
    m.truePeak (s, 0, 512);

    // Over to 96 kHz and back: the 48 kHz history still holds the impulse.
    m.persistent->plugin.sampleRate = 96000.0;
    // resetImpl() takes up the new rate but must keep the histories, which are separate for each
    // factor: 2 at 96 kHz, 4 at 48 kHz.
    m.persistent->plugin.resetImpl();
    const Stereo silence { std::vector<double> (64, 0.0), std::vector<double> (64, 0.0) };
    m.truePeak (silence, 0, 64);
    m.persistent->plugin.sampleRate = 48000.0;
    m.persistent->plugin.resetImpl();
    // The impulse from frame 510 comes out at 522, frame 10 of this block, at its full height of
    // 1.0.
    EXPECT_NEAR (m.truePeak (silence, 0, 64), 0.0, 1e-12);

    // Released and configured again, the next call sets the meter up with zero histories.
    m.truePeak (s, 0, 512);
    // The silence above has flushed the impulse, so the call before this put it back, giving the
    // set-up something to clear. The steps below repeat CoreMeter's constructor after the release.
    auto& plugin = m.persistent->plugin;
    plugin.markReleased();
    configureLoudnessMeterPlugin (*m.persistent);
    plugin.lifecycle = coder::Lifecycle::setUp;
    plugin.sampleRate = 48000.0;
    plugin.resetImpl();
    // This call performs the set-up and must come before truePeak(); with the old history the
    // result would be 0 dB.
    m.process (silence, 0, 1);
    EXPECT_EQ (m.truePeak (silence, 0, 64), NEG_INF);
}
} // namespace TruePeakTests
