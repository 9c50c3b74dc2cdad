/*
 * Checks that the 2x and 4x sample rate converters evaluate their polyphase filters correctly, and
 * identically however the audio is cut into blocks. Expected values come from sums written out
 * here over each case's table or prototype, with zeros before the start of the signal. Signals are
 * column-major stereo: the whole left channel, then the whole right. The stream helper drives one
 * converter through a signal block by block, so the history it keeps between calls is under test.
 * Further tests cover delay, gain, reset and the vector kernels.
 */
#include "CrossfeedNoise.h"

#include "dsp/crossfeed/CrossfeedConverterTables.h"
#include "dsp/crossfeed/CrossfeedKernels.h"
#include "dsp/crossfeed/CrossfeedNetworkState.h"
#include "dsp/crossfeed/PolyphaseDecimator.h"
#include "dsp/crossfeed/PolyphaseInterpolator.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace PolyphaseConverterTests
{
using namespace CrossfeedDsp;
using CrossfeedTest::noise;

namespace
{
// The table pointers are borrowed and must outlive the case, while the prototype is an owned copy.
// The interpolator table holds one row of taps per phase, so phase j starts at j * taps: with 36
// taps, phase 2 starts at entry 72.
struct ConverterCase
{
    const char* name;
    int phases;
    int taps;
    const double* interpolatorTable;
    const double* decimatorTable;
    std::vector<double> prototype;
};

// Keep the order: the delay test picks its cases by position.
std::vector<ConverterCase> converterCases()
{
    auto toVector = [] (const auto& table) { return std::vector<double> (table.begin(), table.end()); };

    return {
        { "44.1 kHz x4", 4, 36, ConverterTables::interpolator4x44100().data(),
          ConverterTables::decimator4x44100().data(), toVector (ConverterTables::makeKaiserPrototype (X4_BETA_44100)) },
        { "48 kHz x4", 4, 36, ConverterTables::interpolator4x48000().data(), ConverterTables::decimator4x48000().data(),
          toVector (ConverterTables::makeKaiserPrototype (X4_BETA_48000)) },
        { "88.2 kHz x2", 2, 14, ConverterTables::interpolator2x88200().data(),
          ConverterTables::decimator2x88200().data(), toVector (ConverterTables::makeHalfBandPrototype (false)) },
        { "96 kHz x2", 2, 14, ConverterTables::interpolator2x96000().data(), ConverterTables::decimator2x96000().data(),
          toVector (ConverterTables::makeHalfBandPrototype (true)) },
    };
}

// The sizes in a split repeat until the signal runs out. Sizes such as 1, 3, 5 and 7 are not
// multiples of 2 or 4, so a decimator must carry its place within a group of inputs over to the
// next call. The 4096 split passes either streamed signal in one call.
const std::vector<std::vector<int>> BLOCK_SPLITS = { { 1 },    { 3, 5, 7 }, { 64 },  { 511, 1, 700 },
                                                     { 1300 }, { 2100 },    { 4096 } };

// Reads before the start give zero, matching a converter with empty history. The upper end is not
// checked, so index must stay below frames; beyond it, a left-channel read lands in the right
// channel.
double channelSample (const std::vector<double>& x, int frames, int channel, int index)
{
    return index < 0 ? 0.0 : x[size_t (channel * frames + index)];
}

/** Streams x (column-major, frames rows) through process in blocks of the split's sizes. */
template <typename Converter>
std::vector<double> stream (Converter& converter, const std::vector<double>& x, int frames,
                            const std::vector<int>& split, int outputPerInputNumerator, int outputPerInputDenominator)
{
    const int outputFrames = frames * outputPerInputNumerator / outputPerInputDenominator;
    // NaN compares unequal to everything, so an output that was never delivered fails the later
    // comparison instead of passing as silence.
    std::vector<double> y (size_t (2 * outputFrames), std::nan (""));
    std::vector<double> in, out;
    int position = 0, produced = 0;

    for (size_t b = 0; position < frames; ++b)
    {
        // The last block is cut to what is left: 3000 frames under { 511, 1, 700 } end with a
        // block of 64.
        const int n = std::min (split[b % split.size()], frames - position);
        in.assign (size_t (2 * n), 0.0);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
                in[size_t (ch * n + i)] = x[size_t (ch * frames + position + i)];

        // Room for the largest factor, 4, plus four spare frames per channel.
        out.assign (size_t (2 * (n * 4 + 4)), 0.0);
        const int got = converter.process (in.data(), n, out.data());

        // Output is packed by the returned count, so the right channel starts at got, not at the
        // buffer's capacity. A decimator fed one sample at a time returns 0 on some calls, and
        // then nothing is copied.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < got; ++i)
                y[size_t (ch * outputFrames + produced + i)] = out[size_t (ch * got + i)];

        produced += got;
        position += n;
    }

    EXPECT_EQ (produced, outputFrames);
    return y;
}
} // namespace

TEST (PolyphaseConverters, InterpolatorStreamsExactlyAsThePolyphaseSumForAnySplit)
{
    constexpr int frames = 3000;
    const auto x = noise (frames, 1);

    for (const auto& c : converterCases())
        for (const auto& split : BLOCK_SPLITS)
        {
            SCOPED_TRACE (testing::Message() << c.name << ", first block " << split.front());
            PolyphaseInterpolator interpolator (c.interpolatorTable, c.phases, c.taps);
            const auto y = stream (interpolator, x, frames, split, c.phases, 1);

            for (int ch = 0; ch < 2; ++ch)
                for (int m = 0; m < frames; m += 7)
                    for (int j = 0; j < c.phases; ++j)
                    {
                        // Straightforward evaluation, taps in ascending order: the result must be identical.
                        double polyphase = 0.0;
                        for (int k = 0; k < c.taps; ++k)
                            polyphase += c.interpolatorTable[j * c.taps + k] * channelSample (x, frames, ch, m - k);

                        // The textbook form: h convolved with the zero-stuffed input.
                        double naive = 0.0;
                        const int n = c.phases * m + j;
                        // Zero-stuffing leaves input only at multiples of phases, so a tap counts
                        // only where n - i is such a multiple. With 4 phases, m = 10 and j = 1, n
                        // is 41: tap 1 meets input 10 and tap 5 meets input 9.
                        for (int i = 0; i < int (c.prototype.size()); ++i)
                            if ((n - i) % c.phases == 0 && n - i >= 0)
                                naive += c.prototype[size_t (i)] * channelSample (x, frames, ch, (n - i) / c.phases);

                        const double got = y[size_t (ch * frames * c.phases + n)];
                        ASSERT_EQ (got, polyphase) << "channel " << ch << " output " << n;
                        ASSERT_NEAR (got, naive, 1.0e-13) << "channel " << ch << " output " << n;
                    }
        }
}

TEST (PolyphaseConverters, DecimatorStreamsExactlyAsTheNaiveConvolutionForAnySplit)
{
    // Divides evenly by both factors, giving 2048 or 1024 outputs per channel.
    constexpr int frames = 4096;
    const auto y = noise (frames, 2);

    for (const auto& c : converterCases())
    {
        std::vector<double> reference;
        const int outputs = frames / c.phases;
        reference.resize (size_t (2 * outputs));

        for (int ch = 0; ch < 2; ++ch)
            for (int m = 0; m < outputs; ++m)
            {
                double z = 0.0;
                // Output m is the filtered signal at input phases * m, so it needs only the first
                // sample of its group. The prototype sums to about phases, and the division brings
                // the gain for a constant input to about one. Dividing by 2 or 4 is exact in
                // binary, so the equality test below still holds.
                for (int i = 0; i < int (c.prototype.size()); ++i)
                    z += c.prototype[size_t (i)] / c.phases * channelSample (y, frames, ch, c.phases * m - i);
                reference[size_t (ch * outputs + m)] = z;
            }

        for (const auto& split : BLOCK_SPLITS)
        {
            SCOPED_TRACE (testing::Message() << c.name << ", first block " << split.front());
            PolyphaseDecimator decimator (c.decimatorTable, c.phases, c.taps);
            const auto z = stream (decimator, y, frames, split, 1, c.phases);

            // Taps in ascending order, as the straightforward sum: identical, whatever the split.
            for (size_t i = 0; i < z.size(); ++i)
                ASSERT_EQ (z[i], reference[i]) << "output " << i;
        }
    }
}

TEST (PolyphaseConverters, PairsDelayByWholeHostSamplesSymmetrically)
{
    // Delays are in host samples for the way up and down together. The 4x filter is centred on tap
    // 70, so two passes delay by 140 samples at the high rate, which is 35 at the host rate.
    const struct
    {
        size_t caseIndex;
        int delay;
    } pairs[] = { { 0, 35 }, { 1, 35 }, { 2, 13 }, { 3, 13 } };
    const auto cases = converterCases();

    for (const auto& pair : pairs)
    {
        const auto& c = cases[pair.caseIndex];
        SCOPED_TRACE (c.name);
        constexpr int frames = 100;
        std::vector<double> impulse (2 * frames, 0.0);
        // Only the left channel gets the impulse, so anything found on the right has leaked
        // across.
        impulse[0] = 1.0;

        PolyphaseInterpolator up (c.interpolatorTable, c.phases, c.taps);
        PolyphaseDecimator down (c.decimatorTable, c.phases, c.taps);
        std::vector<double> converted (size_t (2 * frames * c.phases)), out (2 * frames);
        up.process (impulse.data(), frames, converted.data());
        ASSERT_EQ (down.process (converted.data(), frames * c.phases, out.data()), frames);

        int peak = 0;
        for (int i = 0; i < frames; ++i)
            if (std::abs (out[size_t (i)]) > std::abs (out[size_t (peak)]))
                peak = i;

        EXPECT_EQ (peak, pair.delay);
        EXPECT_GT (out[size_t (peak)], 0.8);
        // Equal values at equal distances from the peak mean linear phase. With a delay of 35 the
        // pairs cover outputs 0 to 70.
        for (int k = 1; k <= pair.delay; ++k)
            EXPECT_NEAR (out[size_t (pair.delay - k)], out[size_t (pair.delay + k)], 1.0e-15) << "offset " << k;
        // The response is 2 * delay + 1 samples long, 71 for the 4x pairs. After that the taps
        // meet only zeros, so the output must be exactly zero, not merely small.
        for (int i = 2 * pair.delay + 1; i < frames; ++i)
            EXPECT_EQ (out[size_t (i)], 0.0) << "sample " << i;
        for (int i = 0; i < frames; ++i)
            EXPECT_EQ (out[size_t (frames + i)], 0.0) << "right sample " << i;
    }
}

// In phase 2 the tap at 4 * 17 + 2 = 70 is one and the others add nothing, so the input samples
// come through unrounded, 17 frames late.
TEST (PolyphaseConverters, FourFoldInterpolatorPassesInputThroughAtPhaseTwo)
{
    constexpr int frames = 600;
    const auto x = noise (frames, 3);
    PolyphaseInterpolator up (ConverterTables::interpolator4x48000().data(), 4, 36);
    std::vector<double> y (size_t (8 * frames));
    up.process (x.data(), frames, y.data());

    for (int ch = 0; ch < 2; ++ch)
        for (int m = 0; m < frames; ++m)
            ASSERT_EQ (y[size_t (ch * 4 * frames + 4 * m + 2)], channelSample (x, frames, ch, m - 17)) << m;
}

// By the last of the 64 frames even a 36-tap filter sees nothing but ones, so each phase returns
// the sum of its own taps. Unequal sums would turn a steady input into a ripple.
TEST (PolyphaseConverters, ConstantInputSettlesToOneOnEveryPhase)
{
    for (const auto& c : converterCases())
    {
        SCOPED_TRACE (c.name);
        constexpr int frames = 64;
        std::vector<double> ones (2 * frames, 1.0), y (size_t (2 * frames * c.phases));
        PolyphaseInterpolator up (c.interpolatorTable, c.phases, c.taps);
        up.process (ones.data(), frames, y.data());

        for (int j = 0; j < c.phases; ++j)
            EXPECT_NEAR (y[size_t ((frames - 1) * c.phases + j)], 1.0, 1.0e-4) << "phase " << j;
    }
}

TEST (PolyphaseConverters, TerminateMakesTheNextStepStartFromZeroHistory)
{
    CrossfeedNetworkState network;
    constexpr int frames = 64;
    const auto x = noise (frames, 4);
    std::vector<double> first (8 * frames), second (8 * frames), dummy (8 * frames);
    const int size[2] = { frames, 2 };
    int outSize[2] = {};

    cf_SampleRateConverter_stepImpl (network.interpolator4x44100, x.data(), size, first.data(), outSize);
    EXPECT_EQ (outSize[0], 4 * frames);
    EXPECT_EQ (network.interpolator4x44100.getState(), PolyphaseInterpolator::State::setUp);

    crossfeed_process_terminate (network);
    EXPECT_EQ (network.interpolator4x44100.getState(), PolyphaseInterpolator::State::released);
    // This decimator was never stepped: terminate marks it released, yet its state still reads
    // notSetUp.
    EXPECT_TRUE (network.decimator2x96000.isReleased());
    EXPECT_EQ (network.decimator2x96000.getState(), PolyphaseDecimator::State::notSetUp);

    // Steps the released converter again with the same input. Left-over history would show in the
    // first 35 frames, where a 36-tap filter still reaches back before the block.
    cf_SampleRateConverter_stepImpl (network.interpolator4x44100, x.data(), size, second.data(), outSize);
    EXPECT_EQ (first, second);
}

TEST (PolyphaseConverters, VectorPathGivesBitIdenticalResults)
{
    if (! Kernels::isVectorPathAvailable())
        GTEST_SKIP() << "no AVX2 on this machine";

    constexpr int frames = 1000;
    const auto x = noise (frames, 5);

    auto run = [&] (bool vector)
    {
        Kernels::setVectorPathEnabled (vector);
        std::vector<double> out;

        for (const auto& c : converterCases())
        {
            PolyphaseInterpolator up (c.interpolatorTable, c.phases, c.taps);
            PolyphaseDecimator down (c.decimatorTable, c.phases, c.taps);
            std::vector<double> y (size_t (2 * frames * c.phases)), z (2 * frames);
            up.process (x.data(), frames, y.data());
            down.process (y.data(), frames * c.phases, z.data());
            out.insert (out.end(), y.begin(), y.end());
            out.insert (out.end(), z.begin(), z.end());
        }

        // The switch outlives the converters made here, so it is turned back on for whatever runs
        // next, whichever path was asked for.
        Kernels::setVectorPathEnabled (true);
        return out;
    };

    // The two calls may be evaluated in either order, which does no harm because each run sets the
    // switch before it builds its converters.
    EXPECT_EQ (run (false), run (true));
}
} // namespace PolyphaseConverterTests
