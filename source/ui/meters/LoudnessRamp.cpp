/*
 * Glides a shown value to its target: setTarget fixes the step and the tick count once, and
 * advance spends one tick per call.
 */
#include "ui/meters/LoudnessRamp.h"

#include <algorithm>
#include <cmath>
#include <limits>

void LoudnessRamp::setTarget (float v) noexcept
{
    if (approximatelyEqual (v, target))
        return;

    target = v;
    countdown = STEPS;
    step = (target - current) / (float) STEPS;
}

float LoudnessRamp::advance() noexcept
{
    if (countdown <= 0)
    {
        current = target;
        return current;
    }

    --countdown;
    // The last tick assigns the target itself, so rounding error from the repeated additions never
    // stays in current.
    current = countdown == 0 ? target : current + step;
    return current;
}

bool LoudnessRamp::approximatelyEqual (float a, float b) noexcept
{
    if (! std::isfinite (a) || ! std::isfinite (b))
        return a == b;

    const float difference = std::abs (a - b);
    return difference <= std::numeric_limits<float>::min()
           || difference <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
}
