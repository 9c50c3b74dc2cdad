/*
 * Drives the main editor on a real processor and checks what it shows, what it stores in the state
 * tree and how it treats calls from other threads. Where something must be restored, the state is
 * set before the editor opens. A result read before the message loop is pumped shows what happens
 * at once; one read afterwards shows what a timer, a slide or a posted call brings. Most drawer
 * tests use plain panels in place of the real contents, and the tooltip relay is tested alone on a
 * small component tree.
 */
#include "ui/presets/PresetPanel.h"
#include "ui/editor/EditorTestSupport.h"

#include "ui/backgrounds/BackgroundStyles.h"
#include "ui/backgrounds/DynamicBackgroundContainer.h"
#include "ui/backgrounds/NoiseGrainBackgroundLabs.h"
#include "ui/crossfeed/CrossfeedPanel.h"
#include "ui/editor/TopBarPanel.h"
#include "ui/graphs/GraphPanel.h"
#include "ui/locale/LocaleManager.h"
#include "ui/navigation/NavigationPanel.h"

#include <thread>
#include <utility>

using Drawer = VESKLimiterAudioProcessorEditorV2::Drawer;
using Route = VESKLimiterAudioProcessorEditorV2::MainRoute;
using EditorTest::PropertyLog;

namespace
{
// The tests loop over this list to open, wait for and count drawers, so a new drawer has to be
// added here and to the switches in open and close. The expected count of built panels follows its
// length.
constexpr Drawer ALL_DRAWERS[] = { Drawer::about, Drawer::colour, Drawer::audioSettings, Drawer::generalSettings,
                                   Drawer::optimizationData };

class MainEditorTest : public EditorTest::EditorGuiTest
{
protected:
    /** Deadline of a wait on a condition: long enough for a loaded machine. */
    static constexpr int LONG_WAIT_MS = 20000;

    /** An editor whose drawers hold plain panels (counted as they are built). */
    void openEditorWithDrawers()
    {
        openEditor();
        // Replacing the factory after the editor has opened is early enough, because a drawer's
        // panel is built when that drawer is first opened. The lambda keeps a pointer to the
        // fixture, whose TearDown deletes the editor first.
        mainEditor().drawerPanelFactory = [this] (Drawer)
        {
            ++panelsBuilt;
            return std::make_unique<juce::Component>();
        };
    }

    // Goes through each drawer's own opener instead of the shared toggleDrawer, so a test that
    // loops over the drawers also covers these entry points.
    void open (Drawer drawer)
    {
        auto& e = mainEditor();

        switch (drawer)
        {
            case Drawer::about: e.showAboutPanelPopup(); break;
            case Drawer::colour: e.showColorPanelPopup(); break;
            case Drawer::audioSettings: e.openAudioSettingsDrawer(); break;
            case Drawer::generalSettings: e.openSettingsGeneralDrawer(); break;
            case Drawer::optimizationData: e.openOptimizationDataDrawer(); break;
        }
    }

    void close (Drawer drawer)
    {
        auto& e = mainEditor();

        switch (drawer)
        {
            case Drawer::about: e.hideAboutPanelPopup(); break;
            case Drawer::colour: e.hideColorPanelPopup(); break;
            case Drawer::audioSettings: e.hideAudioSettingsDrawer(); break;
            case Drawer::generalSettings: e.hideSettingsGeneralDrawer(); break;
            case Drawer::optimizationData: e.hideOptimizationDataDrawer(); break;
        }
    }

    // A drawer that was never opened has no host and counts as not shown. The answer changes as
    // soon as opening or closing is asked for, before the slide has moved; the host's isVisible is
    // the one to read after the slide.
    bool isShown (Drawer drawer)
    {
        auto* host = mainEditor().getDrawerHost (drawer);
        return host != nullptr && host->isShown();
    }

    /** Lets running slides end. */
    void waitForSlides()
    {
        // Hosts not built yet are skipped. The result of the wait is dropped, so a slide that
        // outlasts the 3000 ms shows up in the checks that follow and not here.
        TessaryTest::pumpMessagesUntil (
            [this]
            {
                for (const auto drawer : ALL_DRAWERS)
                    if (auto* host = mainEditor().getDrawerHost (drawer); host != nullptr && host->isSliding())
                        return false;

                return true;
            },
            3000);
    }

    int panelsBuilt = 0;
};

/** Counts the visibility changes of one component. */
class VisibilityCounter : private juce::ComponentListener
{
public:
    // The component must outlive the counter, whose destructor unregisters from it. In the tests
    // the counter is a local, so it goes before TearDown deletes the editor.
    explicit VisibilityCounter (juce::Component& componentToWatch)
        : component (componentToWatch)
    {
        component.addComponentListener (this);
    }

    ~VisibilityCounter() override { component.removeComponentListener (this); }

