/*
 * Checks how the vectorscope's ring thins, clamps and clears incoming samples, and how a
 * left/right pair becomes a position on screen. The first test is one long sequence on a single
 * ring, so every expected index depends on the pushes and toggles before it. The mapping and the
 * drawing threshold are static functions and are tested on bare points.
 */
#include "ui/graphs/stereo/VectorscopePointRing.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
TEST (VectorscopePointRing, StoresEverySecondSampleWhileEnabled)
{
    VectorscopePointRing ring;
    ring.pushSample (0.5f, 0.5f);
    EXPECT_EQ (ring.getWriteIndex(), 0); // disabled: ignored

    EXPECT_TRUE (ring.setEnabled (true));
    ring.pushSample (0.1f, 0.2f); // skipped
    ring.pushSample (0.3f, 0.4f); // stored
    EXPECT_EQ (ring.getWriteIndex(), 1);
    EXPECT_EQ (ring.getPoints()[0].x, 0.3f);
    EXPECT_EQ (ring.getPoints()[0].y, 0.4f);

    // Enabling an enabled ring changes nothing; disabling empties it.
    EXPECT_FALSE (ring.setEnabled (true));
    EXPECT_EQ (ring.getWriteIndex(), 1);
    EXPECT_TRUE (ring.setEnabled (false));
    EXPECT_EQ (ring.getWriteIndex(), 0);
    EXPECT_EQ (ring.getPoints()[0].x, 0.0f);

    // Out-of-range samples sit on the edge; a NaN is kept as silence and keeps the cadence.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ring.setEnabled (true);
    // The first of each pair is skipped, so six pushes store three points: (3, -inf) clamped to
    // (1, -1), the NaN pair, and (0.25, 0.25).
    for (const auto& [l, r] :
         { std::pair { 0.0f, 0.0f }, { 3.0f, -inf }, { 0.0f, 0.0f }, { nan, 0.7f }, { 0.0f, 0.0f }, { 0.25f, 0.25f } })
        ring.pushSample (l, r);

    EXPECT_EQ (ring.getWriteIndex(), 3);
    EXPECT_EQ (ring.getPoints()[0].x, 1.0f);
    EXPECT_EQ (ring.getPoints()[0].y, -1.0f);
    // One NaN channel silences the whole point: the valid 0.7 on the right is not drawn either.
    EXPECT_FALSE (VectorscopePointRing::isDrawn (ring.getPoints()[1]));
    EXPECT_EQ (ring.getPoints()[2].x, 0.25f);
}

TEST (VectorscopePointRing, TheSquareMapsOntoTheDiamond)
{
    struct Case
    {
        const char* name;
        float left, right, x, y; // centre (100, 100), half-diagonal 99
    };

    const Case cases[] {
        { "mono, full scale: bottom corner", 1.0f, 1.0f, 100.0f, 199.0f },
        { "negative mono: top corner", -1.0f, -1.0f, 100.0f, 1.0f },
        { "anti-phase: right corner", 1.0f, -1.0f, 199.0f, 100.0f },
        { "anti-phase: left corner", -1.0f, 1.0f, 1.0f, 100.0f },
        { "left only: middle of the lower right edge", 1.0f, 0.0f, 149.5f, 149.5f },
        { "right only: middle of the lower left edge", 0.0f, 1.0f, 50.5f, 149.5f },
        { "quiet mono stays on the vertical axis", 0.1f, 0.1f, 100.0f, 109.9f },
    };

    // The cases fit x = 100 + 99·(left - right)/2 and y = 100 + 99·(left + right)/2. Left only
    // gives 100 + 49.5 = 149.5 on both axes.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto p = VectorscopePointRing::mapToDiamond ({ c.left, c.right }, 100.0f, 100.0f, 99.0f);
        EXPECT_NEAR (p.x, c.x, 0.01f);
        EXPECT_NEAR (p.y, c.y, 0.01f);
    }

    // The threshold for drawing lies between 4e-6 and 1e-5, and one channel above it is enough.
    EXPECT_FALSE (VectorscopePointRing::isDrawn ({ 0.0f, 0.0f }));
    EXPECT_FALSE (VectorscopePointRing::isDrawn ({ 4.0e-6f, -4.0e-6f }));
    EXPECT_TRUE (VectorscopePointRing::isDrawn ({ 1.0e-5f, 0.0f }));
}
} // namespace
