#include "StereoViewTestSupport.h"

#include "support/ImageDifference.h"
#include "theme/FactoryThemePresets.h"
#include "theme/ScopedPaletteColour.h"
#include "theme/TemplateConstantsV2.h"
#include "support/MessageLoop.h"
#include "ui/graphs/stereo/SharedPolarLevelContainer.h"
#include "ui/graphs/stereo/PolarLevelComponent.h"
#include "ui/graphs/stereo/SharedPolarSampleContainer.h"
#include "ui/graphs/stereo/SharedVectorscopeContainer.h"
#include "ui/widgets/CaptionCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

namespace StereoContainersTests
{
using namespace StereoViewTest;

namespace
{
using Rect = juce::Rectangle<int>;

struct LayoutCase
{
    int width, height;
    Rect title, view, correlation, balance;
};

template <typename Container>
void checkLayout (Container& container, const LayoutCase& c)
{
    SCOPED_TRACE (testing::Message() << c.width << " x " << c.height);
    container.setSize (c.width, c.height);
    EXPECT_EQ (container.titleLabel.getBounds(), c.title);
    EXPECT_EQ (container.view.getBounds(), c.view);
    EXPECT_EQ (container.correlationDisplay.getBounds(), c.correlation);
    EXPECT_EQ (container.balanceDisplay.getBounds(), c.balance);
}

struct StereoContainers : StereoGuiTest
{
};

/** The largest difference of any channel between two images of one size. */
int largestChannelDifference (const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            largest = std::max ({ largest, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                  std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()) });
        }
    return largest;
}

/** Switches a container's view's analysis on, where it has a switch (the polar level always
    takes samples). */
template <typename Container>
void enableAnalysis (Container& container)
{
    if constexpr (requires { container.view.setAnalysisEnabled (true); })
        container.view.setAnalysisEnabled (true);
}

/** A wide programme into a container's view and readouts, and a readout step. */
template <typename Container>
void feedProgramme (Container& container, int first, int count, double nowMs)
{
    for (int i = first; i < first + count; ++i)
    {
        const auto common = 0.6f * std::sin (0.021f * (float) i) * std::sin (0.0031f * (float) i);
        const auto l = common + 0.2f * std::sin (0.37f * (float) i);
        const auto r = 0.8f * common - 0.15f * std::cos (0.53f * (float) i);
        container.view.pushSample (l, r);
        container.correlationDisplay.addSample (l, r);
        container.balanceDisplay.addSample (l, r);
    }
    container.correlationDisplay.step (nowMs);
    container.balanceDisplay.step (nowMs);
}

/** feedProgramme, then what the container's tick does with the readouts' new values. */
template <typename Container>
void feedProgrammeAndTick (Container& container, int first, int count, double nowMs)
{
    feedProgramme (container, first, count, nowMs);
    container.correlationDisplay.repaintShownValue();
    container.balanceDisplay.repaintShownValue();
}

/** A container painted frame after frame through changes draws each frame as a fresh container
    at its final size given the same feeds and as many frames before (the polar level's
    envelopes decay per frame). */
template <typename Container>
void checkFramesAfterChanges (juce::AudioProcessorValueTreeState& state, const std::function<void()>& changeTheme)
{
    // What the kept container went through: a feed of that many samples, or a frame (0).
    std::vector<int> history;
    int fed = 0;

    const auto replay = [] (Container& container, const std::vector<int>& events)
    {
        int at = 0, feeds = 0;
        for (const auto count : events)
        {
            if (count == 0)
            {
                render (container);
                continue;
            }
            feedProgrammeAndTick (container, at, count, 1000.0 + 33.0 * feeds++);
            at += count;
        }
    };

    Container kept (state, false);
    kept.setSize (400, 300);
    enableAnalysis (kept);
    const auto feed = [&] (int count)
    {
        feedProgrammeAndTick (
            kept, fed, count,
            1000.0 + 33.0 * (double) std::count_if (history.begin(), history.end(), [] (int e) { return e > 0; }));
        fed += count;
        history.push_back (count);
    };

    for (int i = 0; i < 4; ++i)
    {
        feed (1024);
        render (kept);
        history.push_back (0);
    }

    struct Change
    {
        const char* name;
        std::function<void()> apply;
        float scale = 1.0f;
    };

    const Change changes[] {
        { "new levels", [&] { feed (1024); } },
        { "no new levels", [] {} },
        { "a new size", [&] { kept.setSize (330, 260); } },
        { "a denser screen", [&] { feed (512); }, 2.0f },
        { "back to scale 1", [] {} },
        { "another theme",
          [&]
          {
              changeTheme();
              kept.refreshThemeColours();
          } },
    };

    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.name);
        change.apply();
        const auto frame = render (kept, change.scale, juce::Colours::black);

        Container fresh (state, false);
        fresh.setSize (kept.getWidth(), kept.getHeight());
        enableAnalysis (fresh);
        replay (fresh, history);
        EXPECT_EQ (TessaryTest::compareImages (frame, render (fresh, change.scale, juce::Colours::black)).differing, 0);
        history.push_back (0);
    }
}

