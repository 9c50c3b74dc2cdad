/*
 * Tests the crossfeed stage mainly by comparing complete runs: with a slow reference written from
 * the definition, with the same input cut into other block lengths, or with a freshly prepared
 * stage. A Rig holds the tree, the manager and the stage; prepare() sets the rate and the longest
 * piece, and runBlocks() then feeds the audio through. Many tests turn Regulate off, because its
 * gains are worked out per chunk and would make the output depend on the block length. The
 * regulator is also driven directly with NaN levels, and a last test changes parameters from a
 * second thread during processing.
 */
#include "CrossfeedTestRig.h"

#include "dsp/crossfeed/CrossfeedConverterTables.h"
#include "dsp/crossfeed/CrossfeedFilterDesign.h"
#include "dsp/crossfeed/CrossfeedRegulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <thread>

namespace CrossfeedProcessorTests
{
using namespace CrossfeedTest;
using namespace CrossfeedDsp;

namespace
{
// Draws left and then right for each frame, so a longer request with the same seed begins with the
// samples of a shorter one. Values lie within ±amplitude.
Stereo stereoNoise (int frames, int seed, float amplitude = 0.5f)
{
    juce::Random random (seed);
    Stereo x { std::vector<float> (size_t (frames)), std::vector<float> (size_t (frames)) };
    for (int i = 0; i < frames; ++i)
    {
        x.left[size_t (i)] = amplitude * (random.nextFloat() * 2.0f - 1.0f);
        x.right[size_t (i)] = amplitude * (random.nextFloat() * 2.0f - 1.0f);
    }
    return x;
}

// The right channel runs at 1.3 times the frequency with a phase offset of 0.5 rad, so the two
// sides differ and their peaks fall at different times.
Stereo sine (int frames, double rate, double frequency, float amplitude)
{
    Stereo x { std::vector<float> (size_t (frames)), std::vector<float> (size_t (frames)) };
    for (int i = 0; i < frames; ++i)
    {
        const double phase = 2.0 * std::numbers::pi * frequency * i / rate;
        x.left[size_t (i)] = amplitude * float (std::sin (phase));
        x.right[size_t (i)] = amplitude * float (std::sin (1.3 * phase + 0.5));
    }
    return x;
}

double gainOf (double decibels)
{
    return std::pow (10.0, decibels / 20.0);
}

/** The stage written out sample by sample as its definition reads, with Regulate off: one-sample delay,
    input gain, zero-stuffing interpolation by convolution with the prototype, the two biquads as difference
    equations, cross-mix, mid/side, wet/dry, decimation by convolution, output gain. */
Stereo referenceStage (const Stereo& input, const CrossfeedParameterSnapshot& p, double rate)
{
    const int frames = int (input.left.size());
    const int choice = p.cf_targetSampleRate.load();
    const int factor = FilterDesign::conversionFactor (rate, choice);
    const bool is44k = juce::roundToInt (rate) == 44100 || juce::roundToInt (rate) == 88200;

    // With a single coefficient of 1 the convolution below passes its input through, so the case
    // without conversion needs no branch of its own there.
    std::vector<double> h { 1.0 };
    if (factor == 4)
    {
        const auto table = ConverterTables::makeKaiserPrototype (is44k ? X4_BETA_44100 : X4_BETA_48000);
        h.assign (table.begin(), table.end());
    }
    else if (factor == 2)
    {
        const auto table = ConverterTables::makeHalfBandPrototype (! is44k);
        h.assign (table.begin(), table.end());
    }

    // Design rate, shelf frequency, coefficients and prototypes come from the same functions the
    // production code offers. The reference therefore checks how the stage combines them, not
    // whether the design formulas are right; the table tests cover the prototypes.
    const double designRate = FilterDesign::designSampleRate (rate, choice, p.cf_legacyWarping.load() != 0);
    const double shelfHz =
        FilterDesign::shelfFrequency (p.cf_enable_fc.load() == 1, p.cf_highshelf.load(), p.cf_cutoff.load(),
                                      p.cf_boost_db.load(), p.cf_feedback_param_db.load(), designRate);
    const auto shelf = FilterDesign::directShelf (p.cf_approach.load(), shelfHz, p.cf_boost_db.load(), designRate);
    const auto lowpass = FilterDesign::crossLowpass (p.cf_approach.load(), p.cf_cutoff.load(),
                                                     p.cf_feedback_param_db.load(), designRate);

    const double eps = std::numeric_limits<double>::epsilon();
    const double inputGain = gainOf (p.cf_input.load());
    const double outputGain = gainOf (p.cf_output.load()) * gainOf (-p.cf_OutTrim.load());
    // Both paths are attenuated: a cf_feedback_param_db of 6 scales the crossed signal by 10^(-6 /
    // 20) = 0.501, and a boost of 1 dB lowers the direct path by 0.78 dB, a factor of 0.914.
    const double crossGain = gainOf (-(p.cf_feedback_param_db.load() + eps));
    const double directGain = gainOf (-(0.78 * p.cf_boost_db.load() + eps));
    // Wet and dry weights follow sine and cosine and are divided by their sum. At 60 % theta is
    // 0.942, sine 0.809 and cosine 0.588, which gives weights of 0.579 and 0.421. At 0 % the sine
    // is 0 and the dry weight is exactly 1.
    const double theta = p.cf_wetdry.load() / 100.0 * std::numbers::pi / 2.0;
    const double norm = std::max (std::sin (theta) + std::cos (theta), 1.0);

    const int upFrames = frames * factor;
    std::vector<std::vector<double>> u (2, std::vector<double> (size_t (upFrames)));

    for (int ch = 0; ch < 2; ++ch)
    {
        const auto& x = ch == 0 ? input.left : input.right;
        // The one-sample delay sits here: input sample 0 becomes s(1), and s(0) is silence. It
        // counts in samples of the host rate, so at ×4 it spans four converted samples.
        auto s = [&] (int n) { return n < 1 ? 0.0 : double (x[size_t (n - 1)]) * inputGain; };

        for (int t = 0; t < upFrames; ++t)
        {
            double sum = 0.0;
            // Between input samples the stuffed signal is zero, so a term counts only where t - i
            // is a multiple of the factor. At ×4 and t = 5 these are i = 1, which meets s(1), and
            // i = 5, which meets s(0).
            for (int i = 0; i < int (h.size()) && i <= t; ++i)
                if ((t - i) % factor == 0)
                    sum += h[size_t (i)] * s ((t - i) / factor);
            u[size_t (ch)][size_t (t)] = sum;
        }
    }

    // Starts from zero history, like a freshly prepared stage. a[0] is never applied, so the
    // coefficients must already be normalised to a[0] = 1.
    auto filter = [] (const BiquadCoefficients& c, const std::vector<double>& x)
    {
        std::vector<double> y (x.size());
        for (size_t n = 0; n < x.size(); ++n)
            y[n] = c.b[0] * x[n] + (n >= 1 ? c.b[1] * x[n - 1] - c.a[1] * y[n - 1] : 0.0)
                   + (n >= 2 ? c.b[2] * x[n - 2] - c.a[2] * y[n - 2] : 0.0);
        return y;
    };

    const auto aL = filter (shelf, u[0]), aR = filter (shelf, u[1]);
    const auto bL = filter (lowpass, u[0]), bR = filter (lowpass, u[1]);
    std::vector<std::vector<double>> w (2, std::vector<double> (size_t (upFrames)));

    for (size_t i = 0; i < size_t (upFrames); ++i)
    {
        // Each ear gets its own side through the shelf and the opposite side through the lowpass,
        // hence bR in the left mix and bL in the right.
        const double cL = aL[i] * directGain + bR[i] * crossGain;
        const double cR = aR[i] * directGain + bL[i] * crossGain;
        // With focus and width at 0 dB, mid + side gives back cL and mid - side gives back cR;
        // other settings scale the common and the opposed part separately.
        const double mid = (cL + cR) * 0.5 * gainOf (p.cf_focus.load());
        const double side = (cL - cR) * 0.5 * gainOf (p.cf_width.load());
        w[0][i] = (mid + side) * std::sin (theta) / norm + u[0][i] * std::cos (theta) / norm;
        w[1][i] = (mid - side) * std::sin (theta) / norm + u[1][i] * std::cos (theta) / norm;
    }

    Stereo out { std::vector<float> (size_t (frames)), std::vector<float> (size_t (frames)) };

    for (int ch = 0; ch < 2; ++ch)
        for (int m = 0; m < frames; ++m)
        {
            double z = w[size_t (ch)][size_t (m * factor)];
            if (factor > 1)
            {
                // Evaluates the decimation filter only at the samples that are kept. Each
                // interpolator phase has a gain of about 1, so the whole prototype sums to about
                // the factor, and dividing by it brings the decimator back to unit gain.
                z = 0.0;
                for (int i = 0; i < int (h.size()) && i <= m * factor; ++i)
                    z += h[size_t (i)] / factor * w[size_t (ch)][size_t (m * factor - i)];
            }
            (ch == 0 ? out.left : out.right)[size_t (m)] = float (z * outputGain);
        }

    return out;
}

// ASSERT macros leave just this helper, so the calling test goes on after a mismatch; stopping
// here keeps one deviation from producing a message for each later sample.
void expectNear (const Stereo& got, const Stereo& expected, float tolerance)
{
    ASSERT_EQ (got.left.size(), expected.left.size());
    for (size_t i = 0; i < got.left.size(); ++i)
    {
        ASSERT_NEAR (got.left[i], expected.left[i], tolerance) << "left " << i;
        ASSERT_NEAR (got.right[i], expected.right[i], tolerance) << "right " << i;
    }
}

void expectFinite (const Stereo& x)
{
    for (size_t i = 0; i < x.left.size(); ++i)
        ASSERT_TRUE (std::isfinite (x.left[i]) && std::isfinite (x.right[i])) << "sample " << i;
}
} // namespace

TEST (CrossfeedProcessor, ReportsTheLatencyOfItsConfiguration)
{
    // At ×4 the prototype is centred on tap 70, so the two conversions delay by 140 converted
    // samples, or 35 at the host rate, and the input delay makes 36. The ×2 pair adds 13 in the
    // same way, for 14. Without a converter or in bypass the input delay of 1 remains, and a
    // disabled stage reports 0.
    const struct
    {
        double rate;
        int choice;
        bool bypass, enabled;
        int expected;
    } cases[] = {
        { 44100.0, 1, false, true, 36 }, { 48000.0, 1, false, true, 36 }, { 48000.0, 2, false, true, 36 },
        { 88200.0, 1, false, true, 14 }, { 96000.0, 1, false, true, 14 }, { 176400.0, 1, false, true, 1 },
        { 192000.0, 1, false, true, 1 }, { 32000.0, 1, false, true, 1 },  { 48000.0, 0, false, true, 1 },
        { 48000.0, 1, true, true, 1 },   { 96000.0, 2, true, true, 1 },   { 48000.0, 1, false, false, 0 },
    };

    for (const auto& c : cases)
    {
        Rig rig;
        rig.set ("cf_targetSampleRate", float (c.choice));
        rig.set ("cf_bypass", c.bypass ? 1.0f : 0.0f);
        rig.set ("cf_enabled", c.enabled ? 1.0f : 0.0f);
        rig.stage->prepare (c.rate, 512);
        EXPECT_EQ (rig.stage->getLatencySamples(), c.expected)
            << c.rate << " Hz, choice " << c.choice << (c.bypass ? ", bypass" : "") << (c.enabled ? "" : ", disabled");
    }
}

TEST (CrossfeedProcessor, ImpulseResponsesMatchTheStageWrittenOut)
{
    const struct
    {
        const char* name;
        double rate;
        int choice;
        int approach;
        bool legacy;
    } cases[] = {
        { "44.1 kHz without conversion", 44100.0, 0, 1, false }, { "44.1 kHz x4", 44100.0, 1, 1, false },
        { "48 kHz x4, Direct", 48000.0, 1, 0, false },           { "96 kHz x2", 96000.0, 1, 1, false },
        { "88.2 kHz x2, Direct", 88200.0, 1, 0, false },         { "32 kHz, no converter", 32000.0, 1, 1, false },
        { "48 kHz x4, legacy warping", 48000.0, 1, 1, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Rig rig;
        rig.set ("cf_Regulate", 0.0f);
        rig.set ("cf_targetSampleRate", float (c.choice));
        rig.set ("cf_approach", float (c.approach));
        rig.set ("cf_legacyWarping", c.legacy ? 1.0f : 0.0f);
        // Non-zero width and focus make the mid/side gains matter; at 0 dB that step would cancel
        // out, and a swap of the two settings would go unseen.
        rig.set ("cf_width", 2.0f);
        rig.set ("cf_focus", 1.0f);
        rig.stage->prepare (c.rate, 256);

        // The two impulses differ in side, time, sign and size, so exchanged channels or a wrong
        // cross path cannot look right. With 600 frames and blocks of 256, the run also crosses
        // block boundaries.
        Stereo impulse { std::vector<float> (600, 0.0f), std::vector<float> (600, 0.0f) };
        impulse.left[0] = 1.0f;
        impulse.right[3] = -0.5f;

        const auto out = runBlocks (*rig.stage, impulse, { 256 });
        expectNear (out, referenceStage (impulse, rig.manager.liveSnapshot, c.rate), 1.0e-6f);
    }
}

TEST (CrossfeedProcessor, WithoutWetSignalTheStageIsTheInputDelayAndConverterPair)
{
    Rig rig;
    rig.set ("cf_Regulate", 0.0f);
    rig.set ("cf_wetdry", 0.0f);
    rig.set ("cf_targetSampleRate", 0.0f);
    rig.stage->prepare (44100.0, 512);

    Stereo impulse { std::vector<float> (200, 0.0f), std::vector<float> (200, 0.0f) };
    impulse.left[0] = 1.0f;
    auto out = runBlocks (*rig.stage, impulse, { 512 });

    const auto& p = rig.manager.liveSnapshot;
    const float gain = float (gainOf (p.cf_input.load()) * gainOf (p.cf_output.load()) * gainOf (-p.cf_OutTrim.load()));
    // Without wet signal or conversion, the output must be the impulse one sample late, scaled by
    // the combined gains and exactly zero elsewhere.
    for (size_t i = 0; i < 200; ++i)
        EXPECT_EQ (out.left[i], i == 1 ? gain : 0.0f) << "choice 0, sample " << i;

    // The stage is not prepared again: it has to notice the new target at the next block and
    // switch its converter in by itself.
    rig.set ("cf_targetSampleRate", 1.0f);
    out = runBlocks (*rig.stage, impulse, { 512 });

    int peak = 0;
    for (int i = 0; i < 200; ++i)
        if (std::abs (out.left[size_t (i)]) > std::abs (out.left[size_t (peak)]))
            peak = i;

    // Sample 36 is the input delay of 1 plus the converter pair's 35.
    EXPECT_EQ (peak, 36);
    // A symmetric interpolator and its matching decimator give a symmetric response. The loop ends
    // at offset 35 because that reaches sample 1, the first one the delayed impulse can touch.
    for (int k = 1; k <= 35; ++k)
        EXPECT_NEAR (out.left[size_t (36 - k)], out.left[size_t (36 + k)], 1.0e-7f) << "offset " << k;
    // With no wet signal nothing may cross over, so the silent channel has to stay at exactly
    // zero.
    for (size_t i = 0; i < 200; ++i)
        EXPECT_EQ (out.right[i], 0.0f);
}

TEST (CrossfeedProcessor, BypassIsAnExactOneSampleDelayAcrossBlocks)
{
    Rig rig;
    rig.set ("cf_bypass", 1.0f);
    rig.stage->prepare (48000.0, 1024);

    const auto input = stereoNoise (3000, 11);
    // The uneven lengths, down to 3 samples, make the delayed sample carry over many block
    // boundaries, where a lost or repeated one would break the exact comparison.
    const auto out = runBlocks (*rig.stage, input, { 100, 700, 3, 1024 });

    for (size_t i = 0; i < input.left.size(); ++i)
    {
        ASSERT_EQ (out.left[i], i == 0 ? 0.0f : input.left[i - 1]) << i;
        ASSERT_EQ (out.right[i], i == 0 ? 0.0f : input.right[i - 1]) << i;
    }

    // Bypass must also leave the regulator alone: the displayed gains read 1 and the channel state
    // still has its starting values, although noise has passed through.
    for (int ch = 0; ch < 2; ++ch)
    {
        for (int i = 0; i < rig.stage->gainBuffer.getNumSamples(); ++i)
            ASSERT_EQ (rig.stage->gainBuffer.getSample (ch, i), 1.0f);

        const auto& regulate = rig.stage->getNetworkState().regulate[size_t (ch)];
        EXPECT_EQ (regulate.autoGain, 1.0);
        EXPECT_EQ (regulate.smoothedInputRms, 0.0);
        EXPECT_EQ (regulate.limiterGain, 1.0);
    }
}

TEST (CrossfeedProcessor, LongBlocksEqualSingleSampleBlocksWhileRegulateIsOff)
{
    // The rows cover ×4, ×2 and two ways of running without a converter, each of which has its own
    // history to carry between blocks.
    const struct
    {
        double rate;
        int choice;
    } cases[] = { { 44100.0, 1 }, { 48000.0, 2 }, { 96000.0, 1 }, { 32000.0, 1 }, { 48000.0, 0 } };
    const auto input = stereoNoise (2900, 12);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, choice " << c.choice);
        Stereo outputs[2];
        // Blocks of 1300 frames and of a single frame must agree bit for bit, so the filter and
        // converter histories may not depend on where a block ends. Regulate has to be off, since
        // its levels are measured over a chunk.
        const std::vector<int> splits[2] = { { 1300 }, { 1 } };

        for (int run = 0; run < 2; ++run)
        {
            Rig rig;
            rig.set ("cf_Regulate", 0.0f);
            rig.set ("cf_targetSampleRate", float (c.choice));
            rig.stage->prepare (c.rate, 1300);
            outputs[run] = runBlocks (*rig.stage, input, splits[run]);
        }

        EXPECT_EQ (outputs[0].left, outputs[1].left);
        EXPECT_EQ (outputs[0].right, outputs[1].right);
    }
}

TEST (CrossfeedProcessor, BlocksLongerThanPreparedAreProcessedInPreparedPieces)
{
    const auto input = stereoNoise (3072, 13);
    Stereo outputs[2];
    // Regulate stays on here, so equal output also shows that the long blocks were cut at the same
    // places: 1024 frames must be handled as 16 pieces of 64, each with its own gain update.
    const std::vector<int> splits[2] = { { 1024 }, { 64 } };

    for (int run = 0; run < 2; ++run)
    {
        Rig rig;
        rig.stage->prepare (48000.0, 64);
        outputs[run] = runBlocks (*rig.stage, input, splits[run]);
        // The gain display covers the last piece, not the whole block passed in.
        EXPECT_EQ (rig.stage->gainBuffer.getNumSamples(), 64);
    }

    EXPECT_EQ (outputs[0].left, outputs[1].left);
    EXPECT_EQ (outputs[0].right, outputs[1].right);
}

TEST (CrossfeedProcessor, RegulateBringsASteadySineToTheInputLevel)
{
    constexpr double rate = 48000.0;
    // The same sine on both sides, so that the mix is a sine too and its crest factor equals the input's.
    auto input = sine (int (rate) * 3, rate, 1000.0, 0.25f);
    input.right = input.left;

    Rig plain;
    plain.set ("cf_Regulate", 0.0f);
    plain.stage->prepare (rate, 512);
    const auto unregulated = runBlocks (*plain.stage, input, { 512 });

    Rig rig;
    rig.stage->prepare (rate, 512);
    const auto regulated = runBlocks (*rig.stage, input, { 512 });

    // Skips the first half of the three seconds, so the level is taken from 1.5 s onwards, when
    // the smoothed gain has settled.
    auto rms = [] (const std::vector<float>& x)
    {
        double sum = 0.0;
        for (size_t i = x.size() / 2; i < x.size(); ++i)
            sum += double (x[i]) * x[i];
        return std::sqrt (sum / double (x.size() - x.size() / 2));
    };

    for (int ch = 0; ch < 2; ++ch)
    {
        SCOPED_TRACE (ch == 0 ? "left" : "right");
        const auto& in = ch == 0 ? input.left : input.right;
        const auto& before = ch == 0 ? unregulated.left : unregulated.right;
        const auto& after = ch == 0 ? regulated.left : regulated.right;
        const auto& state = rig.stage->getNetworkState().regulate[size_t (ch)];

        // The output gain applies to both runs alike, so the ratio of the two is the regulation gain.
        const double expectedGain = rms (in) / (rms (before) / (gainOf (-4.4703484e-7) * gainOf (-0.22)));
        // The output gain is divided out of the unregulated run to recover the level of the mix;
        // input level over mix level is then the gain the regulator should settle at.
        EXPECT_NEAR (state.autoGain, expectedGain, expectedGain * 0.02);
        // The gain kept in the state must be the one really applied to the audio, which the ratio
        // of the two runs shows.
        EXPECT_NEAR (rms (after) / rms (before), state.autoGain, state.autoGain * 0.005);
        EXPECT_EQ (state.limiterGain, 1.0);
    }
}

TEST (CrossfeedProcessor, RegulateLimitsPeaksInTheSameChunkAndShowsTheGain)
{
    constexpr double rate = 44100.0;
    Rig rig;
    // An input gain of 12 dB is a factor of 3.98, which lifts the 0.5 sine to about 2, four times
    // the limiter threshold.
    rig.set ("cf_limiter_threshold", 0.5f);
    rig.set ("cf_input", 12.0f);
    rig.stage->prepare (rate, 512);

    const auto input = sine (512 * 40, rate, 440.0, 0.5f);
    const auto out = runBlocks (*rig.stage, input, { 512 });
    const auto& p = rig.manager.liveSnapshot;
    const double outputGain = gainOf (p.cf_output.load()) * gainOf (-p.cf_OutTrim.load());

    // The bound holds from the very first sample, so a chunk's own peak has to set the gain used
    // on that chunk; a limiter reacting one chunk later would let the first peaks through. The
    // output gain follows the limiter and is divided out, and the factor 1 + 1e-6 leaves room for
    // float rounding.
    for (size_t i = 0; i < out.left.size(); ++i)
    {
        ASSERT_LE (std::abs (out.left[i]) / outputGain, 0.5 * (1.0 + 1.0e-6)) << i;
        ASSERT_LE (std::abs (out.right[i]) / outputGain, 0.5 * (1.0 + 1.0e-6)) << i;
    }

    // One limiter gain serves a whole chunk, so the display holds the same value for its 512
    // samples, and that value is the one from the last chunk.
    for (int ch = 0; ch < 2; ++ch)
    {
        const double limiterGain = rig.stage->getNetworkState().regulate[size_t (ch)].limiterGain;
        EXPECT_LT (limiterGain, 1.0);
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (rig.stage->gainBuffer.getSample (ch, i), float (limiterGain)) << "channel " << ch << " " << i;
    }
}

TEST (CrossfeedRegulator, NonFiniteLevelsKeepTheGainsFinite)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Regulator::Settings settings;

