#include "StereoViewTestSupport.h"

#include "standalone/XErrorTolerance.h"
#include "support/ImageDifference.h"
#include "support/MessageLoop.h"
#include "support/MouseEvents.h"
#include "support/SimulatedDisplay.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/stereo/SharedPolarSampleContainer.h"
#include "theme/FactoryThemePresets.h"
#include "ui/locale/LocaleManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace PolarSampleViewTests
{
using namespace StereoViewTest;

namespace
{
using Rect = juce::Rectangle<int>;
using Panel = PolarPerspectiveControlPanel;

struct PolarSampleView : StereoGuiTest
{
    void TearDown() override
    {
        LocaleManager::getInstance().loadLocale ("en");
        TessaryTest::pumpMessages (20);
        StereoGuiTest::TearDown();
    }

    float parameterValue (const char* id) const
    {
        auto* p = state.getParameter (id);
        return p->convertFrom0to1 (p->getValue());
    }

    void setParameter (const char* id, float value) const
    {
        auto* p = state.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }
};

TEST_F (PolarSampleView, ButtonsAndCardScaleWithTheView)
{
    struct Case
    {
        int width, height;
        Rect party, threeD, panel;
    };

    const Case cases[] {
        { 200, 200, { 163, 5, 32, 16 }, { 163, 23, 32, 16 }, { 83, 43, 112, 152 } },
        { 400, 300, { 345, 7, 48, 24 }, { 345, 34, 48, 24 }, { 261, 64, 132, 229 } },
        // Too short for the card's five rows, or too narrow for the card: no card, rather than
        // rows cut through their captions.
        { 352, 176, { 315, 5, 32, 16 }, { 315, 23, 32, 16 }, {} },
        { 200, 199, { 163, 5, 32, 16 }, { 163, 23, 32, 16 }, {} },
        { 120, 300, { 83, 5, 32, 16 }, { 83, 23, 32, 16 }, {} },
        { 30, 20, { 5, 5, 32, 16 }, { 5, 23, 32, 16 }, {} },
    };

    PolarSampleComponent view;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.width << " x " << c.height);
        view.setSize (c.width, c.height);
        EXPECT_EQ (view.partyButton.getBounds(), c.party);
        EXPECT_EQ (view.threeDButton.getBounds(), c.threeD);
        EXPECT_EQ (view.getPerspectivePanel()->getBounds(), c.panel);
    }
}

TEST_F (PolarSampleView, TheContainerCentresAHalfDiscBlock)
{
    SharedPolarSampleContainer container (state, false);

    const std::tuple<int, int, Rect, Rect, Rect, Rect> cases[] {
        { 400, 300, { 0, 26, 352, 20 }, { 0, 54, 352, 176 }, { 360, 54, 40, 176 }, { 0, 238, 352, 36 } },
        { 49, 300, { 0, 114, 0, 20 }, { 0, 142, 0, 0 }, { 8, 142, 40, 0 }, { 0, 150, 0, 36 } },
        { 400, 72, { 0, 0, 352, 20 }, { 176, 28, 0, 0 }, { 184, 28, 40, 0 }, { 176, 36, 0, 36 } },
    };

    for (const auto& [w, h, title, view, correlation, balance] : cases)
    {
        SCOPED_TRACE (testing::Message() << w << " x " << h);
        container.setSize (w, h);
        EXPECT_EQ (container.titleLabel.getBounds(), title);
        EXPECT_EQ (container.view.getBounds(), view);
        EXPECT_EQ (container.correlationDisplay.getBounds(), correlation);
        EXPECT_EQ (container.balanceDisplay.getBounds(), balance);
    }
}

TEST_F (PolarSampleView, TheThreeDSwitchFollowsItsParameter)
{
    setParameter ("polar_sample_3d", 1.0f);
    SharedPolarSampleContainer container (state, false);
    EXPECT_EQ (container.view.getDisplayMode(), 1); // a saved 3D state opens in 3D
    EXPECT_TRUE (container.view.threeDButton.getToggleState());

    setParameter ("polar_sample_3d", 0.0f);
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return container.view.getDisplayMode() == 0; }));

    // A click is a change of the parameter.
    container.view.threeDButton.triggerClick();
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return container.view.getDisplayMode() == 1; }));
    EXPECT_EQ (parameterValue ("polar_sample_3d"), 1.0f);

    // PARTY is the view's own switch.
    container.view.partyButton.triggerClick();
    TessaryTest::pumpMessagesUntil ([&] { return container.view.isPartyMode(); });
    EXPECT_TRUE (container.view.isPartyMode());
}

