// The user's check for updates as a user makes it: the About drawer's button in the real editor,
// the real version check, and a service whose name does not resolve.

#include "services/VersionCheckService.h"
#include "services/VersionManager.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/locale/LocaleManager.h"
#include "ui/navigation/FreeAccountPanelComponent.h"
#include "ui/editor/RightSlidePanelHost.h"

namespace ManualUpdateCheckTests
{
using Drawer = VESKLimiterAudioProcessorEditorV2::Drawer;

/** Longer than any check can take: it gives up after its own connection timeout. */
constexpr int ANSWER_WAIT_MS = VersionCheckService::CONNECTION_TIMEOUT_MS + 15000;

juce::Button* findCheckButton (juce::Component& panel)
{
    for (auto* child : panel.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child))
            if (button->getButtonText() == LocaleManager::text ("accountpanel_check_for_updates"))
                return button;

    return nullptr;
}

int failureCardsIn (const juce::Component& editor)
{
    int count = 0;

    for (auto* child : editor.getChildren())
        count += child->getName() == VersionManager::CHECK_FAILED_CARD_NAME ? 1 : 0;

    return count;
}

class ManualUpdateCheckTest : public EditorTest::EditorGuiTest
{
};

TEST_F (ManualUpdateCheckTest, AFailedCheckFromTheAboutDrawerSaysSoUntilTheUserClosesIt)
{
    VersionCheckService::setBaseAddress ("https://tessary-update-check.invalid/");
    openEditor();
    showOnDesktop();
    auto& main = mainEditor();
    auto* manager = main.getVersionManager();
    ASSERT_NE (manager, nullptr);
    int failures = 0;
    manager->onCheckFailed = [&] (const juce::String&) { ++failures; };

    // The automatic check at start fails without a word.
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return failures == 1; }, ANSWER_WAIT_MS));
    TessaryTest::pumpMessages (50);
    EXPECT_EQ (manager->getCheckFailedCard(), nullptr) << "an automatic check stays silent";

    main.showAboutPanelPopup();
    auto* about = dynamic_cast<FreeAccountPanelComponent*> (main.getDrawerHost (Drawer::about)->getContentPanel());
    ASSERT_NE (about, nullptr);
    auto* check = findCheckButton (*about);
    ASSERT_NE (check, nullptr);

    check->triggerClick();
    ASSERT_TRUE (
        TessaryTest::pumpMessagesUntil ([&] { return manager->getCheckFailedCard() != nullptr; }, ANSWER_WAIT_MS));
    juce::Component::SafePointer<juce::Component> card (manager->getCheckFailedCard());
    EXPECT_EQ (card->getParentComponent(), &main);
    EXPECT_TRUE (card->isShowing());
    EXPECT_TRUE (card->isParentOf (main.getComponentAt (card->getBounds().getCentre()))) << "in front of the drawer";

    // The user may look only after a while, or close the drawer first: the card waits for OK.
    TessaryTest::pumpMessages (VersionManager::NO_UPDATE_CLOSE_MS + 1000);
    main.hideAboutPanelPopup();
    TessaryTest::pumpMessages (500);
    ASSERT_NE (card, nullptr) << "closed itself before the user saw it";
    EXPECT_TRUE (card->isShowing());

    // Asked again, it answers with one card, not a second one on top.
    main.showAboutPanelPopup();
    about = dynamic_cast<FreeAccountPanelComponent*> (main.getDrawerHost (Drawer::about)->getContentPanel());
    ASSERT_NE (about, nullptr);
    findCheckButton (*about)->triggerClick();
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return failures == 3; }, ANSWER_WAIT_MS));
    TessaryTest::pumpMessages (50);
    EXPECT_EQ (failureCardsIn (main), 1);

    auto* ok = dynamic_cast<juce::TextButton*> (manager->getCheckFailedCard()->getChildComponent (2));
    ASSERT_NE (ok, nullptr);
    ok->triggerClick();
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return failureCardsIn (main) == 0; }));
}
} // namespace ManualUpdateCheckTests
