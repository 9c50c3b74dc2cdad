/*
 * Turns ring frames into dB points and serves them to the view. drain() gathers raw extremes,
 * foldPendingFrames() converts them to dB, and appendPoint() writes a finished point to the three
 * histories together, so an absolute point index means the same moment in each.
 * updateScrollRange() and followNewest() cache the scroll range from the point count, and one of
 * them must run after a drain before the step methods can reach new history. Window copies and
 * callouts count back from the right edge, which the paused offset moves.
 */
#include "ui/graphs/stereo/WaveformViewModel.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace
{
// Below any floor the axis can take, so the first fold into a new point replaces it and it never
// reaches a history.
constexpr float START_MAX_DB = -100.0f;
constexpr float NO_REDUCTION_DB = 0.0f;
constexpr double MIN_STEP_SECONDS = 0.02;
constexpr double STEP_SHARE = 0.06;
constexpr double ZOOM_IN_FACTOR = 0.75;
constexpr double ZOOM_OUT_FACTOR = 4.0 / 3.0;
constexpr float WHEEL_RATE = 0.1f;
constexpr float MIN_SPAN_DB = 10.0f;
constexpr float MAX_SPAN_DB = 62.0f;

constexpr double CALLOUT_YOUNGEST_SHARE = 0.05;
constexpr double CALLOUT_OLDEST_SHARE = 0.25;
constexpr double CALLOUT_SEPARATION_SHARE = 0.07;
constexpr double CALLOUT_REPLACE_SHARE = 0.95;
constexpr double CALLOUT_LINGER_SECONDS = 0.25;
constexpr size_t MAX_CANDIDATES = 5;

const auto& anchors = WaveformYAxis::kDbAnchors;
constexpr int LAST_ANCHOR = (int) WaveformYAxis::kDbAnchors.size() - 1;
} // namespace

WaveformViewModel::WaveformViewModel()
{
    for (auto& history : histories)
        history.points.assign ((size_t) HISTORY_SIZE, dbFloor);

    candidates.reserve (1024);
    calloutWindow.reserve (4096);
}

int WaveformViewModel::cursorForMode (int consumerMode) noexcept
{
    if (consumerMode == WaveformRingCursor::NO_CONSUMER || consumerMode == WaveformRingCursor::GRAPH_TILE)
        return consumerMode;

    return WaveformRingCursor::WAVEFORM_WINDOW;
}

//==============================================================================
int WaveformViewModel::drain (WaveformRing& ring, int cursor)
{
    return drain (ring, cursor, [] { return juce::Time::getMillisecondCounterHiRes(); });
}

int WaveformViewModel::drain (WaveformRing& ring, int cursor, const std::function<double()>& clockMs, int intervals)
{
    const auto budgets = std::max (1, intervals);
    const auto maxFrames = MAX_DRAIN_FRAMES * budgets;
    const auto maxMs = MAX_DRAIN_MS * budgets;
    const auto start = clockMs();
    WaveformFrame frame;
    int taken = 0;

    while (taken < maxFrames)
    {
        // Tested before the read, since a read advances the cursor: stopping here leaves the frame
        // for the next drain.
        if (clockMs() - start > maxMs)
            break;

        if (ring.readNext (cursor, frame) != WaveformRing::ReadResult::read)
            break;

        ++taken;

        // Magnitudes are averaged, not samples, so opposite channels do not cancel: 0.5 and -0.5
        // give 0.5. The gain comes from the more reduced channel.
        const auto input = (std::abs (frame.inputLeft) + std::abs (frame.inputRight)) * 0.5f;
        const auto output = (std::abs (frame.outputLeft) + std::abs (frame.outputRight)) * 0.5f;
        const auto gain = std::min (frame.gainLeft, frame.gainRight);

        // Comparisons that a NaN fails: a frame that is not a number counts as silence and as no
        // gain reduction.
        if (input > pendingInputMax)
            pendingInputMax = input;
        if (output > pendingOutputMax)
            pendingOutputMax = output;
        if (gain > 0.0f && gain < pendingGainMin)
            pendingGainMin = gain;
        ++pendingFrames;

        if (++framesInPoint >= FRAMES_PER_POINT)
        {
            foldPendingFrames();
            appendPoint();
        }
    }

    // A point can span several drains. Folding the remainder now converts it with the floor in
    // force during this drain, since setYRange() may move the floor before the next one.
    foldPendingFrames();
    return taken;
}

