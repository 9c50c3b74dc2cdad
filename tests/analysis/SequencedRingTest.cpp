#include "analysis/AnalysisRings.h"
#include "analysis/SharedFFTBuffer.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace
{
using SmallRing = SequencedRing<StereoSampleEntry, 8, 2>;

StereoSampleEntry stereo (float left, float right)
{
    StereoSampleEntry entry;
    entry.left = left;
    entry.right = right;
    return entry;
}

std::vector<float> drainLefts (SmallRing& ring, int cursor, int budget = 1000)
{
    std::vector<float> lefts;
    ring.read (cursor, budget, [&] (const StereoSampleEntry& e) { lefts.push_back (e.left); });
    return lefts;
}
} // namespace

TEST (SequencedRing, FreshRingHoldsCompleteSilenceAndNothingToRead)
{
    auto ring = std::make_unique<LevelFifo>();

    EXPECT_EQ (ring->getWriteIndex(), 0);
    for (int slot = 0; slot < LevelFifo::CAPACITY; ++slot)
    {
        LevelFifoEntry entry;
        ASSERT_TRUE (ring->peek (slot, entry)) << "slot " << slot;
        ASSERT_EQ (entry.sequence, 2) << "slot " << slot;
        ASSERT_EQ (entry.inputLeft, 0.0f);
        ASSERT_EQ (entry.outputRight, 0.0f);
        ASSERT_EQ (entry.gainRight, 0.0f);
    }

    for (int cursor = 0; cursor < LevelFifo::NUM_CURSORS; ++cursor)
    {
        LevelFifoEntry entry;
        EXPECT_EQ (ring->getCursor (cursor), 0);
        EXPECT_EQ (ring->readNext (cursor, entry), LevelFifo::ReadResult::empty) << "cursor " << cursor;
    }
}

TEST (SequencedRing, EachCursorReadsEveryRecordInOrderWithinItsBudget)
{
    SmallRing ring;
    for (int i = 1; i <= 5; ++i)
        ring.write (stereo ((float) i, (float) -i));

    EXPECT_EQ (ring.getNumAvailable (0), 5);
    EXPECT_EQ (drainLefts (ring, 0, 3), (std::vector<float> { 1, 2, 3 }));
    EXPECT_EQ (drainLefts (ring, 0), (std::vector<float> { 4, 5 }));
    EXPECT_TRUE (drainLefts (ring, 0).empty());

    // The second consumer is untouched by the first one's reads.
    EXPECT_EQ (drainLefts (ring, 1), (std::vector<float> { 1, 2, 3, 4, 5 }));

    // Wrapping around the end of the array keeps the order.
    for (int i = 6; i <= 12; ++i)
        ring.write (stereo ((float) i, 0.0f));
    EXPECT_EQ (drainLefts (ring, 0), (std::vector<float> { 6, 7, 8, 9, 10, 11, 12 }));
}

TEST (SequencedRing, AFullLapIsInvisibleToAReader)
{
    SmallRing ring;
    for (int i = 0; i < SmallRing::CAPACITY; ++i)
        ring.write (stereo (1.0f, 1.0f));

    StereoSampleEntry entry;
    EXPECT_EQ (ring.getNumAvailable (0), 0);
    EXPECT_EQ (ring.readNext (0, entry), SmallRing::ReadResult::empty);
}

TEST (SequencedRing, OneLapAndOneRecordLeavesEverySlotEvenAndRewritten)
{
    auto ring = std::make_unique<LevelFifo>();
    LevelFifoEntry data;
    data.inputLeft = 0.5f;

    for (int i = 0; i < LevelFifo::CAPACITY + 1; ++i)
        ring->write (data);

    EXPECT_EQ (ring->getWriteIndex(), 1);
    for (int slot = 0; slot < LevelFifo::CAPACITY; ++slot)
    {
        LevelFifoEntry entry;
        ASSERT_TRUE (ring->peek (slot, entry));
        ASSERT_EQ (entry.sequence % 2, 0) << "slot " << slot;
        ASSERT_GE (entry.sequence, 4) << "slot " << slot;
    }
    EXPECT_EQ (ring->getNumAvailable (0), 1);
}