    int changes = 0;

private:
    // Counts both directions, so a component hidden and shown again within one tick gives 2,
    // although its final state looks untouched.
    void componentVisibilityChanged (juce::Component&) override { ++changes; }

    juce::Component& component;
};

/** A component with a settable tooltip. */
class TipComponent : public juce::Component, public juce::SettableTooltipClient
{
};

// The relay needs just an owner component and the message loop, so this fixture does without a
// processor and an editor.
class TooltipRelayTest : public TessaryTest::GuiTest
{
};

/** Records what the relay sends. */
class RecordingHelp : public TooltipTextTarget
{
public:
    // Both kinds of call go into one list, which keeps their order; the prefix keeps a tooltip
    // reading "clear" apart from a real clear.
    void showTooltipText (const juce::String& text) override { calls.push_back ("show:" + text); }
    void clearTooltip() override { calls.push_back ("clear"); }
    std::vector<juce::String> calls;
};

TEST_F (MainEditorTest, RestoresColumnWidthAndRoute)
{
    // A void width stands for a property that is not stored and gives 600. Stored widths are held
    // between 240 and 700, so 100 becomes 240, 5000 becomes 700 and 333 stays.
    const struct
    {
        juce::var width;
        int expected;
    } widths[] = { { 100, 240 }, { 5000, 700 }, { juce::var(), 600 }, { 333, 333 } };

    for (const auto& w : widths)
    {
        if (w.width.isVoid())
            state().removeProperty ("ui_editor_right_column_width", nullptr);
        else
            state().setProperty ("ui_editor_right_column_width", w.width, nullptr);

        openEditor();
        EXPECT_EQ (mainEditor().getRightColumnWidth(), w.expected) << w.width.toString();
        // openEditor builds the new editor before the assignment deletes the old one. Without this
        // reset two editors would share the processor for a moment, and the old one's closing
        // would follow the new one's restoring.
        editor.reset();
    }

    // Only the exact route names count. The editor starts on the crossfeed route (its panel exists);
    // a saved crossfeed route also restores the visuals, a saved graphs route leaves the crossfeed
    // card, and every other name leaves the starting route.
    const struct
    {
        const char* saved;
        bool recognised;
        Route route;
        bool graphPanel;
        bool crossfeedPanel;
        bool visuals;
    } routes[] = {
        { "graphs", true, Route::graphs, true, false, false },
        { "crossfeed", true, Route::crossfeed, false, true, true },
        { "limiter", true, Route::crossfeed, false, true, false },
        { "Graphs", false, Route::crossfeed, false, true, false },
        { "", false, Route::crossfeed, false, true, false },
    };

    for (const auto& r : routes)
    {
        state().setProperty ("ui_editor_last_main_route", r.saved, nullptr);
        state().setProperty ("ui_editor_crossfeed_visuals", true, nullptr);
        // Set back for each row, since the graphs row leaves the parameter at 1. A 1 read after
        // opening then comes from restoring the route.
        setParameter ("nav1_button", 0.0f);
        openEditor();

        // Recognised means the stored text is an exact route name, not that the editor moved
        // there: "limiter" is recognised and the active route is still crossfeed.
        EXPECT_EQ (mainEditor().hasSavedRoute(), r.recognised) << r.saved;
        EXPECT_EQ (mainEditor().getActiveMainRoute(), r.route) << r.saved;
        EXPECT_EQ (mainEditor().isGraphPanelShown(), r.graphPanel) << r.saved;
        EXPECT_EQ (mainEditor().isCrossfeedPanelShown(), r.crossfeedPanel) << r.saved;
        EXPECT_EQ (mainEditor().isCrossfeedVisualsShown(), r.visuals) << r.saved;
        EXPECT_EQ (mainEditor().isMeterContainerShown(), ! r.graphPanel) << "the graphs route hides the meters";
        EXPECT_EQ (parameterValue ("nav1_button"), r.graphPanel ? 1.0f : 0.0f) << r.saved;
        EXPECT_TRUE (mainEditor().isConstructionComplete());
        EXPECT_EQ (state().getProperty ("ui_editor_last_main_route").toString(), r.saved)
            << "restoring writes nothing back";
        editor.reset();
    }
}

TEST_F (MainEditorTest, CrossfeedCardFillsTheMainAreaAndSwitchesToItsVisuals)
{
    openEditor();
    auto& e = mainEditor();
    auto* panel = e.getCrossfeedPanel();
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (e.getActiveMainRoute(), Route::crossfeed);
    EXPECT_TRUE (panel->isVisible());
    EXPECT_EQ (panel->getBounds(), e.getLastLayout().mainArea);
    EXPECT_FALSE (e.getLastLayout().mainArea.isEmpty());

    auto* navigation = e.getNavigationPanel();
    // The crossfeed card's state comes first, the visuals card's second. The two are alternatives:
    // showing the visuals turns (true, false) into (false, true), and hiding the crossfeed panel
    // turns both off.
    const auto cards = [navigation]
    {
        return std::pair { navigation->getCrossfeedCard()->getToggleState(),
                           navigation->getVisualsCard()->getToggleState() };
    };
    EXPECT_EQ (cards(), std::pair (true, false));

    // Attached after the editor has opened, so writes made during construction are not in the log.
    PropertyLog log (state());
    e.setCrossfeedVisualsVisible (true);
    EXPECT_TRUE (panel->isDashboardModeEnabled());
    EXPECT_TRUE (e.isCrossfeedVisualsShown());
    EXPECT_EQ (cards(), std::pair (false, true));
    // A true property prints as 1. The single entry also shows that one switch makes one write.
    EXPECT_EQ (log.changes ("ui_editor_crossfeed_visuals"),
               (std::vector<juce::String> { "ui_editor_crossfeed_visuals=1" }));

    // Hiding the card leaves the visuals; on the crossfeed route the card keeps the main area.
    e.setCrossfeedPanelVisible (false);
    EXPECT_FALSE (panel->isDashboardModeEnabled());
    // The editor's flag and the component's visibility part here: the flag is false while the
    // panel itself stays visible. Code that needs one must not read the other.
    EXPECT_FALSE (e.isCrossfeedPanelShown());
    EXPECT_EQ (cards(), std::pair (false, false));
    EXPECT_TRUE (panel->isVisible());

    // From another thread the switch is posted.
    std::thread ([&e] { e.setCrossfeedVisualsVisible (true); }).join();
    // The thread has been joined, yet nothing has changed: its call waits in the message queue
    // until the pump below runs it.
    EXPECT_FALSE (panel->isDashboardModeEnabled());
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([panel] { return panel->isDashboardModeEnabled(); }, 1000));
    // Showing the visuals also sets the panel's flag again, which the hiding above had cleared.
    EXPECT_TRUE (e.isCrossfeedPanelShown());
}

