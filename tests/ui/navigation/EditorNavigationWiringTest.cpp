/*
 * Checks that the open editor connects its navigation column, help strip and drawers. The first
 * test works in both directions: the editor changes a view and the card must follow, then a card
 * is clicked and the editor must follow. The second opens three drawers in turn, finds the panel
 * inside each host and checks the callbacks and settings the editor gave it. The pointers belong
 * to the editor, so they're valid only while it's open.
 */
#include "ui/editor/EditorTestSupport.h"
#include "ui/navigation/FreeAccountPanelComponent.h"
#include "ui/navigation/HelpPanel.h"
#include "ui/navigation/NavigationMasterPanel.h"
#include "ui/navigation/NavigationPanel.h"
#include "ui/navigation/OptimizationDataPanel.h"
#include "ui/navigation/SettingsGeneralPanel.h"

namespace EditorNavigationWiringTests
{
using Drawer = VESKLimiterAudioProcessorEditorV2::Drawer;

class EditorNavigationWiringTest : public EditorTest::EditorGuiTest
{
protected:
    // Flips the state and runs the button's handlers before returning, so the checks after a click
    // need no message pump.
    void click (juce::Button& button) { button.setToggleState (! button.getToggleState(), juce::sendNotificationSync); }
};

TEST_F (EditorNavigationWiringTest, TheColumnStandsInTheLeftColumnAndDrivesTheViews)
{
    openEditor();
    auto& e = mainEditor();
    auto* navigation = e.getNavigationPanel();
    ASSERT_NE (navigation, nullptr);
    ASSERT_NE (e.getNavigationMasterPanel(), nullptr);

    EXPECT_EQ (e.getNavigationMasterPanel()->getBounds(), e.getLastLayout().navigation);
    EXPECT_EQ (e.getNavigationMasterPanel()->getWidth(), 180);
    EXPECT_EQ (navigation->getBounds(), e.getNavigationMasterPanel()->getLocalBounds());

    // The cards mirror the editor's views, also when the editor changes them itself.
    EXPECT_EQ (navigation->getMetersCard()->getToggleState(), e.isMeterContainerShown());
    EXPECT_EQ (navigation->getGraphsCard()->getToggleState(), e.isGraphPanelShown());
    e.setRightColumnOpen (true);
    EXPECT_TRUE (navigation->getRightColumnCard()->getToggleState());
    e.setRightColumnOpen (false);
    EXPECT_FALSE (navigation->getRightColumnCard()->getToggleState());

    // The help card shows the 60 px strip, which the tooltip relay feeds.
    ASSERT_NE (e.getHelpPanel(), nullptr);
    EXPECT_FALSE (e.getHelpPanel()->isVisible());
    click (*navigation->getHelpCard());
    EXPECT_TRUE (e.isHelpPanelShown());
    EXPECT_TRUE (e.getHelpPanel()->isVisible());
    EXPECT_EQ (e.getHelpPanel()->getBounds(), e.getLastLayout().help);
    EXPECT_EQ (e.getHelpPanel()->getHeight(), 60);
    // Showing the strip also makes it the relay's target; without that it would be visible but get
    // no tooltip texts.
    EXPECT_EQ (e.getTooltipRelay()->targetHelpPanel, e.getHelpPanel());
    click (*navigation->getHelpCard());
    EXPECT_FALSE (e.getHelpPanel()->isVisible());

    // The graphs card takes the main area.
    click (*navigation->getGraphsCard());
    // Only agreement is checked, not a fixed value, because the click flips whatever state the
    // graphs view started in.
    EXPECT_EQ (navigation->getGraphsCard()->getToggleState(), e.isGraphPanelShown());
}

TEST_F (EditorNavigationWiringTest, DrawersHoldTheirPanelsAndCloseThroughThem)
{
    openEditor();
    auto& e = mainEditor();
    e.setSize (1400, 900);

    e.openOptimizationDataDrawer();
    auto* host = e.getDrawerHost (Drawer::optimizationData);
    ASSERT_NE (host, nullptr);
    auto* performance = dynamic_cast<OptimizationDataPanel*> (host->getContentPanel());
    ASSERT_NE (performance, nullptr);
    // The open state of this drawer lives in a parameter: opening sets it to 1, and the panel's
    // own onClose has to bring it back to 0.
    EXPECT_FLOAT_EQ (parameterValue ("nav4_button"), 1.0f);
    performance->onClose();
    EXPECT_FLOAT_EQ (parameterValue ("nav4_button"), 0.0f);

    e.openSettingsGeneralDrawer();
    auto* settingsHost = e.getDrawerHost (Drawer::generalSettings);
    ASSERT_NE (settingsHost, nullptr);
    EXPECT_NE (dynamic_cast<SettingsGeneralPanel*> (settingsHost->getContentPanel()), nullptr);

    e.showAboutPanelPopup();
    auto* aboutHost = e.getDrawerHost (Drawer::about);
    ASSERT_NE (aboutHost, nullptr);
    auto* about = dynamic_cast<FreeAccountPanelComponent*> (aboutHost->getContentPanel());
    ASSERT_NE (about, nullptr);
    // The about panel paints a background of its own unless this is set, so the editor has to set
    // it when it puts the panel in a drawer.
    EXPECT_TRUE (about->transparentBackground);
    EXPECT_TRUE (about->onCheckForUpdates != nullptr);

    // Only one drawer at a time: opening the about drawer slid the settings drawer out.
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([settingsHost] { return ! settingsHost->isShown(); }));
}
} // namespace EditorNavigationWiringTests
