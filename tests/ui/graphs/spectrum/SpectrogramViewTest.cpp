/*
 * Builds a spectrogram container inside a parent component, the way a host would, and checks its
 * layout, settings, fading controls, painting and threading through its own members. Parameters
 * live in the fixture's `state`: values set before a container exists test how it opens, values
 * set later test how it follows. Audio goes in through a ring buffer and a drain, or straight into
 * the analyser, and comes back as history rows or rendered pixels. Fade ticks are called by hand
 * rather than waited for, and the message queue is pumped wherever a result may arrive by a posted
 * message.
 */
#include "SpectrumViewTestSupport.h"

#include "ui/graphs/spectrum/SharedSpectrogramContainer.h"
#include "ui/graphs/spectrum/SpectrogramRenderSteps.h"
#include "standalone/XErrorTolerance.h"
#include "support/MouseEvents.h"
#include "support/WindowPointer.h"

#include <gtest/gtest.h>

#include <thread>

namespace SpectrogramViewTests
{
using namespace SpectrumViewTest;

namespace
{
using R = juce::Rectangle<int>;
using Ring = SharedVisualization::SharedFFTBuffer;
using Container = SharedSpectrogramContainer;

// Plays the host's part for the tests below: it places the container, drains the ring as a tick
// would, and picks items in the settings card.
class SpectrogramViewTest : public SpectrumGuiTest
{
protected:
    /** A container placed in a parent, as a host places it. */
    struct Placed
    {
        explicit Placed (juce::AudioProcessorValueTreeState& state, int w = 900, int h = 520)
            : container (state)
        {
            // The container is sized only once it has its parent, so its layout runs in the same
            // situation as in a host.
            parent.setSize (w, h);
            parent.addAndMakeVisible (container);
            container.setSize (w, h);
        }

        // Declared before the container and so destroyed after it: the container can still detach
        // from a living parent.
        juce::Component parent;
        Container container;
    };

    /** What a host's tick does. */
    static void pump (Container& container, Ring& ring, double rate)
    {
        // Analysis is switched on and the rate set before the drain, so the samples taken from the
        // ring meet a view that is ready for them.
        container.view.setAnalysisEnabled (true);
        container.setSampleRate (rate);
        container.processAvailableSamples (ring, Ring::Consumer::graphSpectrogram);
    }