TEST_F (MainEditorTest, TimerPutsTheCrossfeedCardBackInStepWithItsFlag)
{
    // About every sixth tick of 16 ms the card's visibility follows the editor's flag again.
    openEditor();
    auto* panel = mainEditor().getCrossfeedPanel();
    ASSERT_NE (panel, nullptr);
    ASSERT_TRUE (mainEditor().isCrossfeedPanelShown());
    // Hides the component behind the editor's back. The flag still says shown, which is the
    // mismatch the timer has to repair.
    panel->setVisible (false);
    // Six ticks of 16 ms are about 96 ms, so the 1000 ms leave roughly ten times the room needed.
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([panel] { return panel->isVisible(); }, 1000));
    EXPECT_EQ (panel->getBounds(), mainEditor().getLastLayout().mainArea);
}

// The counterpart of the test above: the flag alone must not bring the card back. Here it is set
// while the graphs route holds the main area, so the tick has to take the route into account as
// well.
TEST_F (MainEditorTest, OnTheGraphsRouteTheTicksLeaveTheCrossfeedCardHidden)
{
    openEditor();
    auto& e = mainEditor();
    auto* panel = e.getCrossfeedPanel();
    ASSERT_NE (panel, nullptr);
    ASSERT_TRUE (e.isCrossfeedPanelShown());

    // The graphs card takes the main area and leaves the crossfeed card's flag set.
    e.getNavigationPanel()->getGraphsCard()->setToggleState (true, juce::sendNotificationSync);
    ASSERT_EQ (e.getActiveMainRoute(), Route::graphs);
    ASSERT_TRUE (e.isCrossfeedPanelShown());
    ASSERT_FALSE (panel->isVisible());

    // One second of ticks, driven here and not by the clock.
    VisibilityCounter counter (*panel);
    // With an interval of 16 ms this makes 62 ticks, enough for about ten of the passes that
    // compare the card with its flag. No messages are pumped meanwhile, so the editor's own timer
    // adds none.
    for (int tick = 0; tick < 1000 / VESKLimiterAudioProcessorEditorV2::TIMER_INTERVAL_MS; ++tick)
        e.tick();

    // The final visibility alone would not reveal a card that was shown and hidden again between
    // two ticks.
    EXPECT_EQ (counter.changes, 0);
    EXPECT_FALSE (panel->isVisible());
    EXPECT_TRUE (e.getGraphPanel()->isVisible());
}