/** A container drawn where the context allows the direct drawing, and its twin (same feeds, same
    frames) under a clip that does not (a path's, covering the whole container) where JUCE draws
    everything: the same frame at scale 1. At scale 2 the renderer builds the plot's clip at the
    view's offset inside the container, the clip levels at the view's own origin, and an edge's
    coverage may round one level apart. */
template <typename Container>
void checkDirectDrawingMatchesJuces (juce::AudioProcessorValueTreeState& state)
{
    Container direct (state, false), twin (state, false);
    for (auto* container : { &direct, &twin })
    {
        container->setSize (360, 280);
        enableAnalysis (*container);
        for (int tick = 0; tick < 6; ++tick)
            feedProgramme (*container, tick * 1024, 1024, 1000.0 + 33.0 * tick);
    }

    for (const auto scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (testing::Message() << "scale " << scale);
        const auto draw = [scale] (Container& container, bool underPathClip)
        {
            juce::Image image (juce::Image::ARGB, juce::roundToInt (360.0f * scale), juce::roundToInt (280.0f * scale),
                               true, juce::SoftwareImageType());
            juce::Graphics g (image);
            g.fillAll (juce::Colours::darkslategrey);
            g.addTransform (juce::AffineTransform::scale (scale));
            if (underPathClip)
            {
                juce::Path all;
                all.addEllipse (-400.0f, -400.0f, 1200.0f, 1100.0f);
                g.reduceClipRegion (all);
            }
            container.paintEntireComponent (g, false);
            return image;
        };

        const auto mine = draw (direct, false), juces = draw (twin, true);
        if (scale == 1.0f)
            EXPECT_EQ (TessaryTest::compareImages (mine, juces).differing, 0);
        else
            EXPECT_LE (largestChannelDifference (mine, juces), 1);
    }
}

TEST_F (StereoContainers, TheVectorscopeBlockIsCentredAroundASquareView)
{
    SharedVectorscopeContainer container (state, false);

    const LayoutCase cases[] {
        // The title takes the width on both sides of the view, centred over it.
        { 400, 300, { 0, 0, 352, 20 }, { 62, 28, 228, 228 }, { 298, 28, 40, 228 }, { 62, 264, 228, 36 } },
        { 260, 130, { 0, 0, 212, 20 }, { 77, 28, 58, 58 }, { 143, 28, 40, 58 }, { 77, 94, 58, 36 } },
        { 300, 500, { 0, 88, 252, 20 }, { 0, 116, 252, 252 }, { 260, 116, 40, 252 }, { 0, 376, 252, 36 } },
        // Below 48 x 72 the view has no size and the readouts keep their fixed sides.
        { 40, 60, { -4, -6, 0, 20 }, { -4, 22, 0, 0 }, { 4, 22, 40, 0 }, { -4, 30, 0, 36 } },
    };

    for (const auto& c : cases)
        checkLayout (container, c);
}

TEST_F (StereoContainers, ThePolarLevelBlockIsCentredAroundAHalfDisc)
{
    SharedPolarLevelContainer container (state, false);

    const LayoutCase cases[] {
        { 400, 300, { 0, 26, 352, 20 }, { 0, 54, 352, 176 }, { 360, 54, 40, 176 }, { 0, 238, 352, 36 } },
        { 49, 72, { 0, 0, 0, 20 }, { 0, 28, 0, 0 }, { 8, 28, 40, 0 }, { 0, 36, 0, 36 } },
        { 30, 50, { -9, -11, 0, 20 }, { -9, 17, 0, 0 }, { -1, 17, 40, 0 }, { -9, 25, 0, 36 } },
    };

    for (const auto& c : cases)
        checkLayout (container, c);
}