    // A NaN peak is treated as needing no limiting, so the gain heads for 1. From 0.5 it releases
    // to 0.85 * 1 + 0.15 * 0.5 = 0.925, and from 1 it stays there.
    const struct
    {
        const char* name;
        double mixSample;
        double limiterBefore;
        double expectedLimiter;
    } cases[] = {
        { "NaN peak from unity", nan, 1.0, 1.0 },
        { "NaN peak releases towards 1", nan, 0.5, (1.0 - 0.15) * 1.0 + 0.15 * 0.5 },
        { "quiet mix keeps unity", 0.01, 1.0, 1.0 },
    };

    for (const auto& c : cases)
    {
        Regulator::ChannelState state;
        state.limiterGain = c.limiterBefore;
        // Here s is the input and w the mix the regulator compares with it; a single NaN among the
        // 64 mix samples is enough to spoil an unguarded peak or level.
        std::vector<double> s (64, 0.1), w (64, 0.01);
        w[10] = c.mixSample;

        Regulator::processChunk (state, settings, s.data(), w.data(), 64);
        EXPECT_NEAR (state.limiterGain, c.expectedLimiter, 1.0e-15) << c.name;
        EXPECT_TRUE (std::isfinite (state.autoGain)) << c.name;
    }

    // A NaN gain in dB falls to the lower bound.
    Regulator::ChannelState state;
    std::vector<double> s (64, nan), w (64, 0.01);
    // The lower bound of -12 dB is a gain of 0.251, and smoothing from the starting gain of 1
    // gives 0.14 * 0.251 + 0.86 = 0.895. An unguarded NaN would stay in the smoothed gain for
    // good.
    Regulator::processChunk (state, settings, s.data(), w.data(), 64);
    EXPECT_NEAR (state.autoGain, (1.0 - 0.86) * gainOf (-12.0) + 0.86, 1.0e-15);
}

