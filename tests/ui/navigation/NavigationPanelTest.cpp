/*
 * Tests the column of navigation cards that open and close the editor's views. The tests build a
 * panel on a real processor, usually with a recording editor, and drive it by size, clicks,
 * parameter writes or a language change. They then compare three things that could drift apart:
 * the state of the cards, the parameter values and the calls the editor received. Panels are
 * locals of a test while the processor and the editor belong to the fixture, so a panel is gone
 * before the objects it was given. Writes from another thread reach the cards only after the
 * message loop has been pumped.
 */
#include "support/MouseEvents.h"
#include "ui/navigation/NavigationMasterPanel.h"
#include "ui/navigation/NavigationPanel.h"
#include "ui/navigation/NavigationTestSupport.h"
#include "ui/widgets/ToggleIconButtonComponent.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <thread>

namespace NavigationPanelTests
{
using NavigationTest::FakeEditor;
using NavigationTest::ParameterWrites;
using Mode = NavigationCardButton::DisplayMode;

/** A user's click on a toggling card: the state flips and every listener hears a click. */
void click (juce::Button& button)
{
    // The synchronous notification runs the listeners before this returns, so a test can check
    // calls and parameters right after a click without pumping messages.
    button.setToggleState (! button.getToggleState(), juce::sendNotificationSync);
}

class NavigationPanelTest : public NavigationTest::NavigationGuiTest
{
protected:
    /** Builds the panel with the graphs view off, so construction asks the editor for nothing
        beyond the views that are on. */
    std::unique_ptr<NavigationPanel> makePanel (EditorNavigationTarget* target, int width = 180, int height = 600)
    {
        // This overrides what a test wrote to nav1_button earlier, so a test that needs it on must
        // set it once the panel exists.
        set ("nav1_button", false);
        auto panel = std::make_unique<NavigationPanel> (processor->parameters, *processor, target);
        panel->setSize (width, height);
        return panel;
    }