TEST_F (PolarSampleView, TheCardDrivesTheCameraAndMirrorsItsParameters)
{
    SharedPolarSampleContainer container (state, false);
    auto& view = container.view;
    auto& panel = *view.getPerspectivePanel();

    // Parameter to slider to view; the 3D underlay is dropped.
    view.setSize (400, 200);
    view.applyDisplayMode (1);
    render (view);
    ASSERT_TRUE (view.get3DUnderlay().isValid());

    setParameter ("polar_sample_pitch", 40.0f);
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return view.getModel3D().getAngles().pitch == 40.0f; }));
    EXPECT_EQ (panel.getRow (Panel::pitchRow).slider.getValue(), 40.0);
    EXPECT_EQ (panel.getRow (Panel::pitchRow).valueLabel.getText(), "40.0");
    EXPECT_FALSE (view.get3DUnderlay().isValid());

    // Typed values: clamped, leading number, no number reads 0, a non-finite one is refused.
    auto& roll = panel.getRow (Panel::rollRow);
    const std::pair<const char*, float> typed[] {
        { "45", 45.0f }, { "500", 360.0f }, { "12abc", 12.0f }, { "letters", 0.0f }, { "inf", 0.0f }
    };
    for (const auto& [text, expected] : typed)
    {
        SCOPED_TRACE (text);
        roll.valueLabel.setText (text, juce::sendNotificationSync);
        ASSERT_TRUE (
            TessaryTest::pumpMessagesUntil ([&, e = expected] { return parameterValue ("polar_sample_roll") == e; }))
            << parameterValue ("polar_sample_roll");
        EXPECT_EQ (view.getModel3D().getAngles().roll, expected);
    }
    EXPECT_EQ (roll.valueLabel.getText(), "0.0");

    // A drag past the end stores the limit in the view and the parameter.
    auto& yaw = panel.getRow (Panel::yawRow);
    yaw.setValue (-200.0, juce::sendNotificationSync);
    EXPECT_EQ (parameterValue ("polar_sample_yaw"), -180.0f);
    EXPECT_EQ (view.getModel3D().getAngles().yaw, -180.0f);

    // A double-click returns to the parameter's default; the depth row is fixed.
    auto& perspective = panel.getRow (Panel::perspectiveRow);
    EXPECT_DOUBLE_EQ (perspective.slider.getDoubleClickReturnValue(), 1.15f);
    auto& depth = panel.getRow (Panel::viewDepthRow);
    EXPECT_EQ (depth.valueLabel.getText(), "1");
    EXPECT_FALSE (depth.slider.isEnabled());
    EXPECT_FALSE (depth.valueLabel.isEditableOnSingleClick());
}

TEST_F (PolarSampleView, DragsMoveByTheDistanceNotToTheClick)
{
    const std::tuple<double, double, bool, double> cases[] {
        { 0.0, 180.0, false, 180.0 }, // a full range, clamped at the end
        { 0.0, 90.0, false, 180.0 },  // half a range
        { 0.0, 180.0, true, 79.2 },   // fine: 22 % of the range
        { 10.0, -18.0, false, -26.0 },
    };

    for (const auto& [start, pixels, fine, expected] : cases)
        EXPECT_NEAR (PolarRelativeDragSlider::draggedValue (start, pixels, -180.0, 180.0, fine), expected, 1.0e-9)
            << pixels << (fine ? " fine" : "");

    // A click without movement changes nothing but opens and closes a gesture.
    PolarRelativeDragSlider slider;
    slider.setRange (-180.0, 180.0);
    slider.setBounds (0, 0, 100, 20);
    int began = 0, ended = 0;
    slider.onDragBegan = [&] { ++began; };
    slider.onDragEnded = [&] { ++ended; };

    TessaryTest::clickAt (slider, { 80.0f, 10.0f });
    EXPECT_EQ (slider.getValue(), 0.0);
    EXPECT_EQ (began, 1);
    EXPECT_EQ (ended, 1);
}