TEST (CrossfeedProcessor, NonFiniteInputEntersNoState)
{
    const auto clean = stereoNoise (6000, 14);
    auto burst = clean;
    auto silenced = clean;
    const float specials[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity() };

    // The burst spans the block boundary at 512, and the index offset gives the two channels
    // different special values at the same instant.
    for (size_t i = 300; i < 900; ++i)
    {
        burst.left[i] = specials[i % 3];
        burst.right[i] = specials[(i + 1) % 3];
        silenced.left[i] = silenced.right[i] = 0.0f;
    }

    for (const float regulate : { 0.0f, 1.0f })
    {
        SCOPED_TRACE (regulate > 0.0f ? "Regulate on" : "Regulate off");
        Stereo outputs[2];
        const Stereo* inputs[2] = { &burst, &silenced };

        for (int run = 0; run < 2; ++run)
        {
            Rig rig;
            rig.set ("cf_Regulate", regulate);
            rig.stage->prepare (48000.0, 512);
            outputs[run] = runBlocks (*rig.stage, *inputs[run], { 512 });
        }

        expectFinite (outputs[0]);
        // Each non-finite sample must act exactly like a zero. The long stretch of ordinary noise
        // after sample 900 would reveal anything left behind in the delay, the filters, the
        // converters or the regulator.
        EXPECT_EQ (outputs[0].left, outputs[1].left);
        EXPECT_EQ (outputs[0].right, outputs[1].right);
    }
}