TEST_F (MainEditorTest, GraphsRouteHidesTheMetersAndLeavingRestoresThem)
{
    openEditor();
    auto& e = mainEditor();
    PropertyLog log (state());

    ASSERT_TRUE (e.isMeterContainerShown());
    e.setGraphPanelVisible (true);
    EXPECT_EQ (e.getActiveMainRoute(), Route::graphs);
    EXPECT_FALSE (e.isMeterContainerShown());
    EXPECT_EQ (parameterValue ("nav1_button"), 1.0f);

    // Meters switched on and off again while in graphs: the state saved on entering wins.
    e.setMeterContainerVisible (true);
    e.setMeterContainerVisible (false);
    e.setGraphPanelVisible (false);
    // Leaving the graphs leads to the input route, not back to the crossfeed route the editor
    // started on.
    EXPECT_EQ (e.getActiveMainRoute(), Route::input);
    EXPECT_TRUE (e.isMeterContainerShown());
    EXPECT_EQ (parameterValue ("nav1_button"), 0.0f);

    // Entered with the meters hidden, they stay hidden.
    e.setMeterContainerVisible (false);
    // Entering saves the meters' state afresh. If the value from the first visit were kept, the
    // meters would come back here.
    e.setGraphPanelVisible (true);
    e.setGraphPanelVisible (false);
    EXPECT_FALSE (e.isMeterContainerShown());

    // Every route change after construction is written, "input" included.
    EXPECT_EQ (log.changes ("ui_editor_last_main_route"),
               (std::vector<juce::String> { "ui_editor_last_main_route=graphs", "ui_editor_last_main_route=input",
                                            "ui_editor_last_main_route=graphs", "ui_editor_last_main_route=input" }));
}

TEST_F (MainEditorTest, ViewOperationsFromOtherThreadsArePosted)
{
    openEditor();
    auto& e = mainEditor();

    std::thread ([&e] { e.setRightColumnOpen (true); }).join();
    // Reading straight after the join is reliable, because this thread has not pumped the queue
    // since the call was posted.
    EXPECT_FALSE (e.isRightColumnOpen());
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&e] { return e.isRightColumnOpen(); }, 1000));

    std::thread ([&e] { e.setGraphPanelVisible (true); }).join();
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&e] { return e.getActiveMainRoute() == Route::graphs; }, 1000));

    // Dropped when the editor is gone by then.
    std::thread ([&e] { e.setGraphPanelVisible (false); }).join();
    editor.reset();
    // Gives the posted call its turn after the deletion. It has to notice that the editor is gone;
    // using it would touch freed memory.
    TessaryTest::pumpMessages (30);
}

TEST_F (MainEditorTest, PerformanceViewIsSwitchedOffOnOpenAndClose)
{
    setParameter ("nav4_button", 1.0f);
    openEditor();
    EXPECT_EQ (parameterValue ("nav4_button"), 0.0f);

    setParameter ("nav4_button", 1.0f);
    // The parameter belongs to the processor and outlives the editor, so closing has to switch it
    // off as well or the measurements would stay on with no view.
    editor.reset();
    EXPECT_EQ (parameterValue ("nav4_button"), 0.0f);
}

TEST_F (MainEditorTest, InspectorParameterFollowsTheInspector)
{
    setParameter ("graph_inspector_active", 1.0f);
    openEditor();
    EXPECT_EQ (parameterValue ("graph_inspector_active"), 0.0f) << "no inspector is shown";
}

TEST_F (MainEditorTest, TooltipSwitchFromAnotherThreadReachesTheBubbleLater)
{
    setParameter ("tooltip_enabled", 1.0f);
    openEditor();
    auto* tooltip = mainEditor().getTooltip();
    ASSERT_NE (tooltip, nullptr);
    // The attached component tells whether the bubble is on: the main editor when tooltips are
    // enabled, null when they are not. The tooltip object exists in both cases.
    EXPECT_EQ (tooltip->getAttachedComponent(), &mainEditor());
    EXPECT_EQ (tooltip->getShowDelayMs(), 900);

    std::thread ([this] { setParameter ("tooltip_enabled", 0.0f); }).join();
    EXPECT_EQ (tooltip->getAttachedComponent(), &mainEditor()) << "not touched off the message thread";
    EXPECT_TRUE (
        TessaryTest::pumpMessagesUntil ([tooltip] { return tooltip->getAttachedComponent() == nullptr; }, 1000));

    std::thread ([this] { setParameter ("tooltip_enabled", 1.0f); }).join();
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
        [this, tooltip] { return tooltip->getAttachedComponent() == &mainEditor(); }, 1000));

    // On the message thread it applies at once.
    setParameter ("tooltip_enabled", 0.0f);
    EXPECT_EQ (tooltip->getAttachedComponent(), nullptr);

    // Stored off, the editor opens without the bubble.
    editor.reset();
    openEditor();
    EXPECT_EQ (mainEditor().getTooltip()->getAttachedComponent(), nullptr);

    // A change that arrives while the editor closes goes nowhere.
    std::thread ([this] { setParameter ("tooltip_enabled", 1.0f); }).join();
    // The change from the thread is still waiting at this point. Pumping afterwards shows that it
    // does not reach a tooltip that has been deleted.
    editor.reset();
    TessaryTest::pumpMessages (50);
}

