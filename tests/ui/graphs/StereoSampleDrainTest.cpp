/*
 * Checks how StereoSampleDrain moves stereo samples from a StereoSampleRing to a view's callback
 * and to any readouts passed after it. The read position lives in the ring, as the cursor with the
 * given index, while the drain holds the sample rate and the per-tick budget that follows from it.
 * Most tests write a rising count into the ring, so a lost, repeated or reordered sample shows as
 * a wrong number. They cover the budget, the wrap at the ring's end, a slot still being written,
 * non-finite input and a writer that overtakes the reader.
 */
#include "analysis/AnalysisRings.h"
#include "ui/graphs/StereoSampleDrain.h"
#include "ui/graphs/stereo/BalanceAccumulator.h"
#include "ui/graphs/stereo/CorrelationAccumulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
constexpr int CURSOR = 1;

StereoSampleEntry stereo (float left, float right)
{
    StereoSampleEntry entry;
    entry.left = left;
    entry.right = right;
    return entry;
}

// Writes count entries of left n and right -n, one apart. next is taken by reference, so a later
// call carries on the same sequence and a reader can tell from the value alone which sample it
// got.
void writeCounting (StereoSampleRing& ring, int count, float& next)
{
    for (int i = 0; i < count; ++i, next += 1.0f)
        ring.write (stereo (next, -next));
}

// Has the addSample that the drain calls on each readout, and keeps what it was given for the test
// to look at.
struct RecordingReadout
{
    std::vector<std::pair<float, float>> samples;
    void addSample (float l, float r) { samples.emplace_back (l, r); }
};
} // namespace

TEST (StereoSampleDrain, BudgetIsTwoTicksAtTheRateButNeverBelow2048)
{
    // A tick is 16 ms, so two of them are rate x 0.032, rounded up: 88200 gives 2822.4, hence
    // 2823. 64000 gives exactly 2048, the point where the floor stops deciding; 44100 would give
    // 1412 and is raised to 2048.
    const struct
    {
        double rate;
        int budget;
    } table[] = {
        { 0.0, 2048 },      { -48000.0, 2048 }, { 44100.0, 2048 },   { 48000.0, 2048 },
        { 64000.0, 2048 },  { 88200.0, 2823 },  { 96000.0, 3072 },   { 128000.0, 4096 },
        { 176400.0, 5645 }, { 192000.0, 6144 }, { 384000.0, 12288 },
    };

    for (const auto& row : table)
        EXPECT_EQ (StereoSampleDrain::budgetFor (row.rate), row.budget) << "rate " << row.rate;
}