    // The synchronous notification runs the box's handler before this returns, so a test can check
    // the effect on the next line. Id 0 means no selection.
    static void choose (Container& container, Container::Item item, int id)
    {
        container.settingsDropDowns[(size_t) item].getComboBox().setSelectedId (id, juce::sendNotificationSync);
    }
};

TEST_F (SpectrogramViewTest, ViewControlPanelBySize)
{
    struct Case
    {
        int w, h;
        bool allowed;
        R panel;
        int rowHeight;
    };
    // The panel keeps to the right edge with a margin that grows with the size: 498 + 96 = 594
    // leaves 6 px of 600, 780 + 112 = 892 leaves 8 of 900, and 1657 + 132 = 1789 leaves 11 of
    // 1800. At a width of 359 the controls are not allowed and the panel's bounds stay empty.
    const Case cases[] = {
        { 900, 520, true, { 780, 54, 112, 262 }, 46 },
        { 1800, 1040, true, { 1657, 69, 132, 302 }, 52 },
        { 600, 400, true, { 498, 48, 96, 236 }, 42 },
        { 359, 600, false, {}, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.w << " x " << c.h);
        Placed placed (state, c.w, c.h);
        auto& container = placed.container;
        EXPECT_EQ (container.view.getBounds(), (R { 0, 0, c.w, c.h }));
        EXPECT_EQ (container.areViewControlsAllowed(), c.allowed);
        EXPECT_EQ (container.viewControlPanel->getBounds(), c.panel);
        // The row height of 0 in the last case is never compared, as rows are checked only where
        // the controls are allowed.
        if (c.allowed)
        {
            EXPECT_EQ (container.viewControlRows[0]->getHeight(), c.rowHeight);
        }

        // Ten hover ticks are more than the eight that reach full opacity further down, so a panel
        // still hidden here is hidden because of the size, not because the fade is unfinished.
        for (int tick = 0; tick < 10; ++tick)
            container.stepViewControlFade (true);
        EXPECT_EQ (container.viewControlPanel->isVisible(), c.allowed);
        EXPECT_EQ (container.getViewControlFade().interactive, c.allowed);
    }

    // Grown to 360 x 260, the panel fades in on the next hover.
    Placed placed (state, 359, 600);
    // One pixel wider than the refused case. The container was built without the controls allowed,
    // so this shows that a resize alone brings them back.
    placed.container.setSize (360, 260);
    for (int tick = 0; tick < 8; ++tick)
        placed.container.stepViewControlFade (true);
    EXPECT_TRUE (placed.container.viewControlPanel->isVisible());
    EXPECT_FLOAT_EQ (placed.container.viewControlPanel->getAlpha(), 1.0f);
}

TEST_F (SpectrogramViewTest, SettingsCardLayout)
{
    struct Case
    {
        int w, h;
        R gear, card, close, fftSize, averageDropDown, releaseDropDown;
    };
    // The card ends 16 px from the right edge (100 + 284 = 384 of 400, 32 + 152 = 184 of 200) and
    // its contents keep 12 px inside it. In the small case that cuts the release box: the card
    // ends at 16 + 118 = 134, less 12 is 122, so from y = 102 only 20 of the usual 28 px remain.
    const Case cases[] = {
        { 400,
          300,
          { 358, 1, 30, 30 },
          { 100, 16, 284, 238 },
          { 348, 28, 24, 24 },
          { 112, 46, 80, 28 },
          { 292, 46, 60, 28 },
          { 112, 102, 80, 28 } },
        { 200,
          150,
          { 168, 0, 24, 24 },
          { 32, 16, 152, 118 },
          { 148, 28, 24, 24 },
          { 44, 46, 36, 28 },
          { 136, 46, 16, 28 },
          { 44, 102, 36, 20 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.w << " x " << c.h);
        Placed placed (state, c.w, c.h);
        auto& container = placed.container;
        container.setSettingsOverlayVisible (true);
        EXPECT_EQ (container.settingsOverlay->settingsButton.getBounds(), c.gear);
        // The panels lie on top of each other, so the same rectangle is expected for each of them.
        for (auto& panel : container.settingsOverlay->settingsPanels)
            EXPECT_EQ (panel.getBounds(), c.card);
        EXPECT_EQ (container.settingsOverlay->closeButton.getBounds(), c.close);
        EXPECT_EQ (container.settingsDropDowns[Container::fftSizeItem].getBounds(), c.fftSize);
        EXPECT_EQ (container.settingsDropDowns[Container::averageItem].getBounds(), c.averageDropDown);
        EXPECT_EQ (container.settingsDropDowns[Container::releaseItem].getBounds(), c.releaseDropDown);
    }
}

TEST_F (SpectrogramViewTest, AStoredStateOpensAsStoredAndStaysSo)
{
    {
        // Nothing has been set yet, so these are the defaults. The block ends this container's
        // life before the parameters below are changed.
        Placed placed (state);
        const auto& v = placed.container.view;
        EXPECT_EQ (v.viewSettings.yaw, -60.0f);
        EXPECT_EQ (v.viewSettings.pitch, 25.0f);
        EXPECT_EQ (v.viewSettings.roll, 0.0f);
        EXPECT_EQ (v.viewSettings.depth, 320.0f);
        // Whole numbers are exact in a float and can be compared with EXPECT_EQ; 1.15 is not, so
        // this comparison allows for rounding.
        EXPECT_FLOAT_EQ (v.viewSettings.perspective, 1.15f);
        EXPECT_EQ (v.analyser.getAnalysis().getFftSize(), 1024);
        EXPECT_EQ (v.history.getLevelFloorDb(), -100.0f);
    }

    // Set while no container exists, so the values can reach the next one only by being read from
    // the state as it is built. Several are positions in a list, such as 1 for a size of 2048 or
    // 13 for a history of 540, while yaw and depth are plain values.
    setParameter ("spectrogram_fft_size", 1.0f);
    setParameter ("spectrogram_window_type", 7.0f);
    setParameter ("spectrogram_db_floor", 4.0f);
    setParameter ("spectrogram_history", 13.0f);
    setParameter ("spectrogram_slices", 10.0f);
    setParameter ("spectrogram_fade", 0.0f);
    setParameter ("spectrogram_intensity", 0.0f);
    setParameter ("spectrogram_projection", 0.0f);
    setParameter ("spectrogram_placement", 3.0f);
    setParameter ("spectrogram_yaw", 30.0f);
    setParameter ("spectrogram_depth", 100.0f);
    setParameter ("spectrogram_averaging", 0.0f);
    setParameter ("spectrogram_release", 10.0f);

    Placed placed (state);
    const auto& v = placed.container.view;
    const auto check = [&]
    {
        EXPECT_EQ (v.analyser.getAnalysis().getFftSize(), 2048);
        // The hop is three quarters of the size: 1536 of 2048, as it is 768 of 1024.
        EXPECT_EQ (v.analyser.getAnalysis().getHopSize(), 1536);
        EXPECT_EQ (v.analyser.getAnalysis().getWindowKind(), 7);
        EXPECT_EQ (v.history.getLevelFloorDb(), -120.0f);
        EXPECT_EQ (v.viewSettings.levelFloorDb, -120.0f);
        EXPECT_EQ (v.history.getHistoryLength(), 540);
        EXPECT_EQ (v.renderedSliceCount, 360);
        EXPECT_FLOAT_EQ (v.fadeOpacity, 0.05f);
        EXPECT_FLOAT_EQ (v.intensityAlpha, 0.4f);
        EXPECT_EQ (v.viewSettings.model, SpectrogramProjection::ProjectionModel::Classic);
        EXPECT_EQ (v.viewSettings.placement, SpectrogramProjection::ViewPlacementMode::FrontAnchor);
        EXPECT_EQ (v.viewSettings.yaw, 30.0f);
        EXPECT_EQ (v.viewSettings.depth, 100.0f);
        EXPECT_FLOAT_EQ (v.analyser.getAnalysis().getAveragingTime(), 0.02f);
        EXPECT_FLOAT_EQ (v.analyser.getAnalysis().getReleaseTime(), 0.5f);
        // The card's box and the yaw readout must show the stored values too, not just the view
        // behind them.
        EXPECT_EQ (placed.container.settingsDropDowns[Container::historyItem].getComboBox().getText(), "540");
        EXPECT_EQ (placed.container.viewControlRows[0]->valueLabel.getText(), "30.0");
    };
    check();
    // Checked again after the queue has run, because a late posted update could still put a
    // default back over a stored value.
    TessaryTest::pumpMessages (200);
    check();
}

TEST_F (SpectrogramViewTest, CardHandlersWithoutASelectionFallBack)
{
    Placed placed (state);
    auto& container = placed.container;
    auto& view = container.view;
    // Clears the selection of each item in turn, which leaves its handler no id to look up.
    for (int item = 0; item < Container::NUM_ITEMS; ++item)
        choose (container, (Container::Item) item, 0);

    // These are the values the handlers fall back to, which need not be the first in the list: the
    // fade goes to 0.38, although its first entry gives 0.05.
    EXPECT_EQ (view.analyser.getAnalysis().getWindowKind(), 2);
    EXPECT_FLOAT_EQ (view.analyser.getAnalysis().getAveragingTime(), 0.1f);
    EXPECT_FLOAT_EQ (view.analyser.getAnalysis().getReleaseTime(), 0.2f);
    EXPECT_EQ (view.history.getHistoryLength(), 60);
    EXPECT_EQ (view.renderedSliceCount, 80);
    EXPECT_FLOAT_EQ (view.fadeOpacity, 0.38f);
    EXPECT_FLOAT_EQ (view.intensityAlpha, 0.4f);
    EXPECT_EQ (view.history.getLevelFloorDb(), -100.0f);
    EXPECT_EQ (view.analyser.getAnalysis().getFftSize(), 1024) << "no size selected: nothing changes";

    // Out of its parent, a handler does nothing (the floor has no parameter listener of the view).
    placed.parent.removeChildComponent (&container);
    choose (container, Container::dbFloorItem, 1);
    EXPECT_EQ (view.history.getLevelFloorDb(), -100.0f);
}

TEST_F (SpectrogramViewTest, TheSizeInEffectChangesNothingAndAnotherResets)
{
    Placed placed (state);
    auto& view = placed.container.view;
    // One row is made per hop, and the first does not wait for a full window: at a size of 1024
    // the hop is 768, so 2304 samples give exactly three rows.
    for (int i = 0; i < 768 * 3; ++i)
        view.analyser.pushSample (0.2f, 0.1f);
    ASSERT_EQ (view.history.getFilledCount(), 3);

    // Id 1 is the 1024 already in effect. Choosing it must not throw away the collected rows.
    choose (placed.container, Container::fftSizeItem, 1);
    EXPECT_EQ (view.history.getFilledCount(), 3);

    // Another size changes the hop and empties the history. The parameter follows the box one
    // lower than the id: id 2 is stored as 1.
    choose (placed.container, Container::fftSizeItem, 2);
    EXPECT_EQ (view.analyser.getAnalysis().getFftSize(), 2048);
    EXPECT_EQ (view.analyser.getAnalysis().getHopSize(), 1536);
    EXPECT_EQ (view.history.getFilledCount(), 0);
    EXPECT_EQ (parameterValue ("spectrogram_fft_size"), 1.0f);
}

TEST_F (SpectrogramViewTest, ViewControlRowsReadTypedValuesAndRelativeDrags)
{
    Placed placed (state);
    auto& yaw = *placed.container.viewControlRows[0];
    // Enters text as a finished edit of the readout would, then pumps the queue so that the
    // slider, the parameter and the readout can settle.
    const auto type = [&] (const juce::String& text)
    {
        yaw.valueLabel.setText (text, juce::sendNotificationSync);
        TessaryTest::pumpMessages (10);
    };

    type ("-45.5");
    EXPECT_EQ (yaw.slider.getValue(), -45.5);
    EXPECT_EQ (parameterValue ("spectrogram_yaw"), -45.5f);
    // Text without a number leaves the value alone, and the readout returns to the last valid one.
    type ("abc");
    EXPECT_EQ (yaw.valueLabel.getText(), "-45.5");
    // A number beyond the range is held at its end, 180.
    type ("999");
    EXPECT_EQ (yaw.slider.getValue(), 180.0);

    // 90 px right over a range of 360: half the range; with Shift, 0.22 of that.
    const auto drag = [&] (float fromX, float toX, juce::ModifierKeys mods)
    {
        // The press comes first because the drag is measured from the value held at that moment.
        // Pressing at x = 20 must not itself move the value there.
        yaw.slider.mouseDown (TessaryTest::mouseEventAt (yaw.slider, { fromX, 5.0f }, mods));
        yaw.slider.mouseDrag (TessaryTest::dragEventAt (yaw.slider, { fromX, 5.0f }, { toX, 5.0f }, mods));
        TessaryTest::pumpMessages (10);
    };
    // Starting at -90, half the range ends at -90 + 180 = 90, well short of the limit of 180, so
    // clamping cannot hide a wrong distance. The Shift drag starts at 0 and ends at 0.22 * 180 =
    // 39.6.
    yaw.slider.setValue (-90.0, juce::sendNotificationSync);
    drag (20.0f, 110.0f, {});
    EXPECT_NEAR (yaw.slider.getValue(), 90.0, 1e-9);
    yaw.slider.setValue (0.0, juce::sendNotificationSync);
    drag (20.0f, 110.0f, juce::ModifierKeys::shiftModifier);
    EXPECT_NEAR (yaw.slider.getValue(), 39.6, 0.05);

    // The readout keeps still while it is being edited.
    yaw.valueLabel.showEditor();
    const auto editing = yaw.valueLabel.getText();
    yaw.slider.setValue (12.0, juce::sendNotificationSync);
    EXPECT_EQ (yaw.valueLabel.getText(), editing);
    // True discards the editor's contents, so closing it does not send the old text back as a new
    // value.
    yaw.valueLabel.hideEditor (true);
}

TEST_F (SpectrogramViewTest, HoverTicksRaiseTheViewControlsOnlyWhenOutOfOrder)
{
    // Each raise repaints the panel and the gear with the view under them.
    struct Restacks : juce::ComponentListener
    {
        // Also called when children are merely reordered, so while none are added or removed this
        // counts the raises.
        void componentChildrenChanged (juce::Component&) override { ++count; }
        int count = 0;
    } restacks;

    // Made after the listener, so the container is destroyed first and never holds a pointer to a
    // listener that is gone.
    Placed placed (state);
    auto& container = placed.container;
    container.addComponentListener (&restacks);
    const auto gearOnTopOfPanel = [&]
    {
        // Children are kept from back to front: the last one is topmost, and the panel must come
        // directly below the gear.
        const auto& children = container.getChildren();
        return children.getLast() == &container.settingsOverlay->settingsButton
               && children[children.size() - 2] == container.viewControlPanel.get();
    };

    container.stepViewControlFade (true);
    EXPECT_TRUE (gearOnTopOfPanel());
    // The first tick may have to put the order right, so counting starts after it. From then on
    // the order is correct and no tick may touch it.
    restacks.count = 0;
    for (int tick = 0; tick < 20; ++tick)
        container.stepViewControlFade (true);
    EXPECT_EQ (restacks.count, 0);

    // The card's buttons go above them while it is open; the first tick after it closes restores the order.
    container.settingsOverlay->settingsButton.triggerClick();
    // triggerClick only posts the click, so the card does not open or close until the queue is
    // pumped.
    TessaryTest::pumpMessages (10);
    container.settingsOverlay->closeButton.triggerClick();
    TessaryTest::pumpMessages (10);
    for (int tick = 0; tick < 10; ++tick)
        container.stepViewControlFade (true);
    EXPECT_TRUE (gearOnTopOfPanel());
    container.removeComponentListener (&restacks);
}

TEST_F (SpectrogramViewTest, TheViewControlsFollowThePointerInAndOutOfTheContainer)
{
    // The pointer moves through the window as the window system reports it: over the view (a
    // child), elsewhere over the container (its corner), then out of the window.
    TessaryTest::tolerateXErrors();
    Placed placed (state);
    auto& container = placed.container;
    placed.parent.addToDesktop (0);
    placed.parent.setVisible (true);
    // The pointer's movements are delivered through the native window, so without a peer the rest
    // of the test would mean nothing.
    ASSERT_NE (placed.parent.getPeer(), nullptr);

    TessaryTest::WindowPointer pointer (placed.parent);
    // Calls the real timer callback, which is told nothing about hovering and has to find out for
    // itself where the pointer is. The other tests pass that answer to stepViewControlFade.
    const auto ticks = [&] (int count)
    {
        for (int tick = 0; tick < count; ++tick)
            container.timerCallback();
    };

    // The centre of the view is converted to the parent's coordinates, which are the ones the
    // pointer moves in.
    pointer.moveTo (placed.parent.getLocalPoint (&container.view, container.view.getLocalBounds().getCentre()));
    ticks (8);
    EXPECT_TRUE (container.getViewControlFade().interactive);
    EXPECT_TRUE (container.viewControlPanel->isVisible());

    pointer.moveTo ({ 1, placed.parent.getHeight() - 2 });
    ticks (2);
    EXPECT_TRUE (container.viewControlPanel->isVisible()) << "still over the container";

    // Outside the window on both axes. Twelve ticks leave enough time for the fade to run down and
    // hide the panel.
    pointer.moveTo ({ -50, -50 });
    ticks (12);
    EXPECT_FALSE (container.getViewControlFade().interactive);
    EXPECT_FALSE (container.viewControlPanel->isVisible());
    placed.parent.removeFromDesktop();
}

TEST_F (SpectrogramViewTest, OpeningTheCardFadesTheViewControlsOut)
{
    Placed placed (state);
    auto& container = placed.container;
    for (int tick = 0; tick < 8; ++tick)
        container.stepViewControlFade (true);
    ASSERT_TRUE (container.getViewControlFade().interactive);

    container.settingsOverlay->settingsButton.triggerClick();
    TessaryTest::pumpMessages (10);
    ASSERT_TRUE (container.isSettingsOverlayVisible());
    // The ticks still report a hover, so it is the open card that makes the controls fade out.
    for (int tick = 0; tick < 8; ++tick)
        container.stepViewControlFade (true);
    EXPECT_FALSE (container.viewControlPanel->isVisible());
    EXPECT_FALSE (container.getViewControlFade().interactive);

    container.settingsOverlay->closeButton.triggerClick();
    TessaryTest::pumpMessages (10);
    // Closing by the card's own button must also release the gear's toggle, or the gear would go
    // on showing an open card.
    EXPECT_FALSE (container.settingsOverlay->settingsButton.getToggleState());
    // A single tick is enough to make the panel visible again; full opacity takes more.
    container.stepViewControlFade (true);
    EXPECT_TRUE (container.viewControlPanel->isVisible());
}

TEST_F (SpectrogramViewTest, ParametersSetOnAnotherThreadWhileTheViewDrainsAndPaints)
{
    Placed placed (state, 340, 250);
    auto& container = placed.container;
    auto ring = std::make_unique<Ring>();

    std::atomic<bool> done { false };
    std::thread restorer (
        [&]
        {
            // The values are normalised, from 0 to 1. As i grows, (i * 7) % 10 runs 0, 7, 4, 1, 8
            // and so on, so ten rounds take each parameter through ten evenly spaced values, both
            // ends included, in jumps rather than small steps.
            for (int i = 0; i < 100; ++i)
                for (auto* id : SpectrogramComponent::PARAMETER_IDS)
                {
                    auto* parameter = state.getParameter (id);
                    parameter->setValueNotifyingHost ((float) ((i * 7) % 10) / 9.0f);
                }
            // The last writes are fixed, so the outcome is known however the two threads
            // interleaved: a yaw of 45, a history of 60 and 40 slices.
            setParameter ("spectrogram_yaw", 45.0f);
            setParameter ("spectrogram_history", 2.0f);
            setParameter ("spectrogram_slices", 0.0f);
            done = true;
        });

    int phase = 0;
    // Meanwhile this thread drains, paints and handles messages, so the settings change in the
    // middle of that work.
    while (! done)
    {
        writeTone (*ring, 1000.0, 44100.0, 700, phase);
        pump (container, *ring, 44100.0);
        render (container);
        TessaryTest::pumpMessages (1);
    }
    // The worker is joined first; then the queue and one more drain let changes still on their way
    // take effect before the checks.
    restorer.join();
    TessaryTest::pumpMessages (50);
    pump (container, *ring, 44100.0);

    EXPECT_EQ (container.view.viewSettings.yaw, 45.0f);
    EXPECT_EQ (container.view.history.getHistoryLength(), 60);
    EXPECT_EQ (container.view.renderedSliceCount, 40);
}

TEST_F (SpectrogramViewTest, ASteadyToneDrawsRowsAtOneKilohertz)
{
    Placed placed (state);
    auto& container = placed.container;
    // Rendered before any audio, as the baseline from which the row's pixels are told apart.
    const auto empty = render (container);

    auto ring = std::make_unique<Ring>();
    int phase = 0;
    // Exactly one hop at the default size, so there is one row and its peak cannot be confused
    // with that of another.
    writeTone (*ring, 1000.0, 44100.0, 768, phase);
    pump (container, *ring, 44100.0);
    ASSERT_EQ (container.view.history.getFilledCount(), 1);
    const auto image = render (container);

    const auto row = container.view.history.copyRow (0);
    const float peak = *std::max_element (row.begin(), row.end());
    const auto context = container.view.buildProjectionContext();
    // Works out where the row's peak should appear, using the view's own projection context and
    // the level read from the history.
    const auto at = SpectrogramProjection::projectFast (SpectrogramRenderSteps::frequencyWarp (1000.0f, 0.0f), peak,
                                                        -0.5f, context);
    // Takes the largest change in the 5 x 5 pixels around that point, which leaves room for
    // rounding and the width of the line. Red and blue differences are added, so 60 is asked of a
    // possible 510.
    int change = 0;
    for (int y = (int) at.y - 2; y <= (int) at.y + 2; ++y)
        for (int x = (int) at.x - 2; x <= (int) at.x + 2; ++x)
        {
            const auto p = image.getPixelAt (x, y), q = empty.getPixelAt (x, y);
            change = std::max (change, std::abs (p.getRed() - q.getRed()) + std::abs (p.getBlue() - q.getBlue()));
        }
    EXPECT_GT (change, 60);
}

TEST_F (SpectrogramViewTest, ARefreshRepaintsOnlyWhereTheRowsCanChangeTheView)
{
    // New rows repaint only the rows' area; every pixel they change must lie in it, whatever the
    // view's angle, model and placement.
    using Model = SpectrogramProjection::ProjectionModel;
    using Placement = SpectrogramProjection::ViewPlacementMode;
    struct Case
    {
        float yaw, pitch, roll;
        Model model;
        Placement placement;
    };
    for (const auto& k : { Case { -60.0f, 25.0f, 0.0f, Model::True3D, Placement::EnvelopeGrid },
                           Case { 120.0f, -40.0f, 30.0f, Model::True3D, Placement::FrontAnchor },
                           Case { 170.0f, 170.0f, 300.0f, Model::True3D, Placement::FrontGrid },
                           Case { 45.0f, -30.0f, 0.0f, Model::Classic, Placement::EnvelopeFit } })
    {
        Placed placed (state, 462, 304);
        auto& view = placed.container.view;
        // Written straight into the view's settings, so no parameter or message is involved in
        // setting up the angle.
        view.viewSettings.yaw = k.yaw;
        view.viewSettings.pitch = k.pitch;
        view.viewSettings.roll = k.roll;
        view.viewSettings.model = k.model;
        view.viewSettings.placement = k.placement;

        auto ring = std::make_unique<Ring>();
        int phase = 0;
        // Rows are already there in the first image, so the two images differ only by what new
        // rows bring. The second tone has another frequency, so its rows take a different shape;
        // its 4000 samples hold five hops of 768.
        writeTone (*ring, 300.0, 48000.0, 30000, phase);
        pump (placed.container, *ring, 48000.0);
        const auto before = render (placed.container);
        writeTone (*ring, 3000.0, 48000.0, 4000, phase);
        pump (placed.container, *ring, 48000.0);
        const auto after = render (placed.container);

        const auto area = view.getRowsRegion();
        EXPECT_LT (area.getBounds().getY(), view.getHeight() - 30) << k.yaw;
        int changed = 0, outside = 0;
        for (int y = 0; y < after.getHeight(); ++y)
            for (int x = 0; x < after.getWidth(); ++x)
                if (after.getPixelAt (x, y) != before.getPixelAt (x, y))
                {
                    ++changed;
                    outside += area.containsPoint (x, y) ? 0 : 1;
                }

        // Without enough changed pixels the next check would pass on an image where nothing
        // happened.
        EXPECT_GT (changed, 500) << k.yaw;
        EXPECT_EQ (outside, 0) << k.yaw << " / " << (int) k.model << " in " << area.getBounds().toString();
    }

    // The default view's rows stay clear of the header row, and of the empty corners its tilted
    // box leaves in its bounds.
    Placed placed (state, 462, 304);
    const auto region = placed.container.view.getRowsRegion();
    EXPECT_GE (region.getBounds().getY(), 35);
    // Adds up the region's rectangles. A region that simply filled its bounds would give a ratio
    // of 1, so staying below 0.8 means that more than a fifth of the bounds is left out.
    double area = 0.0;
    for (const auto& r : region)
        area += (double) r.getWidth() * r.getHeight();
    EXPECT_LT (area, 0.8 * region.getBounds().getWidth() * region.getBounds().getHeight());
}

TEST_F (SpectrogramViewTest, LanguagesReachTheCardAndTheWindowNames)
{
    Placed placed (state);
    auto& container = placed.container;
    // Chosen before the languages change, to show that the selection survives when the items get
    // new names.
    choose (container, Container::windowItem, 6);

    // English comes last because the locale manager is shared: whatever is loaded here stays
    // loaded after the test.
    for (auto* code : { "jp", "de", "en" })
    {
        LocaleManager::getInstance().loadLocale (code);
        TessaryTest::pumpMessages (20);
        auto& locale = LocaleManager::getInstance();
        auto& window = container.settingsDropDowns[Container::windowItem].getComboBox();
        EXPECT_EQ (window.getSelectedId(), 6) << code;
        // Items are read by index here, counted from 0, while the selection above is an id.
        EXPECT_EQ (window.getItemText (2), locale.getString ("spectrogram_window_hann")) << code;
        EXPECT_EQ (container.settingsLabels[Container::dbFloorItem].getText(),
                   locale.getString ("spectrogram_setting_db_floor"));
        EXPECT_EQ (container.viewControlRows[3]->nameLabel.getText(),
                   locale.getString ("spectrogram_setting_view_depth"));

        // Gathers the title, the tooltip, the labels and the window names, so that one loop can
        // check them alike for untranslated text and for characters the font cannot draw.
        juce::StringArray texts { container.view.titleLabel.getText(),
                                  container.settingsOverlay->settingsButton.getTooltip() };
        for (auto& label : container.settingsLabels)
            texts.add (label.getText());
        for (int i = 0; i < window.getNumItems(); ++i)
            texts.add (window.getItemText (i));
        for (auto& row : container.viewControlRows)
            texts.add (row->nameLabel.getText());
        for (auto& text : texts)
        {
            EXPECT_FALSE (text.startsWith ("[")) << code << ": " << text;
            EXPECT_EQ (missingGlyphs (text, true), "") << code << ": " << text;
        }
    }
}

TEST_F (SpectrogramViewTest, ALocaleChangeFromAWorkerWaitsForTheMessageThread)
{
    // Held by pointer so that it can be destroyed at a chosen moment below.
    auto placed = std::make_unique<Placed> (state);
    auto& label = placed->container.settingsLabels[Container::fftSizeItem];
    // A marker text that no translation gives, so it is plain whether the label has been
    // refreshed.
    label.setText ("stale", juce::dontSendNotification);

    std::thread worker ([&] { placed->container.localeChanged(); });
    // Once joined, the worker's call has returned, yet the label must be unchanged: the refresh
    // waits in the queue until this thread pumps it.
    worker.join();
    EXPECT_EQ (label.getText(), "stale");
    TessaryTest::pumpMessages (20);
    EXPECT_EQ (label.getText(), "FFT Size");

    // Destroyed before the posted call runs: it is left alone.
    std::thread late ([&] { placed->container.localeChanged(); });
    late.join();
    // The container goes while its refresh is still queued. There is no value left to compare; the
    // test passes if pumping does not touch the destroyed object.
    placed.reset();
    TessaryTest::pumpMessages (20);
}
} // namespace
} // namespace SpectrogramViewTests