TEST (CrossfeedProcessor, TargetChangeReinitialisesButCutoffChangeKeepsState)
{
    const auto input = stereoNoise (2048, 15);
    Stereo head { { input.left.begin(), input.left.begin() + 1024 },
                  { input.right.begin(), input.right.begin() + 1024 } };
    Stereo tail { { input.left.begin() + 1024, input.left.end() }, { input.right.begin() + 1024, input.right.end() } };

    // Gives the output of a stage that has never heard the first half, with the changed setting in
    // place from the start.
    auto freshTail = [&] (const char* id, float value)
    {
        Rig fresh;
        fresh.set ("cf_Regulate", 0.0f);
        fresh.set (id, value);
        fresh.stage->prepare (48000.0, 512);
        return runBlocks (*fresh.stage, tail, { 512 });
    };

    Rig rig;
    rig.set ("cf_Regulate", 0.0f);
    rig.stage->prepare (48000.0, 512);
    runBlocks (*rig.stage, head, { 512 });
    rig.set ("cf_targetSampleRate", 2.0f);
    // Equality means the change wiped all history, the same as preparing anew. This holds although
    // both targets use ×4 at 48 kHz and the latency stays at 36.
    EXPECT_EQ (runBlocks (*rig.stage, tail, { 512 }).left, freshTail ("cf_targetSampleRate", 2.0f).left);

    Rig other;
    other.set ("cf_Regulate", 0.0f);
    other.stage->prepare (48000.0, 512);
    runBlocks (*other.stage, head, { 512 });
    other.set ("cf_cutoff", 1400.0f);
    const auto continued = runBlocks (*other.stage, tail, { 512 });
    // A cutoff change must not clear the history, as that would click during automation, so the
    // tail has to differ from a fresh run. The design cache confirms that the new cutoff was taken
    // up and the difference is not just an ignored change.
    EXPECT_NE (continued.left, freshTail ("cf_cutoff", 1400.0f).left);
    EXPECT_EQ (other.stage->getNetworkState().designCache[0], 1400.0);
}

