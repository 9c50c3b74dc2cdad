#include "ui/raster/CoverageMask.h"

#include "support/ImageDifference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace
{
double totalCoverage (const CoverageMask& mask)
{
    double sum = 0.0;
    for (int y = 0; y < mask.getHeight(); ++y)
        for (int x = 0; x < mask.getWidth(); ++x)
            sum += mask.getCoverage (x, y) / 255.0;
    return sum;
}

TEST (CoverageMask, DotsCoverTheirAreaAndJoinWhereTheyMeet)
{
    const float pi = juce::MathConstants<float>::pi;
    CoverageMask mask;

    for (const auto& [x, y, d] : { std::tuple { 10.0f, 10.0f, 1.385f },
                                   { 20.37f, 11.81f, 1.75f },
                                   { 5.5f, 30.2f, 2.35f },
                                   { 40.0f, 40.0f, 6.0f } })
    {
        SCOPED_TRACE (testing::Message() << x << ", " << y << " d " << d);
        mask.reset (50.0f, 50.0f, 1.0f);
        mask.addDot (x, y, d);
        EXPECT_NEAR (totalCoverage (mask), pi * d * d / 4.0f, 0.05 * pi * d * d / 4.0f + 0.05);

        // A dot two pixels or more across covers the pixel of its centre.
        if (d >= 2.0f)
        {
            EXPECT_EQ (mask.getCoverage ((int) x, (int) y), 255);
        }
    }

    // A second dot on the same spot adds nothing: circles of one fill join.
    mask.reset (50.0f, 50.0f, 1.0f);
    mask.addDot (25.3f, 25.6f, 1.5f);
    const auto once = totalCoverage (mask);
    mask.addDot (25.3f, 25.6f, 1.5f);
    EXPECT_DOUBLE_EQ (totalCoverage (mask), once);

    // Dots that overlap join the same way: each pixel keeps the larger of their coverages, in
    // either order, and the pixels one dot leaves alone keep the other's.
    const juce::Point<float> centres[] = { { 20.3f, 20.6f }, { 22.1f, 21.2f } };
    std::vector<CoverageMask> single (2);
    for (size_t i = 0; i < 2; ++i)
    {
        single[i].reset (50.0f, 50.0f, 1.0f);
        single[i].addDot (centres[i].x, centres[i].y, 3.1f);
    }
    for (const auto& [first, second] : { std::pair { 0, 1 }, { 1, 0 } })
    {
        mask.reset (50.0f, 50.0f, 1.0f);
        mask.addDot (centres[first].x, centres[first].y, 3.1f);
        mask.addDot (centres[second].x, centres[second].y, 3.1f);
        for (int y = 14; y < 30; ++y)
            for (int x = 14; x < 30; ++x)
                ASSERT_EQ (mask.getCoverage (x, y),
                           std::max (single[0].getCoverage (x, y), single[1].getCoverage (x, y)))
                    << "dot " << first << " first, at " << x << ", " << y;
    }

    // At a pixel scale of 2 the mask has twice the resolution and four times the pixels covered.
    mask.reset (50.0f, 50.0f, 2.0f);
    mask.addDot (25.3f, 25.6f, 1.5f);
    EXPECT_EQ (mask.getWidth(), 100);
    EXPECT_NEAR (totalCoverage (mask), 4.0 * once, 0.3);

    // Dots off the mask or not finite are ignored.
    mask.reset (50.0f, 50.0f, 1.0f);
    mask.addDot (-30.0f, 10.0f, 2.0f);
    mask.addDot (std::nanf (""), 10.0f, 2.0f);
    EXPECT_TRUE (mask.isEmpty());
}

TEST (CoverageMask, LinesCoverLengthTimesWidthAtTheirOpacity)
{
    struct Case
    {
        float x1, y1, x2, y2, width, opacity;
    };

    const Case cases[] {
        { 10.0f, 20.0f, 90.0f, 20.0f, 1.0f, 1.0f },   // horizontal
        { 20.0f, 5.0f, 20.0f, 85.0f, 2.4f, 1.0f },    // vertical, wide
        { 10.0f, 10.0f, 80.0f, 70.0f, 0.5f, 1.0f },   // diagonal, thin
        { 85.0f, 12.5f, 15.3f, 66.1f, 1.14f, 0.3f },  // steep-ish, faint
        { 50.0f, 50.0f, 52.0f, 88.0f, 0.36f, 0.55f }, // steep, thinnest
    };

    CoverageMask mask;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
        mask.reset (100.0f, 100.0f, 1.0f);
        mask.addLine (c.x1, c.y1, c.x2, c.y2, c.width, c.opacity);

        const auto length = std::hypot (c.x2 - c.x1, c.y2 - c.y1);
        const auto expected = length * c.width * c.opacity;
        EXPECT_NEAR (totalCoverage (mask), expected, 0.06 * expected + 0.5);
    }

    // Lines of one colour lie over each other: two half-opaque lines make three quarters.
    mask.reset (100.0f, 100.0f, 1.0f);
    mask.addLine (0.0f, 50.5f, 100.0f, 50.5f, 1.0f, 0.5f);
    mask.addLine (0.0f, 50.5f, 100.0f, 50.5f, 1.0f, 0.5f);
    EXPECT_NEAR (mask.getCoverage (50, 50), 191, 2);

    // Zero length draws nothing.
    mask.reset (100.0f, 100.0f, 1.0f);
    mask.addLine (30.0f, 30.0f, 30.0f, 30.0f, 1.0f, 1.0f);
    EXPECT_TRUE (mask.isEmpty());
}

