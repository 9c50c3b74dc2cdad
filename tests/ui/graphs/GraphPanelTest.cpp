/*
 * Drives a real graph panel the way a user and a host do, with button clicks, mouse events,
 * resizes and parameter changes, and checks its tiles, layout state, stored text and timer. A test
 * puts parameters and stored layout text in place first, because the panel takes its starting
 * state when it is built, and then calls makePanel. Clicks are posted as messages, so they take
 * effect only once the message loop is pumped, while resizes and synchronous notifications act
 * within the call. References taken from the panel show its live state and change with the next
 * layout.
 */
#include "standalone/XErrorTolerance.h"
#include "support/MouseEvents.h"
#include "support/SimulatedDisplay.h"
#include "ui/graphs/ColumnResizeDividerComponent.h"
#include "ui/graphs/GraphPanelTestSupport.h"
#include "ui/graphs/GraphSelectorBar.h"
#include "ui/graphs/GraphTileLayout.h"
#include "ui/graphs/spectrum/FFTComponent.h"
#include "ui/graphs/spectrum/SpectrogramComponent.h"
#include "ui/graphs/stereo/SharedPolarLevelContainer.h"
#include "ui/graphs/stereo/SharedPolarSampleContainer.h"
#include "ui/graphs/stereo/SharedVectorscopeContainer.h"
#include "ui/graphs/stereo/SharedWaveformContainer.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWToggle.h"
#include "ui/widgets/RoundedDropDownContainer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <type_traits>

