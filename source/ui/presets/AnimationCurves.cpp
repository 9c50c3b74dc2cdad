/*
 * Turns elapsed time into an eased position: Newton's method finds the curve parameter for a time
 * fraction, and the curve's y there is the result.
 */
#include "ui/presets/AnimationCurves.h"

#include <algorithm>
#include <cmath>

namespace AnimationCurves
{
namespace
{
constexpr int NEWTON_ITERATIONS = 5;
constexpr float FLAT_DERIVATIVE = 1.0e-8f;

// One coordinate at parameter s. The end points are 0 and 1, so the first Bernstein term vanishes
// and the last is s cubed.
float bezier (float s, float p1, float p2) noexcept
{
    const auto u = 1.0f - s;
    return 3.0f * u * u * s * p1 + 3.0f * u * s * s * p2 + s * s * s;
}

float bezierSlope (float s, float p1, float p2) noexcept
{
    const auto u = 1.0f - s;
    return 3.0f * u * u * p1 + 6.0f * u * s * (p2 - p1) + 3.0f * s * s * (1.0f - p2);
}
} // namespace

float cubicBezier (float t, float x1, float y1, float x2, float y2) noexcept
{
    if (t <= 0.0f)
        return 0.0f;

    if (t >= 1.0f)
        return 1.0f;

    // Find the curve parameter whose x is t; the curve's x is monotonic for control points in [0, 1].
    auto s = t;

    for (int i = 0; i < NEWTON_ITERATIONS; ++i)
    {
        const auto slope = bezierSlope (s, x1, x2);

        // Dividing by a nearly flat slope would throw s far off, so the current estimate is kept.
        if (std::abs (slope) < FLAT_DERIVATIVE)
            break;

        s = std::clamp (s - (bezier (s, x1, x2) - t) / slope, 0.0f, 1.0f);
    }

    return bezier (s, y1, y2);
}

float slideEasing (long long elapsedMs) noexcept
{
    // 150 ms of 300 gives t = 0.5; negative times give 0.
    const auto t = std::clamp ((float) elapsedMs / (float) SLIDE_DURATION_MS, 0.0f, 1.0f);
    return cubicBezier (t, SLIDE_X1, SLIDE_Y1, SLIDE_X2, SLIDE_Y2);
}
} // namespace AnimationCurves
