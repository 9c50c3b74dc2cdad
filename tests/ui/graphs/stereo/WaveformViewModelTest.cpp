/*
 * Tests the model behind the waveform view, from raw ring frames to what is drawn. Frames go into
 * a ring, drain() folds each 1,024 of them into one point per trace, and the tests then read the
 * history, the visible window, the scroll and zoom state or the peak callouts. Time is replaced by
 * an injected clock and by counting points, so results do not depend on the machine. Most tests
 * write and drain one block at a time, because a single drain takes a limited number of frames.
 */
#include "ui/graphs/stereo/WaveformViewModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
using Model = WaveformViewModel;
// Each cursor has its own read position, so a test must drain and ask for the available frames
// through the same one.
constexpr int CURSOR = WaveformRingCursor::GRAPH_TILE;

// Both channels carry the same value, so the expected levels do not depend on how the model
// combines left and right.
WaveformFrame frameOf (float input, float output, float gain)
{
    WaveformFrame f;
    f.inputLeft = f.inputRight = input;
    f.outputLeft = f.outputRight = output;
    f.gainLeft = f.gainRight = gain;
    return f;
}

void write (WaveformRing& ring, const WaveformFrame& frame, int count)
{
    for (int i = 0; i < count; ++i)
        ring.write (frame);
}

// A clock that never moves: only the frame limit and the ring stop a drain.
double frozenClock()
{
    return 0.0;
}

// writeIndex is the slot to be written next, so the newest point is one before it; adding
// HISTORY_SIZE keeps the index valid when writeIndex has wrapped to 0. At least one point must
// exist, and the caller must not hold the history mutex, since a std::mutex cannot be locked twice
// by one thread.
float lastPoint (const Model& model, Model::Trace trace)
{
    const std::lock_guard<std::mutex> lock (model.getHistoryMutex());
    const auto& h = model.getHistory (trace);
    return h.points[(size_t) ((h.writeIndex - 1 + Model::HISTORY_SIZE) % Model::HISTORY_SIZE)];
}

// Appends points of a constant output level (one ring pass per call).
void appendPoints (Model& model, WaveformRing& ring, int points, float output = 0.5f)
{
    // One drain per point keeps each pass at 1,024 frames, far below the 8,192 a drain may take,
    // so no frames are left behind.
    for (int i = 0; i < points; ++i)
    {
        write (ring, frameOf (0.1f, output, 1.0f), Model::FRAMES_PER_POINT);
        model.drain (ring, CURSOR, frozenClock);
    }
}

// GoogleTest builds a new fixture for every test, so each starts with an empty ring and a fresh
// model.
struct WaveformViewModelTest : ::testing::Test
{
    std::unique_ptr<WaveformRing> ring = std::make_unique<WaveformRing>();
    std::unique_ptr<Model> model = std::make_unique<Model>();
};

