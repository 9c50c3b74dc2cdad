// The graph hosts hand samples to the views and readouts in blocks; every one of them must end
// exactly as it would after the same samples one by one, whatever the block size and wherever a
// block starts in a window or a hop.

#include "ui/graphs/spectrum/FftSpectrumAnalyser.h"
#include "ui/graphs/stereo/BalanceAccumulator.h"
#include "ui/graphs/stereo/CorrelationAccumulator.h"
#include "ui/graphs/stereo/PolarLevelModel.h"
#include "ui/graphs/stereo/PolarSampleModel.h"
#include "ui/graphs/stereo/VectorscopePointRing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace
{
// Most block sizes do not divide 5000, so the last block is short: 2048 gives two full blocks and
// one of 904. Sizes on either side of 256 and 512 shift the block edges against any window of
// those lengths.
constexpr int TOTAL_SAMPLES = 5000;
constexpr int BLOCK_SIZES[] = { 1, 3, 255, 256, 257, 511, 512, 513, 1000, 2048 };

/** Programme with the values the intakes treat apart: NaN and infinities on either side, huge
    finite samples, silence, and a run of one-sided signal. */
struct Signal
{
    std::vector<float> left, right;

    Signal()
    {
        // The fixed seed gives the same signal on each run, so a failing block and sample can be
        // reproduced.
        juce::Random random (2718);
        for (int i = 0; i < TOTAL_SAMPLES; ++i)
        {
            auto l = random.nextFloat() * 2.0f - 1.0f;
            // Computed before the special values go in, so a NaN on the left does not spread to
            // the right. The result stays within -1 to 1, as 0.6 and 0.4 add up to 1.
            auto r = 0.6f * l + 0.4f * (random.nextFloat() * 2.0f - 1.0f);

            // The different periods place the special values apart at first: NaN at sample 5,
            // infinity at 7 and the huge value at 11. The square of 3.0e30 exceeds the float
            // range, so it tests intakes that form products.
            if (i % 97 == 5)
                l = std::numeric_limits<float>::quiet_NaN();
            if (i % 131 == 7)
                r = std::numeric_limits<float>::infinity();
            if (i % 401 == 11)
                l = 3.0e30f;
            // These two ranges come last so that they overwrite special values already set.
            // Samples 1200 to 1799 are truly silent, and 2600 to 2899 have a right side of exact
            // zeros while the left keeps its NaN and huge values.
            if (i >= 1200 && i < 1800)
                l = r = 0.0f;
            if (i >= 2600 && i < 2900)
                r = 0.0f;

            left.push_back (l);
            right.push_back (r);
        }
    }
};

const Signal& signal()
{
    // Built on first use and then shared, so both sides of a comparison read identical samples.
    static const Signal s;
    return s;
}

/** Feeds `single` one sample at a time and `blocked` in blocks of `blockSize`, calling
    `compare (samplesSoFar)` after every block. */
template <typename Single, typename Blocked, typename Compare>
void feedBoth (int blockSize, Single&& single, Blocked&& blocked, Compare&& compare)
{
    const auto& s = signal();
    // With a block size of 513 the starts are 0, 513, 1026 and so on, so they drift through the
    // phases of a 512-sample window instead of staying on its edges.
    for (int start = 0; start < TOTAL_SAMPLES; start += blockSize)
    {
        const int count = std::min (blockSize, TOTAL_SAMPLES - start);
        // The single-sample side takes exactly the range of the coming block, so both sides have
        // consumed the same samples when compare runs.
        for (int i = start; i < start + count; ++i)
            single (s.left[(size_t) i], s.right[(size_t) i]);

        blocked (s.left.data() + start, s.right.data() + start, count);
        compare (start + count);
    }
}

// Compares the bit patterns because == is false for two NaNs and true for 0.0 and -0.0. Here equal
// NaNs pass and a changed sign of zero fails.
bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}
} // namespace

TEST (BlockIntake, ReadoutAccumulatorsEndAsAfterSingleSamples)
{
    for (const int blockSize : BLOCK_SIZES)
    {
        SharedMetering::CorrelationAccumulator correlationA, correlationB;
        SharedMetering::BalanceAccumulator balanceA, balanceB;

        // The objects ending in A take single samples and those ending in B take blocks. Swapping
        // a pair inside one lambda would feed an object twice and leave its partner empty.
        feedBoth (
            blockSize,
            [&] (float l, float r)
            {
                correlationA.addSample (l, r);
                balanceA.addSample (l, r);
            },
            [&] (const float* l, const float* r, int n)
            {
                correlationB.addSamples (l, r, n);
                balanceB.addSamples (l, r, n);
            },
            [&] (int fed)
            {
                // A failed ASSERT leaves only this lambda, not the test, so feeding goes on and
                // later blocks may report failures as well.
                ASSERT_TRUE (sameBits (correlationA.getTarget(), correlationB.getTarget()))
                    << "block " << blockSize << " after " << fed;
                ASSERT_TRUE (sameBits (balanceA.getTarget(), balanceB.getTarget()))
                    << "block " << blockSize << " after " << fed;
                // Must hold after a block of a single sample too, and reading the target just
                // before must not clear it.
                ASSERT_TRUE (correlationB.hasPendingSamples());
            });

        // The sums match too: a further sample moves both alike.
        correlationA.addSample (0.25f, -0.5f);
        // The temporary vectors live until the end of the full statement, which is long enough for
        // the pointers passed to the call.
        correlationB.addSamples (std::vector<float> { 0.25f }.data(), std::vector<float> { -0.5f }.data(), 1);
        EXPECT_TRUE (sameBits (correlationA.getTarget(), correlationB.getTarget())) << blockSize;
    }
}

