/*
 * Derives an animation phase from a replaceable millisecond counter. Readings go through nowMs,
 * which prefers the function held in counterOverride, and phaseSince scales the elapsed time to
 * minutes. ScopedOverride swaps that shared function and puts the former one back, so nested
 * overrides must end in reverse order of creation.
 */
#include "ui/backgrounds/BackgroundClock.h"

#include <cmath>

namespace
{
std::function<juce::uint32()>& counterOverride()
{
    static std::function<juce::uint32()> counter;
    return counter;
}
} // namespace

BackgroundClock::BackgroundClock (bool startPaused)
    : paused (startPaused)
    , frozen (startPaused)
    , startMs (static_cast<juce::int64> (nowMs()))
{
}

bool BackgroundClock::pause() noexcept
{
    if (paused.load() || frozen.load())
        return false;

    paused.exchange (true);
    return true;
}

bool BackgroundClock::resume() noexcept
{
    if (frozen.load())
        return false;

    paused.exchange (false);
    return true;
}

juce::uint32 BackgroundClock::nowMs()
{
    const auto& counter = counterOverride();
    return counter ? counter() : juce::Time::getMillisecondCounter();
}

float BackgroundClock::phaseSince (juce::int64 startMs)
{
    // Widening before the subtraction lets an origin ahead of the counter give a negative result
    // instead of wrapping; 90000 ms elapsed gives 1.5.
    const auto elapsed = static_cast<juce::int64> (nowMs()) - startMs;
    return std::fmod (static_cast<float> (elapsed) / 1000.0f / 60.0f, 100.0f);
}

BackgroundClock::ScopedOverride::ScopedOverride (std::function<juce::uint32()> counter)
    : previous (std::move (counterOverride()))
{
    counterOverride() = std::move (counter);
}

BackgroundClock::ScopedOverride::~ScopedOverride()
{
    counterOverride() = std::move (previous);
}