TEST (CrossfeedProcessor, FiltersAreDesignedAtTheRateTheyRunAt)
{
    // The design rate is the host rate times the conversion factor: 44100 * 4 = 176400 and 96000 *
    // 2 = 192000, while 32000 and 176400 run unconverted. Legacy warping keeps the host rate of
    // 44100 for the design even though the filters run at four times that.
    const struct
    {
        double rate;
        int choice;
        bool legacy;
        double expectedDesignRate;
    } cases[] = { { 32000.0, 1, false, 32000.0 },
                  { 44100.0, 2, false, 176400.0 },
                  { 176400.0, 2, false, 176400.0 },
                  { 44100.0, 1, true, 44100.0 },
                  { 96000.0, 1, false, 192000.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, choice " << c.choice << (c.legacy ? ", legacy" : ""));
        Rig rig;
        rig.set ("cf_targetSampleRate", float (c.choice));
        rig.set ("cf_legacyWarping", c.legacy ? 1.0f : 0.0f);
        rig.stage->prepare (c.rate, 256);
        runBlocks (*rig.stage, stereoNoise (256, 16), { 256 });

        EXPECT_EQ (rig.stage->getDesignSampleRate(), c.expectedDesignRate);
        // Approach 1, 700 Hz and 6 dB are the settings the rig starts with; the coefficients must
        // match exactly because both sides call the same design with the same numbers.
        const auto expected = FilterDesign::crossLowpass (1, 700.0, 6.0, c.expectedDesignRate);
        EXPECT_EQ (rig.stage->getNetworkState().crossLowpassCoefficients.b, expected.b);
        EXPECT_EQ (rig.stage->getNetworkState().crossLowpassCoefficients.a, expected.a);
    }
}

TEST (CrossfeedProcessor, EdgeBuffersAndDisabledStagePassUntouched)
{
    Rig rig;
    rig.stage->prepare (48000.0, 512);

    juce::AudioBuffer<float> mono (1, 256);
    for (int i = 0; i < 256; ++i)
        mono.setSample (0, i, float (i) / 256.0f);
    // The stage needs two channels, so a mono buffer has to come back unchanged, without even the
    // one-sample delay.
    rig.stage->processBlock (mono);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ (mono.getSample (0, i), float (i) / 256.0f);

    juce::AudioBuffer<float> empty (2, 0);
    // A block of zero samples has nothing to compare; the call just has to return.
    rig.stage->processBlock (empty);

    rig.set ("cf_enabled", 0.0f);
    const auto input = stereoNoise (1000, 17);
    // Disabled differs from bypass: the samples come back without delay, which is why the reported
    // latency is 0 and not 1.
    const auto out = runBlocks (*rig.stage, input, { 512 });
    EXPECT_EQ (out.left, input.left);
    EXPECT_EQ (out.right, input.right);
    EXPECT_EQ (rig.stage->getLatencySamples(), 0);
}

TEST (CrossfeedProcessor, ParameterChangesReachTheManagerAndTheLatencyCallback)
{
    Rig rig;
    int calls = 0;
    rig.stage->latencyChangedCallback = [&] { ++calls; };

    // Only settings that can affect latency may call back, and exactly once per change. The rows
    // build on each other: bypass is already on when the target changes, and the callback is still
    // expected.
    const struct
    {
        const char* id;
        float value;
        int expectedCalls;
    } cases[] = { { "cf_cutoff", 1000.0f, 0 },
                  { "cf_bypass", 1.0f, 1 },
                  { "cf_targetSampleRate", 0.0f, 1 },
                  { "cf_enabled", 0.0f, 1 },
                  { "cf_wetdry", 20.0f, 0 } };

    for (const auto& c : cases)
    {
        // Counting restarts for each row, so a late or doubled call cannot be hidden by the rows
        // before it.
        calls = 0;
        rig.set (c.id, c.value);
        EXPECT_EQ (calls, c.expectedCalls) << c.id;
    }

    EXPECT_FALSE (rig.stage->isEnabled());
    EXPECT_EQ (rig.manager.liveSnapshot.cf_cutoff.load(), 1000.0);
    EXPECT_EQ (rig.manager.liveSnapshot.cf_wetdry.load(), 20.0);
}

TEST (CrossfeedProcessor, MacroModifiersApplyOnlyWhenEnabledAndAttached)
{
    Rig rig;
    rig.stage->prepare (48000.0, 512);
    const MacroModifierSnapshot modifiers { { "cf_cutoff", 2.0f } };
    rig.stage->setMacroModifiers (&modifiers);
    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();

    // Modifiers are attached but the switch is off, so the stage must work with the plain 700 Hz.
    rig.stage->processBlock (buffer);
    EXPECT_EQ (rig.stage->params.cf_cutoff.load(), 700.0);

    rig.stage->macroModifiersEnabled = true;
    rig.stage->processBlock (buffer);
    // Doubling moves the cutoff up by half its range, 700 + 3990 = 4690. The change stays in the
    // stage's own copy; written to the live snapshot, it would be added again with each block.
    EXPECT_EQ (rig.stage->params.cf_cutoff.load(), 4690.0);
    EXPECT_EQ (rig.manager.liveSnapshot.cf_cutoff.load(), 700.0);

    // macro_enabled lives in the main tree; a missing tree or parameter reads as off.
    rig.stage->syncMacroModifiersEnabled (nullptr);
    EXPECT_FALSE (rig.stage->macroModifiersEnabled.load());

    HostProcessor mainHost;
    juce::AudioProcessorValueTreeState mainTree (
        mainHost, nullptr, "Parameters",
        { std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "macro_enabled", 0 }, "Macro", true) });
    rig.stage->syncMacroModifiersEnabled (&mainTree);
    EXPECT_TRUE (rig.stage->macroModifiersEnabled.load());
    // The flag is on at this point, so reading a tree without macro_enabled must actively turn it
    // off rather than leave it as it was.
    rig.stage->syncMacroModifiersEnabled (rig.tree.get());
    EXPECT_FALSE (rig.stage->macroModifiersEnabled.load());
}