TEST (BlockIntake, StereoViewsKeepTheSamePointsAndRecords)
{
    for (const int blockSize : BLOCK_SIZES)
    {
        VectorscopePointRing ringA, ringB;
        // Both rings are switched on before the first sample, so their write indices count from
        // the same start.
        ringA.setEnabled (true);
        ringB.setEnabled (true);
        auto levelA = std::make_unique<PolarLevelModel>();
        auto levelB = std::make_unique<PolarLevelModel>();
        auto sampleA = std::make_unique<PolarSampleModel>();
        auto sampleB = std::make_unique<PolarSampleModel>();

        feedBoth (
            blockSize,
            [&] (float l, float r)
            {
                ringA.pushSample (l, r);
                levelA->pushSample (l, r);
                sampleA->pushSample (l, r);
            },
            [&] (const float* l, const float* r, int n)
            {
                ringB.pushSamples (l, r, n);
                levelB->pushSamples (l, r, n);
                sampleB->pushSamples (l, r, n);
            },
            [&] (int fed)
            {
                // The index is checked before the points: rings with equal contents but different
                // positions would part at the next sample. The loop then covers the whole ring,
                // including slots not yet written.
                ASSERT_EQ (ringA.getWriteIndex(), ringB.getWriteIndex()) << blockSize << " / " << fed;
                for (size_t i = 0; i < ringA.getPoints().size(); ++i)
                    ASSERT_TRUE (sameBits (ringA.getPoints()[i].x, ringB.getPoints()[i].x)
                                 && sameBits (ringA.getPoints()[i].y, ringB.getPoints()[i].y))
                        << "point " << i << ", block " << blockSize << " after " << fed;

                const auto& recordsA = levelA->getRecords();
                const auto& recordsB = levelB->getRecords();
                for (size_t i = 0; i < recordsA.size(); ++i)
                {
                    const auto& a = recordsA[i];
                    const auto& b = recordsB[i];
                    // Compares field by field, floats by their bits and the others by value, so
                    // padding inside the records has no influence.
                    ASSERT_TRUE (sameBits (a.left, b.left) && sameBits (a.right, b.right)
                                 && sameBits (a.radius, b.radius) && sameBits (a.angle, b.angle) && a.bin == b.bin
                                 && a.valid == b.valid)
                        << "level record " << i << ", block " << blockSize << " after " << fed;
                }

                const auto& historyA = sampleA->getHistory();
                const auto& historyB = sampleB->getHistory();
                for (size_t i = 0; i < historyA.size(); ++i)
                    ASSERT_TRUE (
                        sameBits (historyA[i].left, historyB[i].left) && sameBits (historyA[i].right, historyB[i].right)
                        && sameBits (historyA[i].level, historyB[i].level) && historyA[i].stamp == historyB[i].stamp)
                        << "sample record " << i << ", block " << blockSize << " after " << fed;
            });

        // The write positions and decimation phases match too: two more samples land alike.
        const float l[] = { 0.5f, 0.25f }, r[] = { -0.5f, 0.75f };
        // Only the level model takes the extra samples, one by one on one side and as a single
        // block of two on the other.
        for (int i = 0; i < 2; ++i)
            levelA->pushSample (l[i], r[i]);
        levelB->pushSamples (l, r, 2);
        for (size_t i = 0; i < levelA->getRecords().size(); ++i)
            ASSERT_TRUE (sameBits (levelA->getRecords()[i].radius, levelB->getRecords()[i].radius))
                << "level record " << i << ", block " << blockSize;
    }
}

TEST (BlockIntake, SpectrumAnalyserAnalysesTheSameFrames)
{
    // With an FFT size of 1024, a block of 2048 is longer than a whole window, while blocks of 1
    // and 255 need many calls to fill one. The 5000 samples are also enough to fill the 4096
    // window once.
    for (const int blockSize : { 1, 255, 512, 513, 2048 })
    {
        for (const int fftSize : { 1024, 4096 })
        {
            auto a = std::make_unique<FftSpectrumAnalyser> (10, 14, 11);
            auto b = std::make_unique<FftSpectrumAnalyser> (10, 14, 11);
            // Both analysers get the same settings in the same order before the first sample, so
            // block handling is the only difference left between them.
            a->setFftSize (fftSize, 2);
            b->setFftSize (fftSize, 2);
            a->setSampleRate (48000.0);
            b->setSampleRate (48000.0);

            feedBoth (
                blockSize, [&] (float l, float r) { a->pushSample (l, r); },
                [&] (const float* l, const float* r, int n) { b->pushSamples (l, r, n); },
                [&] (int fed)
                {
                    // Levels are compared after each block, so a frame completed in the middle of
                    // a block must already show at its end, as it does when samples come singly.
                    for (int channel = 0; channel < FftSpectrumAnalyser::NUM_CHANNELS; ++channel)
                    {
                        const auto& levelsA = a->getDisplayLevels (channel);
                        const auto& levelsB = b->getDisplayLevels (channel);
                        // Equal sizes are required first because the loop below indexes both
                        // arrays with the bounds of the first.
                        ASSERT_EQ (levelsA.size(), levelsB.size());
                        for (size_t i = 0; i < levelsA.size(); ++i)
                            ASSERT_TRUE (sameBits (levelsA[i], levelsB[i]))
                                << "channel " << channel << " bin " << i << ", block " << blockSize << ", size "
                                << fftSize << " after " << fed;
                    }
                });
        }
    }
}