namespace GraphPanelBehaviourTests
{
using namespace GraphLayout;

namespace
{
using R = juce::Rectangle<int>;

// Adds nothing to the fixture but a suite name. GoogleTest builds a new instance for each test, so
// no processor, parent or panel is carried from one test to the next.
class GraphPanelTests : public GraphPanelTest::PanelFixture
{
};

// Makes one ring entry from a left and a right value. Equal values give channels that correlate at
// +1, values of opposite sign at -1, which the pump test relies on.
StereoSampleEntry stereo (float l, float r)
{
    StereoSampleEntry e;
    e.left = l;
    e.right = r;
    return e;
}

TEST_F (GraphPanelTests, SelectorButtonsAddAndRemoveTilesAndTheBarCollapsesAroundThem)
{
    // The panel starts without graphs, so its bar is expanded. With 8 px kept free at the sides
    // and the bottom, the tile area is 400 - 16 = 384 wide and 600 - 100 - 8 = 492 high.
    auto& p = makePanel (400, 600);
    auto& bar = *p.getSelectorBar();
    EXPECT_FALSE (bar.isCollapsed());
    EXPECT_EQ (bar.getHeight(), 80);
    EXPECT_EQ (p.getTileArea(), R (8, 100, 384, 492));

    click (p.getGraphButton (GraphKind::vectorscope));
    // An assertion that ends the test on failure, because getTiles()[0] is read a few lines
    // further down.
    ASSERT_EQ (tileKinds(), std::vector<GraphKind> { GraphKind::vectorscope });
    EXPECT_TRUE (bar.isCollapsed());
    EXPECT_EQ (bar.getHeight(), 42);
    EXPECT_TRUE (p.getGraphButton (GraphKind::vectorscope).getToggleState());
    EXPECT_TRUE (p.getTiles()[0]->isVisible());
    EXPECT_EQ (bar.getShownButtons(), std::vector<juce::Button*> { &p.getGraphButton (GraphKind::vectorscope) });

    click (p.getGraphButton (GraphKind::metering));
    EXPECT_EQ (tileKinds(), (std::vector<GraphKind> { GraphKind::vectorscope, GraphKind::metering }));

    // Clicking a shown graph's button removes it; the layout keeps the others.
    click (p.getGraphButton (GraphKind::vectorscope));
    EXPECT_EQ (tileKinds(), std::vector<GraphKind> { GraphKind::metering });
    EXPECT_TRUE (bar.isCollapsed());

    // Adding it back appends it in the hero with weight 1.
    click (p.getGraphButton (GraphKind::vectorscope));
    // A reference to the panel's own list, not a copy. It is compared with the parsed text below,
    // so no click may come between the two checks.
    const auto& graphs = p.getLayoutState().graphs;
    ASSERT_EQ (graphs.size(), 2u);
    EXPECT_EQ (graphs.back(), (GraphEntry { GraphKind::vectorscope, RegionId::hero, false, false, 1.0f, 0 }));

    // The committed text is the instance state's.
    GraphLayoutState stored;
    // Reads back the text the panel wrote and parses it, so the check covers writing and parsing
    // as well as the state in memory.
    ASSERT_TRUE (parse (Store::loadInstance (processor->parameters, PanelMode::full).toStdString(), stored));
    EXPECT_EQ (stored.graphs, graphs);
}

TEST_F (GraphPanelTests, TilesRemovedAndOpenedThroughTheirOwnButtons)
{
    auto& p = makePanel();
    int commits = 0;
    // Set before the first click, so the count covers the whole test: two additions, one removal,
    // nothing for the OPEN that gets no window, and one for the OPEN that does, 4 in total.
    p.onLayoutCommitted = [&commits] { ++commits; };

    click (p.getGraphButton (GraphKind::spectrum));
    click (p.getGraphButton (GraphKind::waveform));
    ASSERT_EQ (p.getTiles().size(), 2u);
    EXPECT_EQ (commits, 2);

    // REMOVE: the tile leaves the list and the screen inside its own click, and is deleted later.
    auto* spectrumTile = p.findTile (GraphKind::spectrum);
    // The tile's own button is pressed, so the tile has to outlive the click that removes it. Once
    // the messages are pumped the tile may be deleted, and spectrumTile must not be used again.
    spectrumTile->removeButton->triggerClick();
    TessaryTest::pumpMessages (20);
    EXPECT_EQ (tileKinds(), std::vector<GraphKind> { GraphKind::waveform });
    EXPECT_FALSE (p.getGraphButton (GraphKind::spectrum).getToggleState());
    EXPECT_EQ (commits, 3);

    // OPEN without a window keeps the tile.
    p.findTile (GraphKind::waveform)->openButton->triggerClick();
    // At this point openedWindow is still null, so the fixture's opener records the kind and
    // returns no window. The panel has to treat that as a failed opening and leave the tile alone.
    TessaryTest::pumpMessages (20);
    EXPECT_EQ (openedKinds, std::vector<GraphKind> { GraphKind::waveform });
    EXPECT_EQ (tileKinds(), std::vector<GraphKind> { GraphKind::waveform });

    // OPEN with a window moves the graph into it; the empty panel expands its bar.
    juce::Component window;
    // The opener returns this pointer from now on. The panel's decision needs a non-null result,
    // so a plain component is enough and no real window is created.
    openedWindow = &window;
    p.findTile (GraphKind::waveform)->openButton->triggerClick();
    TessaryTest::pumpMessages (20);
    EXPECT_TRUE (p.getTiles().empty());
    EXPECT_FALSE (p.getGraphButton (GraphKind::waveform).getToggleState());
    EXPECT_FALSE (p.getSelectorBar()->isCollapsed());
    EXPECT_EQ (commits, 4);
}

TEST_F (GraphPanelTests, AGraphThatCannotBeAddedOpensItsWindowAndLeavesTheButtonOff)
{
    // With no area at all there is no place for a tile. The click still arrives, because
    // triggerClick posts a message and does not depend on a mouse hit.
    auto& p = makePanel (0, 0);
    click (p.getGraphButton (GraphKind::polarLevel));
    EXPECT_EQ (openedKinds, std::vector<GraphKind> { GraphKind::polarLevel });
    EXPECT_TRUE (p.getTiles().empty());
    EXPECT_TRUE (p.getLayoutState().graphs.empty());
    // A button normally turns on with its tile. Here the graph went to the opener instead, so an
    // on state would claim a tile that does not exist.
    EXPECT_FALSE (p.getGraphButton (GraphKind::polarLevel).getToggleState());

    // Too small for the graph, though not empty: the same.
    p.setBounds (0, 0, 200, 150);
    click (p.getGraphButton (GraphKind::loudness));
    EXPECT_EQ (openedKinds.back(), GraphKind::loudness);
    EXPECT_TRUE (p.getTiles().empty());
}

// The views' analysis switch has a name of its own: one called setEnabled would hide
// juce::Component's, so that a call through a Component would reach the other one.
template <typename... Views>
constexpr bool keepTheComponentsSetEnabled =
    (std::is_same_v<decltype (&Views::setEnabled), decltype (&juce::Component::setEnabled)> && ...);
// The type of &View::setEnabled names the class that declares the function. If it is inherited,
// the type is that of juce::Component's member; if a view declares its own, the type names the
// view and the build stops here. The fold joins the result for the four views with a logical and.
static_assert (
    keepTheComponentsSetEnabled<FFTComponent, SpectrogramComponent, VectorscopeComponent, PolarSampleComponent>);

TEST_F (GraphPanelTests, TheEnableParameterSwitchesEveryViewFromAnyThread)
{
    // Set before the panel is built, so that it starts active and the first checks need no
    // pumping.
    setParameter ("nav1_button", 1.0f);
    auto& p = makePanel();
    for (const auto kind : { GraphKind::vectorscope, GraphKind::polarSample, GraphKind::waveform })
        click (p.getGraphButton (kind));

    // Casting to a reference throws std::bad_cast if the tile holds another kind of content, so a
    // wrong type fails here and not as a null access later.
    auto& vectorscope = dynamic_cast<SharedVectorscopeContainer&> (*p.findTile (GraphKind::vectorscope)->content);
    auto& polar = dynamic_cast<SharedPolarSampleContainer&> (*p.findTile (GraphKind::polarSample)->content);
    auto& waveform = dynamic_cast<SharedWaveformContainer&> (*p.findTile (GraphKind::waveform)->content);
    // Reads the three switches anew at each call. Comparing whole vectors also catches a change
    // that reached some of the views but not the others.
    const auto viewsOn = [&]
    {
        return std::vector<bool> { vectorscope.view.isAnalysisEnabled(), polar.view.isAnalysisEnabled(),
                                   waveform.waveformView->isAnalysisEnabled() };
    };

    EXPECT_TRUE (p.isPanelActive());
    EXPECT_TRUE (p.isTimerRunning());
    EXPECT_EQ (viewsOn(), std::vector<bool> (3, true));

    // This thread is the message thread, so the change is applied inside the call, and the checks
    // follow without any pumping.
    setParameter ("nav1_button", 0.0f);
    EXPECT_FALSE (p.isPanelActive());
    EXPECT_FALSE (p.isTimerRunning());
    EXPECT_EQ (viewsOn(), std::vector<bool> (3, false));

    // A graph added while inactive starts switched off.
    click (p.getGraphButton (GraphKind::spectrum));
    // Adding a tile must not start the timer again while the panel is inactive.
    EXPECT_FALSE (p.isTimerRunning());

    // From another thread the value waits for the message thread.
    std::thread automation ([this] { setParameter ("nav1_button", 1.0f); });
    // Joining first makes the next check certain: the value has been written, but no message has
    // been pumped yet, so the panel must still be inactive.
    automation.join();
    EXPECT_FALSE (p.isPanelActive());
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&p] { return p.isPanelActive(); }));
    EXPECT_EQ (viewsOn(), std::vector<bool> (3, true));

    std::thread loudness ([this] { setParameter ("loudnessMeterEnabled", 0.0f); });
    loudness.join();
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&p] { return ! p.getLoudnessButton().isNestedToggleOn(); }));

    // A value from another thread that a change on the message thread overtakes before the timer
    // runs is not applied after it: the newest stays.
    std::thread host ([this] { setParameter ("loudnessMeterEnabled", 1.0f); });
    host.join();
    // Order matters here. The other thread's 1 is still waiting when this 0 is applied at once. If
    // the waiting value were applied later, the toggle would go back on, and the 300 ms of pumping
    // give the timer time to do that.
    setParameter ("loudnessMeterEnabled", 0.0f);
    TessaryTest::pumpMessages (300);
    EXPECT_FALSE (p.getLoudnessButton().isNestedToggleOn());
}