TEST_F (WaveformViewModelTest, FramesBecomeOnePointPer1024)
{
    struct Case
    {
        const char* name;
        float input, output, gain;
        float inputDb, outputDb, gainDb;
    };

    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Levels are 20·log10 of the amplitude, so 0.25 is -12.04 dB, and are kept between the default
    // floor of -16 and +2. Gains above 1 or not above 0 read as 0 dB, no reduction.
    const Case cases[] {
        { "silence", 0.0f, 0.0f, 1.0f, -16.0f, -16.0f, 0.0f },
        { "-6 dB, half gain", 0.5f, 0.5f, 0.5f, -6.0206f, -6.0206f, -6.0206f },
        { "above +2 dBFS is kept at +2", 4.0f, inf, 2.0f, 2.0f, 2.0f, 0.0f },
        { "below the floor is kept at the floor", 0.01f, 1.0e-9f, 0.0f, -16.0f, -16.0f, 0.0f },
        { "a gain of 0 or below is no reduction", 0.25f, 0.25f, -0.5f, -12.0412f, -12.0412f, 0.0f },
        { "not a number counts as silence", nan, nan, nan, -16.0f, -16.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The model is new for each case but the ring is shared. That works because each case
        // drains all of its 1,023 + 1 frames and leaves the ring empty for the next.
        Model m;
        write (*ring, frameOf (c.input, c.output, c.gain), 1023);
        m.drain (*ring, CURSOR, frozenClock);
        EXPECT_EQ (m.getPointCount (Model::outputTrace), 0);

        write (*ring, frameOf (c.input, c.output, c.gain), 1);
        m.drain (*ring, CURSOR, frozenClock);
        ASSERT_EQ (m.getPointCount (Model::outputTrace), 1);
        EXPECT_NEAR (lastPoint (m, Model::inputTrace), c.inputDb, 1.0e-3f);
        EXPECT_NEAR (lastPoint (m, Model::outputTrace), c.outputDb, 1.0e-3f);
        EXPECT_NEAR (lastPoint (m, Model::gainReductionTrace), c.gainDb, 1.0e-3f);
    }
}

TEST_F (WaveformViewModelTest, APointKeepsTheLoudestLevelAndTheDeepestReduction)
{
    // One loud frame and one deep gain anywhere in the block, across two drains.
    write (*ring, frameOf (0.01f, 0.01f, 0.9f), 500);
    write (*ring, frameOf (0.25f, 1.0f, 0.1f), 1);
    // This drain ends at frame 501 of the block, so the running extremes must survive until the
    // remaining 523 arrive and complete 1,024.
    model->drain (*ring, CURSOR, frozenClock);
    write (*ring, frameOf (0.01f, 0.01f, 1.0f), 523);
    model->drain (*ring, CURSOR, frozenClock);

    ASSERT_EQ (model->getPointCount (Model::inputTrace), 1);
    EXPECT_NEAR (lastPoint (*model, Model::inputTrace), -12.0412f, 1.0e-3f);
    EXPECT_NEAR (lastPoint (*model, Model::outputTrace), 0.0f, 1.0e-4f);
    // The reduction is not held at the level floor: a gain of 0.1 stays at -20 dB although the
    // axis ends at -16.
    EXPECT_NEAR (lastPoint (*model, Model::gainReductionTrace), -20.0f, 1.0e-4f);

    // The next point starts afresh; a floor changed between drains applies to later frames only.
    model->setYRange (9.0f);
    // An amplitude of 0.001 is exactly -60 dB, the floor for a range of 9. With the old floor it
    // would have been stored as -16.
    write (*ring, frameOf (0.001f, 0.001f, 1.0f), 1024);
    model->drain (*ring, CURSOR, frozenClock);
    EXPECT_NEAR (lastPoint (*model, Model::inputTrace), -60.0f, 1.0e-3f);
    EXPECT_NEAR (lastPoint (*model, Model::gainReductionTrace), 0.0f, 1.0e-6f);
}

TEST_F (WaveformViewModelTest, ADrainTakesAtMost8192FramesAndStopsAfter3Milliseconds)
{
    write (*ring, frameOf (0.5f, 0.5f, 1.0f), 20000);

    // The backlog after a pause comes in 8,192 frames a tick.
    EXPECT_EQ (model->drain (*ring, CURSOR, frozenClock), 8192);
    EXPECT_EQ (model->drain (*ring, CURSOR, frozenClock), 8192);
    // The third drain is ended by the empty ring instead of the frame limit: 20,000 - 2 × 8,192 =
    // 3,616.
    EXPECT_EQ (model->drain (*ring, CURSOR, frozenClock), 3616);
    EXPECT_EQ (model->drain (*ring, CURSOR, frozenClock), 0);
    EXPECT_EQ (model->getPointCount (Model::outputTrace), 19); // 20,000 / 1,024, 544 frames pending

    // A clock that advances 0.25 ms per look allows 12 frames within 3 ms.
    write (*ring, frameOf (0.5f, 0.5f, 1.0f), 100);
    double now = 0.0;
    // The lambda returns the time before it advances, so the looks read 0, 0.25, 0.5 and so on; 3
    // / 0.25 gives the 12 frames. The other 88 stay in the ring for the next drain.
    EXPECT_EQ (model->drain (*ring, CURSOR, [&] { return (now += 0.25) - 0.25; }), 12);
    EXPECT_EQ (ring->getNumAvailable (CURSOR), 88);

    // A frame still being written stops the drain with the cursor on it.
    ring->beginWrite();
    EXPECT_EQ (model->drain (*ring, CURSOR, frozenClock), 88);
    EXPECT_EQ (ring->getNumAvailable (CURSOR), 0);
    ring->finishWrite (frameOf (0.5f, 0.5f, 1.0f));
    // Finishing the write makes the frame readable at the same cursor position, so it is neither
    // skipped nor read twice.
    EXPECT_EQ (model->drain (*ring, CURSOR, frozenClock), 1);
}

TEST_F (WaveformViewModelTest, ConsumerModesOwnTheirCursors)
{
    // Modes 0 to 2 are their own cursor; any other value, negative ones included, falls back to 1.
    const std::pair<int, int> cases[] { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 1 }, { -1, 1 }, { 99, 1 } };
    for (const auto& [mode, cursor] : cases)
        EXPECT_EQ (Model::cursorForMode (mode), cursor) << mode;

    // Each view drains only its own cursor.
    write (*ring, frameOf (0.5f, 0.5f, 1.0f), 2048);
    Model tile, window;
    tile.drain (*ring, Model::cursorForMode (2), frozenClock);
    // The tile's drain has left cursor 1 untouched, so the window still gets all 2,048 frames and
    // forms the same two points.
    EXPECT_EQ (ring->getNumAvailable (1), 2048);
    window.drain (*ring, Model::cursorForMode (1), frozenClock);
    EXPECT_EQ (tile.getPointCount (Model::outputTrace), 2);
    EXPECT_EQ (window.getPointCount (Model::outputTrace), 2);
}

