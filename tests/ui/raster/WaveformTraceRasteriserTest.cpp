#include "CurveTestSupport.h"
#include "ScopedFastPaths.h"
#include "support/ImageDifference.h"
#include "ui/raster/WaveformTraceRasteriser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace
{
const juce::Colour RED { 0xffff0000 }, BLUE { 0xff0000ff }, WHITE { 0xffffffff };

TEST (WaveformTraceRasteriser, AreasRunFromTheLineToTheBaseInTheirGradient)
{
    WaveformTraceRasteriser layer;
    ASSERT_TRUE (layer.begin ({ 0.0f, 0.0f, 100.0f, 100.0f }, 1.0f));

    // A level line at y 40.5 over the plot, filled down to 80 (output style) ...
    const std::vector<float> level (50, 40.5f);
    layer.fillArea (level.data(), (int) level.size(), 80.0f, RED, 0.0f, BLUE, 100.0f);

    EXPECT_EQ (layer.getPixel (10, 30).getAlpha(), 0);                              // above the line
    EXPECT_NEAR (layer.getPixel (10, 40).getAlpha(), 128, 2);                       // half covered
    EXPECT_EQ (layer.getPixel (10, 41).getAlpha(), 255);                            // inside
    EXPECT_GT (layer.getPixel (10, 41).getRed(), layer.getPixel (10, 78).getRed()); // red to blue downwards
    EXPECT_EQ (layer.getPixel (10, 80).getAlpha(), 0);                              // below the base
    EXPECT_EQ (layer.getPixel (99, 50).getAlpha(), 0);                              // beyond the last point (x 98)

    // ... and a line dipping below a base at 20 (gain-reduction style) fills between them.
    ASSERT_TRUE (layer.begin ({ 0.0f, 0.0f, 100.0f, 100.0f }, 1.0f));
    const std::vector<float> dip { 20.0f, 60.0f, 20.0f };
    layer.fillArea (dip.data(), (int) dip.size(), 20.0f, RED, 20.0f, RED, 100.0f);
    EXPECT_GT (layer.getPixel (33, 50).getAlpha(), 200);
    EXPECT_EQ (layer.getPixel (33, 15).getAlpha(), 0);
    EXPECT_EQ (layer.getPixel (5, 40).getAlpha(), 0); // the dip is narrow there
}

TEST (WaveformTraceRasteriser, LinesJoinAndLieOverTheArea)
{
    WaveformTraceRasteriser layer;
    ASSERT_TRUE (layer.begin ({ 10.0f, 20.0f, 100.0f, 100.0f }, 2.0f)); // drawn at twice the density

    const std::vector<float> ys { 50.25f, 50.25f, 50.25f, 50.25f };
    layer.fillArea (ys.data(), (int) ys.size(), 120.0f, RED, 20.0f, RED, 120.0f);
    layer.strokeLine (ys.data(), (int) ys.size(), 0.5f, WHITE);

    // The line at view y 50.25 is device row 60 (2 × (50.25 - 20)) of the layer, a whole device
    // pixel high and fully covered even where two segments meet.
    for (const auto x : { 10, 50, 75, 100 })
    {
        SCOPED_TRACE (x);
        EXPECT_EQ (layer.getPixel (x, 60), WHITE);
        EXPECT_EQ (layer.getPixel (x, 70), RED);
    }

    // A 1 px reference line.
    layer.fillRect ({ 10.0f, 30.0f, 100.0f, 1.0f }, BLUE);
    EXPECT_EQ (layer.getPixel (40, 20), BLUE);
    EXPECT_EQ (layer.getPixel (40, 21), BLUE);
    EXPECT_EQ (layer.getPixel (40, 22).getAlpha(), 0);
}

/** The waveform view's plot at 600 x 300, and its three traces as it draws them: gain reduction
    from its 0 dB line down, then output and input from the plot's bottom up. */
const juce::Rectangle<float> TRACE_PLOT { 65.0f, 40.0f, 525.0f, 230.0f };
constexpr float TRACE_CORNER = 15.0f;

struct TraceStyle
{
    float base;
    juce::Colour fillTop;
    float fillTopY;
    juce::Colour fillBottom;
    juce::Colour line;
    float thickness;
};

const TraceStyle GAIN_STYLE {
    60.0f, juce::Colour (0x66ff4fa0), 60.0f, juce::Colour (0x03ff4fa0), juce::Colour (0xccff80c0), 1.0f
};
const TraceStyle OUTPUT_STYLE {
    270.0f, juce::Colour (0xb27a3cff), 40.0f, juce::Colour (0x037a3cff), juce::Colour (0xe6b090ff), 0.7f
};
const TraceStyle INPUT_STYLE {
    270.0f, juce::Colour (0xb2c040ff), 40.0f, juce::Colour (0x03402080), juce::Colour (0xe6c040ff), 0.35f
};

/** The traces as JUCE's paths draw them: the area between the line and the base, then the line,
    mitred with flat ends. */
void pathTrace (juce::Graphics& g, const std::vector<float>& ys, const TraceStyle& style)
{
    const auto step = TRACE_PLOT.getWidth() / (float) ys.size();
    juce::Path line, area;
    line.startNewSubPath (TRACE_PLOT.getX(), ys[0]);
    area.startNewSubPath (TRACE_PLOT.getX(), style.base);
    area.lineTo (TRACE_PLOT.getX(), ys[0]);
    for (size_t i = 1; i < ys.size(); ++i)
    {
        line.lineTo (TRACE_PLOT.getX() + step * (float) i, ys[i]);
        area.lineTo (TRACE_PLOT.getX() + step * (float) i, ys[i]);
    }
    area.lineTo (TRACE_PLOT.getX() + step * (float) (ys.size() - 1), style.base);
    area.closeSubPath();

    g.setGradientFill (juce::ColourGradient (style.fillTop, 0.0f, style.fillTopY, style.fillBottom, 0.0f,
                                             TRACE_PLOT.getBottom(), false));
    g.fillPath (area);
    g.setColour (style.line);
    g.strokePath (line,
                  juce::PathStrokeType (style.thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

/** `points` heights of the plot from `shape` (0 top … 1 bottom) for the output; the input lies a
    little above it and the gain reduction dips below its 0 dB line where the output is loud. */
struct Traces
{
    std::vector<float> gain, output, input;
};

Traces tracesOf (int points, const std::function<float (float)>& shape)
{
    Traces t;
    for (int i = 0; i < points; ++i)
    {
        const auto level = juce::jlimit (0.0f, 1.0f, shape ((float) i / (float) (points - 1)));
        t.output.push_back (TRACE_PLOT.getY() + level * TRACE_PLOT.getHeight());
        t.input.push_back (TRACE_PLOT.getY() + juce::jmax (0.0f, level - 0.08f) * TRACE_PLOT.getHeight());
        t.gain.push_back (GAIN_STYLE.base + juce::jmax (0.0f, 0.4f - level) * 60.0f);
    }
    return t;
}

using WaveformTraceRasteriserTest = ::testing::Test;

TEST_F (WaveformTraceRasteriserTest, ComposesTheTracesAsJucesPathsDrawThemWithinItsRounding)
{
    // Each case bounds the largest difference of a channel and the share of drawn pixels off by
    // more than 4 levels, at either scale. The layer takes an area's edge at each device column's
    // centre, where the renderer's edge tables weigh a pixel by the area the outline leaves in it,
    // and its line is a chain of flat-ended segments that each cover their part of a pixel a joint
    // falls in, where a stroked path covers it whole: the two part along steep edges (most where
    // every column has a level of its own) and by some levels at the joints of a level line.
    struct Case
    {
        const char* name;
        int points;
        std::function<float (float)> shape;
        int largest;
        double share;
    };
    const auto jagged = [] (float t)
    {
        static const auto levels = []
        {
            std::mt19937 random (23);
            std::uniform_real_distribution<float> spread (0.1f, 0.9f);
            std::vector<float> values (526);
            for (auto& v : values)
                v = spread (random);
            return values;
        }();
        return levels[(size_t) juce::roundToInt (t * 525.0f)];
    };
    const Case cases[] = {
        { "swells, every column", 525, [] (float t) { return 0.5f + 0.35f * std::sin (t * 17.0f); }, 96, 0.06 },
        { "swells, 214 points", 214, [] (float t) { return 0.5f + 0.35f * std::sin (t * 17.0f); }, 112, 0.06 },
        { "every column its own level", 525, jagged, 200, 0.42 },
        { "a constant level", 214, [] (float) { return 0.37f; }, 88, 0.02 },
        { "a step", 214, [] (float t) { return t < 0.5f ? 0.9f : 0.1f; }, 180, 0.03 },
    };

    for (const float scale : { 1.0f, 2.0f })
        for (const auto& c : cases)
        {
            const auto traces = tracesOf (c.points, c.shape);
            const auto backdrop =
                SpectrumViewTest::curveBackdrop (juce::roundToInt (600.0f * scale), juce::roundToInt (300.0f * scale));
            const auto inPlot = [scale] (juce::Graphics& g)
            {
                g.addTransform (juce::AffineTransform::scale (scale));
                juce::Path clip;
                clip.addRoundedRectangle (TRACE_PLOT, TRACE_CORNER);
                g.reduceClipRegion (clip);
            };

            auto expected = backdrop.createCopy();
            {
                juce::Graphics g (expected);
                inPlot (g);
                pathTrace (g, traces.gain, GAIN_STYLE);
                pathTrace (g, traces.output, OUTPUT_STYLE);
                pathTrace (g, traces.input, INPUT_STYLE);
            }

            auto actual = backdrop.createCopy();
            {
                juce::Graphics g (actual);
                inPlot (g);
                WaveformTraceRasteriser layer;
                ASSERT_TRUE (layer.begin (TRACE_PLOT, scale));
                for (const auto& [ys, style] :
                     { std::pair { &traces.gain, &GAIN_STYLE }, std::pair { &traces.output, &OUTPUT_STYLE },
                       std::pair { &traces.input, &INPUT_STYLE } })
                {
                    layer.fillArea (ys->data(), (int) ys->size(), style->base, style->fillTop, style->fillTopY,
                                    style->fillBottom, TRACE_PLOT.getBottom());
                    layer.strokeLine (ys->data(), (int) ys->size(), style->thickness, style->line);
                }
                layer.draw (g);
            }

            SpectrumViewTest::expectCurvesAlike (expected, actual, backdrop, "traces", c.name, scale, c.largest,
                                                 c.share);
        }
}

TEST_F (WaveformTraceRasteriserTest, ComposesNothingWhileTheFastPathsAreOff)
{
    const std::vector<float> ys (50, 40.5f);
    WaveformTraceRasteriser layer;
    ASSERT_TRUE (layer.begin ({ 0.0f, 0.0f, 100.0f, 100.0f }, 1.0f));
    layer.fillArea (ys.data(), (int) ys.size(), 80.0f, RED, 0.0f, BLUE, 100.0f);

    const RasterTest::ScopedFastPaths off (false);
    EXPECT_FALSE (layer.begin ({ 0.0f, 0.0f, 100.0f, 100.0f }, 1.0f));
    layer.fillArea (ys.data(), (int) ys.size(), 80.0f, RED, 0.0f, BLUE, 100.0f);
    layer.strokeLine (ys.data(), (int) ys.size(), 1.0f, WHITE);
    layer.fillRect ({ 10.0f, 30.0f, 50.0f, 1.0f }, WHITE);

    juce::Image image (juce::Image::ARGB, 100, 100, true, juce::SoftwareImageType());
    const auto untouched = image.createCopy();
    {
        juce::Graphics g (image);
        layer.draw (g);
    }
    EXPECT_EQ (TessaryTest::compareImages (untouched, image).largest, 0);
}
} // namespace