TEST_F (GraphPanelTests, WithoutAnEnableParameterThePanelIsAlwaysActive)
{
    // The parameter that switches the panel in the other tests is turned off first, so an active
    // panel shows that it does not listen to it here.
    setParameter ("nav1_button", 0.0f);
    auto& p = makePanel (1200, 800, PanelMode::split, {});
    EXPECT_TRUE (p.isPanelActive());
    setParameter ("nav1_button", 0.0f);
    EXPECT_TRUE (p.isTimerRunning());
    EXPECT_EQ (p.getMacroPicker(), nullptr); // one macro: no picker
}

TEST_F (GraphPanelTests, TheLoudnessButtonsToggleMirrorsAndWritesItsParameter)
{
    setParameter ("loudnessMeterEnabled", 1.0f);
    auto& p = makePanel();
    auto& button = p.getLoudnessButton();
    EXPECT_TRUE (button.isNestedToggleOn());

    setParameter ("loudnessMeterEnabled", 0.0f);
    EXPECT_FALSE (button.isNestedToggleOn());

    ASSERT_TRUE (button.onNestedToggle);
    // Calls the callback directly, so the check covers the way from the callback to the parameter
    // and back to the button's own state.
    button.onNestedToggle (true);
    // The raw value is the plain one as a float, and a toggle counts as on above 0.5.
    EXPECT_GT (processor->parameters.getRawParameterValue ("loudnessMeterEnabled")->load(), 0.5f);
    EXPECT_TRUE (button.isNestedToggleOn());
}

TEST_F (GraphPanelTests, AnUnparsableLayoutFallsBackToTheUserDefaultThenReloadEmptiesAndTheResetBroadcastReloads)
{
    // The user default, as another instance committed it.
    {
        // A separate tree stands for the other instance's state. The processor's own tree stays
        // untouched, so the panel can get the spectrum graph only from the user default.
        juce::ValueTree other ("Parameters");
        GraphLayoutState state;
        state.graphs = { { GraphKind::spectrum, RegionId::hero, false, false, 1.0f, 0 } };
        Store::commit (other, state);
    }

    // A cut-off tag cannot be parsed. It must be in the state before makePanel, since the choice
    // between stored text and user default is made when the panel is built.
    setInstanceLayout (PanelMode::full, "<GraphLayout");
    auto& p = makePanel();
    EXPECT_EQ (tileKinds(), std::vector<GraphKind> { GraphKind::spectrum });
    EXPECT_TRUE (p.getSelectorBar()->isCollapsed());
    EXPECT_TRUE (p.getGraphButton (GraphKind::spectrum).getToggleState());

    // A reload does not fall back as the construction did: the same unreadable text now leaves the
    // panel empty, with its bar expanded and the spectrum button off.
    p.reloadLayoutFromProperty();
    EXPECT_TRUE (p.getTiles().empty());
    EXPECT_FALSE (p.getSelectorBar()->isCollapsed());
    EXPECT_FALSE (p.getGraphButton (GraphKind::spectrum).getToggleState());

    // Three kinds are stored but two tiles are expected: the mobile graph has no tile in the panel
    // and is dropped, and the other two keep their order.
    setInstanceLayout (PanelMode::full, layoutText ({ GraphKind::waveform, GraphKind::mobile, GraphKind::metering }));
    processor->graphLayoutBroadcaster.sendSynchronousChangeMessage();
    EXPECT_EQ (tileKinds(), (std::vector<GraphKind> { GraphKind::waveform, GraphKind::metering }));
    EXPECT_TRUE (p.getSelectorBar()->isCollapsed());

    // The user's "empty" choice for new instances ignores the user default.
    panel.reset();
    setInstanceLayout (PanelMode::full, {});
    // Must come before makePanel, because the choice is looked up when the new panel picks its
    // first layout.
    Store::setNewInstanceLayout (Store::NewInstanceLayout::empty);
    makePanel();
    EXPECT_TRUE (panel->getTiles().empty());
}

