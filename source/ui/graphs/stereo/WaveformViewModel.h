#pragma once

#include "analysis/AnalysisRings.h"
#include "ui/graphs/stereo/WaveformYAxis.h"

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

/**
    The numbers of the waveform view: per block of 1,024 sample frames one point of input level,
    output level and gain reduction (in dB), the last 240,000 points of each, and everything the
    view does with them: the drain of its cursor of the waveform ring, pause and scroll-back,
    time zoom, reset, the dB axis and its wheel rule, the visible window, the reduction to one
    value per pixel column and the peak callouts.

    Message thread only. The histories sit behind a mutex all the same (short sections: one point
    append, one count read, one window copy); pause state, sample rate and the scroll values are
    atomics so that they can be read from anywhere.
*/
class WaveformViewModel
{
public:
    /** Points each history keeps. */
    static constexpr int HISTORY_SIZE = 240000;
    /** Sample frames that make one point. */
    static constexpr int FRAMES_PER_POINT = 1024;
    /** Most frames one drain takes. */
    static constexpr int MAX_DRAIN_FRAMES = 8192;
    /** A drain stops before the next frame once this much time has passed. */
    static constexpr double MAX_DRAIN_MS = 3.0;
    /** The top of the dB axis. */
    static constexpr float TOP_DB = 2.0f;
    /** Callout slots. */
    static constexpr int NUM_CALLOUTS = 3;
    /** Shortest and longest visible span, seconds. */
    static constexpr double MIN_VISIBLE_SECONDS = 0.5;
    static constexpr double MAX_VISIBLE_SECONDS = 60.0;
    /** How far behind the newest point a paused view can scroll, seconds. */
    static constexpr double MAX_SCROLL_BACK_SECONDS = 5.0;

    /** The three traces. */
    enum Trace
    {
        inputTrace = 0,
        outputTrace = 1,
        gainReductionTrace = 2
    };

    /** One of the three histories: a ring of dB values. */
    struct PointHistory
    {
        std::vector<float> points;
        int writeIndex = 0;
        /** Points appended since construction or the last reset; not capped at the ring size. */
        int pointCount = 0;
    };

    /** A label on a recent output peak. */
    struct PeakCallout
    {
        bool active = false;
        float valueDb = -1000.0f;
        /** From the marked point to the newest visible point. */
        double ageSeconds = 0.0;
        /** Absolute index of the marked point in the output history. */
        int pointIndex = -1;
    };

    WaveformViewModel();

    //==============================================================================
    /** Takes the waiting frames of the given cursor for a tick that stands for `intervals` drain
        intervals (1 or more): at most MAX_DRAIN_FRAMES an interval, stopping before a frame once
        more than MAX_DRAIN_MS an interval have passed on `clockMs` and at a frame that is still
        being written (the cursor stays on it). Returns the frames taken. */
    int drain (WaveformRing& ring, int cursor, const std::function<double()>& clockMs, int intervals = 1);

    /** drain() with the high-resolution millisecond counter. */
    int drain (WaveformRing& ring, int cursor);

    /** The ring cursor a consumer mode owns: 0 and 2 their own, every other mode cursor 1. */
    static int cursorForMode (int consumerMode) noexcept;

    /** Restarts the point being formed (used when the view is enabled and skips the backlog). */
    void restartPoint();

    //==============================================================================
    /** Stores the points per second's base rate; values of 0 or less are not stored by callers. */
    void setViewSampleRate (double rate) noexcept { viewSampleRate.store (rate); }
    double getViewSampleRate() const noexcept { return viewSampleRate.load(); }
    /** viewSampleRate / 1,024. */
    double getPointsPerSecond() const noexcept { return getViewSampleRate() / FRAMES_PER_POINT; }

    /** The lower end of the dB axis; the top is always +2 dB. */
    float getDbFloor() const noexcept { return dbFloor; }
    /** Sets the floor from a y-range value 0 … 9 (linear between WaveformYAxis::kDbAnchors). */
    void setYRange (float yRange) noexcept { dbFloor = floorForYRange (yRange); }

