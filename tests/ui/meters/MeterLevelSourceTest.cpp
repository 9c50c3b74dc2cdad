/*
 * Checks where a meter panel's values come from on each update. Entries written to the ring are
 * drained and turned into decibels, unless the shared data holds a ready snapshot for the panel's
 * slot, which is copied instead. The tests drive one source by hand: they write entries or fill a
 * snapshot, call update once per simulated tick, then read the values and the drain count. The
 * ring's read cursor persists between updates, so what one tick leaves waiting is met by the next.
 */
#include "ui/meters/MeterLevelSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
constexpr int CURSOR = LevelFifoCursor::METER_COLUMN;
constexpr int SLOT = 1;

struct MeterLevelSourceTest : testing::Test
{
    // Writes the same entry count times with equal left and right samples; the default output of 0
    // reads as silence.
    void write (float input, float output = 0.0f, int count = 1)
    {
        LevelFifoEntry entry;
        entry.inputLeft = entry.inputRight = input;
        entry.outputLeft = entry.outputRight = output;
        for (int i = 0; i < count; ++i)
            fifo->write (entry);
    }

    // Must stay declared before source, whose initialiser dereferences it; members are built in
    // declaration order.
    std::unique_ptr<LevelFifo> fifo = std::make_unique<LevelFifo>();
    std::unique_ptr<VESKVisualization::SharedVisualizationData> shared =
        std::make_unique<VESKVisualization::SharedVisualizationData>();
    MeterLevelSource source { *fifo, CURSOR, SLOT };
};

TEST_F (MeterLevelSourceTest, StartsAndResetsAtSilenceWithoutReduction)
{
    for (int i = 0; i < MeterLevelSource::NUM_VALUES; ++i)
        source.setValue (i, 3.0f);
    source.reset();

    for (int i = 0; i < MeterLevelSource::NUM_VALUES; ++i)
        EXPECT_EQ (source.getValue (i), i < 12 ? -100.0f : 0.0f) << "value " << i;
}

TEST_F (MeterLevelSourceTest, AReadySnapshotIsCopiedAndTheRingLeftAlone)
{
    auto& snapshot = shared->meterSnapshots[SLOT];
    // Each value is its position plus one, so a value copied to the wrong place is recognisable.
    for (int i = 0; i < VESKVisualization::MeterSnapshot::NUM_VALUES; ++i)
        snapshot.values[(size_t) i].store ((float) (i + 1));
    write (0.5f, 0.5f, 10);

    // Not ready yet: the ring is drained instead.
    EXPECT_EQ (source.update (shared.get()), MeterLevelSource::Path::ring);
    EXPECT_EQ (source.getLastDrainCount(), 10);

    write (0.5f, 0.5f, 10);
    snapshot.ready.store (true);
    const int cursorBefore = fifo->getCursor (CURSOR);
    EXPECT_EQ (source.update (shared.get()), MeterLevelSource::Path::snapshot);
    EXPECT_EQ (fifo->getCursor (CURSOR), cursorBefore);

    // Each RMS and mean-reduction value also feeds its readout.
    const int expected[] = { 1, 2, 3, 4, 3, 4, 5, 6, 7, 8, 7, 8, 9, 10, 11, 12, 11, 12 };
    for (int i = 0; i < MeterLevelSource::NUM_VALUES; ++i)
        EXPECT_EQ (source.getValue (i), (float) expected[i]) << "value " << i;

    // Another slot's readiness is not this panel's.
    snapshot.ready.store (false);
    shared->meterSnapshots[2].ready.store (true);
    EXPECT_EQ (source.update (shared.get()), MeterLevelSource::Path::ring);
    EXPECT_EQ (source.update (nullptr), MeterLevelSource::Path::ring);
}

TEST_F (MeterLevelSourceTest, WithNothingWaitingThePeaksFallToSilenceAndTheRestIsKept)
{
    for (int i = 0; i < MeterLevelSource::NUM_VALUES; ++i)
        source.setValue (i, -7.0f);

    source.update (nullptr);

    for (int i = 0; i < MeterLevelSource::NUM_VALUES; ++i)
    {
        const bool peak = i == 0 || i == 1 || i == 6 || i == 7;
        EXPECT_EQ (source.getValue (i), peak ? -100.0f : -7.0f) << "value " << i;
    }
}

TEST_F (MeterLevelSourceTest, SamplesBecomeDecibelsAndUnreadableOnesSilence)
{
    struct Case
    {
        float sample;
        float expectedDb;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The sign is ignored and the result has a floor: 1.0e-6 would be -120 dB but reads -100. NaN
    // and infinity read as silence, not as full level.
    const Case cases[] = { { 0.5f, -6.0206f },          { -0.5f, -6.0206f },  { 1.0f, 0.0f },
                           { 2.0f, 6.0206f },           { 1.0e-6f, -100.0f }, { 0.0f, -100.0f },
                           { std::nanf (""), -100.0f }, { inf, -100.0f },     { -inf, -100.0f } };

    for (const auto& c : cases)
    {
        write (c.sample, 0.0f);
        source.update (nullptr);
        EXPECT_NEAR (source.getValue (MeterLevelSource::inputPeakLeft), c.expectedDb, 1.0e-3) << c.sample;
        EXPECT_NEAR (source.getValue (MeterLevelSource::inputPeakRight), c.expectedDb, 1.0e-3) << c.sample;
        EXPECT_EQ (source.getValue (MeterLevelSource::outputPeakLeft), -100.0f);
    }
}

TEST_F (MeterLevelSourceTest, ABacklogIsTakenInBudgetsAndEachTickShowsOnlyItsOwnEntries)
{
    write (0.1f, 0.0f, 1500);
    write (1.0f, 0.0f, 1);    // entry 1501: in the second tick
    write (0.1f, 0.0f, 1499); // 3,000 in all

    // One update takes at most 1024 entries, so 3,000 need three: 1024 + 1024 + 952. Entry 1501
    // falls in the second batch, and its 0 dB must not linger in the third. The fourth finds
    // nothing and falls to silence.
    const int expectedCounts[] = { 1024, 1024, 952, 0 };
    const float expectedPeaks[] = { -20.0f, 0.0f, -20.0f, -100.0f };

    for (int tick = 0; tick < 4; ++tick)
    {
        source.update (nullptr);
        EXPECT_EQ (source.getLastDrainCount(), expectedCounts[tick]) << "tick " << tick;
        EXPECT_NEAR (source.getValue (MeterLevelSource::inputPeakLeft), expectedPeaks[tick], 1.0e-4) << "tick " << tick;
    }
}

TEST_F (MeterLevelSourceTest, AnEntryBeingWrittenIsWaitedForNotSkipped)
{
    write (0.1f, 0.0f, 3);
    fifo->beginWrite(); // the fourth entry is held open, so it is not yet published

    source.update (nullptr);
    EXPECT_EQ (source.getLastDrainCount(), 3);

    LevelFifoEntry loud;
    loud.inputLeft = loud.inputRight = 1.0f;
    // Only finishing the write publishes the entry; the cursor stopped in front of it, so the next
    // update takes exactly this one.
    fifo->finishWrite (loud);

    source.update (nullptr);
    EXPECT_EQ (source.getLastDrainCount(), 1);
    EXPECT_EQ (source.getValue (MeterLevelSource::inputPeakLeft), 0.0f);
}

} // namespace
