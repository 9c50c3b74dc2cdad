/*
 * Moves an opacity linearly towards a target. The owner sets the target, then calls step until
 * isSettled.
 */
#include "ui/graphs/stereo/WaveformToolbarFade.h"

#include "ui/widgets/WidgetColours.h"

#include <algorithm>
#include <cmath>

bool WaveformToolbarFade::setTarget (float alpha) noexcept
{
    if (std::abs (targetAlpha - alpha) <= SETTLED)
        return false;

    targetAlpha = alpha;
    return true;
}

bool WaveformToolbarFade::step (int steps) noexcept
{
    if (isSettled())
        return false;

    const auto change = STEP * (float) std::max (1, steps);
    // Clamping at the target prevents overshoot: from 1 to 0, eight steps leave 0.04 and the ninth
    // lands exactly on 0.
    currentAlpha = currentAlpha < targetAlpha ? std::min (targetAlpha, currentAlpha + change)
                                              : std::max (targetAlpha, currentAlpha - change);
    return true;
}

bool WaveformToolbarFade::isSettled() const noexcept
{
    return std::abs (currentAlpha - targetAlpha) <= SETTLED;
}

int WaveformToolbarFade::toByte (float alpha) noexcept
{
    return alphaByte (alpha, WidgetColours::ALPHA_ROUNDING);
}