/** The alpha JUCE's own stroker gives a path at an opacity, per pixel, for comparison. */
juce::Image strokedByJuce (const juce::Path& path, float width, float opacity, juce::PathStrokeType::EndCapStyle ends)
{
    juce::Image image (juce::Image::ARGB, 100, 100, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setColour (juce::Colours::white.withAlpha (opacity));
    g.strokePath (path, juce::PathStrokeType (width, juce::PathStrokeType::curved, ends));
    return image;
}

double totalAlpha (const juce::Image& image)
{
    double sum = 0.0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            sum += image.getPixelAt (x, y).getAlpha() / 255.0;
    return sum;
}

TEST (CoverageMask, TheSegmentsOfAStrokeCountOnceWhereTheyOverlap)
{
    // A fan of rays from one hub (the polar views' rays) and a bundle of crossing capsules (the 3D
    // stems), each as one stroke, against JUCE's stroke of the same path.
    juce::Path fan, capsules;
    for (int i = 0; i < 60; ++i)
    {
        const auto a = juce::MathConstants<float>::pi * (float) i / 59.0f;
        fan.startNewSubPath (50.0f, 80.0f);
        fan.lineTo (50.0f + 40.0f * std::cos (a), 80.0f - 40.0f * std::sin (a));
    }
    for (int i = 0; i < 12; ++i)
    {
        capsules.startNewSubPath (20.0f + 5.0f * (float) i, 90.0f);
        capsules.lineTo (50.5f, 30.5f);
    }

    struct Case
    {
        const char* name;
        const juce::Path& path;
        float width, opacity;
        CoverageMask::Ends ends;
        juce::PathStrokeType::EndCapStyle jucesEnds;
        juce::Point<int> commonPixel; // where every segment passes
    };
    const Case cases[] {
        { "fan", fan, 2.4f, 0.11f, CoverageMask::Ends::butt, juce::PathStrokeType::butt, { 50, 79 } },
        { "capsules", capsules, 2.0f, 0.8f, CoverageMask::Ends::round, juce::PathStrokeType::rounded, { 50, 30 } },
    };

    CoverageMask mask;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        mask.reset (100.0f, 100.0f, 1.0f);
        mask.addStroke (c.path, c.width, c.opacity, c.ends);
        const auto reference = strokedByJuce (c.path, c.width, c.opacity, c.jucesEnds);

        const auto expected = totalAlpha (reference);
        EXPECT_NEAR (totalCoverage (mask), expected, 0.08 * expected);
        EXPECT_NEAR (mask.getCoverage (c.commonPixel.x, c.commonPixel.y),
                     reference.getPixelAt (c.commonPixel.x, c.commonPixel.y).getAlpha(), 8);
        EXPECT_LE (mask.getCoverage (c.commonPixel.x, c.commonPixel.y), juce::roundToInt (255.0f * c.opacity) + 1);
    }

    // Strokes lie over each other and over lines laid before them; a second stroke along the
    // same line at half opacity makes three quarters whatever its segments' overlaps.
    mask.reset (100.0f, 100.0f, 1.0f);
    mask.addLine (0.0f, 50.5f, 100.0f, 50.5f, 1.0f, 0.5f);
    juce::Path twice;
    for (int i = 0; i < 2; ++i)
    {
        twice.startNewSubPath (0.0f, 50.5f);
        twice.lineTo (100.0f, 50.5f);
    }
    mask.addStroke (twice, 1.0f, 0.5f);
    EXPECT_NEAR (mask.getCoverage (50, 50), 191, 2);
    mask.addStroke (twice, 1.0f, 0.5f);
    EXPECT_NEAR (mask.getCoverage (50, 50), 223, 2);
}

