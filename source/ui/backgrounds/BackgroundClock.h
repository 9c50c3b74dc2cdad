#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>

/** The animation clock of the backgrounds: the millisecond counter every style reads, which tests
    replace to move time instead of sleeping, and the rule that turns it into a phase. One clock
    runs each animated style: its origin, and its pause and freeze.

    A clock built start-paused is frozen: pause and resume change nothing, so its style stays at
    phase 0. Message thread only (the flags are atomic so that any thread may read them). */
class BackgroundClock
{
public:
    /** The styles' frame period. */
    static constexpr int FRAME_INTERVAL_MS = 100;

    /** A clock whose phase counts from now. */
    explicit BackgroundClock (bool startPaused);

    bool isPaused() const noexcept { return paused.load(); }
    bool isFrozen() const noexcept { return frozen.load(); }

    /** The phase now: minutes since the clock was made, wrapped at 100 (phaseSince). */
    float phaseNow() const { return phaseSince (startMs); }

    /** Pauses the clock; false, and nothing changes, while it is paused or frozen. */
    bool pause() noexcept;

    /** Lets the clock run again; false, and nothing changes, while it is frozen. */
    bool resume() noexcept;

    /** The millisecond counter (juce::Time::getMillisecondCounter, or the installed override). */
    static juce::uint32 nowMs();

    /** Minutes since startMs, wrapped at 100, in single precision (negative for a negative
        elapsed time): fmod (elapsed / 1000 / 60, 100). */
    static float phaseSince (juce::int64 startMs);

    /** Replaces the counter while it lives. */
    class ScopedOverride
    {
    public:
        explicit ScopedOverride (std::function<juce::uint32()> counter);
        ~ScopedOverride();

    private:
        std::function<juce::uint32()> previous;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScopedOverride)
    };

private:
    std::atomic<bool> paused;
    std::atomic<bool> frozen;
    const juce::int64 startMs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BackgroundClock)
};
