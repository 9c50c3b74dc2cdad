#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/**
    Lets live value texts change at most every 100 ms. The clock is replaceable, so that tests step
    time instead of sleeping. Message thread only.
*/
class MeterTextGate
{
public:
    /** A millisecond counter (wrapping, as juce::Time::getMillisecondCounter). */
    using Clock = std::function<juce::uint32()>;

    static constexpr juce::uint32 MIN_INTERVAL_MS = 100;

    MeterTextGate() = default;

    /** True, and the time noted, when forced, when no update has passed yet, or when at least
        100 ms have gone by since the last one (the difference is taken unsigned, so the counter
        may wrap). */
    bool tryPass (bool force = false) noexcept
    {
        const juce::uint32 now = clock ? clock() : juce::Time::getMillisecondCounter();
        if (! force && lastUpdateMs != 0 && now - lastUpdateMs < MIN_INTERVAL_MS)
            return false;

        lastUpdateMs = now;
        return true;
    }

    /** Replaces the clock (tests). */
    void setClock (Clock newClock) { clock = std::move (newClock); }

    /** The counter value of the last update; 0 means never. */
    juce::uint32 getLastUpdateMs() const noexcept { return lastUpdateMs; }

private:
    Clock clock;
    juce::uint32 lastUpdateMs = 0;
};