TEST_F (PolarSampleView, MonoPointsStraightUpAndNegativeMidInTheAccentColour)
{
    using namespace TemplateConstantsV2;

    for (const auto sign : { 1.0f, -1.0f })
    {
        SCOPED_TRACE (sign);
        juce::Component parent;
        PolarSampleComponent view;
        parent.addAndMakeVisible (view);
        view.setBounds (0, 0, 201, 200); // the centre column is a pixel's centre: x = 100.5

        // A mono sine draws a vertical line of points above the centre (100.5, 170).
        for (int i = 0; i < 4096; ++i)
        {
            const auto s = sign * 0.6f * std::abs (std::sin (0.01f * (float) i));
            view.pushSample (s, s);
        }
        view.timerCallback();

        const auto image = render (view, 1.0f, juce::Colours::black);
        const auto p = image.getPixelAt (100, 130);
        const auto expected = sign > 0 ? Graph::VECTORSCOPE_POINT : Graph::POLAR_ACCENT;
        EXPECT_LT (distance (p, expected), 60) << p.toDisplayString (true);
        if (sign > 0)
            WidgetTest::savePng (image, "stereo-polar-sample-mono.png");
    }
}

TEST_F (PolarSampleView, PartyAndThreeDDrawTheirLayersAtThePixelScale)
{
    juce::Component parent;
    PolarSampleComponent view;
    parent.addAndMakeVisible (view);
    view.setBounds (0, 0, 300, 200);
    view.getModel().getRandom().setSeed (5);

    juce::Random noise (17);
    for (int i = 0; i < 4096; ++i)
        view.pushSample (noise.nextFloat() * 2.0f - 1.0f, noise.nextFloat() * 2.0f - 1.0f);
    for (int tick = 0; tick < 3; ++tick)
        view.timerCallback();

    const auto plain = render (view);
    view.partyButton.triggerClick();
    TessaryTest::pumpMessagesUntil ([&] { return view.isPartyMode(); });
    const auto party = render (view);
    WidgetTest::savePng (render (view, 1.0f, juce::Colours::black), "stereo-polar-sample-party.png");

    int changed = 0;
    for (int y = 0; y < 200; y += 2)
        for (int x = 0; x < 300; x += 2)
            changed += plain.getPixelAt (x, y) != party.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (changed, 200);

    // Scale 2: both caches are drawn at twice the size.
    render (view, 2.0f);
    EXPECT_EQ (view.getFlatUnderlay().getBounds(), Rect (0, 0, 600, 400));

    view.applyDisplayMode (1);
    const auto dome = render (view, 2.0f);
    EXPECT_EQ (view.get3DUnderlay().getBounds(), Rect (0, 0, 600, 400));
    EXPECT_FALSE (WidgetTest::findInk (dome, dome.getBounds(), 100).isEmpty());
    WidgetTest::savePng (render (view, 1.0f, juce::Colours::black), "stereo-polar-sample-3d.png");

    // A theme refresh drops every cached image.
    view.refreshThemeColours();
    EXPECT_FALSE (view.get3DUnderlay().isValid());
    EXPECT_FALSE (view.getFlatUnderlay().isValid());
}

// How much of a colour a paint laid over a pixel: the largest channel change over the room that
// channel had to move towards the colour.
float coverageOf (juce::Colour before, juce::Colour after, juce::Colour colour)
{
    float best = 0.0f, room = 0.0f;
    for (const auto channel : { &juce::Colour::getRed, &juce::Colour::getGreen, &juce::Colour::getBlue })
    {
        const auto span = (float) ((colour.*channel)() - (before.*channel)());
        if (std::abs (span) > std::abs (room))
        {
            room = span;
            best = (float) ((after.*channel)() - (before.*channel)()) / span;
        }
    }
    return best;
}

// Many PARTY links of one alpha and width step share their segment: one stroke draws it once.
TEST_F (PolarSampleView, PartyLinksOfOneStepCountOnceWhereTheyOverlap)
{
    using namespace TemplateConstantsV2;
    juce::Component parent;
    PolarSampleComponent view;
    parent.addAndMakeVisible (view);
    view.setBounds (0, 0, 300, 200); // centre (150, 170), R = 135

    // Points at two places, A at 66 degrees and B at 114 degrees, 0.604 R out (too quiet for
    // particles), eight stored samples each in turn: the sampled points alternate between them.
    const auto pointAt = [] (float degrees)
    {
        const auto theta = juce::degreesToRadians (degrees);
        const auto m = std::sqrt (2.0f) * 0.604f;
        const auto u = m * std::cos (theta), v = m * std::sin (theta);
        return std::pair { 0.5f * (v - u), 0.5f * (u + v) };
    };
    const auto a = pointAt (66.0f), b = pointAt (114.0f);
    for (int push = 0; push < 8192; ++push)
    {
        const auto& p = (push / 16) % 2 == 0 ? a : b;
        view.pushSample (p.first, p.second);
    }
    view.timerCallback();

    const auto plain = renderOnBlack (view);
    view.partyButton.triggerClick();
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return view.isPartyMode(); }));
    const auto party = renderOnBlack (view);

    // Half way between A (183.2, 95.5) and B (116.8, 95.5), 0.61 of the reach apart, every link
    // is 0.47 px wide at one of the opacities 0.017, 0.052 and 0.086 (by the age of the point it
    // starts from): together at most 0.15, whatever the number of links on them.
    const auto before = plain.getPixelAt (150, 95), after = party.getPixelAt (150, 95);
    const auto covered = coverageOf (before, after, Graph::VECTORSCOPE_POINT);
    EXPECT_LT (covered, 0.15f) << before.toDisplayString (true) << " -> " << after.toDisplayString (true);
    EXPECT_GT (covered, 0.01f) << "the links are drawn";
}

