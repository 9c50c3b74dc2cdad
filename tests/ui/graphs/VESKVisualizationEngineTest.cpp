/*
 * Tests the visualization engine in two layers. The first drives ramps, rings and processing
 * threads by hand: entries go into a ring, processPass or processBatch runs on the test's own
 * thread, and the results are read from SharedVisualizationData, so the exact values after a given
 * number of passes can be checked. The second starts a whole engine, whose threads run at their
 * own pace, so its tests poll with eventually or sawEach. In that layer a poll also has to note
 * reads and keep writing, because an unread thread sleeps and a woken one starts from what is
 * written afterwards.
 */
#include "support/Eventually.h"
#include "ui/graphs/VESKVisualizationEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>

namespace VESKVisualizationEngineTests
{
using namespace VESKVisualization;

namespace
{
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

using TessaryTest::eventually;

// Polls both published slots until each has been seen meeting the condition at least once (a
// reading may hold only for one publish, and the two threads publish at their own moments).
bool sawEach (const std::function<bool (size_t)>& condition, int timeoutMs = 20000)
{
    // Latches one flag per slot, so the two slots need not meet the condition in the same poll.
    // Once a slot has been seen, the short circuit stops calling the condition for it, together
    // with any read or write that the condition makes.
    bool seen[] { false, false };
    return eventually (
        [&]
        {
            seen[0] = seen[0] || condition (1);
            seen[1] = seen[1] || condition (2);
            return seen[0] && seen[1];
        },
        timeoutMs);
}

// Both channels get the same values, so a test may check either side.
LevelFifoEntry levelEntry (float input, float output, float gain)
{
    LevelFifoEntry e;
    e.inputLeft = e.inputRight = input;
    e.outputLeft = e.outputRight = output;
    e.gainLeft = e.gainRight = gain;
    return e;
}

// Has no floor: zero gives minus infinity, so silence is compared with the literal -100 instead.
// For example, 0.5 gives about -6.02 and 2.0 about +6.02.
float db (double linear)
{
    return static_cast<float> (20.0 * std::log10 (linear));
}

//==============================================================================
// A metering thread that is never started: each test drives its passes by hand.
class MeteringPassTest : public ::testing::Test
{
protected:
    static constexpr double RATE = 100.0; // a 30-sample window
    // Must stay equal to 300 ms at RATE (100 * 0.3 = 30), since the RMS tests fill, halve and
    // empty the window by pushing this many entries.
    static constexpr int WINDOW = 30;

    // The thread never runs, so the fixture sets it up itself: ring, then rate, then windows. The
    // window length depends on the rate, so the rate has to be set before prepareWindows.
    void SetUp() override
    {
        thread.setLevelFifo (fifo.get());
        thread.setSampleRate (RATE);
        thread.prepareWindows();
    }

    void push (float input, float output, float gain, int count = 1)
    {
        for (int i = 0; i < count; ++i)
            fifo->write (levelEntry (input, output, gain));
    }

    // Reader 6, the fixture's thread, publishes to slot 1, hence the default; reader 7 publishes
    // to slot 2.
    float value (int index, size_t slot = 1) const
    {
        return shared->meterSnapshots[slot].values[static_cast<size_t> (index)].load();
    }

    // Passes after the first usually find the ring empty. They still publish, which is what moves
    // the ramps on towards their targets.
    void passes (int count)
    {
        for (int i = 0; i < count; ++i)
            thread.processPass();
    }