TEST_F (TooltipRelayTest, SendsTheNearestTooltipOutwardsOncePerChange)
{
    TipComponent owner, panel, button, twin, plain;
    owner.setName ("editor");
    panel.setName ("panel");
    button.setName ("button");
    twin.setName ("twin");
    plain.setName ("label in the button");
    owner.setSize (400, 300);
    // The owner is never put on the desktop. Its visible flag is enough for the relay to send, and
    // clearing that flag later in the test is enough to stop it.
    owner.setVisible (true);
    owner.addAndMakeVisible (panel);
    panel.addAndMakeVisible (button);
    panel.addAndMakeVisible (twin);
    button.addAndMakeVisible (plain);
    panel.setTooltip ("The panel");
    button.setTooltip ("Gain of the input");
    twin.setTooltip ("Gain of the input");

    // Declared before the relay, like the components, so the relay that refers to them is
    // destroyed first.
    RecordingHelp help;
    juce::Component* under = nullptr;
    VESKLimiterAudioProcessorEditorV2::TooltipRelay relay (owner);
    // Stands in for the real mouse. It captures the variable by reference, so assigning to under
    // moves the mouse, and calling timerCallback by hand replaces waiting for the timer.
    relay.componentUnderMouse = [&under] { return under; };

    under = &button;
    relay.timerCallback();
    EXPECT_TRUE (help.calls.empty()) << "no help panel to feed yet";

    // The pass without a target must not count as sent: the same button is under the mouse in the
    // first step, and its text is still expected there.
    relay.targetHelpPanel = &help;
    // The steps depend on their order, because the relay compares with the last thing it sent. The
    // twin is silent because the button's text went out before it, and the last step sends that
    // text again because a clear came between.
    const struct
    {
        juce::Component* under;
        std::vector<juce::String> expected;
    } steps[] = {
        { &button, { "show:Gain of the input" } },
        { &plain, {} }, // no tooltip of its own: the button's, already shown
        { &twin, {} },  // the same text
        { &panel, { "show:The panel" } },
        { &owner, { "clear" } }, // nothing with a tooltip: the default message, once
        { nullptr, {} },
        { &button, { "show:Gain of the input" } },
    };

    for (const auto& step : steps)
    {
        help.calls.clear();
        under = step.under;
        relay.timerCallback();
        EXPECT_EQ (help.calls, step.expected) << (step.under == nullptr ? "nothing" : step.under->getName());
    }

    // While the editor is hidden nothing is sent; afterwards the last text sent still counts.
    owner.setVisible (false);
    // The panel's text differs from the last one sent, so silence here is due to the hidden owner.
    // It must not be remembered either: otherwise the return to the button would look like a
    // change and send its text once more.
    under = &panel;
    help.calls.clear();
    relay.timerCallback();
    EXPECT_TRUE (help.calls.empty());
    owner.setVisible (true);
    under = &button;
    relay.timerCallback();
    EXPECT_TRUE (help.calls.empty());
}

TEST_F (MainEditorTest, BackgroundFillsTheEditorBehindEverythingAndGetsTheAnalysis)
{
    // "Grain B" reads both the engine's results and the FFT ring.
    setParameter ("backgroundStyle", (float) BackgroundStyle::grainB);
    openEditorWithDrawers();
    auto& main = mainEditor();

    auto* background = main.getBackground();
    ASSERT_NE (background, nullptr);
    EXPECT_EQ (background->getCurrentStyleIndex(), (int) BackgroundStyle::grainB);
    auto* grain = dynamic_cast<NoiseGrainBackgroundLabs*> (background->getBackgroundComponent());
    ASSERT_NE (grain, nullptr);
    // Comparing addresses shows that the background reads the processor's own buffer and not a
    // copy that would stop following the audio.
    EXPECT_EQ (grain->fftBuffer, &processor->fftBuffer);
    EXPECT_EQ (grain->visualizationData, processor->visualizationEngine->sharedData.get());

    // Behind every other child at the editor's full size, also after a resize and with a drawer
    // open.
    open (Drawer::about);
    main.setSize (1200, 800);
    EXPECT_EQ (background->getBounds(), main.getLocalBounds());
    // Child 0 is drawn first and so lies at the back. The drawer opened above would expose a
    // layout that reorders the children wrongly.
    EXPECT_EQ (main.getIndexOfChildComponent (background), 0);
    EXPECT_TRUE (background->isVisible());
}

