/*
 * Opens the bottom menu's card in a real editor and follows each click to its result: a drawer, a
 * manual window, the blackout view or just a closed menu. Clicks made with triggerClick are only
 * posted, so a short message pump follows before their effect is checked. The manual windows
 * belong to the UserManualWindows singleton rather than to the editor, so the test that opens them
 * also deletes that instance. Cards built on their own cover the row layout and the case without
 * an editor to act on.
 */
#include "ui/editor/BottomBarPanel.h"
#include "ui/editor/BottomMenuComponent.h"
#include "ui/editor/TopBarPanel.h"
#include "ui/navigation/ManualWebView.h"
#include "ui/navigation/UserManualWindow.h"
#include "ui/navigation/UserManualWindows.h"

#include "EditorTestSupport.h"

namespace
{
using R = juce::Rectangle<int>;
using Drawer = VESKLimiterAudioProcessorEditorV2::Drawer;

/** A manual view that goes nowhere. */
class FakeWebView : public ManualWebView
{
public:
    void navigateTo (const juce::String&) override {}
};

class BottomMenuTest : public EditorTest::EditorGuiTest
{
protected:
    void openEditorWithDrawers()
    {
        openEditor();
        mainEditor().drawerPanelFactory = [] (Drawer) { return std::make_unique<juce::Component>(); };
        mainEditor().setSize (1200, 800);
    }

    BottomMenuComponent& menu() { return *mainEditor().getBottomBar()->getMenuComponent(); }

    void openMenu()
    {
        menu().getMenuButton()->triggerClick();
        TessaryTest::pumpMessages (5);
    }

    bool drawerShown (Drawer drawer)
    {
        auto* host = mainEditor().getDrawerHost (drawer);
        // A missing host counts as not shown, so the helper can be called for a drawer that was
        // never opened.
        return host != nullptr && host->isShown();
    }
};

TEST_F (BottomMenuTest, CardOpensAboveTheMenuControlOrBelowItWithoutRoom)
{
    openEditorWithDrawers();
    ASSERT_EQ (mainEditor().getBottomBar()->getBounds(), (R { 0, 760, 1200, 40 }));

    openMenu();
    EXPECT_TRUE (menu().isMenuOpen());
    auto* card = menu().getPopup();
    EXPECT_EQ (card->getParentComponent(), &mainEditor());
    // The MENU control's top is at 760 + 5 = 765. The card ends 4 px above it, so its own top is
    // 765 - 4 - 266 = 495.
    EXPECT_EQ (card->getBounds(), (R { 5, 495, 240, 266 }));
    EXPECT_TRUE (card->isVisible());
    EXPECT_FALSE (menu().getArrowButton()->isPointingUp());

    // The arrow closes it again.
    menu().getArrowButton()->getButton().triggerClick();
    TessaryTest::pumpMessages (5);
    EXPECT_FALSE (menu().isMenuOpen());
    EXPECT_FALSE (card->isVisible());
    EXPECT_TRUE (menu().getArrowButton()->isPointingUp());

    // A MENU control less than 270 px below the top opens the card below it.
    juce::Component host;
    host.setSize (600, 400);
    BottomMenuComponent shallow (processor->parameters, *processor);
    juce::Component barStandIn;
    host.addAndMakeVisible (barStandIn);
    barStandIn.setBounds (0, 100, 600, 40);
    barStandIn.addAndMakeVisible (shallow);
    shallow.setBounds (5, 5, 80, 30);
    shallow.getMenuButton()->triggerClick();
    TessaryTest::pumpMessages (5);
    EXPECT_EQ (shallow.getPopup()->getParentComponent(), &host);
    // The control spans 105 to 135, short of the 266 + 4 = 270 px needed above it, so the card
    // starts 4 px below it at 139.
    EXPECT_EQ (shallow.getPopup()->getBounds(), (R { 5, 139, 240, 266 }));
}

TEST_F (BottomMenuTest, EachEntryTogglesItsDrawerAndClosesTheMenu)
{
    openEditorWithDrawers();
    auto* card = menu().getPopup();

    const std::pair<juce::Button*, Drawer> entries[] = {
        { card->getDataEntry(), Drawer::optimizationData },
        { card->getAccountEntry(), Drawer::about },
        { card->getSettingsEntry(), Drawer::generalSettings },
        { card->getColourEntry(), Drawer::colour },
    };

    for (const auto& [entry, drawer] : entries)
    {
        // The same entry opens the drawer the first time and closes it the second. The menu closes
        // on each click, so it is opened again before each.
        for (const bool expectShown : { true, false })
        {
            openMenu();
            entry->triggerClick();
            TessaryTest::pumpMessages (5);
            // After the second click the slide-out can still be running, yet isShown is already
            // false.
            EXPECT_EQ (drawerShown (drawer), expectShown) << entry->getButtonText();
            EXPECT_FALSE (menu().isMenuOpen());
            EXPECT_FALSE (card->isVisible());
        }
        TessaryTest::pumpMessages (350); // let the slide-out finish
    }

    // Dismiss closes without opening anything.
    openMenu();
    card->getDismissButton()->triggerClick();
    TessaryTest::pumpMessages (5);
    EXPECT_FALSE (menu().isMenuOpen());
}

TEST_F (BottomMenuTest, TwoManualClicksGiveTwoOwnedWindows)
{
    TessaryTest::tolerateXErrors();
    auto& owner = *UserManualWindows::getInstance();
    owner.viewFactory = [] { return std::make_unique<FakeWebView>(); };
    // Windows are looked up by index below, so one left over from elsewhere would shift the
    // results.
    ASSERT_EQ (owner.getNumWindows(), 0);

    openEditorWithDrawers();
    auto* card = menu().getPopup();

    for (int click = 1; click <= 2; ++click)
    {
        openMenu();
        card->getManualEntry()->triggerClick();
        TessaryTest::pumpMessages (5);
        EXPECT_FALSE (menu().isMenuOpen());
        ASSERT_EQ (owner.getNumWindows(), click);
        EXPECT_TRUE (owner.getWindow (click - 1)->isVisible());
    }
    EXPECT_NE (owner.getWindow (0), owner.getWindow (1));

    // The windows outlive the editor; the owner deletes one that is closed, and the rest with
    // itself (as JUCE does at shutdown).
    const juce::Component::SafePointer<juce::Component> second (owner.getWindow (1));
    editor.reset();
    TessaryTest::pumpMessages (5);
    ASSERT_EQ (owner.getNumWindows(), 2);
    owner.close (owner.getWindow (0));
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&owner] { return owner.getNumWindows() == 1; }));

    // From here on owner refers to a deleted object and must not be used again.
    UserManualWindows::deleteInstance();
    EXPECT_EQ (second, nullptr);
}