TEST_F (GraphPanelTests, AStoredLayoutWithoutGraphsKeepsItsPinAndDividersThroughTheNextCommit)
{
    GraphLayoutState stored;
    stored.pinned = true;
    stored.macro = MacroId::heroOverBandsFullColumn;
    // This divider belongs to another arrangement than the pinned one. The current layout has no
    // use for it, which is why it could get lost when the panel next writes its state.
    stored.setDivider (MacroId::heroColumnBands, DividerId::columnWidth, 333);
    setInstanceLayout (PanelMode::full, serialize (stored));

    auto& p = makePanel();
    EXPECT_TRUE (p.getTiles().empty());
    EXPECT_TRUE (p.getLayoutState().pinned);
    EXPECT_EQ (p.getLayoutState().macro, MacroId::heroOverBandsFullColumn);
    EXPECT_EQ (p.getLayoutState().dividers, stored.dividers);
    // Item 0 is the automatic choice and the arrangements follow it, so heroOverBandsFullColumn,
    // the second of them, is at index 2.
    EXPECT_EQ (p.getMacroPicker()->getComboBox().getSelectedItemIndex(), 2) << "the pinned arrangement, not Auto";

    click (p.getGraphButton (GraphKind::spectrum));
    ASSERT_EQ (tileKinds(), std::vector<GraphKind> { GraphKind::spectrum });

    GraphLayoutState committed;
    ASSERT_TRUE (parse (Store::loadInstance (processor->parameters, PanelMode::full).toStdString(), committed));
    EXPECT_TRUE (committed.pinned);
    EXPECT_EQ (committed.macro, MacroId::heroOverBandsFullColumn);
    // Looks for the one stored divider instead of comparing the lists, so the commit is free to
    // hold further dividers.
    EXPECT_NE (std::find (committed.dividers.begin(), committed.dividers.end(), stored.dividers.front()),
               committed.dividers.end())
        << "the other arrangement's divider position survives";
}

TEST_F (GraphPanelTests, ThePickerSitsInTheSelectorBarBesideTheButtonsAndPinsTheChosenArrangement)
{
    setInstanceLayout (PanelMode::full, layoutText ({ GraphKind::metering }, true, MacroId::heroOverBandsFullColumn));
    auto& p = makePanel (706, 472);
    auto& picker = *p.getMacroPicker();
    auto& bar = *p.getSelectorBar();
    EXPECT_EQ (picker.getComboBox().getSelectedItemIndex(), 2);
    // The automatic choice and two arrangements.
    EXPECT_EQ (picker.getComboBox().getNumItems(), 3);

    // In the bar's first row, left of the buttons: over a tile it would hide what the tile shows
    // along its lower edge.
    EXPECT_TRUE (picker.isVisible());
    // The right edge is at 16 + 168 = 184, the value the button check below starts from.
    EXPECT_EQ (picker.getBounds(), R (16, 17, 168, 24));
    EXPECT_TRUE (bar.getBounds().contains (picker.getBounds()));
    for (const auto& tile : p.getTiles())
        EXPECT_FALSE (tile->getBounds().intersects (picker.getBounds()));
    // The buttons' positions are relative to the bar, the picker's to the panel, so bar.getX() is
    // taken off before they are compared. The 8 is the least gap between the picker and a button.
    for (int k = 0; k < NUM_TILE_GRAPH_KINDS; ++k)
        EXPECT_GE (p.getGraphButton ((GraphKind) k).getX(), picker.getRight() - bar.getX() + 8) << "button " << k;
    // The width is 706 - 16 = 690 and the height 472 - 62 - 8 = 402. The top, 62, is 20 more than
    // the collapsed bar's 42, just as 100 is 20 more than the expanded bar's 80, so a second row
    // of buttons would show up here.
    EXPECT_EQ (p.getTileArea(), R (8, 62, 690, 402)) << "the bar keeps its one row";

    // The bar keeps the picker's room only while a button fits beside it, and only with a tile.
    const struct
    {
        int width;
        bool shown;
    } table[] = { { 262, true }, { 261, false }, { 1200, true } };
    // 262 is the narrowest width that keeps the picker and 261 is one pixel less. The last row
    // widens the panel again to show that a hidden picker comes back.
    for (const auto& row : table)
    {
        p.setBounds (0, 0, row.width, 472);
        EXPECT_EQ (picker.isVisible(), row.shown) << row.width;
        EXPECT_EQ (bar.getLeadingRoom() > 0, row.shown) << row.width;
    }
    // The graph is already shown, so this click removes it, and the same click further down adds
    // it back.
    click (p.getGraphButton (GraphKind::metering));
    EXPECT_TRUE (p.getTiles().empty());
    EXPECT_FALSE (picker.isVisible());
    EXPECT_EQ (bar.getLeadingRoom(), 0);
    click (p.getGraphButton (GraphKind::metering));
    EXPECT_TRUE (picker.isVisible());

    int commits = 0;
    p.onLayoutCommitted = [&commits] { ++commits; };
    // Sent synchronously, so the state and the commit count can be checked right after the call.
    // Unpinning and pinning each commit once, which makes two.
    picker.getComboBox().setSelectedItemIndex (0, juce::sendNotificationSync);
    EXPECT_FALSE (p.getLayoutState().pinned);
    picker.getComboBox().setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_TRUE (p.getLayoutState().pinned);
    EXPECT_EQ (p.getLayoutState().macro, MacroId::heroColumnBands);
    EXPECT_EQ (commits, 2);

    // Unpinned, the first item names the arrangement chosen automatically.
    picker.getComboBox().setSelectedItemIndex (0, juce::sendNotificationSync);
    p.setBounds (0, 0, 1200, 800);
    // Only the start of the text is compared, so the test does not depend on which arrangement is
    // chosen at this size. The word itself relies on the English texts the fixture loads.
    EXPECT_TRUE (picker.getComboBox().getItemText (0).startsWith ("Auto ("));
}