TEST_F (StereoContainers, CorrelationLabelsStayInsideTheReadoutAndThinOutRatherThanTouch)
{
    const struct
    {
        int height;
        const char* labels;
    } table[] = { { 176, "+1 0 -1" }, { 40, "+1 0 -1" }, { 20, "+1 -1" }, { 10, "+1" } };

    for (const auto& row : table)
    {
        SCOPED_TRACE (row.height);
        const auto labels = SharedMetering::PolarityLineDisplay::placeLabels (row.height);

        juce::StringArray texts;
        for (const auto& label : labels)
        {
            texts.add (label.text);
            // The glyphs are not cut at the readout's edges.
            EXPECT_GE (label.ink.getY(), 0) << label.text;
            EXPECT_LE (label.ink.getBottom(), row.height) << label.text;
        }
        EXPECT_EQ (texts.joinIntoString (" "), row.labels);

        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE (labels[i].ink.expanded (0, 1).intersects (labels[j].ink))
                    << labels[i].text << " and " << labels[j].text;
    }

    // On a tall readout each label is centred on its tick.
    const auto tall = SharedMetering::PolarityLineDisplay::placeLabels (176);
    EXPECT_NEAR (tall[1].ink.getCentreY(), 88, 1);
    EXPECT_NEAR (tall[0].ink.getY(), 0, 1);
    EXPECT_NEAR (tall[2].ink.getBottom(), 176, 1);
}

// A tile that is wide but short gives the view little room; its title is still read whole.
TEST_F (StereoContainers, TitlesAreReadWholeAboveAShortView)
{
    SharedVectorscopeContainer vectorscope (state, false);
    SharedPolarLevelContainer polarLevel (state, false);
    SharedPolarSampleContainer polarSample (state, false);

    const struct
    {
        juce::Component& container;
        juce::Label& title;
        int width, height;
    } rows[] = {
        { vectorscope, vectorscope.titleLabel, 260, 130 },
        { polarLevel, polarLevel.titleLabel, 260, 100 },
        { polarSample, polarSample.titleLabel, 260, 100 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.title.getText());
        row.container.setSize (row.width, row.height);
        EXPECT_EQ (CaptionCheck::checkLabel (row.title), juce::String());
    }
}

TEST_F (StereoContainers, ReadoutsShowWhatTheHostFeeds)
{
    using namespace TemplateConstantsV2;
    SharedVectorscopeContainer container (state, false);
    container.setSize (400, 300);

    // Left only: correlation 0 (dot at the middle), balance -1 (dot 0.45 w left of the centre).
    double now = 1000.0;
    for (int tick = 0; tick < 60; ++tick, now += 33.0)
    {
        for (int i = 0; i < 512; ++i)
        {
            const auto s = 0.5f * std::sin (0.05f * (float) i);
            container.correlationDisplay.addSample (s, 0.0f);
            container.balanceDisplay.addSample (s, 0.0f);
        }
        container.correlationDisplay.step (now);
        container.balanceDisplay.step (now);
    }

    // A step shows once the tick repaints it.
    ASSERT_EQ (container.balanceDisplay.getAccumulator().getShownValue(), -1.0f);
    EXPECT_NE (container.balanceDisplay.getDrawnValue(), -1.0f);
    container.correlationDisplay.repaintShownValue();
    container.balanceDisplay.repaintShownValue();
    EXPECT_EQ (container.balanceDisplay.getDrawnValue(), -1.0f);
    const auto image = render (container);

    const auto balance = container.balanceDisplay.getBounds();
    const auto dotX = balance.getX() + juce::roundToInt (0.05f * (float) balance.getWidth());
    const auto dot = image.getPixelAt (dotX, balance.getCentreY());
    EXPECT_LT (distance (dot, WindowMeter::BALANCE_INDICATOR), 40) << dot.toDisplayString (true);

    const auto correlation = container.correlationDisplay.getBounds();
    const auto middle = image.getPixelAt (correlation.getX() + 5, correlation.getCentreY());
    EXPECT_LT (distance (middle, WindowMeter::POLARITY_INDICATOR), 40) << middle.toDisplayString (true);

    // A readout without a parent draws nothing.
    SharedMetering::PolarityLineDisplay orphan;
    EXPECT_TRUE (WidgetTest::findInk (render (orphan), { 0, 0, 40, 200 }, 0).isEmpty());
}

