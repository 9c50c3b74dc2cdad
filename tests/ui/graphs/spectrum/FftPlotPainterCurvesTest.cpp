// The FFT view's curves through the pixel module (FftCurveFill, FftCurveStroke) against the renderer's
// paths of the same look, the area and the three lines of every channel.

#include "support/GuiTest.h"
#include "support/ImageDifference.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/spectrum/FftPlotPainter.h"
#include "ui/raster/CurveTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <random>

namespace
{
namespace Graph = TemplateConstantsV2::Graph;

constexpr int VIEW_WIDTH = 340, VIEW_HEIGHT = 250, POINTS = 480;
constexpr float DB_FLOOR = -100.0f;

juce::Image strokeBackdrop (float scale)
{
    return SpectrumViewTest::curveBackdrop (juce::roundToInt ((float) VIEW_WIDTH * scale),
                                            juce::roundToInt ((float) VIEW_HEIGHT * scale));
}

juce::Colour referenceColour (int channel)
{
    const juce::Colour colours[] = { Graph::FFT_STEREO, Graph::FFT_LEFT, Graph::FFT_RIGHT, Graph::FFT_MID,
                                     Graph::FFT_SIDES };
    return colours[channel];
}

/** The curves as the painter drew them with the renderer's paths: the area under each curve and
    a shadow, a glow and a core stroked along it, inside the plot's rounded outline. */
void pathCurves (juce::Graphics& g, const FftViewLayout& layout, const FftPlotPainter::Curves& curves)
{
    const auto& plot = layout.plot;
    int shownCount = 0;
    for (bool shown : curves.shown)
        shownCount += shown ? 1 : 0;
    const float k = shownCount <= 1 ? 1.0f : 0.72f;

    const juce::Graphics::ScopedSaveState saved (g);
    juce::Path clip;
    clip.addRoundedRectangle (plot, layout.cornerRadius);
    g.reduceClipRegion (clip);
    const auto joint = juce::PathStrokeType::beveled;
    const auto cap = juce::PathStrokeType::rounded;

    std::vector<juce::Point<float>> points;
    for (int c = 0; c < FftPlotPainter::NUM_CHANNELS; ++c)
    {
        if (! curves.shown[(size_t) c])
            continue;

        FftPlotPainter::buildCurve (*curves.levels[(size_t) c], curves.pointCount, plot, DB_FLOOR, points);
        juce::Path line, fill;
        line.startNewSubPath (points.front());
        fill.startNewSubPath (points.front().x, plot.getBottom());
        for (size_t i = 0; i < points.size(); ++i)
        {
            if (i > 0)
                line.lineTo (points[i]);
            fill.lineTo (points[i]);
        }
        fill.lineTo (plot.getRight(), plot.getBottom());
        fill.closeSubPath();

        const auto colour = referenceColour (c);
        const auto alpha = [k] (float a) { return (juce::uint8) juce::roundToInt (255.0f * a * k); };
        juce::ColourGradient gradient (colour.withAlpha (alpha (0.34f)), plot.getCentreX(), plot.getY(),
                                       colour.withAlpha ((juce::uint8) 5), plot.getCentreX(), plot.getBottom(), false);
        gradient.addColour (0.38, colour.withAlpha (alpha (0.2f)));
        gradient.addColour (0.78, colour.withAlpha (alpha (0.07f)));
        g.setGradientFill (gradient);
        g.fillPath (fill);

        g.setColour (Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 107));
        g.strokePath (line, juce::PathStrokeType (2.4f, joint, cap), juce::AffineTransform::translation (0.0f, 0.9f));
        const bool first = c == 0;
        g.setColour (colour.withAlpha ((juce::uint8) (first ? 46 : 36)));
        g.strokePath (line, juce::PathStrokeType (first ? 2.1f : 1.7f, joint, cap));
        g.setColour (colour.withAlpha ((juce::uint8) (first ? 224 : 189)));
        g.strokePath (line, juce::PathStrokeType (first ? 0.85f : 0.72f, joint, cap));
    }
}

/** Levels for each channel from a shape (0 top … 1 bottom of the plot over t = 0 … 1). */
class CurveSet
{
public:
    CurveSet (int mask, const std::function<float (float, int)>& shape)
    {
        for (int c = 0; c < FftPlotPainter::NUM_CHANNELS; ++c)
        {
            auto& channel = levels[(size_t) c];
            for (int i = 0; i < POINTS; ++i)
                channel.push_back (DB_FLOOR * shape ((float) i / (float) (POINTS - 1), c));
            curves.levels[(size_t) c] = &channel;
            curves.shown[(size_t) c] = (mask & (1 << c)) != 0;
            curves.hasFrame[(size_t) c] = true;
        }
        curves.pointCount = POINTS;
    }

    std::array<std::vector<float>, FftPlotPainter::NUM_CHANNELS> levels;
    FftPlotPainter::Curves curves;
};