TEST (CrossfeedProcessor, ParameterChangesFromAnotherThreadWhileProcessingKeepTheOutputFinite)
{
    Rig rig;
    rig.stage->prepare (48000.0, 256);
    std::atomic<bool> done { false };
    // The counter is atomic because parameter changes, and the callbacks they cause, come from the
    // automation thread.
    std::atomic<int> latencyCalls { 0 };
    std::atomic<int> automationRounds { 0 };
    rig.stage->latencyChangedCallback = [&] { latencyCalls.fetch_add (1); };

    std::thread automation (
        [&]
        {
            juce::Random random (3);
            for (int i = 0; i < 2000 && ! done.load(); ++i)
            {
                // The random values span the full ranges, so target and bypass changes keep
                // forcing the stage to rebuild its converters while blocks are running.
                rig.set ("cf_cutoff", 20.0f + random.nextFloat() * 7980.0f);
                rig.set ("cf_wetdry", random.nextFloat() * 100.0f);
                rig.set ("cf_targetSampleRate", float (random.nextInt (3)));
                rig.set ("cf_bypass", float (random.nextInt (2)));
                rig.set ("cf_approach", float (random.nextInt (2)));
                automationRounds.fetch_add (1);
            }
        });

    const auto input = stereoNoise (256, 18);
    juce::AudioBuffer<float> buffer (2, 256);

    int firstBadBlock = -1;

    // Processing goes on until the automation thread has really run alongside it, however the
    // threads are scheduled on a busy machine.
    constexpr int MIN_BLOCKS = 400;
    // The loop needs both 400 blocks and 200 automation rounds before it ends, and MAX_BLOCKS
    // stops it if the other thread hardly gets to run; the check after the join then reports that.
    constexpr int MIN_AUTOMATION_ROUNDS = 200;
    constexpr int MAX_BLOCKS = 200000;

    for (int block = 0; block < MAX_BLOCKS && (block < MIN_BLOCKS || automationRounds.load() < MIN_AUTOMATION_ROUNDS);
         ++block)
    {
        // processBlock works in place, so the buffer must be filled again before each block or the
        // stage would process its own output.
        buffer.copyFrom (0, 0, input.left.data(), 256);
        buffer.copyFrom (1, 0, input.right.data(), 256);
        rig.stage->processBlock (buffer);

        // Records the first bad block instead of asserting. A fatal assertion would leave the test
        // with the thread still joinable, and destroying it then ends the whole process.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                if (! std::isfinite (buffer.getSample (ch, i)) && firstBadBlock < 0)
                    firstBadBlock = block;
    }

    // The flag ends the automation loop early, and the join must come before the checks so that
    // the counters no longer change.
    done.store (true);
    automation.join();
    EXPECT_GE (automationRounds.load(), MIN_AUTOMATION_ROUNDS);
    EXPECT_EQ (firstBadBlock, -1);
    EXPECT_GT (latencyCalls.load(), 0);
}
} // namespace CrossfeedProcessorTests
