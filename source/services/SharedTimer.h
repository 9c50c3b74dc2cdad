#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A timer with juce::Timer's interface whose callbacks come in shared ticks.

    Every juce::Timer has its own phase, so two dozen of them at 10–50 ms keep JUCE's timer thread
    waking and posting to the message thread several hundred times a second, each post a separate
    pass of the message loop. SharedTimers are served together instead: while a window shows the
    editor, on that window's vertical blank (the same pass that dispatches its repaints); otherwise
    from one juce::Timer armed for the earliest callback due.

    A callback comes at the tick nearest its due time, never more than half a tick early; starting
    a running timer again restarts its countdown, as with juce::Timer. A timer whose callback is
    late is not called twice to catch up. Start and stop may be called from any thread; callbacks
    run on the message thread. */
class SharedTimer
{
public:
    SharedTimer() noexcept = default;
    virtual ~SharedTimer();

    /** Called on the message thread at every tick of the interval. */
    virtual void timerCallback() = 0;

    /** Starts the timer, or restarts its countdown, with an interval of at least 1 ms. */
    void startTimer (int intervalMilliseconds);

    /** Starts the timer at a frequency in hertz; 0 or less stops it. */
    void startTimerHz (int timerFrequencyHz);

    /** Stops the timer; a callback already under way finishes. */
    void stopTimer();

    /** True while the timer runs. */
    bool isTimerRunning() const noexcept { return periodMs.load (std::memory_order_relaxed) > 0; }

    /** The interval in milliseconds, or 0 when stopped. */
    int getTimerInterval() const noexcept { return periodMs.load (std::memory_order_relaxed); }

    /** While one of these lives, the shared ticks follow the vertical blank of the window showing
        its component; with several, the oldest leads. When that window stops ticking (closed,
        not yet shown) the clock's own timer serves within a tenth of a second. Message thread
        only. */
    class DisplayPacing final
    {
    public:
        explicit DisplayPacing (juce::Component& componentToFollow);
        ~DisplayPacing();

    private:
        JUCE_DECLARE_NON_COPYABLE (DisplayPacing)
    };

private:
    class Clock;

    std::atomic<int> periodMs { 0 };
    double nextDueMs = 0.0;

    JUCE_DECLARE_NON_COPYABLE (SharedTimer)
};
