#include "support/Eventually.h"
#include "ui/graphs/ReaderDemand.h"
#include "ui/graphs/VESKVisualizationEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

namespace VESKVisualizationEngineParkingTests
{
using namespace VESKVisualization;

namespace
{
using TessaryTest::eventually;

float decibels (double linear)
{
    return static_cast<float> (20.0 * std::log10 (linear));
}

// A producer that counts the passes it makes while read and the times it woke from parking.
class Producer : public juce::Thread
{
public:
    explicit Producer (ReaderDemand& d)
        : juce::Thread ("ParkingProducer")
        , demand (d)
    {
        demand.setConsumer (this);
    }

    ~Producer() override
    {
        stopThread (-1);
        demand.forgetConsumer (this);
    }

    void run() override
    {
        while (! threadShouldExit())
        {
            if (demand.parkWhileUnread (*this))
                ++resumes;
            else
            {
                ++passes;
                wait (2);
            }
        }
    }

    ReaderDemand& demand;
    std::atomic<int> passes { 0 };
    std::atomic<int> resumes { 0 };
};

LevelFifoEntry levelEntry (float level)
{
    LevelFifoEntry e;
    e.inputLeft = e.inputRight = e.outputLeft = e.outputRight = level;
    e.gainLeft = e.gainRight = 1.0f;
    return e;
}

WaveformFrame waveformFrame (float level)
{
    WaveformFrame frame;
    frame.inputLeft = frame.inputRight = level;
    frame.gainLeft = frame.gainRight = 1.0f;
    return frame;
}

struct RunningEngine
{
    RunningEngine()
    {
        engine.attachLevelFifo (fifo.get());
        engine.attachWaveformRing (waveform.get());
        engine.start (RATE);
    }

    SharedVisualizationData& data() { return *engine.sharedData; }

    static constexpr double RATE = 48000.0;
    static constexpr int WINDOW = 14400; // 300 ms at RATE