TEST_F (WaveformViewModelTest, AfterAFullLapTheOldestPointsAreOverwritten)
{
    write (*ring, frameOf (0.5f, 0.5f, 1.0f), 1024);
    model->drain (*ring, CURSOR, frozenClock);

    // 240,001 points: feed the rest without going through the ring.
    for (int i = 1; i < Model::HISTORY_SIZE + 1; ++i)
    {
        // Only the very last point is at full scale, 0 dB, so finding 0 dB in slot 0 proves that
        // the newest point has replaced the oldest, which was at -6 dB.
        write (*ring, frameOf (i == Model::HISTORY_SIZE ? 1.0f : 0.0f, 0.0f, 1.0f), 1024);
        model->drain (*ring, CURSOR, frozenClock);
    }

    // The count goes on past the size of the history: it is the number of points ever made, while
    // writeIndex wraps to 0 and is now 1.
    EXPECT_EQ (model->getPointCount (Model::inputTrace), Model::HISTORY_SIZE + 1);
    const std::lock_guard<std::mutex> lock (model->getHistoryMutex());
    EXPECT_EQ (model->getHistory (Model::inputTrace).writeIndex, 1);
    EXPECT_NEAR (model->getHistory (Model::inputTrace).points[0], 0.0f, 1.0e-6f); // the newest
}

TEST (WaveformViewModelAxis, YRangeSetsTheFloor)
{
    // The scale is not linear: from 0 to 2.5 a unit is worth 4 dB, while the half unit from 8.5 to
    // 9 is worth 5 dB.
    const std::pair<float, float> cases[] { { 0.0f, -8.0f },  { 2.0f, -16.0f },  { 2.5f, -18.0f }, { 8.5f, -55.0f },
                                            { 9.0f, -60.0f }, { 12.0f, -60.0f }, { -1.0f, -8.0f } };

    for (const auto& [y, floor] : cases)
    {
        EXPECT_FLOAT_EQ (Model::floorForYRange (y), floor) << y;
        // Only values inside 0 … 9 can make the round trip; 12 is clamped to the -60 dB floor and
        // would come back as 9.
        if (y >= 0.0f && y <= 9.0f)
        {
            EXPECT_NEAR (Model::yRangeForFloor (floor), y, 1.0e-5f) << y;
        }
    }

    EXPECT_EQ (Model::yRangeForFloor (-2.0f), 0.0f);
    EXPECT_EQ (Model::yRangeForFloor (-90.0f), 9.0f);
}

