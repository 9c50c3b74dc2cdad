#include "CurveTestSupport.h"
#include "support/ImageDifference.h"
#include "ui/raster/FftCurveFill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
struct Rendered
{
    juce::Image image;
    bool direct = false;
};

/** The curve's area as the painter used to fill it: a path inside the outline's clip. */
juce::Image pathFill (const std::vector<juce::Point<float>>& curve, const juce::Rectangle<float>& plot,
                      const juce::ColourGradient& gradient, float scale, juce::Rectangle<int> repaint)
{
    auto image = SpectrumViewTest::curveBackdrop (juce::roundToInt (340 * scale), juce::roundToInt (250 * scale));
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.reduceClipRegion (repaint);
    SpectrumViewTest::pathFillUnder (g, curve, plot, gradient);
    return image;
}

Rendered columnFill (FftCurveFill& filler, const std::vector<juce::Point<float>>& curve,
                     const juce::Rectangle<float>& plot, const juce::ColourGradient& gradient, float scale,
                     juce::Rectangle<int> repaint)
{
    Rendered out { SpectrumViewTest::curveBackdrop (juce::roundToInt (340 * scale), juce::roundToInt (250 * scale)) };
    juce::Graphics g (out.image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.reduceClipRegion (repaint);
    out.direct = filler.fill (g, curve, plot, SpectrumViewTest::CURVE_CORNER, gradient, 0);
    return out;
}

using FftCurveFillTest = ::testing::Test;

TEST_F (FftCurveFillTest, MatchesThePathFillWithinTheRenderersRounding)
{
    struct Case
    {
        const char* name;
        std::function<float (float)> shape;
    };
    const Case cases[] = {
        { "flat", [] (float) { return 0.5f; } },
        { "flat on a half row", [] (float) { return 0.5f + 0.5f / 182.0f; } },
        { "gentle slope", [] (float t) { return 0.2f + 0.6f * t; } },
        { "steep zigzag", [] (float t) { return (int) (t * 240.0f) % 2 == 0 ? 0.1f : 0.9f; } },
        { "narrow peak", [] (float t) { return std::abs (t - 0.43f) < 0.003f ? 0.05f : 0.8f; } },
        { "clipped at the top", [] (float t) { return 1.6f * std::abs (t - 0.5f) - 0.3f; } },
        { "clipped at the bottom", [] (float t) { return 1.3f - 1.6f * std::abs (t - 0.5f); } },
        { "ripple", [] (float t) { return 0.5f + 0.45f * std::sin (t * 60.0f) * std::sin (t * 7.0f); } },
    };

    const auto gradient = SpectrumViewTest::curveGradient (juce::Colour (0xff4fc3f7), SpectrumViewTest::CURVE_PLOT);
    // Scale 1, a fractional scale and a repaint that cuts through the plot. The renderer rounds
    // coverage to 1/256 steps and clips at sub-pixel level: a level or two of a channel at the
    // curve's edge and the outline's corners. Where columns fall between pixels it also places a
    // shallow edge by one or two samples per row, which moves a few percent of coverage between
    // neighbouring pixels; this fill works out the exact area.
    const struct
    {
        float scale;
        juce::Rectangle<int> repaint;
        int tolerance;
    } targets[] = { { 1.0f, { 0, 0, 340, 250 }, 2 },
                    { 1.5f, { 0, 0, 340, 250 }, 8 },
                    { 1.0f, { 120, 60, 90, 200 }, 2 } };

    for (const auto& target : targets)
        for (const auto& c : cases)
        {
            FftCurveFill filler;
            const auto curve = SpectrumViewTest::curveOf (SpectrumViewTest::CURVE_PLOT, c.shape);
            const auto expected =
                pathFill (curve, SpectrumViewTest::CURVE_PLOT, gradient, target.scale, target.repaint);
            const auto actual =
                columnFill (filler, curve, SpectrumViewTest::CURVE_PLOT, gradient, target.scale, target.repaint);
            ASSERT_TRUE (actual.direct) << c.name;
            EXPECT_LE (TessaryTest::compareImages (expected, actual.image).largest, target.tolerance)
                << c.name << " at scale " << target.scale;
        }
}

TEST_F (FftCurveFillTest, LeavesOtherContextsToThePathFill)
{
    const auto gradient = SpectrumViewTest::curveGradient (juce::Colours::orange, SpectrumViewTest::CURVE_PLOT);
    const auto curve = SpectrumViewTest::curveOf (SpectrumViewTest::CURVE_PLOT, [] (float) { return 0.5f; });
    FftCurveFill filler;

    // A clip with soft edges, a rotation, a radial gradient: nothing drawn, false returned.
    auto image = SpectrumViewTest::curveBackdrop (340, 250);
    const auto untouched = image.createCopy();
    {
        juce::Graphics g (image);
        juce::Path ellipse;
        ellipse.addEllipse (0, 0, 340, 250);
        g.reduceClipRegion (ellipse);
        EXPECT_FALSE (
            filler.fill (g, curve, SpectrumViewTest::CURVE_PLOT, SpectrumViewTest::CURVE_CORNER, gradient, 0));
    }
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::rotation (0.1f));
        EXPECT_FALSE (
            filler.fill (g, curve, SpectrumViewTest::CURVE_PLOT, SpectrumViewTest::CURVE_CORNER, gradient, 0));
    }
    {
        juce::Graphics g (image);
        auto radial = gradient;
        radial.isRadial = true;
        EXPECT_FALSE (filler.fill (g, curve, SpectrumViewTest::CURVE_PLOT, SpectrumViewTest::CURVE_CORNER, radial, 0));
    }
    EXPECT_EQ (TessaryTest::compareImages (image, untouched).largest, 0);
}

