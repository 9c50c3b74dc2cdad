#include "CurveTestSupport.h"
#include "support/ImageDifference.h"
#include "ui/raster/FftCurveFill.h"
#include "ui/raster/FftCurveStroke.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace
{
constexpr int STROKE_VIEW_WIDTH = 340, STROKE_VIEW_HEIGHT = 250;
const juce::Colour STROKE_COLOUR (0xff4fc3f7);

juce::Image strokeBackdrop (float scale)
{
    return SpectrumViewTest::curveBackdrop (juce::roundToInt ((float) STROKE_VIEW_WIDTH * scale),
                                            juce::roundToInt ((float) STROKE_VIEW_HEIGHT * scale));
}

/** The FFT view's lines of one curve: a dark shadow below it, a glow and a thin core. */
const FftCurveStroke::Line STROKE_LINES[] = { { 2.4f, 0.9f, juce::Colour (0xff0b0d14).withAlpha ((juce::uint8) 107) },
                                              { 2.1f, 0.0f, STROKE_COLOUR.withAlpha ((juce::uint8) 46) },
                                              { 0.85f, 0.0f, STROKE_COLOUR.withAlpha ((juce::uint8) 224) } };

/** The curve's area and lines as the renderer's paths draw them, inside the plot's outline. */
void pathStroke (juce::Graphics& g, const std::vector<juce::Point<float>>& curve)
{
    const auto& plot = SpectrumViewTest::CURVE_PLOT;
    const juce::Graphics::ScopedSaveState saved (g);
    SpectrumViewTest::pathFillUnder (g, curve, plot, SpectrumViewTest::curveGradient (STROKE_COLOUR, plot));

    juce::Path line;
    line.startNewSubPath (curve.front());
    for (size_t i = 1; i < curve.size(); ++i)
        line.lineTo (curve[i]);

    for (const auto& l : STROKE_LINES)
    {
        g.setColour (l.colour);
        g.strokePath (line,
                      juce::PathStrokeType (l.width, juce::PathStrokeType::beveled, juce::PathStrokeType::rounded),
                      juce::AffineTransform::translation (0.0f, l.shiftY));
    }
}

/** Live music's spectrum: a falling slope with every column up to 15 % of the plot off its
    neighbours. */
float jaggedCurve (float t)
{
    static const auto jitter = []
    {
        std::mt19937 random (17);
        std::uniform_real_distribution<float> spread (0.0f, 0.15f);
        std::vector<float> values (512);
        for (auto& v : values)
            v = spread (random);
        return values;
    }();
    return 0.25f + 0.45f * t + jitter[(size_t) juce::roundToInt (t * 240.0f)];
}

using FftCurveStrokeTest = ::testing::Test;

TEST_F (FftCurveStrokeTest, StrokesAsTheRenderersPathsWithinItsRounding)
{
    // Each case bounds the largest difference of a channel and the share of drawn pixels off by
    // more than 4 levels, at either scale. The renderer rounds coverage to 1/256 steps, bevels the
    // joints and counts twice where a stroke's outline folds over itself at a sharp turn; here a
    // pixel's coverage is its overlap with the line across its distance to the curve, so the two
    // part by a few levels along steep edges and by more at the tips of narrow peaks.
    struct Case
    {
        const char* name;
        std::function<float (float)> shape;
        int largest;
        double share;
    };
    const Case cases[] = {
        { "smooth", [] (float t) { return 0.5f + 0.3f * std::sin (t * 9.0f); }, 24, 0.025 },
        { "jagged", jaggedCurve, 128, 0.06 },
        { "flat", [] (float) { return 0.6f; }, 4, 0.001 },
        { "steep single spikes",
          [] (float t) { return std::abs (t - 0.31f) < 0.002f || std::abs (t - 0.77f) < 0.002f ? 0.05f : 0.9f; }, 120,
          0.01 },
        { "touching the top corners", [] (float t) { return std::abs (t - 0.5f) < 0.45f ? 0.7f : 0.0f; }, 48, 0.002 },
    };

    for (const float scale : { 1.0f, 2.0f })
        for (const auto& c : cases)
        {
            const auto curve = SpectrumViewTest::curveOf (SpectrumViewTest::CURVE_PLOT, c.shape);
            const auto backdrop = strokeBackdrop (scale);

            auto expected = backdrop.createCopy();
            {
                juce::Graphics g (expected);
                g.addTransform (juce::AffineTransform::scale (scale));
                pathStroke (g, curve);
            }

            auto actual = backdrop.createCopy();
            {
                juce::Graphics g (actual);
                g.addTransform (juce::AffineTransform::scale (scale));
                FftCurveFill fill;
                ASSERT_TRUE (fill.fill (g, curve, SpectrumViewTest::CURVE_PLOT, SpectrumViewTest::CURVE_CORNER,
                                        SpectrumViewTest::curveGradient (STROKE_COLOUR, SpectrumViewTest::CURVE_PLOT),
                                        0))
                    << c.name;
                ASSERT_TRUE (FftCurveStroke().stroke (g, curve, STROKE_LINES, fill)) << c.name;
            }

            SpectrumViewTest::expectCurvesAlike (expected, actual, backdrop, "stroke", c.name, scale, c.largest,
                                                 c.share);
        }
}

TEST_F (FftCurveStrokeTest, RefusesContextsItCannotWriteIntoAndLeavesThemUntouched)
{
    const auto& plot = SpectrumViewTest::CURVE_PLOT;
    const auto curve = SpectrumViewTest::curveOf (plot, jaggedCurve);
    const FftCurveStroke::Line lines[] = { { 2.4f, 0.9f, juce::Colours::black.withAlpha (0.4f) },
                                           { 0.85f, 0.0f, juce::Colours::orange } };
    juce::ColourGradient gradient (juce::Colours::orange.withAlpha (0.3f), 0.0f, plot.getY(),
                                   juce::Colours::orange.withAlpha (0.0f), 0.0f, plot.getBottom(), false);

    const struct
    {
        const char* name;
        std::function<void (juce::Graphics&)> prepare;
        bool fillFirst;
    } contexts[] = {
        { "no outline worked out", [] (juce::Graphics&) {}, false },
        { "fractional origin",
          [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::translation (0.5f, 0.0f)); }, true },
        { "uneven scale", [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::scale (1.0f, 2.0f)); },
          true },
        { "rotation", [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::rotation (0.1f)); }, false },
    };

    for (const auto& context : contexts)
    {
        FftCurveFill fill;
        auto scratch = strokeBackdrop (2.0f);
        {
            juce::Graphics g (scratch);
            context.prepare (g);
            if (context.fillFirst)
            {
                ASSERT_TRUE (fill.fill (g, curve, plot, SpectrumViewTest::CURVE_CORNER, gradient, 0)) << context.name;
            }
        }

        auto image = strokeBackdrop (2.0f);
        const auto untouched = image.createCopy();
        juce::Graphics g (image);
        context.prepare (g);
        EXPECT_FALSE (FftCurveStroke().stroke (g, curve, lines, fill)) << context.name;
        EXPECT_EQ (TessaryTest::compareImages (untouched, image).largest, 0) << context.name;
    }
}
} // namespace