TEST (WaveformViewModelAxis, TheWheelScalesTheSpan)
{
    struct Case
    {
        const char* name;
        float y, deltaY, floor;
    };

    // The wheel scales the distance from +2 dB down to the floor by exp (-0.1 × deltaY). From -60
    // dB, five notches out would make 62 × 1.65 = 102 dB, which is cut back to 62.
    const Case cases[] {
        { "one notch in from -16 dB: span 18 to 16.29", 2.0f, 1.0f, 2.0f - 18.0f * std::exp (-0.1f) },
        { "one notch out", 2.0f, -1.0f, 2.0f - 18.0f * std::exp (0.1f) },
        { "spans under 10 dB snap to -8", 1.0f, 4.0f, -8.0f },
        { "spans over 62 dB stop at -60", 9.0f, -5.0f, -60.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The result is a range value, so it is turned into a floor again to compare decibels.
        EXPECT_NEAR (Model::floorForYRange (Model::yRangeAfterWheel (c.y, c.deltaY)), c.floor, 1.0e-4f);
    }
}

TEST_F (WaveformViewModelTest, StepsScrollBackAtMostFiveSecondsAndOnlyWithHistory)
{
    model->setViewSampleRate (48000.0); // 46.875 points a second
    appendPoints (*model, *ring, 200);  // 4.27 s: less than the 4.98 s shown
    model->followNewest();

    model->stepBack();
    EXPECT_FALSE (model->isPaused());
    EXPECT_EQ (model->getScrollOffsetSeconds(), 0.0);

    appendPoints (*model, *ring, 600); // 17 s
    model->followNewest();
    // 800 points are 17 s and would leave about 12 s outside the view, but the offset is capped at
    // 5.
    EXPECT_DOUBLE_EQ (model->getMaxScrollOffsetSeconds(), 5.0);
    EXPECT_FALSE (model->canStepForward());

    // Stepping back while running pauses; steps are 6 % of the span.
    model->stepBack();
    EXPECT_TRUE (model->isPaused());
    EXPECT_NEAR (model->getScrollOffsetSeconds(), 0.06 * 4.98, 1.0e-9);
    EXPECT_TRUE (model->canStepForward());
    // 0.2988 s at 46.875 points a second is 14.006, rounded to 14 points.
    EXPECT_EQ (model->getOffsetPointCount(), juce::roundToInt (46.875 * 0.06 * 4.98));

    // The 17th step already passes the limit, 17 × 0.2988 = 5.08 s; the others must leave the
    // offset exactly at 5.
    for (int i = 0; i < 40; ++i)
        model->stepBack();
    EXPECT_DOUBLE_EQ (model->getScrollOffsetSeconds(), 5.0);

    for (int i = 0; i < 40; ++i)
        model->stepForward();
    EXPECT_EQ (model->getScrollOffsetSeconds(), 0.0);
    // Stepping forward to the newest point does not resume by itself; only setPaused (false) or a
    // reset does.
    EXPECT_TRUE (model->isPaused());
    EXPECT_FALSE (model->canStepForward());

    // Resuming returns to the newest point.
    model->stepBack();
    model->setPaused (false);
    EXPECT_EQ (model->getScrollOffsetSeconds(), 0.0);
    EXPECT_EQ (model->getOffsetPointCount(), 0);
}

TEST_F (WaveformViewModelTest, ZoomStaysWithinHalfASecondAndAMinute)
{
    for (int i = 0; i < 8; ++i)
        model->zoomIn();
    // Exact comparison works because zooming stops on the limit itself, not on the nearest zoom
    // step.
    EXPECT_EQ (model->getVisibleSeconds(), 0.5);

    for (int i = 0; i < 30; ++i)
        model->zoomOut();
    EXPECT_EQ (model->getVisibleSeconds(), 60.0);

    // 60 s at 48 kHz: 2,812.5 rounds to even.
    model->setViewSampleRate (48000.0);
    EXPECT_EQ (model->getVisiblePointCount(), 2812);
    model->setViewSampleRate (44100.0);
    // 60 × 44,100 / 1,024 = 2,583.98, which rounds up to 2,584.
    EXPECT_EQ (model->getVisiblePointCount(), 2584);
}

TEST_F (WaveformViewModelTest, ResetEmptiesEverythingAndResumes)
{
    model->setViewSampleRate (48000.0);
    appendPoints (*model, *ring, 600);
    model->followNewest();
    model->stepBack();
    write (*ring, frameOf (0.5f, 0.5f, 1.0f), 100); // a point half formed

    model->reset();
    EXPECT_FALSE (model->isPaused());
    EXPECT_EQ (model->getScrollOffsetSeconds(), 0.0);
    EXPECT_EQ (model->getPointCount (Model::outputTrace), 0);

    std::vector<float> window;
    EXPECT_EQ (model->copyVisibleWindow (Model::outputTrace, window), 0);

    // The next point needs a whole block of its own.
    write (*ring, frameOf (0.5f, 0.5f, 1.0f), 1023);
    model->drain (*ring, CURSOR, frozenClock);
    // reset() does not touch the ring, so the 100 undrained frames still count: 1,123 frames make
    // one point and leave 99 pending.
    EXPECT_EQ (model->getPointCount (Model::outputTrace), 1); // the 100 from before reset + 924
}

TEST_F (WaveformViewModelTest, TheVisibleWindowEndsAtTheNewestShownPoint)
{
    model->setViewSampleRate (1024.0 * 10.0); // 10 points a second: 50 visible
    for (int i = 0; i < 80; ++i)
    {
        // 10^(-i / 40) is -0.5·i dB, so a value tells which point it came from, until point 32
        // reaches the -16 dB floor.
        write (*ring, frameOf (0.0f, std::pow (10.0f, (float) -i / 40.0f), 1.0f), 1024); // -0.5 dB a point
        model->drain (*ring, CURSOR, frozenClock);
    }

    std::vector<float> window;
    // 4.98 s at 10 points a second is 49.8, rounded to 50: points 30 to 79.
    ASSERT_EQ (model->copyVisibleWindow (Model::outputTrace, window), 50);
    EXPECT_NEAR (window.front(), -15.0f, 1.0e-3f); // point 30
    EXPECT_NEAR (window.back(), -16.0f, 1.0e-3f);  // point 79, kept at the floor

    // Paused and scrolled back one second, the window ends ten points earlier.
    model->followNewest();
    model->stepBack();
    model->stepBack();
    model->stepBack();
    model->stepBack();
    EXPECT_EQ (model->getOffsetPointCount(), 12); // 4 × 0.2988 s
    model->copyVisibleWindow (Model::outputTrace, window);
    // With an offset of 12 the window covers points 18 to 67. Point 67 also sits at the floor, so
    // only the front value shows that the window moved.
    EXPECT_NEAR (window.back(), -16.0f + 0.0f, 1.0e-3f);
    EXPECT_NEAR (window.front(), -9.0f, 1.0e-3f); // point 18

    // With fewer points than the span, the window holds them all.
    Model young;
    young.setViewSampleRate (10240.0);
    auto freshRing = std::make_unique<WaveformRing>();
    write (*freshRing, frameOf (0.0f, 0.5f, 1.0f), 2048);
    young.drain (*freshRing, CURSOR, frozenClock);
    EXPECT_EQ (young.copyVisibleWindow (Model::outputTrace, window), 2);
}

TEST (WaveformViewModelColumns, ReductionKeepsTheExtremeOfEachColumn)
{
    const std::vector<float> values { 1, 5, 2, 8, 3, 0, 7, 4, 6, 9 };
    std::vector<float> out;

    struct Case
    {
        int columns;
        bool minimum;
        std::vector<float> expected;
    };

    // Column edges are the rounded-down multiples of points per column. For three columns they are
    // 3, 6 and 10, so the last column takes four points and none is dropped.
    const Case cases[] {
        { 10, false, values },           // as many columns as points: unchanged
        { 20, false, values },           // more columns than points: unchanged
        { 5, false, { 5, 8, 3, 7, 9 } }, // pairs
        { 5, true, { 1, 2, 0, 4, 6 } },  // the gain trace keeps the deepest reduction
        { 3, false, { 5, 8, 9 } },       // r = 3.33: 0-2, 3-5, 6-9
        { 3, true, { 1, 0, 4 } },        { 1, false, { 9 } }, { 0, false, { 9 } }, // at least one column
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.columns << (c.minimum ? " min" : " max"));
        // The same output vector serves every case, so the function must replace its contents and
        // size instead of appending.
        Model::reduceToColumns (values.data(), (int) values.size(), c.columns, c.minimum, out);
        EXPECT_EQ (out, c.expected);
    }

    // 2,812 points into 325 columns: about 8.65 a column, every point in exactly one.
    std::vector<float> ramp (2812);
    // In a rising ramp the maximum of a column is the index of its last point, which makes the
    // column edges visible in the output.
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = (float) i;
    Model::reduceToColumns (ramp.data(), (int) ramp.size(), 325, false, out);
    ASSERT_EQ (out.size(), 325u);
    EXPECT_EQ (out.back(), 2811.0f);
    EXPECT_EQ (out[0], 7.0f); // floor (8.65) = 8 points: 0 … 7
}