TEST_F (MainEditorTest, GraphTilesStandOverTheStillBackgroundWithNothingBetween)
{
    openEditor();
    auto& main = mainEditor();
    main.setGraphPanelVisible (true);
    auto* panel = main.getGraphPanel();
    auto* background = main.getBackground();
    ASSERT_NE (panel, nullptr);
    ASSERT_NE (background, nullptr);
    panel->addGraph (GraphKind::spectrum);
    panel->addGraph (GraphKind::vectorscope);
    ASSERT_EQ (panel->getTiles().size(), 2u);

    // The tiles draw the background under them, so nothing between it and the panel may show
    // through them.
    for (int i = main.getIndexOfChildComponent (background) + 1; i < main.getIndexOfChildComponent (panel); ++i)
    {
        // The loop runs over the children drawn after the background and before the panel. A
        // visible one that overlapped the panel would be missing from the tiles' picture of what
        // lies under them; hidden children do no harm.
        if (const auto* child = main.getChildComponent (i); child->isVisible())
        {
            EXPECT_FALSE (child->getBounds().intersects (panel->getBounds())) << child->getName();
        }
    }

    // While the background shows its still snapshot, and only then.
    ASSERT_TRUE (background->isSnapshotActive());
    for (const auto& tile : panel->getTiles())
        EXPECT_TRUE (tile->getLending().backdropPartAt (1.0f).has_value());

    setParameter ("bgAnimationPaused", 0.0f);
    // The snapshot is not given up the moment the parameter changes, so the tiles are checked
    // again after the background has really left it.
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([background] { return ! background->isSnapshotActive(); }, 5000));
    for (const auto& tile : panel->getTiles())
        EXPECT_FALSE (tile->getLending().backdropPartAt (1.0f).has_value());
}

TEST_F (MainEditorTest, RelayRunsOnItsOwnTimer)
{
    openEditor();
    auto* relay = mainEditor().getTooltipRelay();
    ASSERT_NE (relay, nullptr);
    EXPECT_TRUE (relay->isTimerRunning());
    EXPECT_EQ (relay->getTimerInterval(), 50);
}

TEST_F (MainEditorTest, OneDrawerAtATimeFromEveryOpener)
{
    openEditorWithDrawers();
    mainEditor().setSize (960, 740);

    for (const auto first : ALL_DRAWERS)
    {
        // Five drawers give 20 ordered pairs. Both orders matter, since each opener has to close
        // whichever drawer is in.
        for (const auto second : ALL_DRAWERS)
        {
            if (first == second)
                continue;

            open (first);
            ASSERT_TRUE (isShown (first));

            // The first drawer is deliberately not closed here; closing it is the second opener's
            // job. The checks below run without a pump, so the handover has to happen within this
            // call.
            open (second);
            EXPECT_FALSE (isShown (first)) << (int) first << " then " << (int) second;
            EXPECT_TRUE (isShown (second)) << (int) first << " then " << (int) second;

            for (const auto other : ALL_DRAWERS)
                EXPECT_EQ (isShown (other), other == second) << (int) other;

            // Leaves no drawer shown for the next pair. The slides have not ended, though, so
            // later pairs also reopen drawers that are still on their way out.
            close (second);
        }
    }

    waitForSlides();
    // The 20 pairs make 40 openings, so a count of 5 means that each host and its panel are
    // reused.
    EXPECT_EQ (panelsBuilt, 5) << "each drawer's panel is built once and kept";

    for (const auto drawer : ALL_DRAWERS)
    {
        auto* host = mainEditor().getDrawerHost (drawer);
        ASSERT_NE (host, nullptr);
        // Visibility goes once the slide-out has ended, which is why the wait comes first. The
        // host stays a child of the editor for its next opening.
        EXPECT_FALSE (host->isVisible());
        EXPECT_EQ (host->getParentComponent(), &mainEditor());
    }
}

TEST_F (MainEditorTest, DrawerSlidesInAtTheRightEdgeAboveTheOthers)
{
    openEditorWithDrawers();
    mainEditor().setSize (960, 780);

    mainEditor().showColorPanelPopup();
    mainEditor().openSettingsGeneralDrawer();
    waitForSlides();

    auto* host = mainEditor().getDrawerHost (Drawer::generalSettings);
    // The drawer is 420 wide against the right edge, 960 - 420 = 540, and starts under the top bar
    // of 40, which leaves 780 - 40 = 740. The content's bounds are relative to the host and so
    // start at 0.
    EXPECT_EQ (host->getBounds(), juce::Rectangle<int> (540, 40, 420, 740));
    EXPECT_EQ (host->getContentPanel()->getBounds(), juce::Rectangle<int> (0, 0, 420, 740));
    auto* colour = mainEditor().getDrawerHost (Drawer::colour);
    EXPECT_FALSE (colour->isVisible());
    // A higher child index is drawn later and lies further to the front, so the drawer opened last
    // covers the one sliding out.
    EXPECT_GT (mainEditor().getIndexOfChildComponent (host), mainEditor().getIndexOfChildComponent (colour));

    // Toggling the audio settings drawer: in, then out; during the slide-out it turns back.
    auto& e = mainEditor();
    e.toggleAudioSettingsDrawer();
    EXPECT_TRUE (isShown (Drawer::audioSettings));
    e.toggleAudioSettingsDrawer();
    EXPECT_FALSE (isShown (Drawer::audioSettings));
    // No messages are pumped between the toggles, so this one arrives before the slide-out has
    // ended and must turn it round, not wait for it.
    e.toggleAudioSettingsDrawer();
    EXPECT_TRUE (isShown (Drawer::audioSettings));
}