TEST_F (GraphPanelTests, ATileTooSmallForItsViewShowsItsTitleRowAndNothingUnderIt)
{
    // A tile on its own, with a plain component as its content, so the limits depend only on the
    // minimum set in the next line.
    GraphTile tile (GraphKind::spectrum, "FFT", std::make_unique<juce::Component>());
    tile.setContentMinimum ({ 100, 60 });

    const struct
    {
        int width, height;
        bool shown;
    } table[] = { { 112, 100, true }, { 111, 100, false }, { 112, 99, false }, { 400, 300, true }, { 10, 10, false } };
    // A minimum of 100 x 60 needs a tile of 112 x 100, since 12 px of the width and 40 px of the
    // height go to the frame and title row. 111 and 99 each miss it by one pixel, and either is
    // enough to hide the content.
    for (const auto& row : table)
    {
        tile.setSize (row.width, row.height);
        EXPECT_EQ (tile.content->isVisible(), row.shown) << row.width << " x " << row.height;
        // The bounds are set even while the content is hidden, so it has its right place once it
        // is shown again.
        EXPECT_EQ (tile.content->getBounds(), GraphTileLayout::compute (row.width, row.height).content);
        EXPECT_TRUE (tile.titleLabel.isVisible() && tile.lockButton->isVisible());
    }

    // In the panel each view asks for its own room: at the smallest window the polar sample tile
    // of five graphs is a title row, a larger window shows its view again.
    setInstanceLayout (PanelMode::full,
                       layoutText ({ GraphKind::vectorscope, GraphKind::polarSample, GraphKind::polarLevel,
                                     GraphKind::spectrum, GraphKind::waveform }));
    auto& p = makePanel (706, 472);
    auto& polarSample = *p.findTile (GraphKind::polarSample);
    EXPECT_LT (polarSample.getHeight(), 150);
    EXPECT_FALSE (polarSample.content->isVisible());
    EXPECT_TRUE (p.findTile (GraphKind::vectorscope)->content->isVisible());

    // Resizing keeps the tile object and only changes its bounds, so the reference taken above is
    // still good.
    p.setBounds (0, 0, 906, 612);
    EXPECT_TRUE (polarSample.content->isVisible());
}

TEST_F (GraphPanelTests, TheSpectrogramButtonShortensItsTextWhenNarrow)
{
    auto& p = makePanel (1200, 800);
    auto& button = p.getGraphButton (GraphKind::spectrogram);
    EXPECT_EQ (button.getButtonText(), "SPECTROGRAM");

    // At this panel width the button gets 56 px and takes the short text. Widening the panel
    // afterwards shows that the full text returns.
    p.setBounds (0, 0, 250, 800);
    EXPECT_EQ (button.getWidth(), 56);
    EXPECT_EQ (button.getButtonText(), "SPECTRO");

    p.setBounds (0, 0, 1200, 800);
    EXPECT_EQ (button.getButtonText(), "SPECTROGRAM");
}