    // Panels get a pointer to this member, which outlives them. It starts with all views off; a
    // test that needs a view shown sets the flag before makePanel.
    FakeEditor editor;
};

// One panel height with the layout expected for it. An empty rectangle means that the card must be
// hidden, and a dividerY of 0 means that there is no divider.
struct LayoutCase
{
    int height;
    bool expandCrossfeed;
    juce::Rectangle<int> crossfeed, graphs;
    Mode crossfeedMode, graphsMode;
    float dividerY;
    juce::Rectangle<int> meters, help, split;
};

TEST_F (NavigationPanelTest, ColumnLayoutFollowsTheHeightAndTheHoverExpansion)
{
    // At width 180 the cards are 180 - 2 * 5 = 170 px wide. The full column ends its second card
    // at 68 + 54 = 122, puts the divider at 127 and the tiles at 134; they end at 200, which with
    // 5 px below makes 205. One pixel less turns the graphs card compact. That column needs 120 +
    // 66 + 5 = 191, so at 190 the crossfeed card turns compact too. The tiles share 170 - 2 * 5 =
    // 160 px as 53, 53 and 54.
    const LayoutCase cases[] = {
        { 205,
          false,
          { 5, 9, 170, 54 },
          { 5, 68, 170, 54 },
          Mode::full,
          Mode::full,
          127.0f,
          { 5, 134, 53, 66 },
          { 63, 134, 53, 66 },
          { 121, 134, 54, 66 } },
        { 204,
          false,
          { 5, 9, 170, 54 },
          { 5, 68, 170, 40 },
          Mode::full,
          Mode::compact,
          113.0f,
          { 5, 120, 53, 66 },
          { 63, 120, 53, 66 },
          { 121, 120, 54, 66 } },
        { 190,
          false,
          { 5, 9, 170, 40 },
          { 5, 54, 170, 40 },
          Mode::compact,
          Mode::compact,
          99.0f,
          { 5, 106, 53, 66 },
          { 63, 106, 53, 66 },
          { 121, 106, 54, 66 } },
        // An expanded crossfeed card pushes everything below it down by 30 px; the tile row shrinks.
        { 205,
          true,
          { 5, 9, 170, 84 },
          { 5, 98, 170, 54 },
          Mode::full,
          Mode::full,
          157.0f,
          { 5, 164, 53, 36 },
          { 63, 164, 53, 36 },
          { 121, 164, 54, 36 } },
        // Very short: the first card is cut, nothing else is shown, no divider.
        { 40, false, { 5, 9, 170, 26 }, {}, Mode::compact, Mode::compact, 0.0f, {}, {}, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.height) + (c.expandCrossfeed ? " expanded" : ""));
        auto panel = makePanel (&editor, 180, c.height);

        if (c.expandCrossfeed)
        {
            auto& card = *panel->getCrossfeedCard();
            juce::uint32 now = 1000;
            // The clock is replaced before the pointer enters, so the hover is timed from 1000.
            // Adding expandDelayMs moves it exactly to the end of the delay, and the direct call
            // of timerCallback makes the card act on it without a real wait. The pointer test is
            // fixed to true because the test moves no real mouse.
            card.clock = [&now] { return now; };
            card.pointerInsideTest = [] { return true; };
            card.mouseEnter (TessaryTest::mouseEventAt (card, { 10.0f, 10.0f }));
            now += (juce::uint32) card.expandDelayMs;
            card.timerCallback();
            // Without the expansion the bounds below would fail for a misleading reason, so the
            // test ends here.
            ASSERT_TRUE (card.isHoverExpanded());
        }

        // Folds visibility and position into one value. isVisible reads the card's own flag, so
        // this works although the panel is never put on the screen.
        const auto boundsIfShown = [] (NavigationCardButton* card)
        { return card->isVisible() ? card->getBounds() : juce::Rectangle<int>(); };

        EXPECT_EQ (boundsIfShown (panel->getCrossfeedCard()), c.crossfeed);
        EXPECT_EQ (boundsIfShown (panel->getGraphsCard()), c.graphs);
        EXPECT_EQ (panel->getCrossfeedCard()->getDisplayMode(), c.crossfeedMode);
        EXPECT_EQ (panel->getGraphsCard()->getDisplayMode(), c.graphsMode);
        EXPECT_FLOAT_EQ (panel->getDividerY(), c.dividerY);
        EXPECT_EQ (boundsIfShown (panel->getMetersCard()), c.meters);
        EXPECT_EQ (boundsIfShown (panel->getHelpCard()), c.help);
        EXPECT_EQ (boundsIfShown (panel->getRightColumnCard()), c.split);
        // The visuals card has no place in the column at the tested heights, not even while the
        // crossfeed card is expanded.
        EXPECT_FALSE (panel->getVisualsCard()->isVisible());

        // The mode does not depend on being shown: at height 40 the three tiles are hidden and
        // still report it.
        for (auto* tile : { panel->getMetersCard(), panel->getHelpCard(), panel->getRightColumnCard() })
            EXPECT_EQ (tile->getDisplayMode(), Mode::tile);
    }
}

TEST_F (NavigationPanelTest, MasterPanelGivesTheColumnItsWholeAreaAndHidesTheWindowButtons)
{
    // Built at 180 x 600, so the height of 205 expected below has to come from the master panel.
    auto panel = makePanel (&editor);
    juce::Component windowButtons;
    // A plain component starts out invisible. Without this line the check that the buttons get
    // hidden would pass on its own.
    windowButtons.setVisible (true);
    NavigationMasterPanel master (panel.get(), &windowButtons);
    master.setSize (180, 205);

    EXPECT_EQ (panel->getParentComponent(), &master);
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (0, 0, 180, 205));
    EXPECT_FALSE (windowButtons.isVisible());
    EXPECT_EQ (panel->getRightColumnCard()->getX(), 121);
}

TEST_F (NavigationPanelTest, ConstructionCopiesTheEditorsViewsWithoutAskingForThem)
{
    editor.graphs = true;
    editor.crossfeed = true;
    editor.visuals = true;
    editor.help = true;
    editor.meters = false;
    // nav10_button is off while the editor shows crossfeed, and makePanel turns nav1_button off
    // while the editor shows graphs. Both cards must come up switched on all the same, which shows
    // that the editor's flags decide and not the parameters.
    set ("nav8_button", false);
    set ("nav10_button", false);

    auto panel = makePanel (&editor);

    // A recorded call would mean that merely building the panel had changed the open views.
    EXPECT_TRUE (editor.calls.isEmpty()) << editor.callText();
    EXPECT_TRUE (panel->getGraphsCard()->getToggleState());
    EXPECT_TRUE (panel->getCrossfeedCard()->getToggleState());
    EXPECT_TRUE (panel->getVisualsCard()->getToggleState());
    EXPECT_TRUE (panel->getHelpCard()->getToggleState());
    EXPECT_FALSE (panel->getMetersCard()->getToggleState());
    EXPECT_FALSE (panel->getRightColumnCard()->getToggleState());
}