    static float floorForYRange (float yRange) noexcept;
    /** The inverse: 0 at or above -8 dB, 9 at or below -60 dB, linear between the anchors. */
    static float yRangeForFloor (float floorDb) noexcept;
    /** The y-range value after a wheel move: the span (2 dB minus the floor) scales by
        exp(-0.1 × deltaY), spans under 10 dB snap to a floor of -8 dB, spans over 62 dB stop at -60. */
    static float yRangeAfterWheel (float yRange, float deltaY) noexcept;

    //==============================================================================
    bool isPaused() const noexcept { return paused.load(); }
    double getVisibleSeconds() const noexcept { return visibleSeconds; }
    /** The visible span limited to 0.5 … 60 s, as every reader takes it. */
    double getClampedVisibleSeconds() const noexcept;
    double getScrollOffsetSeconds() const noexcept { return scrollOffsetSeconds.load(); }
    double getMaxScrollOffsetSeconds() const noexcept { return maxScrollOffsetSeconds.load(); }

    /** Recomputes how far back the view can scroll; with `limitOffset` the offset is pulled into
        that range (while paused). */
    void updateScrollRange (bool limitOffset);

    /** The running tick's bookkeeping: offset 0 and the scroll range recomputed. */
    void followNewest();

    /** Whether the step-forward control applies: paused, scrolled back and able to scroll. */
    bool canStepForward() const noexcept;

    void setPaused (bool shouldPause) noexcept;
    /** Scrolls back by 6 % of the span (at least 20 ms), pausing the view; nothing when there is
        no more history than the visible span. */
    void stepBack() noexcept;
    /** The same towards the newest point. */
    void stepForward() noexcept;
    void zoomIn() noexcept;
    void zoomOut() noexcept;
    /** Empties the histories and callouts, resumes and scrolls to the newest point. */
    void reset();

    //==============================================================================
    /** Points in the visible span: round(v × p), ties to even. */
    int getVisiblePointCount() const noexcept;
    /** Points between the newest point and the right edge (only while paused). */
    int getOffsetPointCount() const noexcept;

    /** Copies the visible window of a trace, oldest first, into `out`; returns its point count. */
    int copyVisibleWindow (Trace trace, std::vector<float>& out) const;

    /** Points appended to a trace since the last reset. */
    int getPointCount (Trace trace) const;

    /** Reduces `numValues` values to `numColumns` columns, each the maximum (or, with
        `keepMinimum`, the minimum) of its points; unchanged when the counts are equal. */
    static void reduceToColumns (const float* values, int numValues, int numColumns, bool keepMinimum,
                                 std::vector<float>& out);

    //==============================================================================
    /** Re-ages the callouts and places new ones on prominent recent output peaks. */
    void updatePeakCallouts();
    const std::array<PeakCallout, NUM_CALLOUTS>& getPeakCallouts() const noexcept { return peakCallouts; }

    /** A history, for inspection. Take the lock for as long as it is read. */
    const PointHistory& getHistory (Trace trace) const noexcept { return histories[(size_t) trace]; }
    std::mutex& getHistoryMutex() const noexcept { return historyMutex; }

private:
    void foldPendingFrames() noexcept;
    void appendPoint();

    std::array<PointHistory, 3> histories;
    mutable std::mutex historyMutex;

    // The point being formed. Frames are gathered as raw extremes and turned into dB when the
    // point completes or the drain ends, which gives the same values as converting each frame
    // (the conversion is monotonic and the floor cannot change during a drain) at a fraction of
    // the cost.
    int framesInPoint = 0;
    float pointInputMaxDb = -100.0f;
    float pointOutputMaxDb = -100.0f;
    float pointGainMinDb = 0.0f;
    int pendingFrames = 0;
    float pendingInputMax = 0.0f;
    float pendingOutputMax = 0.0f;
    float pendingGainMin = 1.0f;

    float dbFloor = -16.0f;
    std::atomic<double> viewSampleRate { 44100.0 };
    std::atomic<bool> paused { false };
    double visibleSeconds = 4.98;
    std::atomic<double> scrollOffsetSeconds { 0.0 };
    std::atomic<double> maxScrollOffsetSeconds { 0.0 };

    std::array<PeakCallout, NUM_CALLOUTS> peakCallouts;

    struct Candidate
    {
        float valueDb;
        double ageSeconds;
        int pointIndex;
    };
    std::vector<Candidate> candidates;
    std::vector<float> calloutWindow;
};