    std::unique_ptr<LevelFifo> fifo = std::make_unique<LevelFifo>();
    // Declared before the thread, which takes its raw pointer on construction; members are
    // destroyed in reverse order, so the data also outlives the thread.
    std::unique_ptr<SharedVisualizationData> shared = std::make_unique<SharedVisualizationData>();
    MeteringProcessingThread thread { 6, shared.get() };
};

// Feeds a ramp of length 3 with the peak flag set: a higher value is taken at once, a lower one is
// reached in three equal steps.
TEST (MeterRamp, PeaksJumpUpAndGlideDown)
{
    MeterRamp ramp;
    ramp.reset (-100.0f, 3);

    ramp.feed (0.0f, true);
    EXPECT_FLOAT_EQ (ramp.current, 0.0f); // a rising peak shows at once

    // The fall from 0 to -100 is split over three publishes, so each one moves the value by a
    // third of 100.
    for (const auto expected : { -100.0f / 3.0f, -200.0f / 3.0f, -100.0f })
    {
        ramp.feed (-100.0f, true);
        EXPECT_NEAR (ramp.current, expected, 1.0e-3f);
    }

    EXPECT_EQ (ramp.remaining, 0);
}

TEST (MeterRamp, AveragesGlideBothWaysAndRestartFromTheShownValue)
{
    MeterRamp ramp;
    ramp.reset (-100.0f, 6);

    // The distance from -100 to -40 is 60, which over six publishes gives steps of 10: -90, then
    // -80.
    ramp.feed (-40.0f, false); // rising: no jump for an average
    EXPECT_FLOAT_EQ (ramp.current, -90.0f);
    ramp.feed (-40.0f, false); // same target: the glide goes on
    EXPECT_FLOAT_EQ (ramp.current, -80.0f);

    // The distance is measured again from the shown -80, not from the old target of -40: 60 over
    // six publishes, so the next value is -70 and five more reach -20.
    ramp.feed (-20.0f, false); // new target: restart from -80 over six publishes
    EXPECT_FLOAT_EQ (ramp.current, -70.0f);

    for (int i = 0; i < 5; ++i)
        ramp.feed (-20.0f, false);

    EXPECT_FLOAT_EQ (ramp.current, -20.0f);
    EXPECT_EQ (ramp.remaining, 0);

    // A ramp of length 0 has no steps to divide the distance by and must land on its target with
    // the first feed.
    MeterRamp instant;
    instant.reset (0.0f, 0);
    instant.feed (-30.0f, false);
    EXPECT_FLOAT_EQ (instant.current, -30.0f);
}

// Covers the cases a plain relative difference gets wrong: next to zero a scaled tolerance
// vanishes, and infinity minus infinity is NaN although the two are equal. NaN has to stay unequal
// even to itself.
TEST (MeterRamp, ApproximateEquality)
{
    EXPECT_TRUE (MeterRamp::approximatelyEqual (1.0f, 1.0f + std::numeric_limits<float>::epsilon() / 2.0f));
    EXPECT_TRUE (MeterRamp::approximatelyEqual (0.0f, std::numeric_limits<float>::denorm_min()));
    EXPECT_FALSE (MeterRamp::approximatelyEqual (1.0f, 1.001f));
    EXPECT_TRUE (MeterRamp::approximatelyEqual (INF, INF));
    EXPECT_FALSE (MeterRamp::approximatelyEqual (NaN, NaN));
    EXPECT_FALSE (MeterRamp::approximatelyEqual (INF, 1.0f));
}

TEST (MeteringProcessingThread, WindowIsThreeHundredMilliseconds)
{
    struct Row
    {
        double rate;
        int length;
    };

    // The length is the rate times 0.3, rounded and never below one: 5 Hz gives 1.5 and so 2, 3 Hz
    // gives 0.9 and so 1, and a zero or negative rate still gets a window of one.
    for (const auto row :
         { Row { 44100.0, 13230 }, Row { 48000.0, 14400 }, Row { 96000.0, 28800 }, Row { 176400.0, 52920 },
           Row { 192000.0, 57600 }, Row { 5.0, 2 }, Row { 3.0, 1 }, Row { 0.0, 1 }, Row { -1.0, 1 } })
    {
        SCOPED_TRACE (row.rate);
        EXPECT_EQ (MeteringProcessingThread::windowLengthFor (row.rate), row.length);
    }
}

TEST (MeteringProcessingThread, RampsStartAtRestWithTheirLengths)
{
    MeteringProcessingThread thread (7, nullptr);

    for (int i = 0; i < MeterSnapshot::NUM_VALUES; ++i)
    {
        SCOPED_TRACE (i);
        const auto& ramp = thread.getRamp (i);
        // Values come in groups of four, a left and right peak followed by a left and right
        // average. Peaks glide over 3 publishes and averages over 6.
        EXPECT_EQ (ramp.length, (i % 4) < 2 ? 3 : 6);
        // The first eight values are levels and rest at -100 dB; those after them are gain
        // reductions, for which rest means 0 dB.
        EXPECT_FLOAT_EQ (ramp.current, i < 8 ? -100.0f : 0.0f);
        EXPECT_FLOAT_EQ (ramp.target, ramp.current);
        EXPECT_EQ (ramp.remaining, 0);
    }
}

TEST_F (MeteringPassTest, OneFullScaleSampleShowsAtOnceAndGlidesBack)
{
    // The single loud entry comes after silence within the same pass, so the peak has to be the
    // highest of the whole batch, not its first entry.
    push (0.0f, 0.0f, 1.0f, 10);
    push (1.0f, 0.0f, 1.0f);
    passes (1);

    EXPECT_FLOAT_EQ (value (MeterSnapshot::inputPeakLeft), 0.0f);
    EXPECT_FLOAT_EQ (value (MeterSnapshot::inputPeakRight), 0.0f);
    // The output was silent, and its level stops at -100 instead of going to minus infinity.
    EXPECT_FLOAT_EQ (value (MeterSnapshot::outputPeakLeft), -100.0f);
    EXPECT_TRUE (shared->meterSnapshots[1].ready.load());

    // These passes find no new entries, so the peak's target drops to -100 and the ramp falls
    // there in three publishes.
    for (const auto expected : { -100.0f / 3.0f, -200.0f / 3.0f, -100.0f })
    {
        passes (1);
        EXPECT_NEAR (value (MeterSnapshot::inputPeakLeft), expected, 1.0e-3f);
    }
}

TEST_F (MeteringPassTest, OnlyItsOwnSlotIsWritten)
{
    push (0.5f, 0.5f, 0.5f, 5);
    passes (2);

    for (const size_t untouched : { size_t { 0 }, size_t { 2 } })
    {
        SCOPED_TRACE (untouched);
        EXPECT_FALSE (shared->meterSnapshots[untouched].ready.load());

        for (int i = 0; i < MeterSnapshot::NUM_VALUES; ++i)
            EXPECT_EQ (value (i, untouched), MeterSnapshot::initialValue (i));
    }

    // Reader 7 has its own cursor in the ring, so it still gets the five entries that reader 6 has
    // already consumed, and it publishes them to slot 2 only.
    MeteringProcessingThread tileReader (7, shared.get());
    tileReader.setLevelFifo (fifo.get());
    tileReader.setSampleRate (RATE);
    tileReader.prepareWindows();
    tileReader.processPass();
    EXPECT_TRUE (shared->meterSnapshots[2].ready.load());
    EXPECT_FALSE (shared->meterSnapshots[0].ready.load());
    EXPECT_NEAR (value (MeterSnapshot::inputPeakLeft, 2), db (0.5), 1.0e-4f);
}

TEST_F (MeteringPassTest, SamplesAboveFullScaleReadAboveZero)
{
    // Levels are not clamped at full scale: 2.0 reads about +6.02 dB and 4.0 about +12.04 dB.
    push (2.0f, 4.0f, 1.0f);
    passes (1);

    EXPECT_NEAR (value (MeterSnapshot::inputPeakLeft), db (2.0), 1.0e-4f);
    EXPECT_NEAR (value (MeterSnapshot::outputPeakRight), db (4.0), 1.0e-4f);
}

TEST_F (MeteringPassTest, RmsFollowsTheWindowAndFallsToSilence)
{
    push (0.5f, 0.25f, 1.0f, WINDOW);
    // The first pass takes the whole window and sets the targets; the five empty ones after it
    // finish the six-step glide. Empty passes leave the window as it is, so the RMS target holds
    // meanwhile.
    passes (6);

    EXPECT_NEAR (value (MeterSnapshot::inputRmsLeft), db (0.5), 1.0e-3f);
    EXPECT_NEAR (value (MeterSnapshot::outputRmsRight), db (0.25), 1.0e-3f);

    // Half a window of silence halves the mean square.
    push (0.0f, 0.0f, 1.0f, WINDOW / 2);
    passes (6);
    // Fifteen entries of 0.5 and fifteen of zero have a mean square of 0.25 / 2 = 0.125, about
    // -9.03 dB.
    EXPECT_NEAR (value (MeterSnapshot::inputRmsLeft), db (std::sqrt (0.125)), 1.0e-3f);

    // A whole silent window reaches -100 six publishes later.
    push (0.0f, 0.0f, 1.0f, WINDOW / 2);
    // Five of six steps from -9.03 towards -100 reach about -84.8, so the reading is still above
    // the floor; the sixth lands on it.
    passes (5);
    EXPECT_GT (value (MeterSnapshot::inputRmsLeft), -100.0f);
    passes (1);
    EXPECT_FLOAT_EQ (value (MeterSnapshot::inputRmsLeft), -100.0f);
}

TEST_F (MeteringPassTest, GainReductions)
{
    push (0.0f, 0.0f, 1.0f, WINDOW);
    passes (6);

    EXPECT_FLOAT_EQ (value (MeterSnapshot::gainReductionLeft), 0.0f);
    // The offset is added to the mean gain before the logarithm, so unity gain gives a tiny
    // negative reduction instead of exactly 0.
    EXPECT_NEAR (value (MeterSnapshot::meanGainReductionLeft), -8.6859e-6f, 1.0e-8f); // the 1e-6 offset
    EXPECT_NEAR (value (MeterSnapshot::meanGainReductionRight), -8.6859e-6f, 1.0e-8f);

    push (0.0f, 0.0f, 0.5f);
    passes (1);
    // A reduction is the gain in dB with its sign turned, so a gain of 0.5 reads about +6.02. The
    // rise shows in one pass, as for any peak.
    EXPECT_NEAR (value (MeterSnapshot::gainReductionLeft), -db (0.5), 1.0e-4f);

    // The deepest reduction of the pass counts, so the later entry cannot hide the zero gain,
    // whose infinite reduction is limited to 100 dB.
    push (0.0f, 0.0f, 0.0f);
    push (0.0f, 0.0f, 7.0f); // clamped to 1
    passes (1);
    EXPECT_FLOAT_EQ (value (MeterSnapshot::gainReductionRight), 100.0f);
}

// A running sum that once takes in a NaN stays NaN, because subtracting the sample when it leaves
// the window gives NaN again. Non-finite input therefore has to be replaced before it is added.
TEST_F (MeteringPassTest, NonFiniteSamplesDoNotPoisonTheRunningSums)
{
    LevelFifoEntry bad;
    bad.inputLeft = NaN;
    bad.inputRight = INF;
    bad.outputLeft = -INF;
    bad.outputRight = NaN;
    bad.gainLeft = NaN;
    bad.gainRight = NaN;
    fifo->write (bad);
    // One entry short of a window, so the bad entry is still inside it when the readings are
    // checked.
    push (0.5f, 0.5f, 1.0f, WINDOW - 1);
    passes (1);

    for (int i = 0; i < MeterSnapshot::NUM_VALUES; ++i)
        EXPECT_TRUE (std::isfinite (value (i))) << "value " << i;

    EXPECT_FLOAT_EQ (value (MeterSnapshot::gainReductionLeft), 0.0f); // a NaN gain counts as 1

    // Once the bad sample has left the window the readings are exactly those of a clean stream.
    push (0.5f, 0.5f, 0.5f, WINDOW);
    // The first of these passes sets the new targets and already makes one step; six complete the
    // glide, so the seventh only shows that the values hold.
    passes (7);
    EXPECT_NEAR (value (MeterSnapshot::inputRmsLeft), db (0.5), 1.0e-3f);
    EXPECT_NEAR (value (MeterSnapshot::inputRmsRight), db (0.5), 1.0e-3f);
    EXPECT_NEAR (value (MeterSnapshot::outputRmsLeft), db (0.5), 1.0e-3f);
    EXPECT_NEAR (value (MeterSnapshot::meanGainReductionLeft), -db (0.5 + 1.0e-6), 1.0e-3f);
}

TEST_F (MeteringPassTest, PassesAreBoundedAndOnlyAFullPassSkipsTheRest)
{
    push (0.1f, 0.1f, 1.0f, 5000);

    // A pass takes at most 2048 entries, so 5000 are read as 2048 + 2048 + 904, and a further pass
    // finds none.
    EXPECT_EQ (thread.processPass(), 2048);
    EXPECT_EQ (thread.processPass(), 2048);
    EXPECT_EQ (thread.processPass(), 904);
    EXPECT_EQ (thread.processPass(), 0);
    EXPECT_EQ (fifo->getNumAvailable (6), 0);
    EXPECT_EQ (fifo->getNumAvailable (7), 5000); // the other reader's cursor is untouched

    // A full pass suggests that more entries are waiting, so the thread goes straight on; a
    // shorter one has caught up and may rest.
    EXPECT_FALSE (MeteringProcessingThread::shouldRestAfterPass (2048));
    EXPECT_TRUE (MeteringProcessingThread::shouldRestAfterPass (904));
    EXPECT_TRUE (MeteringProcessingThread::shouldRestAfterPass (0));
}

//==============================================================================
TEST (PolarSampleRing, RefusesAfterCapacityMinusOneUnread)
{
    auto ring = std::make_unique<PolarSampleRing>();

    // The ring has 8192 places but holds 8191 unread samples, since one place stays free to tell a
    // full ring from an empty one.
    for (int i = 0; i < 8191; ++i)
        ASSERT_TRUE (ring->push (0.1f, 0.2f, i)) << i;

    EXPECT_FALSE (ring->push (0.1f, 0.2f, 8191));
    EXPECT_EQ (ring->getNumWaiting(), 8191);

    PolarSampleRing::Entry entry;
    // Taking the oldest sample frees exactly one place: the next push succeeds and the one after
    // it is refused again.
    EXPECT_EQ (ring->pop (&entry, 1), 1);
    EXPECT_EQ (entry.sampleIndex, 0);
    EXPECT_TRUE (ring->push (0.1f, 0.2f, 8192));
    EXPECT_FALSE (ring->push (0.1f, 0.2f, 8193));
}

TEST (PolarProcessingThread, SummarisesTheInput)
{
    auto ring = std::make_unique<PolarSampleRing>();
    auto shared = std::make_unique<SharedVisualizationData>();
    PolarProcessingThread thread;
    thread.attach (ring.get(), shared.get());
    auto& summary = shared->polarSummary;

    // 1023 good samples and one bad one make exactly the 1024 that the RMS needs.
    for (int i = 0; i < 1023; ++i)
        ring->push (0.5f, -0.25f, i);

    ring->push (NaN, INF, 1023); // counted as silence
    EXPECT_EQ (thread.processBatch(), 256);
    EXPECT_TRUE (summary.ready.load());
    EXPECT_FLOAT_EQ (summary.peakLeft.load(), 0.5f);
    EXPECT_FLOAT_EQ (summary.peakRight.load(), 0.25f);
    // The mid value is half the sum of the channels: (0.5 - 0.25) / 2 = 0.125. It and the left and
    // right values come from the newest sample of the batch, while the peaks use magnitudes.
    EXPECT_FLOAT_EQ (summary.mid.load(), 0.125f);
    EXPECT_FLOAT_EQ (summary.left.load(), 0.5f);
    EXPECT_FLOAT_EQ (summary.right.load(), -0.25f);
    EXPECT_FLOAT_EQ (summary.rmsLeft.load(), 0.0f); // fewer than 1024 samples so far

    // Drains the other three batches of 256, ending with the bad sample; an empty ring returns 0
    // and ends the loop.
    while (thread.processBatch() > 0)
    {
    }

    EXPECT_FLOAT_EQ (summary.mid.load(), 0.0f); // the last sample was silent
    EXPECT_FLOAT_EQ (summary.left.load(), 0.0f);
    // The silent sample adds nothing to the sum but still counts in the divisor, hence 1023 /
    // 1024.
    EXPECT_NEAR (summary.rmsLeft.load(), 0.5f * std::sqrt (1023.0f / 1024.0f), 1.0e-5f);
    EXPECT_NEAR (summary.rmsRight.load(), 0.25f * std::sqrt (1023.0f / 1024.0f), 1.0e-5f);
    EXPECT_NEAR (summary.rmsMean.load(), 0.375f * std::sqrt (1023.0f / 1024.0f), 1.0e-5f);
    EXPECT_LT (summary.peakLeft.load(), 0.5f); // decays by 0.999 a sample
    EXPECT_TRUE (std::isfinite (summary.peakRight.load()));
}

TEST (WaveformProcessingThread, AppendsTheLoudestLevelsOfAPass)
{
    auto ring = std::make_unique<WaveformRing>();
    auto shared = std::make_unique<SharedVisualizationData>();
    // History type 4 writes waveformHistories[1]; type 3 belongs to index 0.
    WaveformProcessingThread thread (4, shared.get());
    auto& history = shared->waveformHistories[1];

    // An empty pass must not append a point, or the history would advance without input.
    EXPECT_EQ (thread.processPass (*ring), 0);
    EXPECT_EQ (history.appendCount.load(), 0);

    for (const auto level : { 0.25f, 0.5f, 0.125f })
    {
        WaveformFrame frame;
        frame.inputLeft = level;
        frame.inputRight = -level;
        frame.outputLeft = level / 2.0f;
        frame.outputRight = 0.0f;
        frame.gainLeft = frame.gainRight = level;
        ring->write (frame);
    }

    // Three frames are read but only one point is appended, with the levels of the loudest frame,
    // 0.5.
    EXPECT_EQ (thread.processPass (*ring), 3);
    EXPECT_EQ (history.appendCount.load(), 1);
    EXPECT_EQ (history.writeIndex.load(), 1);
    EXPECT_TRUE (history.ready.load());
    EXPECT_NEAR (history.inputLevel[0].load(), db (0.5), 1.0e-4f);
    // The channel magnitudes are averaged: 0.25 on the left and 0 on the right give 0.125. On the
    // input, 0.5 and -0.5 give 0.5 and do not cancel out.
    EXPECT_NEAR (history.outputLevel[0].load(), db (0.125), 1.0e-4f);
    EXPECT_NEAR (history.gainLevel[0].load(), db (0.5), 1.0e-4f);
    EXPECT_FALSE (shared->waveformHistories[0].ready.load());

    WaveformFrame unity;
    unity.gainLeft = unity.gainRight = 1.0f;
    ring->write (unity);
    EXPECT_EQ (thread.processPass (*ring), 1);
    // The next pass starts afresh, so the earlier 0.5 does not carry over into the second point.
    EXPECT_FLOAT_EQ (history.inputLevel[1].load(), -100.0f);
    EXPECT_FLOAT_EQ (history.gainLevel[1].load(), 0.0f);
}

//==============================================================================
TEST (VESKVisualizationEngine, IgnoresPushesBeforeTheStart)
{
    VESKVisualizationEngine engine;

    // The engine is already enabled at this point but not running, and a push is neither counted
    // nor stored until it runs.
    engine.pushPolarSample (0.5f, 0.5f);

    EXPECT_EQ (engine.polarSampleCounter.load(), 0);
    EXPECT_EQ (engine.getPolarRing().writeIndex.load(), 0u);
    EXPECT_EQ (engine.getMeteringThread (0), nullptr);
    EXPECT_EQ (engine.getWaveformThread (1), nullptr);
    EXPECT_FALSE (engine.getPolarThread().isThreadRunning());
    EXPECT_TRUE (engine.enabled.load());
    EXPECT_FALSE (engine.running.load());
}

TEST (VESKVisualizationEngine, PublishesBothSlotsButNeverSlotZero)
{
    auto fifo = std::make_unique<LevelFifo>();
    auto waveform = std::make_unique<WaveformRing>();
    VESKVisualizationEngine engine;
    engine.attachLevelFifo (fifo.get());
    engine.attachWaveformRing (waveform.get());
    engine.start (48000.0);

    for (int i = 0; i < 480; ++i)
    {
        fifo->write (levelEntry (0.5f, 0.25f, 1.0f));
        WaveformFrame frame;
        frame.inputLeft = frame.inputRight = 0.5f;
        waveform->write (frame);
        engine.pushPolarSample (0.5f, 0.5f);
    }

    // A reader of every result, while the audio side goes on (a thread nobody reads sleeps).
    auto& data = *engine.sharedData;
    // Starts at the 480 pushes made above and follows each later one, so that the engine's counter
    // can be compared exactly at the end.
    std::int64_t pushes = 480;
    const auto reading = [&] (const std::function<bool()>& condition)
    {
        // The condition is copied because the returned lambda outlives this call's parameter; the
        // rest refers to locals of the test.
        return [&, condition]
        {
            data.polarDemand.noteRead();
            for (const auto& demand : data.meterDemands)
                demand.noteRead();
            for (const auto& demand : data.waveformDemands)
                demand.noteRead();

            fifo->write (levelEntry (0.5f, 0.25f, 1.0f));
            WaveformFrame frame;
            frame.inputLeft = frame.inputRight = 0.5f;
            waveform->write (frame);
            engine.pushPolarSample (0.5f, 0.5f);
            ++pushes;
            return condition();
        };
    };
    EXPECT_TRUE (eventually (
        reading ([&] { return data.meterSnapshots[1].ready.load() && data.meterSnapshots[2].ready.load(); })));
    // The wrapper is called on the spot, since sawEach passes a slot number that the wrapped
    // condition does not take. An input of 0.5 reads about -6.02 dB, just above the limit of -7,
    // while a resting slot shows -100.
    EXPECT_TRUE (sawEach ([&] (size_t slot)
                          { return reading ([&] { return data.meterSnapshots[slot].values[0].load() > -7.0f; })(); }));
    EXPECT_TRUE (eventually (reading (
        [&] {
            return data.waveformHistories[0].appendCount.load() > 0 && data.waveformHistories[1].appendCount.load() > 0;
        })));
    EXPECT_TRUE (eventually (reading ([&] { return data.polarSummary.ready.load(); })));
    // The counter includes pushes that a full polar ring refuses, so the match does not depend on
    // how fast the polar thread reads.
    EXPECT_EQ (engine.polarSampleCounter.load(), pushes);

    // Slot 0 stays at its initial values although its demand was noted in every poll along with
    // the others.
    EXPECT_FALSE (data.meterSnapshots[0].ready.load());
    for (int i = 0; i < MeterSnapshot::NUM_VALUES; ++i)
        EXPECT_EQ (data.meterSnapshots[0].values[static_cast<size_t> (i)].load(), MeterSnapshot::initialValue (i));
}

TEST (VESKVisualizationEngine, KeepsTheFirstStartsRateAndThreads)
{
    auto fifo = std::make_unique<LevelFifo>();
    VESKVisualizationEngine engine;
    engine.attachLevelFifo (fifo.get());
    engine.start (44100.0);

    const auto* first = engine.getMeteringThread (0);
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->getReaderId(), 6);
    EXPECT_EQ (engine.getMeteringThread (1)->getReaderId(), 7);
    EXPECT_EQ (engine.getWaveformThread (0)->getHistoryType(), 3);
    EXPECT_EQ (engine.getWaveformThread (1)->getHistoryType(), 4);
    EXPECT_TRUE (eventually (
        [&] { return first->getWindowLength() == 13230 && engine.getMeteringThread (1)->getWindowLength() == 13230; }));