TEST (CoverageMask, RoundEndsReachHalfTheWidthBeyondTheEndPoints)
{
    CoverageMask mask;
    mask.reset (100.0f, 100.0f, 1.0f);
    mask.addLine (20.0f, 50.5f, 80.0f, 50.5f, 6.0f, 1.0f, CoverageMask::Blend::over, CoverageMask::Ends::round);

    const auto pi = juce::MathConstants<double>::pi;
    EXPECT_NEAR (totalCoverage (mask), 60.0 * 6.0 + pi * 9.0, 3.0);
    EXPECT_EQ (mask.getCoverage (18, 50), 255) << "inside the left cap";
    EXPECT_EQ (mask.getCoverage (15, 50), 0) << "beyond it";
    EXPECT_EQ (mask.getCoverage (17, 47), 0) << "the cap is round, not square";
}

TEST (CoverageMask, FillDrawsTheColourAtEachPixelsCoverage)
{
    CoverageMask mask;
    mask.reset (20.0f, 20.0f, 1.0f);
    mask.addLine (0.0f, 10.5f, 20.0f, 10.5f, 1.0f, 1.0f);

    juce::Image image (juce::Image::ARGB, 20, 20, true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        mask.fill (g, juce::Colours::white.withAlpha (0.5f));
    }

    EXPECT_NEAR (image.getPixelAt (10, 10).getRed(), 128, 2);
    EXPECT_EQ (image.getPixelAt (10, 5), juce::Colours::black);
}
// The same dot laid well inside the mask and hard against each edge (where a stamp row no longer
// fits in the mask's row) covers the same pixels around its centre.
TEST (CoverageMask, ADotStampsAlikeInsideAndAtTheEdges)
{
    const auto pattern = [] (float x, float y, float d)
    {
        CoverageMask mask;
        mask.reset (24.0f, 16.0f, 1.0f);
        mask.addDot (x, y, d);
        std::vector<int> values;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                values.push_back (mask.getCoverage ((int) std::floor (x) + dx, (int) std::floor (y) + dy));
        return values;
    };

    for (const auto d : { 1.385f, 1.75f, 3.1f })
        for (const auto phase : { 0.05f, 0.42f, 0.93f })
        {
            SCOPED_TRACE (testing::Message() << "d " << d << " phase " << phase);
            const auto inside = pattern (10.0f + phase, 8.0f + phase, d);
            EXPECT_GT (std::accumulate (inside.begin(), inside.end(), 0), 0);

            // Right edge, left edge, bottom, top: the covered pixels that lie on the mask agree.
            for (const auto& [x, y] : { std::pair { 22.0f, 8.0f }, { 1.0f, 8.0f }, { 10.0f, 14.0f }, { 10.0f, 1.0f } })
            {
                const auto edge = pattern (x + phase, y + phase, d);
                for (size_t i = 0; i < edge.size(); ++i)
                {
                    const auto px = (int) std::floor (x + phase) + (int) (i % 7) - 3;
                    const auto py = (int) std::floor (y + phase) + (int) (i / 7) - 3;
                    if (px >= 0 && px < 24 && py >= 0 && py < 16)
                    {
                        EXPECT_EQ (edge[i], inside[i]) << "at " << x << ", " << y << " pixel " << i;
                    }
                }
            }
        }
}

