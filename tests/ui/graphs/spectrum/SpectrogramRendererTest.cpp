#include "support/GuiTest.h"
#include "support/ImageDifference.h"
#include "support/SameBytes.h"
#include "theme/ScopedPaletteColour.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/spectrum/SpectrogramAnalyser.h"
#include "ui/graphs/spectrum/SpectrogramRenderSteps.h"
#include "ui/graphs/spectrum/SpectrogramRenderer.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace
{
using Projection = SpectrogramProjection;

class SpectrogramRendererTest : public TessaryTest::GuiTest
{
protected:
    /** Fills the history with `rows` frames of a steady tone on both channels. */
    void fillWithTone (int rows, double frequency = 1000.0)
    {
        SpectrogramAnalyser analyser (history);
        analyser.setAveragingTime (0.02f);
        int phase = 0;
        while (history.getFilledCount() < rows)
        {
            const auto s =
                (float) (0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * frequency * phase++ / 44100.0));
            analyser.pushSample (s, s);
        }
    }

    juce::Image render (int w, int h, float scale = 1.0f)
    {
        juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) w * scale),
                           juce::roundToInt ((float) h * scale), true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        renderer.paint (g, w, h, state, history);
        return image;
    }

    SpectrogramHistory history { 512 };
    SpectrogramRenderer renderer;
    SpectrogramRenderer::State state;
};

/** The largest colour change between two images within `radius` of a point. */
int largestChangeNear (const juce::Image& a, const juce::Image& b, juce::Point<float> at, int radius)
{
    int largest = 0;
    for (int y = (int) at.y - radius; y <= (int) at.y + radius; ++y)
        for (int x = (int) at.x - radius; x <= (int) at.x + radius; ++x)
        {
            if (! a.getBounds().contains (x, y))
                continue;
            const auto p = a.getPixelAt (x, y);
            const auto q = b.getPixelAt (x, y);
            largest = std::max ({ largest, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                  std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()) });
        }
    return largest;
}

TEST_F (SpectrogramRendererTest, ASteadyToneDrawsItsRowPeakAtOneKilohertz)
{
    state.view.plotWidthScale = state.view.plotHeightScale = 1.0f;
    const auto empty = render (340, 250);
    fillWithTone (1);
    const auto one = render (340, 250);
    ASSERT_EQ (renderer.getDrawnSlices().size(), 1u);

    // The row's peak: 1 kHz on the bent axis, at the tone's level, on the front face.
    const auto context = Projection::buildContext (340, 250, state.view);
    const auto row = history.copyRow (0);
    const float peakDb = *std::max_element (row.begin(), row.end());
    ASSERT_GT (peakDb, -40.0f);
    const auto at = [&] (float hz, float level)
    { return Projection::projectFast (SpectrogramRenderSteps::frequencyWarp (hz, 0.0f), level, -0.5f, context); };

    EXPECT_GT (largestChangeNear (empty, one, at (1000.0f, peakDb), 2), 40) << "row ink at the tone's peak";
    EXPECT_LT (largestChangeNear (empty, one, at (10000.0f, peakDb), 2), 1) << "nothing at that height elsewhere";
    EXPECT_GT (largestChangeNear (empty, one, at (10000.0f, -100.0f), 2), 5) << "the row lies on the floor there";
    EXPECT_LT (largestChangeNear (empty, one, { 20.0f, 20.0f }, 3), 1) << "nothing above the plot";

    // A full history: 160 of the 360 rows, far ones first.
    fillWithTone (360);
    render (340, 250);
    const auto& drawn = renderer.getDrawnSlices();
    ASSERT_EQ (drawn.size(), 160u);
    for (size_t i = 1; i < drawn.size(); ++i)
        ASSERT_GE (drawn[i - 1].viewDistance, drawn[i].viewDistance);
}