    // A second start must change nothing: at 96000 Hz the window would be 28800, and a replaced
    // thread would have another address.
    engine.attachLevelFifo (fifo.get());
    engine.start (96000.0);

    EXPECT_EQ (engine.getMeteringThread (0), first);
    EXPECT_EQ (first->getWindowLength(), 13230);
    EXPECT_TRUE (first->isThreadRunning());
    EXPECT_TRUE (engine.running.load());
}

TEST (VESKVisualizationEngine, FollowsARingAttachedWhileRunning)
{
    auto first = std::make_unique<LevelFifo>();
    auto second = std::make_unique<LevelFifo>();
    VESKVisualizationEngine engine;
    engine.start (48000.0); // no rings yet: the metering threads idle, the waveform threads end

    EXPECT_TRUE (eventually ([&] { return ! engine.getWaveformThread (0)->isThreadRunning(); }));
    EXPECT_FALSE (engine.sharedData->meterSnapshots[1].ready.load());

    // Both slots are read from here on (a metering thread nobody reads sleeps).
    const auto& data = *engine.sharedData;
    // Noting the read and fetching the slot go together, so a poll cannot look at a slot without
    // also keeping its thread awake.
    const auto read = [&data] (size_t slot)
    {
        data.meterDemands[slot].noteRead();
        return &data.meterSnapshots[slot];
    };

    // The audio side writes on while the readers look, as a device does: a thread that a read wakes
    // starts from what is written after it.
    engine.attachLevelFifo (first.get());
    EXPECT_TRUE (eventually (
        [&]
        {
            first->write (levelEntry (0.25f, 0.25f, 1.0f));
            return read (1)->ready.load();
        }));

    engine.attachLevelFifo (second.get());
    // The first ring only ever carried 0.25, about -12 dB, so a peak of exactly 0 dB can only come
    // from the second ring.
    EXPECT_TRUE (sawEach (
        [&] (size_t slot)
        {
            second->write (levelEntry (1.0f, 1.0f, 1.0f));
            return read (slot)->values[0].load() == 0.0f;
        }));
}

// The ThreadSanitizer run uses this test: an audio thread writes the rings and pushes the input
// while a reader copies every result and the owner re-attaches rings and starts again.
TEST (VESKVisualizationEngineStress, AudioReadersAndOwnerRunConcurrently)
{
    constexpr int SAMPLES = 200000;
    constexpr int YIELD_EVERY = 512;

    auto fifoA = std::make_unique<LevelFifo>();
    auto fifoB = std::make_unique<LevelFifo>();
    auto waveform = std::make_unique<WaveformRing>();
    auto engine = std::make_unique<VESKVisualizationEngine>();
    engine->attachLevelFifo (fifoA.get());
    engine->attachWaveformRing (waveform.get());
    engine->start (192000.0);

    std::atomic<bool> writing { true };

    std::thread audio (
        [&]
        {
            for (int i = 0; i < SAMPLES; ++i)
            {
                const auto x = static_cast<float> (std::sin (i * 0.01));
                // The NaN, at index 0 and each multiple of 10007, goes only to the level rings'
                // input; the waveform and polar rings get the clean sine.
                const auto sample = (i % 10007 == 0) ? NaN : x;
                const auto entry = levelEntry (sample, x * 0.5f, 0.9f);
                // Both rings get every entry, so whichever one the owner has attached last is
                // being written while it is read.
                fifoA->write (entry);
                fifoB->write (entry);
                WaveformFrame frame;
                frame.inputLeft = frame.inputRight = x;
                frame.gainLeft = frame.gainRight = 0.9f;
                frame.sampleIndex = i;
                waveform->write (frame);
                engine->pushPolarSample (x, -x);

                if (i % YIELD_EVERY == 0)
                    std::this_thread::yield();
            }

            // Ends the loops of both the reader and the owner, so neither runs on for long after
            // the last sample.
            writing.store (false);
        });

    std::thread reader (
        [&]
        {
            const auto& data = *engine->sharedData;
            // A NaN in any value read would make the whole sum NaN, so the single check after the
            // loop covers all reads.
            auto checksum = 0.0;

            while (writing.load())
            {
                data.polarDemand.noteRead();
                for (const auto& demand : data.meterDemands)
                    demand.noteRead();
                for (const auto& demand : data.waveformDemands)
                    demand.noteRead();

                for (const auto& slot : data.meterSnapshots)
                    if (slot.ready.load (std::memory_order_acquire))
                        for (const auto& v : slot.values)
                            checksum += static_cast<double> (v.load (std::memory_order_relaxed));

                for (const auto& history : data.waveformHistories)
                    if (history.ready.load (std::memory_order_acquire))
                        checksum += static_cast<double> (
                            history
                                .inputLevel[static_cast<size_t> (history.writeIndex.load()) % WaveformHistory::LENGTH]
                                .load());

                checksum += static_cast<double> (data.polarSummary.rmsMean.load());
                std::this_thread::yield();
            }

            EXPECT_FALSE (std::isnan (checksum));
        });

    // The owner swaps the level ring about every 2 ms and starts an engine that already runs, so
    // attaching and starting overlap with reads and writes.
    for (int round = 0; writing.load(); ++round)
    {
        engine->attachLevelFifo (round % 2 == 0 ? fifoB.get() : fifoA.get());
        engine->attachWaveformRing (waveform.get());
        engine->start (44100.0);
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }

    // Both threads use the engine and the rings by reference, so they must end before the totals
    // are checked and the engine is destroyed.
    audio.join();
    reader.join();

    // Every push is counted exactly once, whatever the owner's repeated attaches and starts did in
    // between.
    EXPECT_EQ (engine->polarSampleCounter.load(), SAMPLES);
    EXPECT_LE (engine->droppedPolarSamples.load(), SAMPLES);
    // A reader that comes now still gets the slot published (the writer may have finished before
    // the reader thread first read).
    EXPECT_TRUE (eventually (
        [&]
        {
            engine->sharedData->meterDemands[1].noteRead();
            return engine->sharedData->meterSnapshots[1].ready.load();
        }));

    for (const auto& v : engine->sharedData->meterSnapshots[1].values)
        EXPECT_TRUE (std::isfinite (v.load()));

    // The engine was given raw pointers to the rings, so it is destroyed while they still exist.
    engine.reset();
}
} // namespace
} // namespace VESKVisualizationEngineTests