//==============================================================================
struct WaveformCalloutTest : WaveformViewModelTest
{
    // 10 points a second and about 8 s shown: candidates lie 5 % … 25 % of the span behind the
    // newest point and stay 7 % of the span apart.
    void SetUp() override
    {
        model->setViewSampleRate (10240.0);
        // Zooming well out and then back in stops at the first zoom step that shows 10 s or less,
        // without relying on the default span.
        for (int i = 0; i < 14; ++i)
            model->zoomOut();
        while (model->getVisibleSeconds() > 10.0)
            model->zoomIn();
    }

    // Adds exactly one point at the given level by turning decibels into an amplitude: -6 dB
    // becomes about 0.501.
    void appendLevel (float db)
    {
        write (*ring, frameOf (0.0f, std::pow (10.0f, db / 20.0f), 1.0f), 1024);
        model->drain (*ring, CURSOR, frozenClock);
    }

    // A slowly falling background has no local maxima of its own.
    void appendBackground (int points)
    {
        for (int i = 0; i < points; ++i)
            appendLevel (background -= 0.005f);
    }

    // Counts the slots in use; the peak tests also use the count minus one as the index of the
    // slot filled last.
    int activeCallouts() const
    {
        int n = 0;
        for (const auto& c : model->getPeakCallouts())
            n += c.active ? 1 : 0;
        return n;
    }