TEST_F (GraphPanelTests, LockingAndDraggingThroughTheTile)
{
    auto& p = makePanel();
    for (const auto kind : { GraphKind::spectrum, GraphKind::waveform, GraphKind::vectorscope })
        click (p.getGraphButton (kind));

    auto& spectrum = *p.findTile (GraphKind::spectrum);
    click (*spectrum.lockButton);
    // Points into the panel's live state and is good only until the list of graphs changes. The
    // check after unlocking therefore looks the entry up again.
    const auto* entry = GraphPanelQueries::findEntry (p.getLayoutState(), GraphKind::spectrum);
    EXPECT_TRUE (entry->locked);
    // Locking also records a size in pixels, which has to be positive for the tile to be held at
    // it.
    EXPECT_GT (entry->lockedPx, 0);
    EXPECT_TRUE (spectrum.locked);

    // A locked tile never starts a drag; an unlocked one does from the title band after 4 px.
    auto& waveform = *p.findTile (GraphKind::waveform);

    // Each pair of rows brackets one limit. The title band reaches y 29 but not y 30, and a
    // sideways move of 3 px is still no drag while 3.5 px is one. The first row would drag if its
    // tile were not locked.
    const struct
    {
        GraphPanel::GraphTile* tile;
        float downY;
        float moveX;
        bool drags;
    } table[] = {
        { &spectrum, 10.0f, 20.0f, false }, { &waveform, 30.0f, 20.0f, false }, { &waveform, 6.0f, 3.0f, false },
        { &waveform, 6.0f, 3.5f, true },    { &waveform, 29.0f, 20.0f, true },
    };

    for (const auto& row : table)
    {
        auto& tile = *row.tile;
        const juce::Point<float> down { 40.0f, row.downY };
        const juce::Point<float> now { 40.0f + row.moveX, row.downY };
        tile.mouseDown (TessaryTest::dragEventAt (tile, down, down));
        tile.mouseDrag (TessaryTest::dragEventAt (tile, down, now));
        EXPECT_EQ (tile.dragging, row.drags) << "y " << row.downY << " move " << row.moveX;
        // A tile is drawn partly transparent for as long as it is dragged, and mouseUp must
        // restore it fully whether or not a drag began.
        EXPECT_EQ (tile.getAlpha() < 1.0f, row.drags);
        tile.mouseUp (TessaryTest::dragEventAt (tile, down, now));
        EXPECT_EQ (tile.getAlpha(), 1.0f);
    }

    // Drop the waveform over the vectorscope's lower half: the indicator shows the target, and
    // the drop applies it to the state with the region boundaries pinned.
    auto& vectorscope = *p.findTile (GraphKind::vectorscope);
    // Mouse events use the dragged tile's own coordinates, so its position is subtracted from the
    // point in the panel. Adding it again below gives computeDropTarget the panel point it needs.
    const auto target = vectorscope.getBounds().getCentre().translated (0, 10) - waveform.getPosition();
    const juce::Point<float> down { 40.0f, 10.0f };
    waveform.mouseDown (TessaryTest::dragEventAt (waveform, down, down));
    waveform.mouseDrag (TessaryTest::dragEventAt (waveform, down, target.toFloat()));
    EXPECT_TRUE (p.getDropIndicator().isVisible());
    // Worked out before mouseUp, because the drop changes the layout this target is calculated
    // from.
    const auto expected = p.computeDropTarget (GraphKind::waveform, target + waveform.getPosition());
    const auto& placed = p.getLastResult().tiles;
    const auto scope =
        std::find_if (placed.begin(), placed.end(), [] (const TileOut& t) { return t.kind == GraphKind::vectorscope; });
    ASSERT_NE (scope, placed.end());
    EXPECT_EQ (expected.region, scope->region);
    EXPECT_EQ (p.getDropIndicator().getBounds(), expected.indicatorBounds);
    EXPECT_EQ (p.getDropIndicator().fits, expected.valid);

    // A copy that gets the same two steps as the drop. The dividers are pinned first, while the
    // last result still describes the layout before the move. If the target is not valid, the copy
    // stays as it is and the drop must change nothing.
    auto expectedState = p.getLayoutState();
    if (expected.valid)
    {
        GraphPanelQueries::pinDividers (expectedState, p.getLastResult());
        expectedState.moveGraph (GraphKind::waveform, expected.region, expected.members, expected.index);
    }
    waveform.mouseUp (TessaryTest::dragEventAt (waveform, down, target.toFloat()));
    EXPECT_FALSE (p.getDropIndicator().isVisible());
    EXPECT_EQ (p.getLayoutState(), expectedState);

    // Unlocking through the button frees the tile again.
    click (*spectrum.lockButton);
    EXPECT_FALSE (GraphPanelQueries::findEntry (p.getLayoutState(), GraphKind::spectrum)->locked);
    EXPECT_FALSE (spectrum.locked);
}