void WaveformViewModel::foldPendingFrames() noexcept
{
    // Without this exit an empty fold would lift a fresh point to the current floor, and that
    // value would stay even if the floor were lowered before the point's first frame.
    if (pendingFrames == 0)
        return;

    const auto toDb = [this] (float magnitude)
    {
        if (! (magnitude > 0.0f))
            return dbFloor;

        return std::clamp (20.0f * std::log10 (magnitude), dbFloor, TOP_DB);
    };

    pointInputMaxDb = std::max (pointInputMaxDb, toDb (pendingInputMax));
    pointOutputMaxDb = std::max (pointOutputMaxDb, toDb (pendingOutputMax));
    // The reduction is not limited to the dB floor: a gain of 0.5 gives -6.02 dB, and gains of 1
    // or more count as 0 dB.
    pointGainMinDb =
        std::min (pointGainMinDb, pendingGainMin < 1.0f ? 20.0f * std::log10 (pendingGainMin) : NO_REDUCTION_DB);

    pendingFrames = 0;
    pendingInputMax = 0.0f;
    pendingOutputMax = 0.0f;
    pendingGainMin = 1.0f;
}

void WaveformViewModel::appendPoint()
{
    {
        const std::lock_guard<std::mutex> lock (historyMutex);
        const float values[] { pointInputMaxDb, pointOutputMaxDb, pointGainMinDb };

        for (size_t t = 0; t < histories.size(); ++t)
        {
            auto& history = histories[t];
            history.points[(size_t) history.writeIndex] = values[t];
            // Now the next slot to write and, once the ring is full, the oldest point. pointCount
            // keeps growing instead of wrapping, so the newest point's absolute index is
            // pointCount - 1.
            history.writeIndex = (history.writeIndex + 1) % HISTORY_SIZE;
            ++history.pointCount;
        }
    }

    framesInPoint -= FRAMES_PER_POINT;
    pointInputMaxDb = START_MAX_DB;
    pointOutputMaxDb = START_MAX_DB;
    pointGainMinDb = NO_REDUCTION_DB;
}

// Drops the unfinished point, including what earlier drains folded into it, so frames from either
// side of a skipped stretch do not share a point. Finished points stay.
void WaveformViewModel::restartPoint()
{
    const std::lock_guard<std::mutex> lock (historyMutex);
    framesInPoint = 0;
    pointInputMaxDb = START_MAX_DB;
    pointOutputMaxDb = START_MAX_DB;
    pointGainMinDb = NO_REDUCTION_DB;
    pendingFrames = 0;
    pendingInputMax = pendingOutputMax = 0.0f;
    pendingGainMin = 1.0f;
}

//==============================================================================
float WaveformViewModel::floorForYRange (float yRange) noexcept
{
    const auto y = std::clamp (yRange, 0.0f, (float) LAST_ANCHOR);
    const auto i = std::clamp ((int) std::floor (y), 0, LAST_ANCHOR);
    // At the last anchor both ends are the same entry, so the slope is zero and no index passes
    // the array's end. A y of 2.5 lies halfway between anchors 2 and 3.
    const auto next = std::min (i, LAST_ANCHOR - 1) + 1;
    return anchors[(size_t) i] + (anchors[(size_t) next] - anchors[(size_t) i]) * (y - (float) i);
}

float WaveformViewModel::yRangeForFloor (float floorDb) noexcept
{
    if (floorDb >= anchors.front())
        return 0.0f;

    if (floorDb <= anchors.back())
        return (float) LAST_ANCHOR;

    for (int i = 0; i < LAST_ANCHOR; ++i)
    {
        const auto upper = anchors[(size_t) i];
        const auto lower = anchors[(size_t) i + 1];
        if (floorDb <= upper && floorDb >= lower)
            return (float) i + (floorDb - upper) / (lower - upper);
    }

    return (float) LAST_ANCHOR;
}

float WaveformViewModel::yRangeAfterWheel (float yRange, float deltaY) noexcept
{
    // A floor of -16 dB is a span of 18 dB; a deltaY of 1 shrinks it to about 16.3 dB, a floor
    // near -14.3 dB, and a negative deltaY widens it.
    const auto span = TOP_DB - floorForYRange (yRange);
    const auto newSpan = span * std::exp (-WHEEL_RATE * deltaY);
    const auto newFloor = newSpan < MIN_SPAN_DB ? anchors.front() : TOP_DB - std::min (MAX_SPAN_DB, newSpan);
    return std::clamp (yRangeForFloor (newFloor), 0.0f, (float) LAST_ANCHOR);
}

//==============================================================================
double WaveformViewModel::getClampedVisibleSeconds() const noexcept
{
    return std::clamp (visibleSeconds, MIN_VISIBLE_SECONDS, MAX_VISIBLE_SECONDS);
}