TEST_F (StereoContainers, MonoLiesOnTheVectorscopesVerticalAxis)
{
    using namespace TemplateConstantsV2;
    SharedVectorscopeContainer container (state, false);
    container.setSize (400, 300);
    container.view.setAnalysisEnabled (true);

    for (int i = 0; i < 4096; ++i)
    {
        const auto s = 0.9f * std::sin (0.013f * (float) i);
        container.view.pushSample (s, s);
    }

    const auto image = renderOnBlack (container);
    const auto view = container.view.getBounds();
    const auto cx = view.getCentreX();

    // Dots along the vertical axis above and below the centre; none to the sides.
    for (const auto dy : { -60, -30, 30, 60 })
    {
        const auto p = image.getPixelAt (cx, view.getCentreY() + dy);
        const auto side = image.getPixelAt (cx + 40, view.getCentreY() + dy);
        EXPECT_LT (distance (p, Graph::VECTORSCOPE_POINT) + 100, distance (side, Graph::VECTORSCOPE_POINT))
            << dy << " " << p.toDisplayString (true) << " " << side.toDisplayString (true);
    }

    WidgetTest::savePng (image, "stereo-vectorscope-mono.png");

    // Disabling clears the dots.
    container.view.setAnalysisEnabled (false);
    const auto cleared = renderOnBlack (container);
    EXPECT_EQ (cleared.getPixelAt (cx, view.getCentreY() - 60), cleared.getPixelAt (cx - 1, view.getCentreY() - 61));
}

TEST_F (StereoContainers, LeftOnlyPointsThePolarLevelNeedle45DegreesLeft)
{
    using namespace TemplateConstantsV2;
    SharedPolarLevelContainer container (state, false);
    container.setSize (400, 300);
    const auto silent = renderOnBlack (container);

    for (int i = 0; i < 2048; ++i)
        container.view.pushSample (0.9f * std::sin (0.05f * (float) i), 0.0f);

    const auto image = renderOnBlack (container);
    WidgetTest::savePng (image, "stereo-polar-level-left.png");

    const auto view = container.view.getBounds().toFloat();
    const auto cx = view.getX() + 0.5f * view.getWidth();
    const auto baseY = view.getY() + 0.85f * view.getHeight();
    const auto r = juce::jmin (0.85f * view.getHeight() - 10.0f, 0.45f * view.getWidth());

    // Half way out along the 45 degree line to the upper left the needle shows; the mirrored spot
    // on the right stays as it was.
    const auto along = 0.35f * r;
    const auto left = image.getPixelAt (juce::roundToInt (cx - along), juce::roundToInt (baseY - along));
    const auto leftBefore = silent.getPixelAt (juce::roundToInt (cx - along), juce::roundToInt (baseY - along));
    EXPECT_LT (distance (left, Graph::VECTORSCOPE_POINT), distance (leftBefore, Graph::VECTORSCOPE_POINT) - 40)
        << left.toDisplayString (true);

    const auto right = juce::Point<int> (juce::roundToInt (cx + along), juce::roundToInt (baseY - along));
    EXPECT_EQ (image.getPixelAt (right.x, right.y), silent.getPixelAt (right.x, right.y));
}

