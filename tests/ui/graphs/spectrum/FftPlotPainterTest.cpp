/*
 * Renders the spectrum plot into off-screen images and checks pixels, label lists and the count of
 * underlay redraws. The fixture feeds a tone to a real analyser, and the painter reads the display
 * levels through pointers set up in the constructor. The flags telling which channels have a frame
 * are copied instead, so feedTone has to run before a render that is to show a curve. One painter
 * lives through a whole test, so its cached images and label obstacles carry over from render to
 * render.
 */
#include "support/GuiTest.h"
#include "theme/ScopedPaletteColour.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/spectrum/FftPlotPainter.h"
#include "ui/graphs/spectrum/FftSpectrumAnalyser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
class FftPlotPainterTest : public TessaryTest::GuiTest
{
protected:
    // The pointers aim at the analyser's own level vectors, so it has to outlive the curves; being
    // declared first, it is destroyed last. The point count is read only here, which holds as long
    // as no test changes the FFT size.
    FftPlotPainterTest()
    {
        for (int c = 0; c < 5; ++c)
            curves.levels[(size_t) c] = &analyser.getDisplayLevels (c);
        curves.pointCount = analyser.getDisplayPointCount();
    }

    // Both channels get the same sine, so mid carries the whole tone and side is silent. The
    // analyser is not told a rate here: the tone lands on its frequency only if the analyser runs
    // at 44100 Hz.
    void feedTone (double frequency, int frames)
    {
        analyser.setAveragingTime (0.02f);
        for (int i = 0; i < analyser.getHopSize() * frames; ++i)
        {
            const auto s = (float) (0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * frequency * i / 44100.0));
            analyser.pushSample (s, s);
        }
        for (int c = 0; c < 5; ++c)
            curves.hasFrame[(size_t) c] = analyser.hasFrame (c);
    }

    // The image starts out transparent, so a pixel the painter skips keeps alpha 0. The painter is
    // given the logical size and can learn the scale only from the graphics context: 340 x 250 at
    // scale 2 fills 680 x 500 pixels.
    juce::Image render (int w, int h, float dbFloor = -100.0f, float scale = 1.0f)
    {
        juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) w * scale),
                           juce::roundToInt ((float) h * scale), true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        painter.paint (g, w, h, FftViewLayout::compute (w, h, 0.0f), dbFloor, curves);
        return image;
    }

    FftSpectrumAnalyser analyser { 10, 14, 11 };
    FftPlotPainter painter;
    FftPlotPainter::Curves curves;
};

/** The highest row of a column band where two images differ by more than a little. */
int topmostChange (const juce::Image& a, const juce::Image& b, int x)
{
    // Three neighbouring columns are scanned together, and the summed RGB difference has to pass
    // 24, so faint blending does not count. The result is -1 if nothing differs, which also fails
    // a check that a curve lies low.
    for (int y = 0; y < a.getHeight(); ++y)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const auto p = a.getPixelAt (x + dx, y);
            const auto q = b.getPixelAt (x + dx, y);
            if (std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen())
                    + std::abs (p.getBlue() - q.getBlue())
                > 24)
                return y;
        }
    return -1;
}

TEST_F (FftPlotPainterTest, ASteadyToneDrawsItsCurvePeakAtOneKilohertz)
{
    feedTone (1000.0, 30);
    const auto empty = render (340, 250);
    curves.shown = { false, false, false, true, false };
    const auto image = render (340, 250);
    const auto layout = FftViewLayout::compute (340, 250, 0.0f);

    const auto& levels = analyser.getDisplayLevels (FftSpectrumAnalyser::midChannel);
    const float peak = *std::max_element (levels.begin(), levels.end());
    // With the floor at -100 dB the plot's height spans 100 dB: a peak of -6 dB lies 94 hundredths
    // of the height above the bottom edge.
    const float peakY = layout.plot.getBottom() - (peak + 100.0f) * layout.plot.getHeight() / 100.0f;

    const int x = FftPlotPainter::gridLineX (1000.0f, layout.plot);
    EXPECT_NEAR (topmostChange (empty, image, x), peakY, 3.0f) << "the curve's top at 1 kHz";

    // The curve is drawn in the mid colour.
    const auto ink = image.getPixelAt (x, juce::roundToInt (peakY) + 1);
    const auto mid = TemplateConstantsV2::Graph::FFT_MID;
    EXPECT_LT (std::abs (ink.getHue() - mid.getHue()), 0.08f);

    // Far from the tone the curve lies low.
    EXPECT_GT (topmostChange (empty, image, FftPlotPainter::gridLineX (10000.0f, layout.plot)), peakY + 60.0f);
}