TEST_F (GraphPanelTests, DividersFollowTheLayoutAndADragCommitsOnce)
{
    auto& p = makePanel();
    for (const auto kind : { GraphKind::spectrum, GraphKind::vectorscope, GraphKind::waveform })
        click (p.getGraphButton (kind));

    const auto& result = p.getLastResult();
    ASSERT_FALSE (result.dividers.empty());
    const auto& dividers = p.getDividers();
    // The panel may hold more divider components than the layout uses. The first ones match the
    // result index by index, which the loop below depends on.
    ASSERT_GE (dividers.size(), result.dividers.size());

    int movable = -1;
    for (size_t i = 0; i < result.dividers.size(); ++i)
    {
        const auto& d = result.dividers[i];
        EXPECT_EQ (dividers[i]->getBounds(), GraphPanelQueries::toRectangle (d.bounds));
        EXPECT_EQ (dividers[i]->isVisible(), true);
        bool clicks = false, childClicks = true;
        dividers[i]->getInterceptsMouseClicks (clicks, childClicks);
        // A divider whose smallest and largest values are equal cannot move, so it lets clicks
        // through to what lies under it.
        EXPECT_EQ (clicks, d.minValue < d.maxValue);
        EXPECT_FALSE (childClicks);
        EXPECT_EQ (dividers[i]->dragsVertically != 0, ! d.sideBySide);
        // Takes the first divider that has room to move and does not lie between two tiles. The
        // assertion after the loop keeps -1 from being used as an index.
        if (movable < 0 && ! d.betweenTiles && d.minValue < d.maxValue)
            movable = static_cast<int> (i);
    }
    ASSERT_GE (movable, 0);

    int commits = 0;
    p.onLayoutCommitted = [&commits] { ++commits; };
    auto& divider = *dividers[(size_t) movable];
    // Copied, because the result is replaced by each layout the drag causes, and the expected
    // value has to come from the numbers before it.
    const auto before = result.dividers[(size_t) movable];
    const juce::Point<float> down { 2.0f, 40.0f };
    // Moves 20 px left or up, along the one axis this divider follows.
    const auto moved = before.sideBySide ? down.translated (-20.0f, 0.0f) : down.translated (0.0f, -20.0f);

    divider.mouseDown (TessaryTest::dragEventAt (divider, down, down));
    divider.mouseDrag (TessaryTest::dragEventAt (divider, down, moved));
    // Dragging lays the panel out again but must not store anything. The single commit comes when
    // the button is released.
    EXPECT_EQ (commits, 0);
    divider.mouseUp (TessaryTest::dragEventAt (divider, down, moved));
    EXPECT_EQ (commits, 1);

    const auto& stored = p.getLayoutState().dividers;
    const auto found =
        std::find_if (stored.begin(), stored.end(),
                      [&before] (const DividerValue& v) { return v.macro == before.macro && v.id == before.divider; });
    ASSERT_NE (found, stored.end());
    // The value is the size of one side. Moving back by 20 px shrinks the first side and enlarges
    // the second, and the result is held within the range. From 300 with a range of 200 to 310, a
    // first side ends at 280 and a second side at 310, not 320.
    EXPECT_EQ (found->px,
               juce::jlimit (before.minValue, before.maxValue, before.value + (before.sizesSecond ? 20 : -20)));
}

TEST_F (GraphPanelTests, ThePumpFeedsEachStereoTileThroughItsOwnCursorWithinTheBudget)
{
    auto& p = makePanel();
    for (const auto kind : { GraphKind::vectorscope, GraphKind::polarLevel, GraphKind::spectrum, GraphKind::metering })
        click (p.getGraphButton (kind));
    // Stops the panel's own ticks, so that the cursors move only in the timerCallback calls below.
    p.stopTimer();

    for (int i = 0; i < 5000; ++i)
    {
        processor->vectorscopeBuffer.write (stereo (0.5f, 0.5f));
        processor->polarLevelBuffer.write (stereo (0.5f, -0.5f));
        processor->fftBuffer.write (stereo (0.1f, 0.1f));
    }
    const auto levelCursor = processor->levelFifo.getCursor (LevelFifoCursor::METER_GRAPH);

    const auto fftCursor =
        SharedVisualization::SharedFFTBuffer::cursorOf (SharedVisualization::SharedFFTBuffer::Consumer::graphSpectrum);
    // One callback takes at most 2048 entries: 2048, then 4096, then the 904 that are left of
    // 5000. Cursors are positions in the ring, so they equal these counts only while the ring has
    // not wrapped.
    const int expected[] = { 2048, 4096, 5000 };
    for (const auto cursor : expected)
    {
        p.timerCallback();
        EXPECT_EQ (processor->vectorscopeBuffer.getCursor (VectorscopeCursor::GRAPH_TILE), cursor);
        EXPECT_EQ (processor->polarLevelBuffer.getCursor (PolarRingCursor::GRAPH_TILE), cursor);
        EXPECT_EQ (processor->fftBuffer.getCursor (fftCursor), cursor);
    }

    // The cursors of the detached windows and of other views are not touched.
    EXPECT_EQ (processor->vectorscopeBuffer.getCursor (VectorscopeCursor::WINDOW), 0);
    EXPECT_EQ (processor->polarSampleBuffer.getCursor (PolarRingCursor::GRAPH_TILE), 0);
    // The same FFT ring serves several readers. Cursor 0 belongs to another one than the spectrum
    // tile, so it must stay where it was.
    EXPECT_EQ (processor->fftBuffer.getCursor (0), 0);
    EXPECT_EQ (processor->levelFifo.getCursor (LevelFifoCursor::METER_GRAPH), levelCursor);

    // Identical channels fill the vectorscope's correlation window with +1, opposite ones the
    // polar level's with -1.
    auto& vectorscope = dynamic_cast<SharedVectorscopeContainer&> (*p.findTile (GraphKind::vectorscope)->content);
    auto& polarLevel = dynamic_cast<SharedPolarLevelContainer&> (*p.findTile (GraphKind::polarLevel)->content);
    EXPECT_GT (vectorscope.correlationDisplay.getAccumulator().getTarget(), 0.99f);
    EXPECT_LT (polarLevel.correlationDisplay.getAccumulator().getTarget(), -0.99f);
}