// The stems of one level bucket are one stroke: identical stems show as one.
TEST_F (PolarSampleView, ThreeDStemsOfOneBucketCountOnceWhereTheyOverlap)
{
    using namespace TemplateConstantsV2;
    juce::Component parent;
    PolarSampleComponent view;
    parent.addAndMakeVisible (view);
    view.setBounds (0, 0, 300, 200);
    view.applyDisplayMode (1);
    const auto empty = renderOnBlack (view);

    for (int i = 0; i < 8192; ++i)
        view.pushSample (0.2f, 0.5f);
    for (int tick = 0; tick < 30; ++tick)
        view.update3DCache();

    const auto& stems = view.getModel3D().getStemPaths();
    const auto bucket = std::find_if (stems.begin(), stems.end(), [] (const juce::Path& p) { return ! p.isEmpty(); });
    ASSERT_NE (bucket, stems.end());
    juce::Path::Iterator it (*bucket);
    ASSERT_TRUE (it.next());
    const juce::Point<float> floor (it.x1, it.y1);
    ASSERT_TRUE (it.next());
    const auto middle = floor + (juce::Point<float> (it.x1, it.y1) - floor) * 0.5f;

    // Some 256 stems lie on this one: together they cover no more than one, under a pixel wide
    // at its bucket's opacity.
    const auto k = (float) ((bucket - stems.begin()) % PolarSample3D::NUM_LEVELS) + 0.5f;
    const auto width = 0.36f + 0.3f * k / PolarSample3D::NUM_LEVELS;
    const auto opacity = 0.04f + 0.16f * k / PolarSample3D::NUM_LEVELS;
    const auto image = renderOnBlack (view);
    const auto x = (int) middle.x, y = (int) middle.y;
    const auto covered = coverageOf (empty.getPixelAt (x, y), image.getPixelAt (x, y), Graph::VECTORSCOPE_POINT);
    EXPECT_LT (covered, width * opacity + 0.02f)
        << empty.getPixelAt (x, y).toDisplayString (true) << " -> " << image.getPixelAt (x, y).toDisplayString (true);
    EXPECT_GT (covered, 0.0f) << "the stem is drawn";
}