TEST_F (FftPlotPainterTest, CurvesTakeTheLoudestPointOfEachColumn)
{
    // 1024 points over a 240 px plot: 241 columns, each the loudest of the points it covers.
    std::vector<float> levels (1024, -100.0f);
    // A single loud point among neighbours at the floor: a column covers about four points, and
    // averaging them would pull the peak down.
    levels[600] = -10.0f;
    const juce::Rectangle<float> plot (50, 38, 240, 182);
    std::vector<juce::Point<float>> points;
    FftPlotPainter::buildCurve (levels, 1024, plot, -100.0f, points);
    ASSERT_EQ (points.size(), 241u);
    EXPECT_FLOAT_EQ (points.front().x, 50.0f);
    EXPECT_FLOAT_EQ (points.back().x, 290.0f);

    int highest = 0;
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i].y < points[(size_t) highest].y)
            highest = (int) i;
    // Point 600 falls into column 141, as 600 * 241 / 1024 is 141.2 cut to an integer. Its -10 dB
    // is a tenth of the 100 dB range, so y is 38 + 18.2 = 56.2.
    EXPECT_EQ (highest, 600 * 241 / 1024);
    EXPECT_FLOAT_EQ (points[(size_t) highest].y, 38.0f + 0.1f * 182.0f);

    // Below the floor sits on the bottom edge.
    FftPlotPainter::buildCurve (levels, 1024, plot, -20.0f, points);
    // Without a clamp, -100 dB against a floor of -20 dB would come out at 38 + 5 * 182 = 948, far
    // below the plot.
    EXPECT_FLOAT_EQ (points.front().y, 220.0f);

    FftPlotPainter::buildCurve (levels, 1, plot, -100.0f, points);
    EXPECT_TRUE (points.empty());
}

TEST_F (FftPlotPainterTest, AxisLabelsUnderAControlAreLeftOut)
{
    // Free of controls every label is drawn, none meeting another.
    render (340, 250);
    // A copy, because later renders change the painter's list and are compared with these
    // positions.
    const auto all = painter.getDrawnLabels();
    juce::StringArray texts;
    for (const auto& label : all)
        texts.add (label.text);
    EXPECT_EQ (texts.joinIntoString (" "), "20 50 100 200 500 1k 5k 10k 20k 0 -20 -40 -60 -80 -100");
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE (all[i].ink.intersects (all[j].ink)) << all[i].text << " meets " << all[j].text;

    // A drop-down laid over the bottom-left corner, as a drawer sliding past lays its controls:
    // the labels it covers go, the rest stay where they were, and the images are redrawn.
    const juce::Rectangle<int> picker (10, 216, 168, 24);
    const int builds = painter.getUnderlayBuilds();
    painter.setLabelObstacles ({ picker });
    const auto image = render (340, 250);
    EXPECT_EQ (painter.getUnderlayBuilds(), builds + 1);

    for (const auto& label : all)
    {
        const auto kept = std::find_if (painter.getDrawnLabels().begin(), painter.getDrawnLabels().end(),
                                        [&label] (const auto& drawn) { return drawn.text == label.text; });
        // A label closer than 3 px to the picker's left or right side counts as covered even
        // without overlapping it; above and below there is no such margin.
        const bool covered = label.ink.expanded (3, 0).intersects (picker);
        EXPECT_EQ (kept == painter.getDrawnLabels().end(), covered) << label.text;
        if (kept != painter.getDrawnLabels().end())
        {
            EXPECT_EQ (kept->ink, label.ink) << label.text;
        }
    }
    // The loop would also pass if the picker covered nothing, so this makes sure at least one
    // label went.
    EXPECT_LT (painter.getDrawnLabels().size(), all.size());

    // The same controls again change nothing.
    painter.setLabelObstacles ({ picker });
    render (340, 250);
    EXPECT_EQ (painter.getUnderlayBuilds(), builds + 1);
}