TEST_F (GraphPanelTests, ThePumpKeepsUpWithTheRingAtAnyDisplayRate)
{
    // 125 entries a millisecond, just under the 2,048 a 16 ms tick takes. A display slower than
    // the pump's timer serves it less often, each callback taking the budgets of the ticks that
    // fell due: after three seconds at any rate no more waits than a tick and a frame bring.
    constexpr double ENTRIES_PER_MS = 125.0;
    setParameter ("nav1_button", 1.0f);

    for (const auto refreshHz : { 30.0, 50.0, 60.0, 144.0 })
    {
        SCOPED_TRACE (juce::String (refreshHz) + " Hz");
        // Made before the panel, with one display for each rate, so that the panel's timer starts
        // with that display in place.
        TessaryTest::SimulatedDisplay display (refreshHz);
        auto& p = makePanel();
        // From the second rate on, the new panel loads the layout committed during the first and
        // already has this tile. Another click would remove it.
        if (p.findTile (GraphKind::vectorscope) == nullptr)
            click (p.getGraphButton (GraphKind::vectorscope));
        ASSERT_TRUE (p.isTimerRunning());

        auto& ring = processor->vectorscopeBuffer;
        const auto cursor = [&ring] { return ring.getCursor (VectorscopeCursor::GRAPH_TILE); };
        // The processor and its ring are kept from one rate to the next. Moving the cursor to the
        // write position leaves out entries from the previous round, so written and taken both
        // start from zero.
        ring.setCursor (VectorscopeCursor::GRAPH_TILE, ring.getWriteIndex());
        juce::int64 written = 0, taken = 0;

        while (display.getElapsedMs() < 3000.0)
        {
            // Writes what arrives up to the end of the coming frame. At 50 Hz that is 20 ms x 125
            // = 2500 entries, 452 more than one budget of 2048, so a pump that took a single
            // budget per callback would fall further behind with each frame.
            const auto due = (juce::int64) ((display.getElapsedMs() + display.getFrameMs()) * ENTRIES_PER_MS);
            for (; written < due; ++written)
                ring.write (stereo (0.5f, 0.5f));

            const auto before = cursor();
            display.blank();
            // The cursor wraps at the ring's capacity, so adding the capacity before the remainder
            // keeps the difference from going negative. This counts correctly as long as one frame
            // takes fewer entries than the ring holds.
            taken += (cursor() - before + StereoSampleRing::CAPACITY) % StereoSampleRing::CAPACITY;
        }

        // The most that may wait is one tick plus one frame: at 50 Hz (16 + 20) x 125 = 4500
        // entries.
        EXPECT_LE (written - taken, (juce::int64) ((16.0 + display.getFrameMs()) * ENTRIES_PER_MS));
    }
}

TEST_F (GraphPanelTests, ParameterChangesFromAnotherThreadAgainstALivePanel)
{
    setParameter ("nav1_button", 1.0f);
    auto& p = makePanel();
    for (const auto kind : { GraphKind::vectorscope, GraphKind::spectrum, GraphKind::loudness })
        click (p.getGraphButton (kind));

    std::atomic<bool> done { false };
    std::thread automation (
        [this, &done]
        {
            for (int i = 0; i < 300; ++i)
            {
                // This value flips at each step and the loudness value at every third, so the two
                // arrive in changing combinations.
                setParameter ("nav1_button", (float) (i % 2));
                setParameter ("loudnessMeterEnabled", (float) ((i / 3) % 2));
                std::this_thread::sleep_for (std::chrono::microseconds (300));
            }
            // Ends with both parameters on, so the final state is known whatever the timing was.
            // done is set after them, so the message loop keeps running until they have been
            // written.
            setParameter ("nav1_button", 1.0f);
            setParameter ("loudnessMeterEnabled", 1.0f);
            done = true;
        });

    // The message thread keeps pumping and laying out while the values arrive.
    while (! done)
    {
        TessaryTest::pumpMessages (2);
        // Switches between two widths, so that each round really changes the size and lays the
        // tiles out again.
        p.setBounds (0, 0, p.getWidth() == 1200 ? 1100 : 1200, 800);
    }
    automation.join();

    // When the thread has ended, its last values may still be waiting for the message thread, so
    // the checks pump until they have arrived.
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&p] { return p.isPanelActive() && p.isTimerRunning(); }));
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&p] { return p.getLoudnessButton().isNestedToggleOn(); }));
}

TEST_F (GraphPanelTests, OpenMovesATileIntoTheProcessorsWindow)
{
    auto& p = makePanel();
    click (p.getGraphButton (GraphKind::vectorscope));
    ASSERT_NE (p.findTile (GraphKind::vectorscope), nullptr);

    // The panel's own opener: the processor's window operation (a real window on the display).
    TessaryTest::tolerateXErrors();
    // Replaces the fixture's recording opener with the one a panel gets by default. The panel it
    // is taken from is gone at the end of this statement, so this works only while the opener does
    // not refer to that panel.
    p.windowOpener = GraphPanel (processor->parameters, *processor, {}, PanelMode::split).windowOpener;
    p.findTile (GraphKind::vectorscope)->openButton->triggerClick();
    TessaryTest::pumpMessages (30);

    EXPECT_TRUE (p.getTiles().empty());
    EXPECT_NE (processor->vectorscopeWindow, nullptr);
    EXPECT_FALSE (p.getGraphButton (GraphKind::vectorscope).getToggleState());
    // Closes the window while the processor is alive, then pumps so that pending window messages
    // are handled before the fixture is taken down.
    processor->closeVectorscopeWindow();
    TessaryTest::pumpMessages (30);
}
} // namespace
} // namespace GraphPanelBehaviourTests
