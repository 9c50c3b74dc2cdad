#pragma once

/** A phase that runs from 0 to 1 by a fixed step each timer interval and then rests for a number
    of intervals before it starts again from 0: the pill's attention pulse and the icon button's
    ripple. */
namespace PausedCycle
{
/** Advances the cycle by `ticks` intervals (at least one), resting while `pauseTicks` lasts and
    starting a rest of `pauseAfterCycle` intervals at the end of each cycle; true when the phase
    moved in any of them. */
inline bool advance (float& phase, int& pauseTicks, int ticks, float step, int pauseAfterCycle) noexcept
{
    auto moved = false;

    for (int i = 0; i < (ticks > 1 ? ticks : 1); ++i)
    {
        if (pauseTicks > 0)
        {
            --pauseTicks;
            continue;
        }

        phase += step;
        moved = true;

        if (phase >= 1.0f)
        {
            phase = 0.0f;
            pauseTicks = pauseAfterCycle;
        }
    }

    return moved;
}
} // namespace PausedCycle