TEST (StereoSampleDrain, ARateThatIsNotAboveZeroKeepsTheLastGoodOne)
{
    StereoSampleDrain drain;
    EXPECT_EQ (drain.getBudget(), 2048);
    EXPECT_EQ (drain.getSampleRate(), 0.0);

    drain.setSampleRate (192000.0);
    // Infinity is above zero but is refused as well, as is NaN. Starting from 192 kHz makes this
    // visible, since its 6144 differs from the 2048 that a reset would give.
    for (const auto rate :
         { 0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        drain.setSampleRate (rate);
        EXPECT_EQ (drain.getSampleRate(), 192000.0) << "rate " << rate;
        EXPECT_EQ (drain.getBudget(), 6144) << "rate " << rate;
    }

    drain.setSampleRate (44100.0);
    EXPECT_EQ (drain.getBudget(), 2048);
}

TEST (StereoSampleDrain, ABacklogIsWorkedOffInBudgetSizedTicksInOrder)
{
    auto ring = std::make_unique<StereoSampleRing>();
    StereoSampleDrain drain;
    drain.setSampleRate (48000.0);

    std::vector<float> lefts;
    const auto push = [&] (float l, float r)
    {
        // The right channel mirrors the left, so swapped channels or a pair made from two entries
        // would fail here.
        EXPECT_EQ (r, -l);
        lefts.push_back (l);
    };

    // Level with the writer: nothing moves.
    EXPECT_EQ (drain.drain (*ring, CURSOR, push), 0);
    EXPECT_EQ (ring->getCursor (CURSOR), 0);

    float next = 0.0f;
    writeCounting (*ring, 5000, next);

    std::vector<int> taken;
    for (int tick = 0; tick < 4; ++tick)
        taken.push_back (drain.drain (*ring, CURSOR, push));

    // 5000 - 2 x 2048 leaves 904 for the third tick, and the fourth finds the cursor level with
    // the writer.
    EXPECT_EQ (taken, (std::vector<int> { 2048, 2048, 904, 0 }));
    ASSERT_EQ (lefts.size(), 5000u);
    for (size_t i = 0; i < lefts.size(); ++i)
        ASSERT_EQ (lefts[i], (float) i) << "sample " << i;
    EXPECT_EQ (ring->getCursor (CURSOR), 5000);
}

TEST (StereoSampleDrain, TheCursorWrapsAndMovesBeforeEachPush)
{
    auto ring = std::make_unique<StereoSampleRing>();
    StereoSampleDrain drain;

    float next = 0.0f;
    writeCounting (*ring, 8191, next);
    // Reader and writer both stand on the last slot, so just the four entries written next are
    // pending and they straddle the wrap.
    ring->setCursor (CURSOR, 8191);
    writeCounting (*ring, 4, next); // slots 8191, 0, 1, 2
    ASSERT_EQ (ring->getWriteIndex(), 3);

    std::vector<float> lefts;
    std::vector<int> cursorsAtPush;
    const auto taken = drain.drain (*ring, CURSOR,
                                    [&] (float l, float)
                                    {
                                        lefts.push_back (l);
                                        cursorsAtPush.push_back (ring->getCursor (CURSOR));
                                    });

    EXPECT_EQ (taken, 4);
    EXPECT_EQ (lefts, (std::vector<float> { 8191, 8192, 8193, 8194 }));
    // The cursor read inside the callback is already one past the sample being handed over: while
    // slot 8191 is pushed it reads 0.
    EXPECT_EQ (cursorsAtPush, (std::vector<int> { 0, 1, 2, 3 }));
    EXPECT_EQ (ring->getCursor (CURSOR), 3);
}

TEST (StereoSampleDrain, AnEntryHeldOpenEndsTheTickAndIsTakenOnceComplete)
{
    auto ring = std::make_unique<StereoSampleRing>();
    StereoSampleDrain drain;

    float next = 1.0f;
    writeCounting (*ring, 4, next);

    std::vector<float> lefts;
    // Lets the writer lap once only, should the callback run again.
    bool lapped = false;
    const auto taken = drain.drain (*ring, CURSOR,
                                    [&] (float l, float)
                                    {
                                        lefts.push_back (l);
                                        if (lapped)
                                            return;
                                        // The writer laps the reader and holds the cursor's slot open.
                                        lapped = true;
                                        // Four entries are in already, so 8192 - 3 more make 8193,
                                        // which puts the writer on slot 1, where the cursor stands
                                        // during the first push. beginWrite then leaves that slot
                                        // incomplete.
                                        writeCounting (*ring, StereoSampleRing::CAPACITY - 3, next);
                                        ring->beginWrite();
                                    });

    EXPECT_EQ (taken, 1);
    EXPECT_EQ (lefts, (std::vector<float> { 1 }));
    EXPECT_EQ (ring->getCursor (CURSOR), 1);

    // Trying again while the slot is open takes nothing and leaves the cursor in place, so the
    // entry is not skipped.
    EXPECT_EQ (drain.drain (*ring, CURSOR, [&] (float l, float) { lefts.push_back (l); }), 0);
    EXPECT_EQ (ring->getCursor (CURSOR), 1);

    ring->finishWrite (stereo (99.0f, 0.0f));
    EXPECT_EQ (drain.drain (*ring, CURSOR, [&] (float l, float) { lefts.push_back (l); }), 1);
    EXPECT_EQ (lefts.back(), 99.0f);
    EXPECT_EQ (ring->getCursor (CURSOR), 2);
}

TEST (StereoSampleDrain, TheViewGetsSamplesAsTheyStandAndTheAccumulatorsCountNonFiniteAsSilence)
{
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    auto ring = std::make_unique<StereoSampleRing>();
    StereoSampleDrain drain;
    ring->write (stereo (NaN, 0.5f));

    std::vector<std::pair<float, float>> pushed;
    RecordingReadout correlation, balance;
    const auto push = [&] (float l, float r) { pushed.emplace_back (l, r); };
    EXPECT_EQ (drain.drain (*ring, CURSOR, push, correlation, balance), 1);

    ASSERT_EQ (pushed.size(), 1u);
    // NaN compares unequal even to itself, hence isnan rather than EXPECT_EQ.
    EXPECT_TRUE (std::isnan (pushed[0].first));
    EXPECT_EQ (pushed[0].second, 0.5f);
    ASSERT_EQ (correlation.samples.size(), 1u);
    ASSERT_EQ (balance.samples.size(), 1u);

    // The readouts' own accumulators: left x right and left² count 0, right² 0.25, so the balance is
    // all right and the correlation stays a number.
    ring->write (stereo (NaN, 0.5f));
    SharedMetering::CorrelationAccumulator correlationAccumulator;
    SharedMetering::BalanceAccumulator balanceAccumulator;
    EXPECT_EQ (drain.drain (*ring, CURSOR, push, correlationAccumulator, balanceAccumulator), 1);
    EXPECT_EQ (correlationAccumulator.getTarget(), 0.0f);
    EXPECT_EQ (balanceAccumulator.getTarget(), 1.0f);
    EXPECT_TRUE (correlationAccumulator.hasPendingSamples());
    EXPECT_TRUE (balanceAccumulator.hasPendingSamples());
}

TEST (StereoSampleDrain, KeepsUpWithTenSecondsAt192kHzWhere2048ATickIsLapped)
{
    // Ticks arrive late and early around their 16 ms period, as a busy message thread delivers
    // them; the writer adds what the elapsed time brings at 192 kHz.
    constexpr double RATE = 192000.0;
    // The eight add up to 128 ms, so the mean stays 16 ms, or 3072 samples a tick at 192 kHz. The
    // longest, 28 ms, brings 5376.
    const int tickMs[] = { 16, 16, 28, 4, 16, 22, 10, 16 };

    // With the true rate the budget of 6144 covers even the longest tick, so each drain empties
    // the ring. With 48000 it is 2048: the backlog left after five ticks is 5120, and the sixth
    // adds 4224, making 9344, more than the 8192 slots hold.
    const struct
    {
        double rateGivenToDrain;
        bool expectLapped;
    } table[] = { { RATE, false }, { 48000.0, true } };

    for (const auto& row : table)
    {
        auto ring = std::make_unique<StereoSampleRing>();
        StereoSampleDrain drain;
        drain.setSampleRate (row.rateGivenToDrain);

        float next = 0.0f, expected = 0.0f;
        bool lapped = false;
        double writtenExact = 0.0;
        int written = 0;

        for (int tick = 0; written < (int) (10.0 * RATE); ++tick)
        {
            writtenExact += RATE * tickMs[tick % 8] / 1000.0;
            // Subtracting from the running total, instead of truncating each tick, keeps fractions
            // of a sample from being lost.
            const auto due = (int) writtenExact - written;
            writeCounting (*ring, due, next);
            written += due;

            drain.drain (*ring, CURSOR,
                         [&] (float l, float)
                         {
                             // A lapped slot holds a sample 8192 later than the one expected. The
                             // flag stays set once raised, while expected follows on from whatever
                             // arrived. The count ends near 1.92 million, which a float still
                             // holds exactly.
                             lapped = lapped || l != expected;
                             expected = l + 1.0f;
                         });
        }

        EXPECT_EQ (lapped, row.expectLapped) << "drain rate " << row.rateGivenToDrain;
        // Equality means the last tick left nothing behind, which can hold only where the drain
        // keeps up.
        if (! row.expectLapped)
        {
            EXPECT_EQ (expected, next);
        }
    }
}