TEST_F (PolarSampleView, PartyFollowsTheLanguage)
{
    juce::Component parent;
    PolarSampleComponent view;
    parent.addAndMakeVisible (view);

    LocaleManager::getInstance().loadLocale ("en");
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return view.partyButton.getButtonText() == "PARTY"; }));

    LocaleManager::getInstance().loadLocale ("jp");
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return view.partyButton.getButtonText() != "PARTY"; }));
    EXPECT_EQ (view.partyButton.getButtonText(),
               juce::String (juce::CharPointer_UTF8 ("\xe3\x83\x91\xe3\x83\xbc\xe3\x83\x86\xe3\x82\xa3\xe3\x83\xbc")));
    EXPECT_EQ (view.threeDButton.getButtonText(), "3D");

    // The longest words still fit the pill: the font shrinks instead of the word being cut.
    view.setBounds (0, 0, 200, 200);
    for (const auto* code : { "jp", "ru" })
    {
        LocaleManager::getInstance().loadLocale (code);
        TessaryTest::pumpMessages (30);
        auto& button = view.partyButton;
        const auto font = button.getLookAndFeel().getTextButtonFont (button, button.getHeight());
        const auto indent = juce::jmin (juce::roundToInt (font.getHeight() * 0.6f), 2 + button.getHeight() / 4);
        EXPECT_LE (font.getStringWidthFloat (button.getButtonText()), (float) (button.getWidth() - 2 * indent) + 0.01f)
            << code;
    }
}
// A view that has drawn many frames keeps images, clip levels and mapped points between them;
// after each change its frame is the frame of a new view given the same samples.
TEST_F (PolarSampleView, AFrameAfterChangesDrawsAsAFreshView)
{
    std::vector<std::pair<float, float>> pushed; // since the last clear
    juce::Random noise (23);
    const auto feed = [&] (PolarSampleComponent& view, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            const auto common = noise.nextFloat() * 1.4f - 0.7f;
            pushed.emplace_back (common + 0.4f * noise.nextFloat() - 0.2f, common + 0.6f * noise.nextFloat() - 0.3f);
            view.pushSample (pushed.back().first, pushed.back().second);
        }
    };

    juce::Component parent;
    PolarSampleComponent kept;
    parent.addAndMakeVisible (kept);
    kept.setBounds (0, 0, 300, 200);
    kept.setAnalysisEnabled (true);
    for (int frame = 0; frame < 4; ++frame)
    {
        feed (kept, 700);
        kept.timerCallback();
        render (kept);
    }

    struct Change
    {
        const char* name;
        std::function<void()> apply;
        float scale = 1.0f;
    };

    const Change changes[] {
        { "new samples", [&] { feed (kept, 700); } },
        { "no new samples", [] {} },
        { "a new size", [&] { kept.setBounds (0, 0, 260, 150); } },
        { "a denser screen", [] {}, 2.0f },
        { "another theme",
          [&]
          {
              setTheme (Theme::FactoryThemePresets::get (7));
              kept.refreshThemeColours();
          } },
        { "a cleared history",
          [&]
          {
              kept.setAnalysisEnabled (false);
              kept.setAnalysisEnabled (true);
              pushed.clear();
              feed (kept, 500);
          } },
    };

    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.name);
        change.apply();
        kept.timerCallback();
        const auto frame = render (kept, change.scale, juce::Colours::black);

        juce::Component freshParent;
        PolarSampleComponent fresh;
        freshParent.addAndMakeVisible (fresh);
        fresh.setBounds (kept.getBounds());
        fresh.setAnalysisEnabled (true);
        for (const auto& [l, r] : pushed)
            fresh.pushSample (l, r);
        fresh.timerCallback();
        const auto expected = render (fresh, change.scale, juce::Colours::black);

        EXPECT_EQ (TessaryTest::compareImages (frame, expected).differing, 0);
    }
}

