#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>

/** A timer with juce::Timer's interface whose callbacks come in shared ticks.

    Every juce::Timer has its own phase, so two dozen of them at 10–50 ms keep JUCE's timer thread
    waking and posting to the message thread several hundred times a second, each post a separate
    pass of the message loop. SharedTimers are served together instead: while a window shows the
    editor, on that window's vertical blank (the same pass that dispatches its repaints); otherwise
    from one juce::Timer armed for the earliest callback due.

    A callback comes at the tick nearest its due time, never more than half a tick early; starting
    a running timer again restarts its countdown, as with juce::Timer (from its own callback, from
    the due time that callback stood for, so that a timer restarting itself on every callback
    still counts the intervals of the wall clock). A timer is called at most
    once a tick: when the ticks come slower than its interval (a 30 Hz display under a 16 ms
    timer) or the message thread was held up, one callback stands for every interval that fell due
    since the last, and getTicksDue() says how many. What a user advances per interval (ballistics,
    glides, a drain's budget) takes them all and follows the clock on the wall, while what it
    paints is painted once. A callback late by more than MAX_CATCH_UP_MS drops the intervals
    before that instead of catching up on them. Start and stop may be called from any thread;
    callbacks run on the message thread. */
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

    /** Inside timerCallback: the intervals that fell due since the last callback, at least 1
        (more when the ticks come slower than the interval). 1 outside a callback the clock
        serves. Message thread only. */
    int getTicksDue() const noexcept { return ticksDue; }

    /** How far a late callback catches up at most. */
    static constexpr double MAX_CATCH_UP_MS = 100.0;

    /** While one of these lives, the shared ticks follow the vertical blank of the window showing
        its component; with several, the oldest leads. When that window stops ticking (closed,
        not yet shown) the clock's own timer serves within a tenth of a second. Message thread
        only. */
    class DisplayPacing final
    {
    public:
        explicit DisplayPacing (juce::Component& componentToFollow);

        /** A pacing that follows no window: its vertical blanks are the calls of verticalBlank(),
            and while it leads the clock reads the time in milliseconds from `clockMs` instead of
            the system's counter. Tests stand in for a display of any rate with it. */
        explicit DisplayPacing (std::function<double()> clockMs);

        ~DisplayPacing();

        /** One vertical blank of a pacing made with a clock; it ticks the timers while this
            pacing leads. */
        void verticalBlank();

    private:
        JUCE_DECLARE_NON_COPYABLE (DisplayPacing)
    };

private:
    class Clock;

    std::atomic<int> periodMs { 0 };
    double nextDueMs = 0.0;
    double callbackDueMs = 0.0;
    int ticksDue = 1;

    JUCE_DECLARE_NON_COPYABLE (SharedTimer)
};
