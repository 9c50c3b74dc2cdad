#pragma once

#include "services/SharedTimer.h"

namespace TessaryTest
{
/** A display of a given refresh rate that leads the shared timers while it lives, on a clock of
    its own: each blank moves that clock on by one frame and ticks the timers. A test runs seconds
    of any refresh rate in an instant, and without the real clock's luck. Its clock starts at the
    system's time, so timers started before it keep their due times. Message thread only. */
class SimulatedDisplay
{
public:
    explicit SimulatedDisplay (double refreshHz) noexcept
        : frameMs (1000.0 / refreshHz)
    {
    }

    /** One frame on, then its vertical blank. */
    void blank()
    {
        ++frames;
        nowMs = startMs + stalledMs + (double) frames * frameMs;
        pacing.verticalBlank();
    }

    /** Blanks until at least `milliseconds` of the display's time have passed since it was made. */
    void runFor (double milliseconds)
    {
        while (getElapsedMs() < milliseconds)
            blank();
    }

    /** Moves the clock on without a blank, as a display (or a message thread) that stalls. */
    void stall (double milliseconds) noexcept
    {
        stalledMs += milliseconds;
        nowMs += milliseconds;
    }

    double getElapsedMs() const noexcept { return nowMs - startMs; }
    double getFrameMs() const noexcept { return frameMs; }

private:
    const double frameMs;
    const double startMs = juce::Time::getMillisecondCounterHiRes();
    double nowMs = startMs, stalledMs = 0.0;
    juce::int64 frames = 0;
    SharedTimer::DisplayPacing pacing { [this] { return nowMs; } };
};
} // namespace TessaryTest
