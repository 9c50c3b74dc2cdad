#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** The animation clock of the backgrounds: the millisecond counter every style reads, which tests
    replace to move time instead of sleeping, and the rule that turns it into a phase. Message
    thread only. */
class BackgroundClock
{
public:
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
    BackgroundClock() = delete;
};