TEST_F (FftCurveFillTest, KeptRowsAndOutlineAreRebuiltOnlyWhenSizeOrColoursChange)
{
    FftCurveFill filler;
    auto gradient = SpectrumViewTest::curveGradient (juce::Colour (0xff4fc3f7), SpectrumViewTest::CURVE_PLOT);
    const auto curve =
        SpectrumViewTest::curveOf (SpectrumViewTest::CURVE_PLOT, [] (float t) { return 0.3f + 0.4f * t; });
    const auto draw = [&] (const std::vector<juce::Point<float>>& points, juce::Rectangle<float> plot,
                           const juce::ColourGradient& fill, float scale = 1.0f)
    {
        auto image = SpectrumViewTest::curveBackdrop (juce::roundToInt (340 * scale), juce::roundToInt (250 * scale));
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        EXPECT_TRUE (filler.fill (g, points, plot, SpectrumViewTest::CURVE_CORNER, fill, 0));
        return image;
    };

    draw (curve, SpectrumViewTest::CURVE_PLOT, gradient);
    draw (SpectrumViewTest::curveOf (SpectrumViewTest::CURVE_PLOT, [] (float) { return 0.9f; }),
          SpectrumViewTest::CURVE_PLOT, gradient);
    EXPECT_EQ (filler.getTableBuilds(), 1) << "a new frame reuses the rows";
    EXPECT_EQ (filler.getOutlineBuilds(), 1);

    // A theme change: new colours, new rows, and the picture shows them.
    const auto red = SpectrumViewTest::curveGradient (juce::Colours::red, SpectrumViewTest::CURVE_PLOT);
    const auto redImage = draw (curve, SpectrumViewTest::CURVE_PLOT, red);
    EXPECT_EQ (filler.getTableBuilds(), 2);
    EXPECT_EQ (filler.getOutlineBuilds(), 1);
    EXPECT_LE (TessaryTest::compareImages (
                   redImage, pathFill (curve, SpectrumViewTest::CURVE_PLOT, red, 1.0f, { 0, 0, 340, 250 }))
                   .largest,
               2);

    // A resize: the plot, its outline and its rows change.
    const juce::Rectangle<float> larger { 50.0f, 40.0f, 260.0f, 190.0f };
    const auto largerGradient = SpectrumViewTest::curveGradient (juce::Colours::red, larger);
    const auto largerCurve = SpectrumViewTest::curveOf (larger, [] (float t) { return 0.3f + 0.4f * t; });
    const auto largerImage = draw (largerCurve, larger, largerGradient);
    EXPECT_EQ (filler.getTableBuilds(), 3);
    EXPECT_EQ (filler.getOutlineBuilds(), 2);
    EXPECT_LE (TessaryTest::compareImages (largerImage,
                                           pathFill (largerCurve, larger, largerGradient, 1.0f, { 0, 0, 340, 250 }))
                   .largest,
               2);

    // Another display scale is another device size.
    draw (largerCurve, larger, largerGradient, 2.0f);
    EXPECT_EQ (filler.getTableBuilds(), 4);
    EXPECT_EQ (filler.getOutlineBuilds(), 3);
}

TEST_F (FftCurveFillTest, AWindowRepaintPlacedAnywhereReusesTheTablesAndMovesThePixels)
{
    // A window repaints into an image whose origin is the top left of the area it repaints, so
    // the view's translation moves by whole pixels from one frame to the next.
    FftCurveFill filler;
    const auto gradient = SpectrumViewTest::curveGradient (juce::Colour (0xff4fc3f7), SpectrumViewTest::CURVE_PLOT);
    const auto curve = SpectrumViewTest::curveOf (SpectrumViewTest::CURVE_PLOT,
                                                  [] (float t) { return 0.5f + 0.4f * std::sin (t * 23.0f); });
    const auto drawAt = [&] (juce::Point<int> origin, float scale)
    {
        // A flat backdrop, so that only the fill can tell the placements apart.
        const int w = juce::roundToInt (340 * scale), h = juce::roundToInt (250 * scale);
        juce::Image image (juce::Image::ARGB, w + 80, h + 80, false, juce::SoftwareImageType());
        image.clear (image.getBounds(), juce::Colour (0xff101820));
        {
            juce::Graphics g (image);
            g.setOrigin (origin + juce::Point<int> (40, 40));
            g.addTransform (juce::AffineTransform::scale (scale));
            EXPECT_TRUE (
                filler.fill (g, curve, SpectrumViewTest::CURVE_PLOT, SpectrumViewTest::CURVE_CORNER, gradient, 0));
        }
        return image.getClippedImage ({ origin.x + 40, origin.y + 40, w, h }).createCopy();
    };

    for (const float scale : { 1.0f, 2.0f })
    {
        const int tables = filler.getTableBuilds(), outlines = filler.getOutlineBuilds();
        const auto first = drawAt ({ 0, 0 }, scale);
        for (const auto origin : { juce::Point<int> (37, 11), juce::Point<int> (-33, 29), juce::Point<int> (3, -38) })
            EXPECT_EQ (TessaryTest::compareImages (drawAt (origin, scale), first).largest, 0)
                << origin.toString() << " at " << scale;
        EXPECT_EQ (filler.getTableBuilds(), tables + 1) << scale;
        EXPECT_EQ (filler.getOutlineBuilds(), outlines + 1) << scale;
    }
}
} // namespace