float jaggedShape (float t, int channel)
{
    // Live music's spectrum: a falling slope with every point up to 15 dB off its neighbours.
    static const auto jitter = []
    {
        std::mt19937 random (17);
        std::uniform_real_distribution<float> spread (0.0f, 0.15f);
        std::vector<float> values (POINTS * FftPlotPainter::NUM_CHANNELS);
        for (auto& v : values)
            v = spread (random);
        return values;
    }();
    const int i = juce::roundToInt (t * (float) (POINTS - 1));
    return 0.25f + 0.45f * t + 0.04f * (float) channel + jitter[(size_t) (channel * POINTS + i)];
}

const FftViewLayout& strokeLayout()
{
    static const auto layout = FftViewLayout::compute (VIEW_WIDTH, VIEW_HEIGHT, 0.0f);
    return layout;
}

using FftPlotPainterCurves = TessaryTest::GuiTest;

TEST_F (FftPlotPainterCurves, CurvesLookAsThePathStrokesDid)
{
    // Each case bounds the largest difference of a channel and the share of drawn pixels off by
    // more than 4 levels, at either scale.
    struct Case
    {
        const char* name;
        int mask;
        std::function<float (float, int)> shape;
        int largest;
        double share;
    };
    const Case cases[] = {
        { "smooth", 1, [] (float t, int) { return 0.5f + 0.3f * std::sin (t * 9.0f); }, 20, 0.02 },
        { "jagged", 1, jaggedShape, 96, 0.06 },
        { "jagged, five channels", 31, jaggedShape, 100, 0.20 },
        { "flat", 1, [] (float, int) { return 0.6f; }, 4, 0.001 },
        { "steep single spikes", 1,
          [] (float t, int) { return std::abs (t - 0.31f) < 0.002f || std::abs (t - 0.77f) < 0.002f ? 0.05f : 0.9f; },
          72, 0.03 },
        { "touching the top corners", 1,
          [] (float t, int) { return std::min (0.7f, std::abs (t - 0.5f) < 0.45f ? 0.7f : 0.0f); }, 32, 0.005 },
        { "smooth, mid and side", 24,
          [] (float t, int c) { return 0.3f + 0.1f * (float) c + 0.2f * std::cos (t * 5.0f + (float) c); }, 16, 0.02 },
    };

    for (const float scale : { 1.0f, 2.0f })
        for (const auto& c : cases)
        {
            const CurveSet set (c.mask, c.shape);
            const auto backdrop = strokeBackdrop (scale);

            auto expected = backdrop.createCopy();
            {
                juce::Graphics g (expected);
                g.addTransform (juce::AffineTransform::scale (scale));
                pathCurves (g, strokeLayout(), set.curves);
            }

            auto actual = backdrop.createCopy();
            {
                FftPlotPainter painter;
                juce::Graphics g (actual);
                g.addTransform (juce::AffineTransform::scale (scale));
                painter.drawCurves (g, strokeLayout(), DB_FLOOR, set.curves);
            }

            // The renderer rounds coverage to 1/256 steps, bevels the joints and counts twice where
            // a stroke's outline folds over itself at a sharp turn; here each pixel's coverage is its
            // overlap with the line across its distance to the curve. The two part by a few levels
            // along steep edges and by more at the tips of narrow peaks, most where five curves
            // cross.
            SpectrumViewTest::expectCurvesAlike (expected, actual, backdrop, "curves", c.name, scale, c.largest,
                                                 c.share);
        }
}

TEST_F (FftPlotPainterCurves, OtherContextsDrawThePathsAsBefore)
{
    const CurveSet set (31, jaggedShape);
    const auto backdrop = strokeBackdrop (1.0f);

    // A clip with soft edges takes the renderer's paths all the way: the same pixels as before.
    // A fractional origin keeps the area's columns and strokes the paths: apart by the renderer's
    // placing of the area's steep edges by a sample or two, where five jagged curves cross.
    const struct
    {
        const char* name;
        std::function<void (juce::Graphics&)> prepare;
        int tolerance;
    } contexts[] = {
        { "soft clip",
          [] (juce::Graphics& g)
          {
              juce::Path ellipse;
              ellipse.addEllipse (-40.0f, -40.0f, 420.0f, 330.0f);
              g.reduceClipRegion (ellipse);
          },
          0 },
        { "fractional origin",
          [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::translation (0.5f, 0.25f)); }, 24 },
    };

    for (const auto& context : contexts)
    {
        auto expected = backdrop.createCopy();
        {
            juce::Graphics g (expected);
            context.prepare (g);
            pathCurves (g, strokeLayout(), set.curves);
        }

        auto actual = backdrop.createCopy();
        {
            FftPlotPainter painter;
            juce::Graphics g (actual);
            context.prepare (g);
            painter.drawCurves (g, strokeLayout(), DB_FLOOR, set.curves);
        }

        EXPECT_LE (TessaryTest::compareImages (expected, actual).largest, context.tolerance) << context.name;
    }
}
} // namespace