TEST_F (NavigationPanelTest, ClicksCallTheEditorAndKeepTheMainAreaExclusive)
{
    struct ClickCase
    {
        const char* name;
        // A pointer to the getter, not to a card, because each case builds its own panel after
        // this table has been filled.
        NavigationCardButton* (NavigationPanel::*card)() const noexcept;
        bool crossfeedOnBefore;
        // Compared as one string, so a wrong order or an extra call fails as well.
        const char* expectedCalls;
        float expectedNav10;
        bool crossfeedOnAfter;
    };

    // Graphs and visuals each displace crossfeed: its card and nav10_button go off, yet the editor
    // gets no crossfeed=0. Opening crossfeed sends visuals=0 first, even though the visuals were
    // not showing. Help, meters and the right column leave the crossfeed state alone.
    const ClickCase cases[] = {
        // The graphs card takes the main area: crossfeed goes off without hiding its panel itself.
        { "graphs on", &NavigationPanel::getGraphsCard, true, "graphs=1", 0.0f, false },
        { "crossfeed on", &NavigationPanel::getCrossfeedCard, false, "visuals=0 crossfeed=1", 1.0f, true },
        { "crossfeed off", &NavigationPanel::getCrossfeedCard, true, "crossfeed=0", 0.0f, false },
        { "visuals on", &NavigationPanel::getVisualsCard, true, "visuals=1", 0.0f, false },
        { "help on", &NavigationPanel::getHelpCard, true, "help=1", 1.0f, true },
        { "meters off", &NavigationPanel::getMetersCard, true, "meters=0", 1.0f, true },
        { "split on", &NavigationPanel::getRightColumnCard, true, "rightColumn=1", 1.0f, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The processor and the editor last through the whole loop, so each case resets what an
        // earlier click may have changed before it builds its panel.
        set ("nav8_button", true);
        set ("nav7_button", false);
        set ("right_column_open", false);
        set ("nav10_button", c.crossfeedOnBefore);
        editor = FakeEditor();
        editor.crossfeed = c.crossfeedOnBefore;
        // With the meters shown at the start, the click in "meters off" turns them off.
        editor.meters = true;
        auto panel = makePanel (&editor);
        editor.calls.clear();

        click (*(panel.get()->*c.card)());

        EXPECT_EQ (editor.callText(), juce::String (c.expectedCalls));
        EXPECT_FLOAT_EQ (value ("nav10_button"), c.expectedNav10);
        EXPECT_EQ (panel->getCrossfeedCard()->getToggleState(), c.crossfeedOnAfter);
    }
}

TEST_F (NavigationPanelTest, BoundParametersMoveTheCardsLikeClicksFromAnyThread)
{
    set ("nav10_button", true);
    editor.crossfeed = true;
    // makePanel leaves nav1_button off, so the host's write below is a real change from 0 to 1.
    auto panel = makePanel (&editor);
    editor.calls.clear();

    // A host automating the graphs view on its own thread.
    std::thread host ([this] { set ("nav1_button", true); });
    // The write is complete before the pumping starts. The card then follows in a message handled
    // on this thread.
    host.join();
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return panel->getGraphsCard()->getToggleState(); }));

    // The same outcome as the "graphs on" click: one call, the crossfeed card off and nav10_button
    // at 0.
    EXPECT_EQ (editor.callText(), juce::String ("graphs=1"));
    EXPECT_FALSE (panel->getCrossfeedCard()->getToggleState());
    EXPECT_FALSE (panel->getVisualsCard()->getToggleState());
    EXPECT_FLOAT_EQ (value ("nav10_button"), 0.0f);

    editor.calls.clear();
    // This write comes from the message thread and nothing is pumped afterwards, so the card and
    // the editor must be up to date when set returns.
    set ("nav7_button", true);
    EXPECT_EQ (editor.callText(), juce::String ("help=1"));
    EXPECT_TRUE (panel->getHelpCard()->getToggleState());
}