// The drawer writes the parameter twice, when asked to open or close and again when the slide
// ends. The second write corrects changes made in between: 1, set to 0 from outside, 1 again on
// the way in, and the reverse on the way out.
TEST_F (MainEditorTest, OptimisationDrawerDrivesThePerformanceView)
{
    openEditorWithDrawers();
    auto& e = mainEditor();
    ASSERT_EQ (parameterValue ("nav4_button"), 0.0f);

    e.openOptimizationDataDrawer();
    EXPECT_EQ (parameterValue ("nav4_button"), 1.0f) << "on at once";
    EXPECT_FALSE (e.isOptimizationPanelVisible());

    // Switched off by something else during the slide-in: the end of the slide switches it back on.
    setParameter ("nav4_button", 0.0f);
    waitForSlides();
    EXPECT_EQ (parameterValue ("nav4_button"), 1.0f);

    e.hideOptimizationDataDrawer();
    EXPECT_EQ (parameterValue ("nav4_button"), 0.0f) << "off at once";
    setParameter ("nav4_button", 1.0f);
    waitForSlides();
    EXPECT_EQ (parameterValue ("nav4_button"), 0.0f) << "and again when it is out";

    // Opening another drawer closes this one and with it the measurements.
    setParameter ("nav4_button", 1.0f);
    e.openOptimizationDataDrawer();
    waitForSlides();
    e.showColorPanelPopup();
    // Read before any pump: the measurements stop with the request for the other drawer, not when
    // this one has slid out.
    EXPECT_EQ (parameterValue ("nav4_button"), 0.0f);
    waitForSlides();
}

TEST_F (MainEditorTest, DrawerWithoutItsPanelStaysClosed)
{
    openEditor();
    auto& e = mainEditor();
    // A null panel makes the opening fail. No host may remain, since an empty one would slide in
    // with nothing on it.
    e.drawerPanelFactory = [] (Drawer) { return std::unique_ptr<juce::Component>(); };

    for (const auto drawer : ALL_DRAWERS)
    {
        open (drawer);
        EXPECT_EQ (e.getDrawerHost (drawer), nullptr) << (int) drawer;
    }

    EXPECT_EQ (parameterValue ("nav4_button"), 0.0f) << "switched on for the opening, off again without a panel";
}

TEST_F (MainEditorTest, DrawerOpenersFromOtherThreadsArePosted)
{
    openEditorWithDrawers();
    auto& e = mainEditor();

    std::thread ([&e] { e.showAboutPanelPopup(); }).join();
    // The host is still null, not just hidden: the call builds no components on the calling
    // thread.
    EXPECT_EQ (e.getDrawerHost (Drawer::about), nullptr);
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([this] { return isShown (Drawer::about); }, 1000));

    std::thread ([&e] { e.hideAboutPanelPopup(); }).join();
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([this] { return ! isShown (Drawer::about); }, 1000));
}

TEST_F (MainEditorTest, DeletingTheEditorRunsNothingThatWasPending)
{
    PropertyLog log (state());
    openEditorWithDrawers();
    showOnDesktop();

    // The first layout pass has run and so has the size write it arms: what follows starts from rest.
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil (
        [this]
        {
            return editor->isInitialLayoutDone() && (int) state().getProperty ("ui_editor_main_w") == editor->getWidth()
                   && (int) state().getProperty ("ui_editor_main_h") == editor->getHeight();
        },
        LONG_WAIT_MS));

    // Armed size writes, a posted first-layout pass, posted calls, slides in both directions and the
    // first version check, all outstanding.
    log.clear();
    auto& e = mainEditor();
    e.showAboutPanelPopup();
    // Lets the first drawer start sliding in, so that opening the next one sends it out again
    // while the new one comes in.
    TessaryTest::pumpMessages (100);
    e.openOptimizationDataDrawer();
    // From here to the deletion no messages are pumped, so the size write this arms and the calls
    // posted below are all still outstanding when the editor goes.
    editor->setSize (1000, 700);
    std::thread ([&e] { e.setRightColumnOpen (true); }).join();
    std::thread ([this] { editor->switchToBlackout(); }).join();
    std::thread ([this] { setParameter ("tooltip_enabled", 0.0f); }).join();
    LocaleManager::getInstance().loadLocale ("de");
    editor.reset();

    TessaryTest::pumpMessages (500);
    // The prefix covers the size, route, column and visuals keys. A size write that outlived the
    // editor would appear here with 1000 or 700.
    EXPECT_TRUE (log.changes ("ui_editor").empty());
    // The locale manager is shared by the whole process, so the language has to be put back for
    // the tests that follow.
    LocaleManager::getInstance().loadLocale ("en");
}