void WaveformViewModel::updateScrollRange (bool limitOffset)
{
    const auto p = getPointsPerSecond();
    const auto count = getPointCount (inputTrace);

    // 300 points at 44.1 kHz last 6.97 s, so a 4.98 s view can scroll back 1.99 s. History shorter
    // than the view gives 0, as does a rate of 0.
    const auto range =
        p > 0.0 ? std::min (MAX_SCROLL_BACK_SECONDS, std::max (0.0, count / p - getClampedVisibleSeconds())) : 0.0;
    maxScrollOffsetSeconds.store (range);

    if (limitOffset)
        scrollOffsetSeconds.store (std::clamp (scrollOffsetSeconds.load(), 0.0, range));
}

void WaveformViewModel::followNewest()
{
    scrollOffsetSeconds.store (0.0);
    updateScrollRange (false);
}

bool WaveformViewModel::canStepForward() const noexcept
{
    return isPaused() && getScrollOffsetSeconds() > 0.0 && getMaxScrollOffsetSeconds() > 0.0;
}

void WaveformViewModel::setPaused (bool shouldPause) noexcept
{
    paused.store (shouldPause);
    if (! shouldPause)
        scrollOffsetSeconds.store (0.0);
}

void WaveformViewModel::stepBack() noexcept
{
    const auto range = getMaxScrollOffsetSeconds();
    // The range is the one last cached. Leaving before the pause keeps a running view running when
    // there is nothing to scroll to.
    if (range <= 0.0)
        return;

    paused.store (true);
    const auto step = std::max (MIN_STEP_SECONDS, STEP_SHARE * visibleSeconds);
    scrollOffsetSeconds.store (std::clamp (getScrollOffsetSeconds() + step, 0.0, range));
}

void WaveformViewModel::stepForward() noexcept
{
    const auto range = getMaxScrollOffsetSeconds();
    if (range <= 0.0)
        return;

    paused.store (true);
    const auto step = std::max (MIN_STEP_SECONDS, STEP_SHARE * visibleSeconds);
    scrollOffsetSeconds.store (std::clamp (getScrollOffsetSeconds() - step, 0.0, range));
}

void WaveformViewModel::zoomIn() noexcept
{
    visibleSeconds = std::clamp (visibleSeconds * ZOOM_IN_FACTOR, MIN_VISIBLE_SECONDS, MAX_VISIBLE_SECONDS);
}

void WaveformViewModel::zoomOut() noexcept
{
    visibleSeconds = std::clamp (visibleSeconds * ZOOM_OUT_FACTOR, MIN_VISIBLE_SECONDS, MAX_VISIBLE_SECONDS);
}

void WaveformViewModel::reset()
{
    {
        const std::lock_guard<std::mutex> lock (historyMutex);

        for (auto& history : histories)
        {
            std::fill (history.points.begin(), history.points.end(), dbFloor);
            history.writeIndex = 0;
            history.pointCount = 0;
        }

        framesInPoint = 0;
        pointInputMaxDb = pointOutputMaxDb = START_MAX_DB;
        pointGainMinDb = NO_REDUCTION_DB;
        pendingFrames = 0;
        pendingInputMax = pendingOutputMax = 0.0f;
        pendingGainMin = 1.0f;
    }

    // Callouts hold absolute point indices, which start again at 0, so old ones would mark the
    // wrong points. Zoom and dB floor are kept.
    peakCallouts.fill ({});
    paused.store (false);
    scrollOffsetSeconds.store (0.0);
    maxScrollOffsetSeconds.store (0.0);
}

//==============================================================================
int WaveformViewModel::getVisiblePointCount() const noexcept
{
    return juce::roundToInt (getClampedVisibleSeconds() * getPointsPerSecond());
}

int WaveformViewModel::getOffsetPointCount() const noexcept
{
    return isPaused() ? juce::roundToInt (getPointsPerSecond() * getScrollOffsetSeconds()) : 0;
}

int WaveformViewModel::getPointCount (Trace trace) const
{
    const std::lock_guard<std::mutex> lock (historyMutex);
    return histories[(size_t) trace].pointCount;
}

int WaveformViewModel::copyVisibleWindow (Trace trace, std::vector<float>& out) const
{
    const auto n = getVisiblePointCount();
    const auto k = getOffsetPointCount();

    const std::lock_guard<std::mutex> lock (historyMutex);
    const auto& history = histories[(size_t) trace];
    const auto m = std::max (0, std::min (n, history.pointCount));
    // The oldest slot of the window, possibly negative: writeIndex 10, k 0 and m 214 give -204,
    // which the loop wraps to slot 239,796 before running on to slot 9. HISTORY_SIZE is added
    // because % keeps a negative sign.
    const auto first = ((history.writeIndex - k) % HISTORY_SIZE + HISTORY_SIZE) % HISTORY_SIZE - m;

    out.resize ((size_t) m);
    for (int i = 0; i < m; ++i)
        out[(size_t) i] = history.points[(size_t) (((first + i) % HISTORY_SIZE + HISTORY_SIZE) % HISTORY_SIZE)];

    return m;
}

