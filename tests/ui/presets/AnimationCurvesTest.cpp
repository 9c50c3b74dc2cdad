/*
 * Checks a cubic Bezier easing curve at known points, at its ends and for repeatable, rising
 * values, then the elapsed-time easing that is built on the same curve.
 */
#include "ui/presets/AnimationCurves.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace AnimationCurvesTests
{
float slideCurve (float t)
{
    return AnimationCurves::cubicBezier (t, 0.4f, 0.0f, 0.2f, 1.0f);
}

TEST (AnimationCurves, SlideCurveAtReferencePoints)
{
    const struct
    {
        float t, expected;
    } cases[] = { { 0.1f, 0.0259f }, { 0.25f, 0.2366f }, { 0.5f, 0.7756f }, { 0.75f, 0.9594f }, { 0.9f, 0.9944f } };

    for (const auto& c : cases)
        EXPECT_NEAR (slideCurve (c.t), c.expected, 1.0e-4f) << "t = " << c.t;
}

TEST (AnimationCurves, ExactAtAndBeyondTheEnds)
{
    // Negative zero compares equal to zero, so it belongs with the inputs at or before the start.
    for (const auto t : { 0.0f, -0.0f, -0.5f, -1.0e9f })
        EXPECT_EQ (slideCurve (t), 0.0f) << t;

    for (const auto t : { 1.0f, 1.0001f, 7.0f })
        EXPECT_EQ (slideCurve (t), 1.0f) << t;
}

TEST (AnimationCurves, RepeatsBitForBitAndRisesMonotonically)
{
    auto previous = 0.0f;

    for (int i = 0; i <= 300; ++i)
    {
        const auto t = (float) i / 300.0f;
        const auto first = slideCurve (t);
        // Compares bits because float equality would accept 0.0 against -0.0.
        EXPECT_EQ (std::bit_cast<std::uint32_t> (first), std::bit_cast<std::uint32_t> (slideCurve (t))) << t;
        EXPECT_GE (first, previous) << t;
        previous = first;
    }
}

TEST (AnimationCurves, SlideEasingClampsElapsedTime)
{
    EXPECT_EQ (AnimationCurves::slideEasing (-20), 0.0f);
    EXPECT_EQ (AnimationCurves::slideEasing (0), 0.0f);
    // The slide lasts 300, so 150 is t = 0.5 and must match the curve exactly; times outside the
    // span stick to its ends.
    EXPECT_EQ (AnimationCurves::slideEasing (150), slideCurve (0.5f));
    EXPECT_EQ (AnimationCurves::slideEasing (300), 1.0f);
    EXPECT_EQ (AnimationCurves::slideEasing (100000), 1.0f);
}
} // namespace AnimationCurvesTests