// A needle is drawn at its step's opacity, as an envelope line is at its own: a needle of the
// top step (0xb0) and the envelope line (0xb8, 0.85 px) beside it, each crossed where no other
// line is near, carry ink in the ratio of their opacities times their widths across the cut.
TEST_F (StereoContainers, PolarLevelNeedlesShowAtTheirStepsOpacity)
{
    using namespace TemplateConstantsV2;
    juce::Component parent;
    PolarLevelComponent view;
    parent.addAndMakeVisible (view);
    view.setBounds (0, 0, 300, 300);
    const auto silent = renderOnBlack (view);

    // Records at 0.9 in bins 70, 80 and 90: the centre envelope runs 70 - 80 - 90 - hub - 70, so the
    // middle needle is clear of it; the glow rays point elsewhere (twice the angles).
    const auto pi = juce::MathConstants<float>::pi;
    const auto angleOf = [pi] (int bin) { return ((float) bin + 0.5f) * pi / 180.0f - 0.5f * pi; };
    for (int i = 0; i < 2 * PolarLevelModel::NUM_RECORDS; ++i)
    {
        const auto angle = angleOf (70 + 10 * (i % 3));
        const auto mid = 0.9f * std::cos (angle), side = -0.9f * std::sin (angle);
        view.pushSample (mid + side, mid - side);
    }
    const auto image = renderOnBlack (view);

    const auto cx = 150.0f, baseY = 0.85f * 300.0f;
    const auto r = std::min (0.85f * 300.0f - 10.0f, 0.45f * 300.0f);
    const auto colour = Graph::VECTORSCOPE_POINT;

    // The share of the way from the silent picture to the line's colour, summed over a cut.
    const auto ink = [&] (juce::Point<int> from, juce::Point<int> step, int count)
    {
        float sum = 0.0f;
        for (int k = 0; k < count; ++k)
        {
            const auto p = from + step * k;
            const auto a = image.getPixelAt (p.x, p.y), b = silent.getPixelAt (p.x, p.y);
            float best = 0.0f;
            for (const auto& [x, y, c] : { std::tuple { a.getRed(), b.getRed(), colour.getRed() },
                                           std::tuple { a.getGreen(), b.getGreen(), colour.getGreen() },
                                           std::tuple { a.getBlue(), b.getBlue(), colour.getBlue() } })
                if (std::abs ((int) c - (int) y) > 60)
                    best = std::max (best, (float) ((int) x - (int) y) / (float) ((int) c - (int) y));
            sum += best;
        }
        return sum;
    };

    // The needle of bin 80, cut along a row at 0.38 r from the hub.
    const auto a80 = angleOf (80);
    const auto needleY = juce::roundToInt (baseY - 0.38f * r * std::cos (a80));
    const auto needleX = juce::roundToInt (cx + 0.38f * r * std::sin (a80));
    const auto needle = ink ({ needleX - 4, needleY }, { 1, 0 }, 9);

    // The envelope between bins 70 and 80, cut along a column through its middle.
    const auto held = 0.9f * 0.99f * r;
    const auto a70 = angleOf (70);
    const juce::Point<float> p70 (cx + held * std::sin (a70), baseY - held * std::cos (a70));
    const juce::Point<float> p80 (cx + held * std::sin (a80), baseY - held * std::cos (a80));
    const auto middle = (p70 + p80) * 0.5f;
    const auto envelope = ink ({ juce::roundToInt (middle.x), juce::roundToInt (middle.y) - 4 }, { 0, 1 }, 9);

    // Widths across the cuts: 1 px at 9.5 degrees to the row; 0.85 px at 14.5 degrees to the column.
    const auto chordSlope = std::atan2 (p80.y - p70.y, p80.x - p70.x);
    const auto expected =
        (0xb0 / 255.0f) * (1.0f / std::cos (a80)) / ((0xb8 / 255.0f) * (0.85f / std::cos (chordSlope)));
    EXPECT_NEAR (needle / envelope, expected, 0.1f * expected);
}

// Rays and needles of one group and step are one stroke each: the hub, where they all meet,
// looks the same whether one angle or forty carry that level.
TEST_F (StereoContainers, PolarLevelRaysOfOneStepCountOnceAtTheHub)
{
    const auto hubWith = [] (int firstBin, int bins)
    {
        juce::Component parent;
        PolarLevelComponent view;
        parent.addAndMakeVisible (view);
        view.setBounds (0, 0, 200, 200); // hub at (100, 170)

        // Every record at 0.6 in the centre group, spread over the bins asked for.
        const auto pi = juce::MathConstants<float>::pi;
        for (int i = 0; i < 2 * PolarLevelModel::NUM_RECORDS; ++i)
        {
            const auto bin = firstBin + (i / 2) % bins;
            const auto angle = ((float) bin + 0.5f) * pi / 180.0f - 0.5f * pi;
            const auto mid = 0.6f * std::cos (angle), side = -0.6f * std::sin (angle);
            view.pushSample (mid + side, mid - side);
        }

        const auto image = renderOnBlack (view);
        return std::pair { image.getPixelAt (99, 169), image.getPixelAt (100, 169) };
    };

    const auto one = hubWith (90, 1);
    const auto forty = hubWith (70, 40);
    EXPECT_LT (distance (one.first, forty.first), 30)
        << one.first.toDisplayString (true) << " / " << forty.first.toDisplayString (true);
    EXPECT_LT (distance (one.second, forty.second), 30)
        << one.second.toDisplayString (true) << " / " << forty.second.toDisplayString (true);
}

