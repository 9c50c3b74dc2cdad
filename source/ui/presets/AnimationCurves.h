#pragma once

/** Easing of the editor's slide animations. */
namespace AnimationCurves
{
/** The cubic Bezier timing curve from (0, 0) to (1, 1) with the inner control points (x1, y1) and
    (x2, y2), in the order of CSS's cubic-bezier(): the eased position for the linear time fraction
    t. Exactly 0 for t <= 0 and exactly 1 for t >= 1. Pure and bounded (five Newton steps in
    single precision): safe on any thread, the same inputs always give the same bits. */
float cubicBezier (float t, float x1, float y1, float x2, float y2) noexcept;

/** The control points every slide of the editor uses (fast out, slow in). */
constexpr float SLIDE_X1 = 0.4f;
constexpr float SLIDE_Y1 = 0.0f;
constexpr float SLIDE_X2 = 0.2f;
constexpr float SLIDE_Y2 = 1.0f;

/** How long every slide of the editor lasts. */
constexpr int SLIDE_DURATION_MS = 300;

/** The eased slide position after elapsedMs of a slide: the elapsed whole milliseconds over the
    slide's duration, clamped to [0, 1], through the slide curve. */
float slideEasing (long long elapsedMs) noexcept;
} // namespace AnimationCurves