TEST (SequencedRing, ATornRecordStopsThePassAndIsReadLaterNeverSkipped)
{
    SmallRing ring;
    for (int i = 1; i <= 3; ++i)
        ring.write (stereo ((float) i, 0.0f));

    // While the reader holds record 1, the writer laps the reader and opens slot 1 again, so
    // the next record the reader meets is mid-write.
    std::vector<float> lefts;
    bool lapped = false;
    ring.read (0, 100,
               [&] (const StereoSampleEntry& e)
               {
                   lefts.push_back (e.left);
                   if (lapped)
                       return;
                   lapped = true;
                   for (int i = 4; i <= 9; ++i) // slots 3 … 7 and 0
                       ring.write (stereo ((float) i, 0.0f));
                   ring.beginWrite(); // slot 1
               });

    EXPECT_EQ (lefts, (std::vector<float> { 1 }));
    EXPECT_EQ (ring.getCursor (0), 1);

    // The lap leaves the reader level with the writer: nothing is due until the record is done.
    EXPECT_TRUE (drainLefts (ring, 0).empty());
    EXPECT_EQ (ring.getCursor (0), 1);

    ring.finishWrite (stereo (10.0f, 0.0f));
    EXPECT_EQ (drainLefts (ring, 0), (std::vector<float> { 10 }));
    EXPECT_EQ (ring.getCursor (0), 2);
}

TEST (SequencedRing, FftBufferConsumersOwnTheirCursors)
{
    using SharedVisualization::SharedFFTBuffer;
    auto ring = std::make_unique<SharedFFTBuffer>();
    ring->write (stereo (0.25f, -0.25f));

    const auto spectrogram = SharedFFTBuffer::cursorOf (SharedFFTBuffer::Consumer::graphSpectrogram);
    EXPECT_EQ (spectrogram, 4);

    StereoSampleEntry entry;
    ASSERT_EQ (ring->readNext (spectrogram, entry), SharedFFTBuffer::ReadResult::read);
    EXPECT_EQ (entry.right, -0.25f);
    EXPECT_EQ (ring->getNumAvailable (SharedFFTBuffer::cursorOf (SharedFFTBuffer::Consumer::fftWindow)), 1);
}

// One writer and several readers on a small ring, so that readers are lapped and meet records
// mid-write all the time. Every record a reader takes must be one complete write. Run it under
// ThreadSanitizer as well (see README).
TEST (SequencedRing, ConcurrentReadersOnlyEverSeeCompleteRecords)
{
    using StressRing = SequencedRing<WaveformFrame, 64, 4>;
    constexpr std::int64_t MIN_RECORDS_TO_WRITE = 400000;
    constexpr std::int64_t MAX_RECORDS_TO_WRITE = 100000000;
    constexpr std::int64_t RECORDS_EACH_READER_NEEDS = 5000;

    auto ring = std::make_unique<StressRing>();
    std::atomic<bool> writerDone { false };
    std::atomic<int> inconsistentRecords { 0 };
    std::array<std::atomic<std::int64_t>, StressRing::NUM_CURSORS> recordsRead {};

    auto frameFor = [] (std::int64_t n)
    {
        WaveformFrame frame;
        const auto base = (float) (n % 100000);
        frame.inputLeft = base;
        frame.inputRight = base + 1.0f;
        frame.outputLeft = base + 2.0f;
        frame.outputRight = base + 3.0f;
        frame.gainLeft = -base;
        frame.gainRight = -base - 1.0f;
        frame.sampleIndex = n;
        return frame;
    };

    std::vector<std::thread> readers;
    for (int cursor = 0; cursor < StressRing::NUM_CURSORS; ++cursor)
        readers.emplace_back (
            [&, cursor]
            {
                auto check = [&] (const WaveformFrame& f)
                {
                    const auto expected = frameFor (f.sampleIndex);
                    if (f.inputLeft != expected.inputLeft || f.inputRight != expected.inputRight
                        || f.outputLeft != expected.outputLeft || f.outputRight != expected.outputRight
                        || f.gainLeft != expected.gainLeft || f.gainRight != expected.gainRight
                        || (f.sequence & 1) != 0)
                        inconsistentRecords.fetch_add (1);
                    recordsRead[(size_t) cursor].fetch_add (1, std::memory_order_relaxed);
                };

                while (! writerDone.load())
                    ring->read (cursor, 16, check);
            });

    // The writer goes on until every reader has had its share, however the threads are scheduled.
    auto everyReaderHasRead = [&]
    {
        for (auto& count : recordsRead)
            if (count.load (std::memory_order_relaxed) < RECORDS_EACH_READER_NEEDS)
                return false;
        return true;
    };

    // Blocks of a few dozen records with a yield between them, like an audio callback: the ring
    // is still lapped constantly, but no reader is starved for good.
    constexpr int RECORDS_PER_BLOCK = 48;
    std::int64_t written = 0;
    while (written < MAX_RECORDS_TO_WRITE && (written < MIN_RECORDS_TO_WRITE || ! everyReaderHasRead()))
    {
        for (int i = 0; i < RECORDS_PER_BLOCK; ++i)
            ring->write (frameFor (written++));
        std::this_thread::yield();
    }
    writerDone.store (true);

    for (auto& reader : readers)
        reader.join();

    EXPECT_EQ (inconsistentRecords.load(), 0);
    EXPECT_TRUE (everyReaderHasRead());
}