TEST_F (NavigationPanelTest, PowerSwitchesWriteOnlyTheirParameterAndFollowTheHostWithoutWritingBack)
{
    set ("tooltip_enabled", true);
    set ("cf_enabled", true);
    set ("nav10_button", true);
    editor.crossfeed = true;
    auto panel = makePanel (&editor);
    editor.calls.clear();

    auto& crossfeed = *panel->getCrossfeedCard();
    auto& help = *panel->getHelpCard();
    ASSERT_TRUE (crossfeed.getPowerToggleState());
    ASSERT_TRUE (help.getPowerToggleState());

    click (*crossfeed.getPowerToggle());
    EXPECT_FLOAT_EQ (value ("cf_enabled"), 0.0f);
    // The power switch and the card's own toggle are separate states: cf_enabled falls to 0 while
    // the card stays on and nav10_button keeps its 1.
    EXPECT_TRUE (crossfeed.getToggleState());
    EXPECT_FLOAT_EQ (value ("nav10_button"), 1.0f);

    click (*help.getPowerToggle());
    EXPECT_FLOAT_EQ (value ("tooltip_enabled"), 0.0f);
    // Off from the start, as editor.help is false. Using the power switch must not open the help
    // panel.
    EXPECT_FALSE (help.getToggleState());
    EXPECT_TRUE (editor.calls.isEmpty()) << editor.callText();

    // The host turns both back on from another thread: the switches follow on the message thread,
    // and nothing is written back.
    ParameterWrites crossfeedWrites (*processor->crossfeedState->getParameter ("cf_enabled"));
    ParameterWrites tooltipWrites (*processor->parameters.getParameter ("tooltip_enabled"));
    std::thread host (
        [this]
        {
            set ("cf_enabled", true);
            set ("tooltip_enabled", true);
        });
    host.join();

    EXPECT_FALSE (crossfeed.getPowerToggleState()); // not touched on the host's thread
    ASSERT_TRUE (
        TessaryTest::pumpMessagesUntil ([&] { return crossfeed.getPowerToggleState() && help.getPowerToggleState(); }));
    // The switches have already followed; the extra pumping gives a late write-back time to arrive
    // and be counted.
    TessaryTest::pumpMessages (100);
    // The one write is the host's own. The counters were attached after the clicks, so those are
    // not included, and a switch that echoed its new state would push the count past 1.
    EXPECT_EQ (crossfeedWrites.count.load(), 1);
    EXPECT_EQ (tooltipWrites.count.load(), 1);
}

TEST_F (NavigationPanelTest, WithoutAnEditorItBuildsLaysOutAndIgnoresClicks)
{
    auto panel = makePanel (nullptr, 180, 205);
    click (*panel->getGraphsCard());
    // With an editor the same click takes nav10_button to 0. The test never sets it, so the 1 is
    // the fresh processor's value, left untouched.
    EXPECT_FLOAT_EQ (value ("nav10_button"), 1.0f);
    EXPECT_EQ (panel->getRightColumnCard()->getBounds(), juce::Rectangle<int> (121, 134, 54, 66));
}

TEST_F (NavigationPanelTest, CardsAreRelabelledInEveryLanguageWithoutMissingKeys)
{
    auto panel = makePanel (&editor);

    for (const auto& code : LocaleManager::getLanguageCodes())
    {
        SCOPED_TRACE (code);
        LocaleManager::getInstance().loadLocale (code);
        // Delivers the pending messages first, so that the cards have taken over the new texts
        // when they are read.
        TessaryTest::flushMessages();

        for (auto* card : { panel->getGraphsCard(), panel->getCrossfeedCard(), panel->getVisualsCard(),
                            panel->getHelpCard(), panel->getMetersCard(), panel->getRightColumnCard() })
        {
            EXPECT_FALSE (card->model.title.isEmpty());
            // A text that starts with a bracket is taken as the sign of a key the language lacks.
            EXPECT_FALSE (card->model.title.startsWith ("[")) << card->model.title;
            EXPECT_FALSE (card->model.description.startsWith ("[")) << card->model.description;
            EXPECT_EQ (card->getButtonText(), card->model.title);
            EXPECT_EQ (card->getTooltip(), card->model.description);
        }

        // The checks above would also pass with texts left over from the previous language;
        // comparing with a direct lookup rules that out.
        EXPECT_EQ (panel->getCrossfeedCard()->model.title,
                   LocaleManager::getInstance().getString ("navigationpanel_crossfeed_title"));
    }
}
} // namespace NavigationPanelTests