/** Records the areas a component and its children ask to repaint (JUCE tells a component's cached
    image of each one) and keeps them from going further. */
struct RepaintRecorder : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return invalidate ({ 0, 0, 1 << 20, 1 << 20 }); }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.push_back (area);
        return false;
    }
    void releaseResources() override {}
    std::vector<juce::Rectangle<int>> areas;
};

template <typename Container>
void checkTicksLeaveTheTitleAlone (juce::AudioProcessorValueTreeState& state)
{
    juce::Component parent;
    Container container (state, false);
    parent.addAndMakeVisible (container);
    container.setBounds (0, 0, 400, 300);
    enableAnalysis (container);
    auto* recorder = new RepaintRecorder();
    container.setCachedComponentImage (recorder); // which repaints it all
    recorder->areas.clear();

    // The container's and the view's timers repaint tick after tick; the title is in none of it.
    double now = 1000.0;
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
        [&]
        {
            feedProgramme (container, (int) now, 256, now);
            now += 16.0;
            return recorder->areas.size() >= 8;
        },
        20000));
    for (const auto& area : recorder->areas)
        EXPECT_FALSE (area.intersects (container.titleLabel.getBounds())) << area.toString();

    container.setCachedComponentImage (nullptr);
}

TEST_F (StereoContainers, ReadoutsRepaintOnlyWhereTheirDotsMoveAndShowWhatAFreshPaintShows)
{
    // A window keeps its picture from frame to frame and paints only what was repainted.
    juce::Component parent;
    SharedVectorscopeContainer container (state, false);
    parent.setSize (400, 300);
    container.setBounds (0, 0, 400, 300);
    parent.addAndMakeVisible (container);
    parent.setVisible (true);          // a hidden component passes no repaint on
    container.view.setVisible (false); // the readouts alone, beside no frame of their own
    auto* recorder = new RepaintRecorder();
    parent.setCachedComponentImage (recorder);

    auto screen = render (container);
    recorder->areas.clear();
    const auto frame = [&]
    {
        juce::RectangleList<int> region;
        for (const auto& area : recorder->areas)
            region.add (area.getIntersection (container.getLocalBounds()));
        recorder->areas.clear();
        for (const auto& area : region)
            screen.clear (area);
        juce::Graphics g (screen);
        g.reduceClipRegion (region);
        container.paintEntireComponent (g, false);
    };

    const std::pair<const char*, juce::Component*> readouts[] { { "correlation", &container.correlationDisplay },
                                                                { "balance", &container.balanceDisplay } };
    int smallRepaints = 0;

    for (int tick = 0; tick < 48; ++tick)
    {
        SCOPED_TRACE (testing::Message() << "tick " << tick);
        feedProgramme (container, tick * 700, 700, 1000.0 + 33.0 * tick); // steps, repaints nothing

        // Now and then a value steps without a repaint (as a throttled container's does), and
        // something else is repainted over half of each readout.
        if (tick % 7 == 3)
        {
            parent.repaint (container.balanceDisplay.getBounds().withTrimmedRight (120));
            parent.repaint (container.correlationDisplay.getBounds().withTrimmedBottom (90));
        }
        else
        {
            container.correlationDisplay.repaintShownValue();
            container.balanceDisplay.repaintShownValue();
            for (const auto& area : recorder->areas)
                if (area.getWidth() * area.getHeight() < 200)
                    ++smallRepaints;
        }
        frame();

        // JUCE anti-aliases a shape cut by a clip's edge a level or two apart from the whole
        // shape; a dot left behind or missing would be a hundred or more.
        const auto fresh = render (container);
        for (const auto& [name, readout] : readouts)
            EXPECT_LE (largestChannelDifference (screen.getClippedImage (readout->getBounds()),
                                                 fresh.getClippedImage (readout->getBounds())),
                       2)
                << name;
    }

    EXPECT_GT (smallRepaints, 20) << "a moved dot repaints its own places, not the readout";
    parent.setCachedComponentImage (nullptr);
}