    // Index of the newest point on the same running scale as a callout's pointIndex, so their
    // difference divided by 10 is an age in seconds. It is -1 while there are no points.
    int newestIndex() const { return model->getPointCount (Model::outputTrace) - 1; }

    // Kept between calls so that the slope continues across peaks. It has room for 2,000 points
    // before it would meet the -16 dB floor and turn into a plateau.
    float background = -6.0f;
};

TEST_F (WaveformCalloutTest, PeaksAreMarkedOnlyWhileTheyAreRecent)
{
    const auto v = model->getVisibleSeconds();
    ASSERT_GT (v, 7.0);

    appendBackground (3);
    appendLevel (-3.0f);
    const int peakIndex = newestIndex();
    appendBackground (1);
    model->updatePeakCallouts();
    EXPECT_EQ (activeCallouts(), 0); // 0.1 s old: too fresh

    // The first update came too early; this adds points until the peak is 5 % of the span old,
    // about four points for 8 s.
    while ((newestIndex() - peakIndex) / 10.0 < 0.05 * v)
        appendBackground (1);
    model->updatePeakCallouts();
    ASSERT_EQ (activeCallouts(), 1);

    const auto& callout = model->getPeakCallouts()[0];
    EXPECT_NEAR (callout.valueDb, -3.0f, 1.0e-4f);
    EXPECT_EQ (callout.pointIndex, peakIndex);
    EXPECT_NEAR (callout.ageSeconds, (newestIndex() - peakIndex) / 10.0, 1.0e-9);

    // It scrolls with its point, beyond the candidates' 25 %, and goes a quarter second after
    // leaving the span.
    appendBackground (40);
    model->updatePeakCallouts();
    ASSERT_EQ (activeCallouts(), 1);
    EXPECT_NEAR (model->getPeakCallouts()[0].ageSeconds, (newestIndex() - peakIndex) / 10.0, 1.0e-9);

    for (;;)
    {
        appendBackground (1);
        model->updatePeakCallouts();

        // The exit is tested before the assertion, so the callout must be active at every age up
        // to the span plus 0.25 s and gone at the first update beyond it.
        if ((newestIndex() - peakIndex) / 10.0 > v + 0.25)
            break;

        ASSERT_EQ (activeCallouts(), 1);
    }

    EXPECT_EQ (activeCallouts(), 0);
}