// Out of sight the tick does nothing; the first frame after the view shows again draws the
// samples as they are then, not the points of the last tick in sight.
TEST_F (PolarSampleView, OutOfSightTheTickWaitsAndTheNextFrameIsCurrent)
{
    juce::Component window, route;
    PolarSampleComponent view;
    window.addAndMakeVisible (route);
    route.addAndMakeVisible (view);
    window.setBounds (0, 0, 300, 200);
    route.setBounds (window.getLocalBounds());
    view.setBounds (route.getLocalBounds());
    view.setAnalysisEnabled (true);

    const auto feed = [] (PolarSampleComponent& target, float level, int count)
    {
        for (int i = 0; i < count; ++i)
            target.pushSample (level * std::sin (0.05f * (float) i), level * std::cos (0.031f * (float) i));
    };

    feed (view, 0.5f, 4096);
    view.timerCallback();
    EXPECT_TRUE (PolarSampleComponent::isInSight (view)); // a tree off the desktop counts as seen
    render (view);

    // Hidden by its route, by itself, or on a hidden window on the desktop: the tick leaves the
    // points alone.
    TessaryTest::tolerateXErrors();
    window.addToDesktop (0);
    window.setVisible (true);
    EXPECT_TRUE (PolarSampleComponent::isInSight (view));
    for (auto* hidden : { &route, static_cast<juce::Component*> (&view), &window })
    {
        hidden->setVisible (false);
        EXPECT_FALSE (PolarSampleComponent::isInSight (view));
        const auto before = view.getModel().getCachedPoints();
        feed (view, 0.9f, 1500);
        view.timerCallback();
        const auto& after = view.getModel().getCachedPoints();
        ASSERT_EQ (after.size(), before.size());
        EXPECT_TRUE (std::equal (after.begin(), after.end(), before.begin(),
                                 [] (const auto& a, const auto& b)
                                 { return a.x == b.x && a.y == b.y && a.age == b.age; }))
            << "the tick did its work out of sight";
        hidden->setVisible (true);
    }

    window.removeFromDesktop();

    // Shown again, before any tick: the frame is that of a view that ticked on the same samples.
    const auto frame = render (view, 1.0f, juce::Colours::black);

    juce::Component freshParent;
    PolarSampleComponent fresh;
    freshParent.addAndMakeVisible (fresh);
    fresh.setBounds (view.getBounds());
    fresh.setAnalysisEnabled (true);
    feed (fresh, 0.5f, 4096);
    for (int i = 0; i < 3; ++i)
        feed (fresh, 0.9f, 1500);
    fresh.timerCallback();
    const auto expected = render (fresh, 1.0f, juce::Colours::black);

    EXPECT_EQ (TessaryTest::compareImages (frame, expected).differing, 0);
}
// Where the context allows, the pictures, points and links go straight into the device pixels;
// under a clip that does not allow it (here a path's, covering the whole view) JUCE draws them.
// Both give the same frame.
TEST_F (PolarSampleView, TheDirectDrawingMatchesJucesDrawing)
{
    juce::Component parent;
    PolarSampleComponent view;
    parent.addAndMakeVisible (view);
    view.setBounds (0, 0, 300, 200);
    view.getModel().getRandom().setSeed (9);

    juce::Random noise (31);
    for (int tick = 0; tick < 20; ++tick)
    {
        for (int i = 0; i < 700; ++i)
        {
            const auto common = noise.nextFloat() * 1.6f - 0.8f;
            view.pushSample (common + 0.3f * noise.nextFloat(), common - 0.3f * noise.nextFloat());
        }
        view.timerCallback();
    }

    for (const auto party : { false, true })
        for (const auto scale : { 1.0f, 2.0f })
        {
            SCOPED_TRACE (testing::Message() << (party ? "PARTY" : "plain") << " at scale " << scale);
            view.partyButton.setToggleState (party, juce::sendNotificationSync);

            const auto draw = [&] (bool underPathClip)
            {
                juce::Image image (juce::Image::ARGB, juce::roundToInt (300.0f * scale),
                                   juce::roundToInt (200.0f * scale), true, juce::SoftwareImageType());
                juce::Graphics g (image);
                g.fillAll (juce::Colours::black);
                g.addTransform (juce::AffineTransform::scale (scale));
                if (underPathClip)
                {
                    juce::Path all;
                    all.addEllipse (-300.0f, -300.0f, 900.0f, 800.0f);
                    g.reduceClipRegion (all);
                }
                view.paintEntireComponent (g, false);
                return image;
            };

            const auto direct = draw (false), juces = draw (true);
            EXPECT_EQ (TessaryTest::compareImages (direct, juces).differing, 0);
        }
}
TEST_F (PolarSampleView, ParticlesMoveAgeAndAreBornByTheWallClockAtAnyDisplayRate)
{
    // A 30 Hz display calls the 16 ms tick once for every two intervals: the particles must move,
    // age and be born as fast there as on a 144 Hz display. Loud samples arrive as at 48 kHz.
    struct Shown
    {
        size_t count;
        float oldestLife, oldestTravelPx;
    };
    std::optional<Shown> atFastest;

    for (const auto refreshHz : { 144.0, 60.0, 30.0 })
    {
        SCOPED_TRACE (juce::String (refreshHz) + " Hz");
        TessaryTest::SimulatedDisplay display (refreshHz);
        PolarSampleComponent view;
        view.setSize (300, 200);
        std::vector<float> loud ((size_t) std::ceil (display.getFrameMs() * 48.0), 0.8f);
        std::optional<juce::Point<float>> bornAt;

        while (display.getElapsedMs() < 120.0)
        {
            view.pushSamples (loud.data(), loud.data(), (int) loud.size());
            display.blank();
            const auto& particles = view.getModel().getParticles();
            if (! bornAt.has_value() && ! particles.empty())
                bornAt = particles.front().position;
        }

        const auto& particles = view.getModel().getParticles();
        ASSERT_FALSE (particles.empty());
        const Shown shown { particles.size(), particles.front().life,
                            particles.front().position.getDistanceFrom (*bornAt) };

        if (! atFastest.has_value())
        {
            atFastest = shown;
            continue;
        }

        // Within a tick or two of the fastest display: ten births, 0.02 of life, a pixel a tick.
        EXPECT_NEAR ((double) shown.count, (double) atFastest->count, 20.0);
        EXPECT_NEAR (shown.oldestLife, atFastest->oldestLife, 0.045f);
        EXPECT_NEAR (shown.oldestTravelPx, atFastest->oldestTravelPx, 2.5f);
    }
}

} // namespace

} // namespace PolarSampleViewTests