TEST_F (StereoContainers, APolarSampleTickRepaintsWhereItsPointsWereAndAreAndFramesShowAFreshPaint)
{
    juce::Component parent;
    PolarSampleComponent view;
    parent.setSize (301, 200);
    view.setBounds (parent.getLocalBounds());
    parent.addAndMakeVisible (view);
    parent.setVisible (true);
    auto* recorder = new RepaintRecorder();
    parent.setCachedComponentImage (recorder);
    // Ticked by hand: no message loop runs its timer here.

    auto screen = render (view, 1.0f, juce::Colours::black);
    const auto frame = [&]
    {
        juce::RectangleList<int> region;
        for (const auto& area : recorder->areas)
            region.add (area.getIntersection (view.getLocalBounds()));
        recorder->areas.clear();
        juce::Graphics g (screen);
        g.reduceClipRegion (region);
        g.fillAll (juce::Colours::black);
        view.paintEntireComponent (g, false);
    };

    int smallRepaints = 0, ticks = 0;
    for (int tick = 0; tick < 40; ++tick)
    {
        SCOPED_TRACE (testing::Message() << "tick " << tick);

        // Nearly mono, its width and level moving from tick to tick: a narrow cloud that wanders.
        const auto width = 0.05f + 0.1f * (float) (tick % 5);
        for (int i = 0; i < 1024; ++i)
        {
            const auto s = (0.2f + 0.03f * (float) (tick % 7)) * std::sin (0.013f * (float) (i + 1024 * tick));
            view.pushSample (s, (1.0f - width) * s);
        }

        if (tick == 20 || tick == 24)
            view.partyButton.triggerClick(); // PARTY on for a few ticks, then off
        if (tick % 9 == 4)
            parent.repaint (60, 40, 120, 90); // something else over part of the view

        recorder->areas.clear();
        view.timerCallback();
        ++ticks;
        for (const auto& area : recorder->areas)
            if (area.getWidth() * area.getHeight() * 4 < view.getWidth() * view.getHeight())
                ++smallRepaints;

        frame();
        EXPECT_LE (largestChannelDifference (screen, render (view, 1.0f, juce::Colours::black)), 2);
    }

    EXPECT_GT (smallRepaints, ticks / 2) << "a tick repaints its points' places, not the view";
    parent.setCachedComponentImage (nullptr);
}

TEST_F (StereoContainers, TicksRepaintTheViewAndReadoutsButNotTheTitle)
{
    checkTicksLeaveTheTitleAlone<SharedVectorscopeContainer> (state);
    checkTicksLeaveTheTitleAlone<SharedPolarLevelContainer> (state);
    checkTicksLeaveTheTitleAlone<SharedPolarSampleContainer> (state);
}

TEST_F (StereoContainers, AFrameAfterChangesDrawsAsAFreshContainer)
{
    const auto lightTheme = [] { setTheme (Theme::FactoryThemePresets::get (7)); };
    {
        SCOPED_TRACE ("vectorscope");
        checkFramesAfterChanges<SharedVectorscopeContainer> (state, lightTheme);
    }
    resetTheme();
    {
        SCOPED_TRACE ("polar level");
        checkFramesAfterChanges<SharedPolarLevelContainer> (state, lightTheme);
    }
}

TEST_F (StereoContainers, TheDirectDrawingMatchesJucesDrawing)
{
    {
        SCOPED_TRACE ("vectorscope");
        checkDirectDrawingMatchesJuces<SharedVectorscopeContainer> (state);
    }
    {
        SCOPED_TRACE ("polar level");
        checkDirectDrawingMatchesJuces<SharedPolarLevelContainer> (state);
    }
}

TEST_F (StereoContainers, UnderlaysFollowThePaletteAndThePixelScale)
{
    using namespace TemplateConstantsV2;
    PolarLevelComponent view;
    juce::Component parent;
    parent.addAndMakeVisible (view);
    view.setBounds (0, 0, 300, 150);

    // At scale 2 the underlay is drawn at twice the size: its outline stays one sharp line.
    const auto sharp = render (view, 2.0f);
    EXPECT_EQ (sharp.getWidth(), 600);
    EXPECT_FALSE (WidgetTest::findInk (sharp, sharp.getBounds(), 100).isEmpty());

    // A changed point colour alone reaches the underlay's shading at the next paint.
    const auto before = render (view);
    const auto after = [&]
    {
        const TessaryTest::ScopedPaletteColour point (Graph::VECTORSCOPE_POINT, juce::Colours::red);
        return render (view);
    }();

    const juce::Point<int> shaded { 150, 100 };
    EXPECT_NE (before.getPixelAt (shaded.x, shaded.y), after.getPixelAt (shaded.x, shaded.y));
}
} // namespace

} // namespace StereoContainersTests