    std::unique_ptr<LevelFifo> fifo = std::make_unique<LevelFifo>();
    std::unique_ptr<WaveformRing> waveform = std::make_unique<WaveformRing>();
    VESKVisualizationEngine engine;
};

//==============================================================================
TEST (ReaderDemand, AProducerParksUntilReadAndParksAgainWhenReadingStops)
{
    ReaderDemand demand;
    Producer producer (demand);
    producer.startThread();

    // Never read: it parks before its first pass.
    ASSERT_TRUE (eventually ([&] { return demand.isParked(); }));
    EXPECT_EQ (producer.passes.load(), 0);

    // A read wakes it, and it keeps producing while reads go on.
    const auto readUntil = [&] (const std::function<bool()>& condition)
    {
        return eventually (
            [&]
            {
                demand.noteRead();
                return condition();
            });
    };
    EXPECT_TRUE (readUntil ([&] { return producer.resumes.load() == 1 && producer.passes.load() > 10; }));
    EXPECT_EQ (demand.getParkCount(), 1);

    // Reads stop: it parks again, and one more read wakes it again.
    ASSERT_TRUE (eventually ([&] { return demand.isParked(); }));
    EXPECT_EQ (demand.getParkCount(), 2);
    EXPECT_EQ (producer.resumes.load(), 1);
    EXPECT_TRUE (readUntil ([&] { return producer.resumes.load() == 2; }));
}

TEST (ReaderDemand, NoReadIsLostToAProducerGoingToSleep)
{
    // Each round: wait until parked, one read, and the producer must wake on that read alone.
    ReaderDemand demand;
    Producer producer (demand);
    producer.startThread();

    for (int round = 1; round <= 6; ++round)
    {
        ASSERT_TRUE (eventually ([&] { return demand.isParked() && demand.getParkCount() == round; }))
            << "round " << round;
        demand.noteRead();
        ASSERT_TRUE (eventually ([&] { return producer.resumes.load() == round; })) << "round " << round;
    }
}

// A millisecond counter for ReaderDemand that the test sets, and that can let a reader's read in
// at the moment the counter is taken.
juce::uint32 counterMs = 0;
ReaderDemand* readingWhileCounted = nullptr;

juce::uint32 testCounter()
{
    const auto now = counterMs;

    if (auto* demand = std::exchange (readingWhileCounted, nullptr))
    {
        counterMs = now + 1;
        demand->noteRead();
    }

    return now;
}

TEST (ReaderDemand, AReadThatLandsWhileTheCounterIsTakenStillCounts)
{
    ReaderDemand demand (&testCounter);
    counterMs = 1000;
    EXPECT_FALSE (demand.isWanted()) << "never read";

    demand.noteRead();
    counterMs = 1200;
    readingWhileCounted = &demand;
    EXPECT_TRUE (demand.isWanted()) << "a read 200 ms ago, and another just now";
    EXPECT_EQ (readingWhileCounted, nullptr);

    // Across the counter's wrap.
    counterMs = 0xffffff00u;
    demand.noteRead();
    counterMs = 0x10u;
    EXPECT_TRUE (demand.isWanted());
    counterMs = 0x10u + ReaderDemand::PARK_AFTER_MS;
    EXPECT_FALSE (demand.isWanted());
}

TEST (ReaderDemand, AStopWakesAParkedProducer)
{
    ReaderDemand demand;
    Producer producer (demand);
    producer.startThread();
    ASSERT_TRUE (eventually ([&] { return demand.isParked(); }));

    EXPECT_TRUE (producer.stopThread (20000));
    EXPECT_FALSE (producer.isThreadRunning());
}

//==============================================================================
TEST (VESKVisualizationEngineParking, EveryThreadParksWhileNothingIsReadAndTheAudioSideGoesOn)
{
    RunningEngine running;
    auto& data = running.data();
    const auto allParked = [&]
    {
        return data.polarDemand.isParked() && data.meterDemands[1].isParked() && data.meterDemands[2].isParked()
               && data.waveformDemands[0].isParked() && data.waveformDemands[1].isParked();
    };
    ASSERT_TRUE (eventually (allParked));

    // The audio side never waits: the polar ring fills and refuses, the other rings wrap.
    for (int i = 0; i < 10000; ++i)
    {
        running.fifo->write (levelEntry (0.5f));
        running.waveform->write (waveformFrame (0.5f));
        running.engine.pushPolarSample (0.5f, 0.5f);
    }

    EXPECT_EQ (running.engine.polarSampleCounter.load(), 10000);
    EXPECT_EQ (running.engine.droppedPolarSamples.load(), 10000 - 8191);
    EXPECT_TRUE (allParked());
    EXPECT_FALSE (data.meterSnapshots[1].ready.load());
    EXPECT_EQ (data.waveformHistories[0].appendCount.load(), 0);
    EXPECT_FALSE (data.polarSummary.ready.load());
}

class MeterSlotParking : public ::testing::TestWithParam<size_t>
{
};

TEST_P (MeterSlotParking, AWakingReaderSeesOnlyTheNewestWindowNeverALevelFromBefore)
{
    const auto slotIndex = GetParam();
    RunningEngine running;
    auto& slot = running.data().meterSnapshots[slotIndex];
    auto& demand = running.data().meterDemands[slotIndex];
    const auto readUntil = [&] (const std::function<bool()>& condition)
    {
        return eventually (
            [&]
            {
                demand.noteRead();
                return condition();
            });
    };

    const auto writeLevels = [&] (float level, int count)
    {
        for (int i = 0; i < count; ++i)
            running.fifo->write (levelEntry (level));
    };

    // A reader watches a full-scale signal ...
    ASSERT_TRUE (readUntil (
        [&]
        {
            writeLevels (1.0f, 48);
            return slot.ready.load() && slot.values[0].load() == 0.0f;
        }));

    // ... and goes away: the thread parks and leaves its readings at rest, not at full scale.
    ASSERT_TRUE (eventually ([&] { return demand.isParked(); }));
    for (int i = 0; i < MeterSnapshot::NUM_VALUES; ++i)
        EXPECT_EQ (slot.values[static_cast<size_t> (i)].load(), MeterSnapshot::initialValue (i)) << "value " << i;

    // Meanwhile more full scale, then exactly one window of a quieter signal.
    writeLevels (1.0f, 30000);
    writeLevels (0.25f, RunningEngine::WINDOW);

    // The reader comes back while the quieter signal goes on: peak and RMS settle on it, and no
    // reading ever shows the full-scale backlog.
    const auto quiet = decibels (0.25);
    auto loudest = -100.0f;
    EXPECT_TRUE (readUntil (
        [&]
        {
            writeLevels (0.25f, 48);
            loudest = std::max ({ loudest, slot.values[0].load(), slot.values[2].load() });
            return std::abs (slot.values[0].load() - quiet) < 0.01f && std::abs (slot.values[2].load() - quiet) < 0.01f;
        }));
    EXPECT_LT (loudest, quiet + 0.01f);
}

TEST_P (MeterSlotParking, AThreadWokenBeforeItsRingWentRoundReadsNoEmptyEntries)
{
    // The ring's empty entries carry zero gain, which would read as full reduction.
    const auto slotIndex = GetParam();
    RunningEngine running;
    auto& slot = running.data().meterSnapshots[slotIndex];
    auto& demand = running.data().meterDemands[slotIndex];
    ASSERT_TRUE (eventually ([&] { return demand.isParked(); }));

    ASSERT_TRUE (eventually (
        [&]
        {
            demand.noteRead();
            running.fifo->write (levelEntry (0.5f));
            return slot.ready.load();
        }));

    EXPECT_EQ (slot.values[MeterSnapshot::gainReductionLeft].load(), 0.0f);
    EXPECT_EQ (slot.values[MeterSnapshot::gainReductionRight].load(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P (EditorAndTileSlots, MeterSlotParking, ::testing::Values (size_t { 1 }, size_t { 2 }));

TEST (MeteringThreadWake, TheFirstReadingsAfterAWakeAreThoseOfAThreadThatNeverParked)
{
    // Two threads on one ring, their passes driven by hand every 16 ms of signal at 48 kHz: one
    // reads throughout, the other parks (its readings at rest) and wakes. Each case ends on a
    // signal that has held for longer than a window and six passes, so the one that never parked
    // shows settled readings.
    struct Segment
    {
        int entries;
        float level, gain;
    };
    struct Case
    {
        const char* name;
        std::vector<Segment> beforeParking, whileParked;
        Segment afterWaking;
    };
    const Case cases[] = {
        { "the ring went round while it slept",
          { { 20000, 0.5f, 0.5f } },
          { { 60000, 0.8f, 0.3f }, { 30000, 0.1f, 0.9f } },
          { 768, 0.1f, 0.9f } },
        { "it slept for less than a window",
          { { 40000, 0.25f, 0.6f } },
          { { 6000, 0.25f, 0.6f } },
          { 768, 0.25f, 0.6f } },
        // Less than a window written since the ring was built: the slots beyond hold empty
        // entries, whose zero gain would read as full reduction.
        { "it woke before the ring went round", {}, { { 5000, 0.0f, 1.0f } }, { 768, 0.0f, 1.0f } },
    };
    constexpr int ENTRIES_PER_PASS = 768;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto fifo = std::make_unique<LevelFifo>();
        MeteringProcessingThread neverParked (LevelFifoCursor::ENGINE_METERING_A, nullptr);
        MeteringProcessingThread woken (LevelFifoCursor::ENGINE_METERING_B, nullptr);

        for (auto* thread : { &neverParked, &woken })
        {
            thread->setLevelFifo (fifo.get());
            thread->setSampleRate (RunningEngine::RATE);
            thread->prepareWindows();
        }

        auto written = 0;
        const auto play = [&] (const std::vector<Segment>& segments, bool wokenReads)
        {
            for (const auto& segment : segments)
                for (int i = 0; i < segment.entries; ++i)
                {
                    auto entry = levelEntry ((written % 2 == 0 ? 1.0f : -1.0f) * segment.level);
                    entry.outputLeft = entry.outputRight = 0.5f * entry.inputLeft;
                    entry.gainLeft = entry.gainRight = segment.gain;
                    fifo->write (entry);

                    if (++written % ENTRIES_PER_PASS == 0)
                    {
                        neverParked.processPass();
                        if (wokenReads)
                            woken.processPass();
                    }
                }
        };

        play (c.beforeParking, true);
        woken.restReadings();
        play (c.whileParked, false);
        woken.replayLastWindow();
        play ({ c.afterWaking }, true);

        for (int i = 0; i < MeterSnapshot::NUM_VALUES; ++i)
            EXPECT_NEAR (woken.getRamp (i).current, neverParked.getRamp (i).current, 0.01f) << "value " << i;
    }
}

TEST (VESKVisualizationEngineParking, AWakingWaveformHistoryHoldsOnlyFramesFromAfterTheRead)
{
    RunningEngine running;
    auto& data = running.data();
    ASSERT_TRUE (eventually ([&] { return data.waveformDemands[0].isParked() && data.waveformDemands[1].isParked(); }));

    for (int i = 0; i < 5000; ++i)
        running.waveform->write (waveformFrame (0.5f));

    // Reads come back while the audio side writes a quieter signal.
    EXPECT_TRUE (eventually (
        [&]
        {
            for (const auto& demand : data.waveformDemands)
                demand.noteRead();
            running.waveform->write (waveformFrame (0.125f));
            return data.waveformHistories[0].appendCount.load() >= 3
                   && data.waveformHistories[1].appendCount.load() >= 3;
        }));

    for (const auto& history : data.waveformHistories)
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR (history.inputLevel[static_cast<size_t> (i)].load(), decibels (0.125), 1.0e-3f)
                << "point " << i;
}

TEST (VESKVisualizationEngineParking, AWakingPolarSummaryStartsFromTheInputAfterTheRead)
{
    RunningEngine running;
    auto& data = running.data();
    ASSERT_TRUE (eventually ([&] { return data.polarDemand.isParked(); }));

    for (int i = 0; i < 9000; ++i)
        running.engine.pushPolarSample (0.5f, 0.5f);

    auto loudest = 0.0f;
    EXPECT_TRUE (eventually (
        [&]
        {
            data.polarDemand.noteRead();
            for (int i = 0; i < 64; ++i)
                running.engine.pushPolarSample (0.125f, 0.125f);
            if (data.polarSummary.ready.load())
                loudest = std::max (loudest, data.polarSummary.peakLeft.load());
            return data.polarSummary.ready.load() && data.polarSummary.rmsLeft.load() > 0.0f;
        }));
    EXPECT_LE (loudest, 0.125f);
    EXPECT_NEAR (data.polarSummary.rmsLeft.load(), 0.125f, 1.0e-5f);
}
} // namespace
} // namespace VESKVisualizationEngineParkingTests