TEST_F (SpectrogramRendererTest, TheUnderlayIsRebuiltOnlyWhenSomethingItShowsChanges)
{
    fillWithTone (20);
    render (340, 250);
    render (340, 250);
    EXPECT_EQ (renderer.getUnderlayBuilds(), 1) << "rows alone do not redraw the underlay";

    fillWithTone (40);
    render (340, 250);
    EXPECT_EQ (renderer.getUnderlayBuilds(), 1);

    state.view.yaw = -30.0f;
    render (340, 250);
    EXPECT_EQ (renderer.getUnderlayBuilds(), 2);

    state.gridWarpHovered = true;
    render (340, 250);
    EXPECT_EQ (renderer.getUnderlayBuilds(), 3);

    {
        const TessaryTest::ScopedPaletteColour grid (TemplateConstantsV2::Graph::GRID_LINE, juce::Colours::red);
        render (340, 250);
    }
    EXPECT_EQ (renderer.getUnderlayBuilds(), 4) << "a palette change";

    // At scale 2 the underlay is drawn at twice the pixels, and kept at that scale.
    const auto doubled = render (340, 250, 2.0f);
    EXPECT_EQ (renderer.getUnderlayBuilds(), 5) << "the colour came back and the scale changed";
    render (340, 250, 2.0f);
    EXPECT_EQ (renderer.getUnderlayBuilds(), 5);

    // The rows are drawn at the full resolution too: ink lies on odd pixel rows as well.
    int oddRowInk = 0;
    for (int y = 101; y < doubled.getHeight(); y += 2)
        for (int x = 0; x < doubled.getWidth(); ++x)
            oddRowInk += doubled.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    EXPECT_GT (oddRowInk, 1000);
}

TEST_F (SpectrogramRendererTest, ANewCardPictureIsComposedUnderTheUnderlayEvenWithTheOldOnesNumberAndPlace)
{
    // Two cards' pictures may carry the same number (each card counts its own) and lend the same
    // place; once the first is gone, the allocator may hand its pixels to the second.
    fillWithTone (30);
    const auto paintOver = [this] (SpectrogramRenderer& target, const CardLending::LentPicture& card)
    {
        juce::Image image (juce::Image::ARGB, 120, 90, true);
        juce::Graphics g (image);
        target.paint (g, 120, 90, state, history, card);
        return image;
    };
    const auto cardOf = [] (juce::Colour colour)
    {
        juce::Image picture (juce::Image::ARGB, 120, 90, false);
        picture.clear (picture.getBounds(), colour);
        return CardLending::LentPicture { picture, 1, {} };
    };

    auto first = std::make_optional (cardOf (juce::Colours::darkred));
    paintOver (renderer, *first);
    first.reset();

    const auto second = cardOf (juce::Colours::darkblue);
    const auto warm = paintOver (renderer, second);
    SpectrogramRenderer fresh;
    const auto expected = paintOver (fresh, second);
    EXPECT_EQ (TessaryTest::compareImages (warm, expected).differing, 0);
}

TEST_F (SpectrogramRendererTest, LabelsFollowTheFloorAndAnEmptyHistoryDrawsOnlyTheBox)
{
    state.view.levelFloorDb = -60.0f;
    const auto levels = [this]
    {
        std::vector<int> values;
        for (const auto& label : renderer.getAmplitudeLabels())
            values.push_back (label.value);
        return values;
    };

    // With room every level is labelled; where the labels would run together the ceiling and the
    // floor stay.
    render (900, 700);
    EXPECT_EQ (levels(), (std::vector<int> { 0, -20, -40, -60 }));

    const auto image = render (340, 250);
    EXPECT_TRUE (renderer.getDrawnSlices().empty());
    EXPECT_EQ (levels(), (std::vector<int> { 0, -60 }));

    int ink = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ink += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    EXPECT_GT (ink, 2000) << "floor, grid, box and axes";
}