TEST_F (BottomMenuTest, CardRowsInThePlugInAndInTheStandaloneApplication)
{
    for (const bool standalone : { false, true })
    {
        BottomMenuPopup card (processor->parameters, standalone);
        card.setSize (240, 266);
        const auto entries = card.getEntries();
        // The standalone card has one more row. Rows are 30 px high and start every 38 px from 38,
        // so the sixth ends at 38 + 5 * 38 + 30 = 258, 8 px above the card's bottom edge.
        ASSERT_EQ (entries.size(), standalone ? 6u : 5u);

        for (size_t i = 0; i < entries.size(); ++i)
            EXPECT_EQ (entries[i]->getBounds(), (R { 8, 38 + 38 * (int) i, 224, 30 })) << i;

        EXPECT_EQ (card.getDismissButton()->getBounds(), (R { 208, 8, 24, 24 }));
        EXPECT_EQ (entries.back(), card.getManualEntry());
    }

    // The dismiss button is the card's accent: filled pink although it never turns on, where the
    // entries show the dark fill.
    BottomMenuPopup card (processor->parameters, true);
    card.setSize (240, 266);
    const auto image = card.createComponentSnapshot (card.getLocalBounds());
    WidgetTest::savePng (image, "tessary-bottom-menu-card.png");
    const auto dismiss = card.getDismissButton()->getBounds();
    EXPECT_FALSE (card.getDismissButton()->getToggleState());
    const auto dismissFill = image.getPixelAt (dismiss.getX() + 4, dismiss.getCentreY());
    const auto entryFill =
        image.getPixelAt (card.getEntries()[0]->getX() + 4, card.getEntries()[0]->getBounds().getCentreY());
    EXPECT_GT (dismissFill.getRed(), entryFill.getRed() + 40) << dismissFill.toString() << " " << entryFill.toString();

    // Entries clicked while the card has no editor among its ancestors only close the menu.
    BottomMenuPopup orphan (processor->parameters, false);
    int closes = 0;
    orphan.onCloseRequested = [&closes] { ++closes; };
    orphan.getColourEntry()->triggerClick();
    TessaryTest::pumpMessages (5);
    EXPECT_EQ (closes, 1);
}

TEST_F (BottomMenuTest, BlackoutButtonSwitchesAfterOneLoopTurnAndWakeBringsTheBarsBack)
{
    openEditor();
    ASSERT_NE (mainEditor().getBottomBar(), nullptr);

    // What a click runs: the switch is posted, so the bar and its button outlive their handler.
    auto click = mainEditor().getBottomBar()->getBlackoutButton()->onClick;
    // Calling the copied handler directly skips the message that triggerClick would post, so the
    // view checked next is the one left by the handler itself.
    click();
    EXPECT_EQ (editor->getActiveView(), MasterEditor::ActiveView::main);
    ASSERT_NE (editor->getMainEditor(), nullptr);
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
        [this] { return editor->getActiveView() == MasterEditor::ActiveView::blackout; }, 1000));
    EXPECT_EQ (editor->getMainEditor(), nullptr);

    editor->switchToMain();
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
        [this]
        { return editor->getActiveView() == MasterEditor::ActiveView::main && editor->getMainEditor() != nullptr; },
        1000));
    EXPECT_NE (mainEditor().getTopBar(), nullptr);
    EXPECT_NE (mainEditor().getBottomBar(), nullptr);
    TessaryTest::pumpMessages (20);

    // Outside a master editor the button does nothing.
    BottomBarPanel bare (processor->parameters, *processor);
    // This bar has no parent, so its handler finds no master editor to switch; the open editor's
    // view is checked to show that it was not reached some other way.
    auto bareClick = bare.getBlackoutButton()->onClick;
    bareClick();
    TessaryTest::pumpMessages (20);
    EXPECT_EQ (editor->getActiveView(), MasterEditor::ActiveView::main);
}
} // namespace