TEST_F (MainEditorTest, BlackoutDeletesTheMainViewWithItsDrawers)
{
    openEditorWithDrawers();
    mainEditor().showColorPanelPopup();
    // A SafePointer turns null when its component is deleted. A plain pointer could not show that
    // the host is gone.
    juce::Component::SafePointer<juce::Component> host (mainEditor().getDrawerHost (Drawer::colour));
    ASSERT_NE (host.getComponent(), nullptr);

    editor->switchToBlackout();
    EXPECT_EQ (host.getComponent(), nullptr);
    TessaryTest::pumpMessages (100); // the slide's timer went with it

    editor->switchToMain();
    // mainEditor() is asked again on purpose: a reference taken before the blackout would point to
    // the deleted view.
    EXPECT_EQ (mainEditor().getDrawerHost (Drawer::colour), nullptr) << "a new main view, without drawers";
}

TEST_F (MainEditorTest, LibraryToggleOpensThePresetsPageAndADrawerClosesIt)
{
    openEditorWithDrawers();
    auto& e = mainEditor();
    auto* library = e.getLibraryPanel();
    ASSERT_NE (library, nullptr);
    ASSERT_NE (e.getPresetPanel(), nullptr);
    EXPECT_EQ (library->getPages().size(), 1u);
    EXPECT_EQ (library->getPages()[0].id, "presets");
    EXPECT_TRUE (e.getPresetPanel()->embeddedMode);

    open (Drawer::colour);
    e.toggleLibraryPanel();
    EXPECT_TRUE (library->isOpen);
    EXPECT_FALSE (isShown (Drawer::colour));
    TessaryTest::pumpMessagesUntil ([library] { return library->progress >= 1.0f; }, 3000);
    // The library fills the width but starts under the top bar of 40, so the pill that closes it
    // stays within reach.
    EXPECT_EQ (library->getBounds(), juce::Rectangle<int> (0, 40, e.getWidth(), e.getHeight() - 40));
    EXPECT_TRUE (e.getPresetPanel()->isOpen) << "the page opens when the slide ends";

    // CLOSE in the browser slides the library out.
    e.getPresetPanel()->closeButton->triggerClick();
    // triggerClick posts the click instead of running it, so the queue has to be flushed before
    // the result can be read.
    TessaryTest::flushMessages();
    EXPECT_FALSE (library->isOpen);

    // The top bar's preset pill is the toggle, and the bar stays above the library while it slides.
    auto* pill = e.getTopBar()->getPresetButton();
    pill->triggerClick();
    TessaryTest::flushMessages();
    EXPECT_TRUE (library->isOpen);
    // Waits for the slide to start, not to end, so the order of the children is checked while the
    // library is moving.
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([library] { return library->progress > 0.0f; }, 3000));
    EXPECT_GT (e.getIndexOfChildComponent (e.getTopBar()), e.getIndexOfChildComponent (library));
    pill->triggerClick();
    TessaryTest::flushMessages();
    EXPECT_FALSE (library->isOpen);

    e.toggleLibraryPanel();
    open (Drawer::generalSettings);
    EXPECT_FALSE (library->isOpen) << "opening a drawer hides the library";
    waitForSlides();
}

TEST_F (MainEditorTest, TopBarStaysAboveTheOpenLibraryThroughALayout)
{
    openEditorWithDrawers();
    auto& e = mainEditor();
    auto* library = e.getLibraryPanel();
    ASSERT_NE (library, nullptr);

    e.toggleLibraryPanel();
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([library] { return library->progress >= 1.0f; }, LONG_WAIT_MS));
    // Resizing lays the editor out again with the library open. That must neither hide the library
    // nor lift it over the top bar.
    editor->setSize (1000, 700);
    ASSERT_TRUE (library->isVisible());
    EXPECT_GT (e.getIndexOfChildComponent (e.getTopBar()), e.getIndexOfChildComponent (library));

    // A drawer still goes above both.
    open (Drawer::about);
    auto* about = e.getDrawerHost (Drawer::about);
    ASSERT_NE (about, nullptr);
    // Together with the check above this fixes the order from back to front: library, top bar,
    // drawer.
    EXPECT_GT (e.getIndexOfChildComponent (about), e.getIndexOfChildComponent (e.getTopBar()));
    waitForSlides();
}
} // namespace