TEST_F (SpectrogramRendererTest, FrequencyLabelsThatWouldRunTogetherAreLeftOut)
{
    const struct
    {
        Projection::ProjectionModel model;
        int width, height;
        bool crowded;  // some labels must go
        size_t fewest; // labels that stay
    } rows[] = {
        { Projection::ProjectionModel::Classic, 340, 250, true, 3 },
        { Projection::ProjectionModel::Classic, 420, 260, true, 3 },
        { Projection::ProjectionModel::Classic, 600, 320, false, 3 },
        // Small and steep: 20 Hz would touch the floor's level label at the corner they share.
        { Projection::ProjectionModel::True3D, 340, 250, false, 2 },
        { Projection::ProjectionModel::True3D, 600, 320, false, 3 },
    };

    for (const auto& row : rows)
    {
        state.view.model = row.model;
        const auto what =
            juce::String ((int) row.model) + " " + juce::String (row.width) + "x" + juce::String (row.height);
        const auto image = render (row.width, row.height);
        juce::Image onDark (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
        {
            juce::Graphics g (onDark);
            g.fillAll (juce::Colour (0xff101018));
            g.drawImageAt (image, 0, 0);
        }
        WidgetTest::savePng (onDark, "tessary-spectrogram-labels-" + what.replace (" ", "-") + ".png");
        const auto& labels = renderer.getFrequencyLabels();

        // Not touching either, one above the other: a pixel stays between them.
        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE (labels[i].bounds.expanded (2, 1).intersects (labels[j].bounds))
                    << what << ": " << labels[i].value << " Hz meets " << labels[j].value << " Hz";

        if (row.crowded)
        {
            EXPECT_LT (labels.size(), SpectrogramRenderSteps::GRID_FREQUENCIES_HZ.size()) << what;
        }
        EXPECT_GE (labels.size(), row.fewest) << what;

        // The top of the axis stays.
        EXPECT_TRUE (
            std::any_of (labels.begin(), labels.end(), [] (const auto& label) { return label.value == 20000; }))
            << what;
    }
}

TEST_F (SpectrogramRendererTest, EveryPlacementAndModelDrawsTheBoxAndRows)
{
    fillWithTone (60);
    using ViewPlacement = Projection::ViewPlacementMode;
    for (auto model : { Projection::ProjectionModel::Classic, Projection::ProjectionModel::True3D })
        for (auto placement : { ViewPlacement::EnvelopeGrid, ViewPlacement::EnvelopeFit, ViewPlacement::FrontGrid,
                                ViewPlacement::FrontAnchor })
        {
            state.view.model = model;
            state.view.placement = placement;
            render (340, 250);
            EXPECT_FALSE (renderer.getDrawnSlices().empty()) << (int) model << " / " << (int) placement;
        }

    // Rows whose anchors land within a pixel of the last drawn one are skipped, the newest kept:
    // straight on in Classic every row lies on the same spot.
    state.view.model = Projection::ProjectionModel::Classic;
    state.view.yaw = 0.0f;
    state.view.pitch = 0.0f;
    render (340, 250);
    ASSERT_EQ (renderer.getDrawnSlices().size(), 2u);
    EXPECT_EQ (renderer.getDrawnSlices().back().frameIndex, 59);
}

TEST_F (SpectrogramRendererTest, TheFrameBlendedStraightInMatchesJucesImageDraw)
{
    // On whole pixels the frame's runs are blended into the target directly; a clip with a
    // path's edges leaves it to JUCE's image draw. Over a coloured backdrop both must leave the
    // same pixels, rows and underlay alike, however the rows' area meets the underlay's runs.
    struct Case
    {
        const char* what;
        float scale;
        float yaw;
        Projection::ViewPlacementMode placement;
        juce::Colour backdrop;
    };
    // Without the floor the underlay's runs leave gaps that only the rows fill.
    const Case cases[] {
        { "plain", 1.0f, 0.0f, Projection::ViewPlacementMode::EnvelopeGrid, juce::Colour (0xff203040) },
        { "no floor", 1.0f, 0.0f, Projection::ViewPlacementMode::EnvelopeFit, juce::Colour (0xff203040) },
        { "turned, translucent backdrop", 1.0f, -30.0f, Projection::ViewPlacementMode::FrontAnchor,
          juce::Colour (0x80406020) },
        { "display scale 2", 2.0f, 25.0f, Projection::ViewPlacementMode::EnvelopeFit, juce::Colour (0xff102030) }
    };

    fillWithTone (200, 700.0);
    for (const auto& c : cases)
    {
        state.view.yaw = c.yaw;
        state.view.placement = c.placement;
        const auto paintInto = [&] (juce::Image& image, bool pathClip)
        {
            juce::Graphics g (image);
            g.fillAll (c.backdrop);
            g.setOrigin (3, 2);
            const auto area = juce::Rectangle<int> (0, 0, 340, 250);
            if (pathClip)
            {
                juce::Path clip;
                clip.addRectangle (area);
                g.reduceClipRegion (clip);
            }
            else
            {
                g.reduceClipRegion (area);
            }
            g.addTransform (juce::AffineTransform::scale (c.scale));
            renderer.paint (g, 340, 250, state, history);
        };

        const auto w = juce::roundToInt (346 * c.scale), h = juce::roundToInt (256 * c.scale);
        juce::Image direct (juce::Image::ARGB, w, h, true), viaJuce (juce::Image::ARGB, w, h, true);
        paintInto (direct, false);
        paintInto (viaJuce, true);

        ASSERT_FALSE (renderer.getDrawnSlices().empty()) << c.what;
        EXPECT_EQ (TessaryTest::compareImages (direct, viaJuce).differing, 0) << c.what;
    }
}

TEST_F (SpectrogramRendererTest, AFrameAfterAChangeEqualsAFreshRender)
{
    // A renderer that has painted before reuses its underlay, the pixels its last rows touched and
    // its colour table; whatever changed since, its next frame must be the one a new renderer
    // paints.
    struct Change
    {
        const char* what;
        std::function<void()> apply;
        int width = 340, height = 250;
        float scale = 1.0f;
    };
    namespace Palette = TemplateConstantsV2;
    const auto savedPink = Palette::CorePalette::ACCENT_PINK;
    const auto savedGrid = Palette::Graph::GRID_LINE;
    const std::vector<Change> changes {
        { "rows move back", [this] { fillWithTone (history.getFilledCount() + 3, 2000.0); } },
        { "the history is cleared", [this] { history.reset (512); } },
        { "fewer rows are drawn", [this] { state.renderedSliceCount = 40; } },
        { "a shorter history",
          [this]
          {
              history.setHistoryLength (30);
              state.view.historyLength = 30;
          } },
        { "a resize", [] {}, 420, 300 },
        { "a display scale", [] {}, 340, 250, 2.0f },
        { "the view turns", [this] { state.view.yaw = 20.0f; } },
        { "the level range", [this] { state.view.levelFloorDb = -60.0f; } },
        { "the row colours",
          [] { TessaryTest::writePaletteColour (Palette::CorePalette::ACCENT_PINK, juce::Colours::cyan); } },
        { "the grid colour",
          [] { TessaryTest::writePaletteColour (Palette::Graph::GRID_LINE, juce::Colours::orange); } },
        { "the fade and intensity",
          [this]
          {
              state.fadeOpacity = 0.2f;
              state.intensityAlpha = 0.4f;
          } },
        { "the Classic model", [this] { state.view.model = Projection::ProjectionModel::Classic; } },
    };

    for (const auto& change : changes)
    {
        history.reset (512);
        history.setHistoryLength (SpectrogramHistory::DEFAULT_LENGTH);
        state = {};
        renderer = {};
        fillWithTone (200, 300.0);
        render (340, 250);
        fillWithTone (210, 5000.0);
        render (340, 250);

        change.apply();
        const auto warm = render (change.width, change.height, change.scale);
        renderer = {};
        const auto fresh = render (change.width, change.height, change.scale);
        EXPECT_TRUE (TessaryTest::sameBytes (warm, fresh)) << change.what;

        TessaryTest::writePaletteColour (Palette::CorePalette::ACCENT_PINK, savedPink);
        TessaryTest::writePaletteColour (Palette::Graph::GRID_LINE, savedGrid);
    }
}
} // namespace
