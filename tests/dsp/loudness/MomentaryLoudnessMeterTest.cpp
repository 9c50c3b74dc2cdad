/*
 * Checks the momentary loudness meter: when its readings appear, how loud they are, and what
 * silence, null pointers, NaN, reset, release and a new rate do to them. Signals mostly go through
 * feed(), which cuts them into calls and returns the last reading. CoreMeter, the double-precision
 * measurement, supplies the expected value for noise, while sines have values that can be worked
 * out by hand. A meter keeps its state between feed() calls, so a second feed continues the first
 * unless a reset, release or prepare comes between.
 */
#include "LoudnessTestSignals.h"

#include "dsp/loudness/MomentaryLoudnessMeter.h"

#include <gtest/gtest.h>

namespace MomentaryLoudnessMeterTests
{
using namespace LoudnessTestSignals;
using VESK_LoudnessMomentary::MomentaryLoudnessMeter;

// Passes f to the meter in calls of blockFrames, with a shorter last call for any remainder, and
// returns the reading after that call. blockFrames must be positive, or the loop never reaches the
// end.
float feed (MomentaryLoudnessMeter& meter, const Floats& f, int blockFrames, bool nullRight = false)
{
    // Starting from the published reading makes an empty signal return the meter's current value.
    auto last = meter.lastMomentaryLufs.load();

    for (std::size_t start = 0; start < f.left.size(); start += static_cast<std::size_t> (blockFrames))
    {
        const auto n =
            static_cast<int> (std::min<std::size_t> (static_cast<std::size_t> (blockFrames), f.left.size() - start));
        last = meter.processSamples (f.left.data() + start, nullRight ? nullptr : f.right.data() + start, n);
    }

    return last;
}

TEST (MomentaryLoudnessMeter, FirstValueAfter19200FramesThenEvery4800)
{
    MomentaryLoudnessMeter meter;
    meter.prepare (48000.0);
    const Floats f (pinkNoise (48000.0, 1.0, -20.0, 5));
    std::vector<float> values;

    // One frame per call, so values[i] is the reading after i + 1 frames. The first 400 ms window
    // is full at index 19199, and the next 100 ms step ends at 19200 + 4800 = 24000 frames, index
    // 23999.
    for (std::size_t i = 0; i < 30000; ++i)
        values.push_back (meter.processSamples (f.left.data() + i, f.right.data() + i, 1));

    for (std::size_t i = 0; i < 19199; ++i)
        ASSERT_EQ (values[i], -100.0f) << i;

    EXPECT_NE (values[19199], -100.0f);
    EXPECT_EQ (values[19199], values[23998]);
    EXPECT_NE (values[23998], values[23999]);
    EXPECT_EQ (meter.lastMomentaryLufs.load(), values.back());
}

TEST (MomentaryLoudnessMeter, MatchesTheFullMeasurementAtAnyRate)
{
    // The eight rates of the original design and rates outside them: every rate is K-weighted
    // with a filter designed for it.
    for (const auto rate :
         { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0, 352800.0, 384000.0, 32000.0, 22050.0, 64000.0 })
    {
        SCOPED_TRACE (rate);
        const Floats f (pinkNoise (rate, 1.0, -23.0, 9));
        MomentaryLoudnessMeter meter;
        meter.prepare (rate);
        const auto momentary = feed (meter, f, 512);

        CoreMeter core (rate);
        // The reference gets the float samples widened to double, not the original noise, so both
        // sides measure the same input and the tolerance covers only their arithmetic.
        core.processAll (f.asDoubles(), 512);
        EXPECT_NEAR (momentary, core.meter().momentaryLoudness, 1e-4);
        EXPECT_NE (momentary, -100.0f);
    }
}

TEST (MomentaryLoudnessMeter, ChunksOf512GiveTheSameResultAsOneBlock)
{
    // 0.6 s is 28800 frames. As 512 * 50 is 25600, b first takes them as 25600 + 3200.
    const Floats f (pinkNoise (48000.0, 0.6, -20.0, 2));
    MomentaryLoudnessMeter a, b;
    a.prepare (48000.0);
    b.prepare (48000.0);

    // 1300-frame calls are measured as 512 + 512 + 276; squares are added one by one, so the
    // results are identical, not merely close.
    EXPECT_EQ (feed (a, f, 1300), feed (b, f, 512 * 50));
    // Neither meter was reset, so both continue from the state of the first pass, which must be
    // identical for this to hold.
    EXPECT_EQ (feed (a, f, 1300), feed (b, f, 100));
}

TEST (MomentaryLoudnessMeter, SilenceAndEmptyCallsReadMinus100)
{
    MomentaryLoudnessMeter meter;
    EXPECT_EQ (meter.processSamples (nullptr, nullptr, 512), -100.0f);

    meter.prepare (48000.0);
    EXPECT_EQ (meter.processSamples (nullptr, nullptr, 0), -100.0f);

    const std::vector<float> silence (48000, 0.0f);
    // Zero energy has a logarithm of minus infinity; the meter must report its floor of -100
    // instead.
    EXPECT_EQ (meter.processSamples (silence.data(), silence.data(), 48000), -100.0f);

    const Floats f (sine (48000.0, 997.0, 1.0, 1.0, 1.0));
    const auto loud = feed (meter, f, 480);
    // A full-scale 997 Hz sine has a mean square of 0.5 per channel, 1.0 summed, which reads 0
    // LUFS because the K-weighting gain there cancels the -0.691 dB offset.
    EXPECT_NEAR (loud, 0.0f, 0.01f);
    EXPECT_EQ (meter.processSamples (f.left.data(), f.right.data(), 0), loud);
    EXPECT_EQ (meter.processSamples (nullptr, f.right.data(), 100), loud);
}

TEST (MomentaryLoudnessMeter, NullRightCountsTheLeftChannelTwice)
{
    const Floats f (sine (48000.0, 997.0, 1.0, 0.5, 0.0));
    MomentaryLoudnessMeter mono, leftOnly;
    mono.prepare (48000.0);
    leftOnly.prepare (48000.0);
    // Counting the left energy twice adds 10 * log10(2) = 3.0103 dB. The right channel of f is
    // silent, so leftOnly counts it once.
    EXPECT_NEAR (feed (mono, f, 512, true) - feed (leftOnly, f, 512), 3.0103f, 0.001f);
}

TEST (MomentaryLoudnessMeter, ResetAndNonFiniteSamples)
{
    MomentaryLoudnessMeter meter;
    meter.prepare (48000.0);
    auto f = Floats (sine (48000.0, 997.0, 1.0, 0.5, 0.5));
    feed (meter, f, 512);

    meter.requestReset();
    // The published reading must drop at once, before any further samples are processed.
    EXPECT_EQ (meter.lastMomentaryLufs.load(), -100.0f);
    // After the reset four new hops are needed.
    EXPECT_EQ (meter.processSamples (f.left.data(), f.right.data(), 19199), -100.0f);
    EXPECT_NE (meter.processSamples (f.left.data(), f.right.data(), 1), -100.0f);

    // A NaN poisons the filter: −100 until the next reset.
    f.left[10] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ (feed (meter, f, 512), -100.0f);
    f.left[10] = 0.0f;
    EXPECT_EQ (feed (meter, f, 512), -100.0f);
    meter.requestReset();
    // Amplitude 0.5 in both channels reads 20 * log10(0.5) = -6.02 dB relative to full scale.
    EXPECT_NEAR (feed (meter, f, 512), -6.02f, 0.01f);
}

TEST (MomentaryLoudnessMeter, PrepareTakesAUsableRateAndReleaseClears)
{
    const Floats f (sine (48000.0, 997.0, 1.0, 1.0, 1.0));

    for (const auto badRate : { 0.0, -44100.0, std::numeric_limits<double>::infinity(), std::nan ("") })
    {
        SCOPED_TRACE (badRate);
        MomentaryLoudnessMeter meter;
        meter.prepare (badRate); // measured as 48 kHz
        EXPECT_EQ (meter.processSamples (f.left.data(), f.right.data(), 19199), -100.0f);
        // A first reading on exactly the 19200th frame shows that the 48 kHz timing is in use.
        EXPECT_NEAR (meter.processSamples (f.left.data() + 19199, f.right.data() + 19199, 1), 0.0f, 0.01f);
    }

    MomentaryLoudnessMeter meter;
    meter.prepare (48000.0);
    feed (meter, f, 512);
    meter.release();
    EXPECT_EQ (meter.lastMomentaryLufs.load(), -100.0f);
    // Measuring again after a release starts from scratch.
    EXPECT_EQ (meter.processSamples (f.left.data(), f.right.data(), 512), -100.0f);
}

TEST (MomentaryLoudnessMeter, PrepareAtANewRateRestartsWithThatRatesFilter)
{
    MomentaryLoudnessMeter meter;
    meter.prepare (48000.0);
    feed (meter, Floats (sine (48000.0, 997.0, 1.0, 1.0, 1.0)), 512);

    // There is no release in between, so prepare() itself must replace the old filter and window.
    // At 32 kHz, 400 ms is 12800 frames instead of 19200.
    meter.prepare (32000.0);
    const Floats f (pinkNoise (32000.0, 1.0, -23.0, 4));
    const auto momentary = feed (meter, f, 512);
    CoreMeter core (32000.0);
    core.processAll (f.asDoubles(), 512);
    EXPECT_NEAR (momentary, core.meter().momentaryLoudness, 1e-4);
}
} // namespace MomentaryLoudnessMeterTests