TEST_F (WaveformCalloutTest, APlateauGetsOneCalloutPerSevenPercentOfTheSpan)
{
    // 400 points are 40 s, several times the span, so early callouts have expired and the spacing
    // is checked among later ones.
    for (int tick = 0; tick < 400; ++tick)
    {
        appendLevel (-6.0f);
        model->updatePeakCallouts();
    }

    EXPECT_EQ (activeCallouts(), 3);
    const auto& c = model->getPeakCallouts();
    const auto separation = 0.07 * model->getVisibleSeconds();
    for (size_t i = 0; i < c.size(); ++i)
        for (size_t j = i + 1; j < c.size(); ++j)
            EXPECT_GE (std::abs (c[i].ageSeconds - c[j].ageSeconds), separation - 1.0e-9);
}

TEST_F (WaveformCalloutTest, ThreeYoungCalloutsIgnoreEvenHigherPeaks)
{
    // Three peaks one second apart, all younger than 95 % of the span once marked.
    appendBackground (2);
    for (const auto db : { -5.0f, -4.0f, -3.0f })
    {
        appendLevel (db);
        appendBackground (9);
        while (true)
        {
            appendBackground (1);
            model->updatePeakCallouts();
            // Slots fill in order, so the newest callout is the last active one; its level tells
            // whether the peak just added has been marked.
            if (activeCallouts() > 0
                && std::abs (model->getPeakCallouts()[(size_t) activeCallouts() - 1].valueDb - db) < 1.0e-3f)
                break;
            // Ends the otherwise endless loop if a peak is never marked.
            ASSERT_LT (newestIndex(), 200);
        }
    }

    ASSERT_EQ (activeCallouts(), 3);
    appendLevel (0.0f);
    // Ten points make the 0 dB peak one second old, inside the 5 % to 25 % window, so it is
    // ignored for want of a free slot and not because of its age.
    appendBackground (10);
    model->updatePeakCallouts();
    for (const auto& c : model->getPeakCallouts())
        EXPECT_LT (c.valueDb, -2.0f);

    // Once the oldest is 95 % of the span old, a new peak takes its slot.
    while (model->getPeakCallouts()[0].ageSeconds < 0.95 * model->getVisibleSeconds() - 0.05)
    {
        appendBackground (1);
        model->updatePeakCallouts();
    }
    // By now the 0 dB peak is older than 25 % of the span and no longer a candidate, so the slot
    // goes to this quieter one.
    appendLevel (-1.0f);
    appendBackground (10);
    model->updatePeakCallouts();
    EXPECT_NEAR (model->getPeakCallouts()[0].valueDb, -1.0f, 1.0e-4f);

    // Reset clears them.
    model->reset();
    EXPECT_EQ (activeCallouts(), 0);
    // An emptied slot goes back to -1000 dB and index -1 instead of keeping the values of its last
    // peak.
    EXPECT_EQ (model->getPeakCallouts()[0].valueDb, -1000.0f);
    EXPECT_EQ (model->getPeakCallouts()[0].pointIndex, -1);
}
} // namespace