// Blending straight into the device pixels draws exactly what fill draws through the path clip,
// at any pixel scale and whole-pixel origin; where the context does not allow it, it draws nothing
// and says so.
TEST (CoverageMask, TheClippedBlendDrawsAsFillThroughThePathClip)
{
    const auto colour = juce::Colour (0xe6a0d0ff);
    juce::Path disc;
    disc.addEllipse (4.3f, 3.1f, 30.0f, 26.0f);

    const auto backdrop = [] (juce::Image& image)
    {
        juce::Graphics g (image);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x80203040), 0.0f, 0.0f, juce::Colour (0xff405060),
                                                 (float) image.getWidth(), (float) image.getHeight(), false));
        g.fillAll();
    };

    struct Case
    {
        float scale;
        juce::Point<int> origin;
    };

    for (const auto& [scale, origin] :
         { Case { 1.0f, {} }, Case { 1.0f, { 5, 2 } }, Case { 2.0f, { 3, 7 } }, Case { 1.5f, { 6, 4 } } })
    {
        SCOPED_TRACE (testing::Message() << "scale " << scale << " origin " << origin.toString());
        CoverageMask mask;
        mask.reset (40.0f, 32.0f, scale);
        juce::Random random (11);
        for (int i = 0; i < 600; ++i)
            mask.addDot (40.0f * random.nextFloat(), 32.0f * random.nextFloat(), 1.385f);

        const auto levels = CoverageMask::ClipLevels::of (disc, 40.0f, 32.0f, scale);
        const auto size = juce::roundToInt (48.0f * scale);
        juce::Image expected (juce::Image::ARGB, size, size, true, juce::SoftwareImageType());
        juce::Image actual (juce::Image::ARGB, size, size, true, juce::SoftwareImageType());
        backdrop (expected);
        backdrop (actual);

        {
            juce::Graphics g (expected);
            g.setOrigin (origin);
            g.addTransform (juce::AffineTransform::scale (scale));
            g.reduceClipRegion (disc);
            mask.fill (g, colour);
        }
        {
            juce::Graphics g (actual);
            g.setOrigin (origin);
            g.addTransform (juce::AffineTransform::scale (scale));
            ASSERT_TRUE (mask.blendClipped (g, colour, levels));
        }

        EXPECT_EQ (TessaryTest::compareImages (expected, actual).differing, 0);

        // A half-pixel origin, or levels of another size: refused, nothing drawn.
        const auto untouched = actual.createCopy();
        {
            juce::Graphics g (actual);
            g.addTransform (juce::AffineTransform::scale (scale).translated (0.5f, 0.0f));
            EXPECT_FALSE (mask.blendClipped (g, colour, levels));
        }
        {
            juce::Graphics g (actual);
            g.addTransform (juce::AffineTransform::scale (scale));
            EXPECT_FALSE (mask.blendClipped (g, colour, CoverageMask::ClipLevels::of (disc, 41.0f, 32.0f, scale)));
        }
        EXPECT_EQ (actual.getPixelAt (20, 20), untouched.getPixelAt (20, 20));
        for (int y = 0; y < size; y += 3)
            for (int x = 0; x < size; x += 3)
                ASSERT_EQ (actual.getPixelAt (x, y), untouched.getPixelAt (x, y)) << x << ", " << y;
    }
}
} // namespace
