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

bool WaveformToolbarFade::step() noexcept
{
    if (isSettled())
        return false;

    currentAlpha = currentAlpha < targetAlpha ? std::min (targetAlpha, currentAlpha + STEP)
                                              : std::max (targetAlpha, currentAlpha - STEP);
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