TEST_F (FftPlotPainterTest, LevelLabelsThinOutOnAShortPlotKeepingTheTopAndTheFloor)
{
    // Inner labels go first: at 120 px -20 and -80 are dropped, at 110 px -60 as well, while 0 and
    // the floor stay. With a floor of -60 dB and 110 px only those two are left.
    const struct
    {
        int height;
        float floor;
        const char* levels;
    } table[] = {
        { 250, -100.0f, "0 -20 -40 -60 -80 -100" },
        { 160, -100.0f, "0 -20 -40 -60 -80 -100" },
        { 120, -100.0f, "0 -40 -60 -100" },
        { 110, -100.0f, "0 -40 -100" },
        { 110, -60.0f, "0 -60" },
        { 110, -20.0f, "0 -20" },
    };

    for (const auto& row : table)
    {
        SCOPED_TRACE (testing::Message() << "340 x " << row.height << ", floor " << row.floor);
        render (340, row.height, row.floor);

        juce::StringArray levels;
        std::vector<juce::Rectangle<int>> inks;
        // Frequency labels share this list, but none of them is negative or a bare 0, so the text
        // tells the two kinds apart.
        for (const auto& label : painter.getDrawnLabels())
            if (label.text.startsWith ("-") || label.text == "0")
            {
                levels.add (label.text);
                inks.push_back (label.ink);
            }

        EXPECT_EQ (levels.joinIntoString (" "), row.levels);
        // Not even touching: a pixel stays between two labels.
        for (size_t i = 0; i < inks.size(); ++i)
            for (size_t j = i + 1; j < inks.size(); ++j)
                EXPECT_FALSE (inks[i].expanded (0, 1).intersects (inks[j]))
                    << levels[(int) i] << " and " << levels[(int) j];
    }
}

TEST_F (FftPlotPainterTest, CachedImagesFollowSizeFloorAndPalette)
{
    render (340, 250);
    render (340, 250);
    EXPECT_EQ (painter.getUnderlayBuilds(), 1);

    render (340, 250, -20.0f);
    EXPECT_EQ (painter.getUnderlayBuilds(), 2);

    // Any palette change, a channel colour's as well (the images are drawn with some of them).
    for (auto* colour : { &TemplateConstantsV2::Graph::GRID_LINE, &TemplateConstantsV2::Graph::PLOT_BACKGROUND,
                          &TemplateConstantsV2::Graph::AXIS_LABEL, &TemplateConstantsV2::Graph::FFT_STEREO,
                          &TemplateConstantsV2::Graph::FFT_LEFT })
    {
        const int before = painter.getUnderlayBuilds();
        {
            // The old colour comes back at the end of the inner block, which is a palette change
            // of its own: one redraw inside, one after it, none for the repeat. Turning the hue
            // leaves a grey as it is, so the alpha is set too.
            const TessaryTest::ScopedPaletteColour changed (
                *colour, colour->withRotatedHue (0.5f).withAlpha ((juce::uint8) 200));
            render (340, 250, -20.0f);
        }
        EXPECT_EQ (painter.getUnderlayBuilds(), before + 1);
        render (340, 250, -20.0f);
        EXPECT_EQ (painter.getUnderlayBuilds(), before + 2) << "the colour given back";
        render (340, 250, -20.0f);
        EXPECT_EQ (painter.getUnderlayBuilds(), before + 2);
    }

    // At scale 2 the images are redrawn at twice the pixels and kept.
    const int before = painter.getUnderlayBuilds();
    render (340, 250, -20.0f, 2.0f);
    render (340, 250, -20.0f, 2.0f);
    EXPECT_EQ (painter.getUnderlayBuilds(), before + 1);
}

TEST_F (FftPlotPainterTest, TwoCurvesFillFainterThanOne)
{
    feedTone (1000.0, 30);
    const auto layout = FftViewLayout::compute (340, 250, 0.0f);
    const int x = FftPlotPainter::gridLineX (1000.0f, layout.plot);
    const int y = juce::roundToInt (layout.plot.getCentreY());

    curves.shown = { false, false, false, true, false };
    const auto one = render (340, 250).getPixelAt (x, y);
    const auto empty = [&]
    {
        curves.shown = {};
        return render (340, 250).getPixelAt (x, y);
    }();
    curves.shown = { false, false, false, true, true }; // side stays at the floor for a mono tone
    const auto two = render (340, 250).getPixelAt (x, y);

    // Side adds nothing at this height, so the smaller lift has to come from the mid fill being
    // painted fainter.
    const auto lift = [&] (juce::Colour c) { return c.getPerceivedBrightness() - empty.getPerceivedBrightness(); };
    EXPECT_GT (lift (one), 0.0f);
    EXPECT_LT (lift (two), lift (one));
}

TEST_F (FftPlotPainterTest, NothingIsDrawnWithoutAPlotOrBeforeAFrame)
{
    const auto tiny = render (100, 250);
    for (int y = 0; y < tiny.getHeight(); ++y)
        for (int x = 0; x < tiny.getWidth(); ++x)
            ASSERT_EQ (tiny.getPixelAt (x, y).getAlpha(), 0);

    // Buttons on but no frame: the underlay and the overlay only, same as with no curve.
    curves.shown = { true, true, true, true, true };
    // No tone was fed in this test, so the buttons alone must not bring up a curve.
    const auto waiting = render (340, 250);
    curves.shown = {};
    const auto none = render (340, 250);
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 340; ++x)
            ASSERT_EQ (waiting.getPixelAt (x, y), none.getPixelAt (x, y));
}
} // namespace
