/*
 * Moves a shown value towards its latest reading in equal steps, one per feed() call, with rising
 * peaks skipping the glide.
 */
#include "ui/graphs/MeterRamp.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VESKVisualization
{
void MeterRamp::reset (float value, int glideLength) noexcept
{
    current = value;
    target = value;
    remaining = 0;
    step = 0.0f;
    length = glideLength;
}

void MeterRamp::feed (float newValue, bool peakKind) noexcept
{
    if (peakKind && newValue > current)
    {
        current = target = newValue;
        remaining = 0;
    }
    else if (! approximatelyEqual (newValue, target))
    {
        if (length < 1)
        {
            current = target = newValue;
            remaining = 0;
        }
        else
        {
            target = newValue;
            remaining = length;
            // From -60 to -30 with a length of 3 the step is 10: this call already shows -50, the
            // next two -40 and -30.
            step = (newValue - current) / static_cast<float> (length);
        }
    }

    if (remaining > 0)
    {
        --remaining;
        // The last step takes the target itself, so rounding errors cannot remain.
        current = remaining == 0 ? target : current + step;
    }
}

bool MeterRamp::approximatelyEqual (float a, float b) noexcept
{
    // Equal infinities must match here, as their difference would be NaN.
    if (! std::isfinite (a) || ! std::isfinite (b))
        return a == b;

    const auto difference = std::abs (a - b);
    return difference <= std::numeric_limits<float>::min()
           || difference <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
}
} // namespace VESKVisualization