void WaveformViewModel::reduceToColumns (const float* values, int numValues, int numColumns, bool keepMinimum,
                                         std::vector<float>& out)
{
    const auto m = std::max (0, numValues);
    const auto b = std::clamp (numColumns, 1, std::max (1, m));

    if (m == 0 || b >= m)
    {
        out.assign (values, values + m);
        return;
    }

    const auto pick = [keepMinimum] (float a, float c) { return keepMinimum ? std::min (a, c) : std::max (a, c); };
    const auto r = (double) m / (double) b;
    out.resize ((size_t) b);

    int end = 0;
    for (int i = 0; i < b; ++i)
    {
        // Ten values in 4 columns give r = 2.5 and the index ranges 0 to 1, 2 to 4, 5 to 6 and 7
        // to 9; neighbours adjoin, so no value between them is skipped.
        const auto s = (int) std::floor (i * r);
        auto e = (int) std::floor ((i + 1) * r);
        if (e <= s)
            e = std::min (m, s + 1);

        auto value = values[s];
        for (int j = s + 1; j < e; ++j)
            value = pick (value, values[j]);

        out[(size_t) i] = value;
        end = e;
    }

    // Rounding in r can end the last range just short of m; the leftover goes into the last column
    // so that its extreme is not lost.
    for (int j = end; j < m; ++j)
        out.back() = pick (out.back(), values[j]);
}

//==============================================================================
void WaveformViewModel::updatePeakCallouts()
{
    const auto p = getPointsPerSecond();
    if (p <= 0.0)
        return;

    const auto v = getClampedVisibleSeconds();
    const auto k = getOffsetPointCount();
    const auto count = getPointCount (outputTrace);
    const auto newest = std::max (0, count - k - 1);

    for (auto& slot : peakCallouts)
    {
        if (! slot.active)
            continue;

        slot.ageSeconds = (newest - slot.pointIndex) / p;
        if (slot.ageSeconds > v + CALLOUT_LINGER_SECONDS)
            slot = {};
    }

    const auto m = copyVisibleWindow (outputTrace, calloutWindow);
    if (m < 3)
        return;

    // Absolute index of the window's first point. It is right only if no point is appended between
    // reading count and copying the window, which holds while both happen on the message thread.
    const auto firstIndex = count - m - k;
    candidates.clear();

    // The end points lack a neighbour and are skipped. Peaks must be aged 5 to 25 % of the span,
    // 0.25 to 1.25 s at 4.98 s, and >= lets each point of a flat top pass.
    for (int j = 1; j <= m - 2; ++j)
    {
        const auto age = (m - 1 - j) / p;
        const auto value = calloutWindow[(size_t) j];

        if (age >= CALLOUT_YOUNGEST_SHARE * v && age <= CALLOUT_OLDEST_SHARE * v
            && value >= calloutWindow[(size_t) j - 1] && value >= calloutWindow[(size_t) j + 1])
            candidates.push_back ({ value, age, firstIndex + j });
    }

    const auto kept = std::min (candidates.size(), MAX_CANDIDATES);
    std::partial_sort (candidates.begin(), candidates.begin() + (std::ptrdiff_t) kept, candidates.end(),
                       [] (const Candidate& a, const Candidate& b) { return a.valueDb > b.valueDb; });

    const auto separation = CALLOUT_SEPARATION_SHARE * v;

    for (size_t c = 0; c < kept; ++c)
    {
        const auto& candidate = candidates[c];

        // Ages closer than 7 % of the span, 0.35 s at 4.98 s, clash. This also keeps a peak that
        // is already marked from being added again, and it sees slots filled earlier in this loop.
        const bool crowded =
            std::any_of (peakCallouts.begin(), peakCallouts.end(),
                         [&] (const PeakCallout& slot)
                         { return slot.active && std::abs (slot.ageSeconds - candidate.ageSeconds) < separation; });
        if (crowded)
            continue;

        auto target = std::find_if (peakCallouts.begin(), peakCallouts.end(),
                                    [] (const PeakCallout& slot) { return ! slot.active; });

        if (target == peakCallouts.end())
        {
            target = std::max_element (peakCallouts.begin(), peakCallouts.end(),
                                       [] (const PeakCallout& a, const PeakCallout& b)
                                       { return a.ageSeconds < b.ageSeconds; });

            // With the slots all taken, the oldest gives way only once it has reached 95 % of the
            // span, 4.73 s at 4.98 s, close to the left edge.
            if (target->ageSeconds < CALLOUT_REPLACE_SHARE * v)
                continue;
        }

        *target = { true, candidate.valueDb, candidate.ageSeconds, candidate.pointIndex };
    }
}
