/*
 * Checks the preset settings card: how the gear button opens and closes it, where its parts lie,
 * and how its drop-down and the factory drive mode parameter follow each other. Some tests open
 * the card through the panel, others build one alone on the processor's parameters. Clicks,
 * deletion and automation take effect on later turns of the message loop, so the tests run
 * messages between an action and its check. One test puts the host on the desktop and sends the
 * clicks through its window.
 */
#include "PresetPanelTestSupport.h"

#include "presets/PresetService.h"
#include "standalone/XErrorTolerance.h"
#include "support/WindowPointer.h"
#include "ui/presets/PresetSettingsComponent.h"

#include <thread>

namespace PresetSettingsTests
{
class SettingsCardTest : public PresetPanelTest::PanelTest
{
protected:
    // Sets the mode as a host would, by a normalised value: the index is first converted through
    // the parameter's own range. It touches no component, so a test can call it from a thread
    // other than the message thread.
    void setModeFromHost (int index)
    {
        auto* parameter = processor->parameters.getParameter ("factory_drive_mode");
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) index));
    }

    juce::Button& gear() { return *panel->settingsButton; }
};

TEST_F (SettingsCardTest, GearOpensAndClosesTheCard)
{
    openPanel();
    // triggerClick posts the click as a message and returns at once, so the card is not there
    // until the messages have run.
    gear().triggerClick();
    TessaryTest::flushMessages();
    ASSERT_NE (panel->settingsCard, nullptr);
    EXPECT_EQ (panel->settingsCard->getParentComponent(), &panel->dialogOverlay);
    // The size is the 440 by 268 that LayoutAtItsSize relies on, and the card's centre falls at
    // (471, 300).
    EXPECT_EQ (panel->settingsCard->getBounds(), juce::Rectangle<int> (251, 166, 440, 268));

    gear().triggerClick();
    TessaryTest::flushMessages();
    EXPECT_EQ (panel->settingsCard, nullptr);
    // Opening and closing the card alone must leave the mode at its starting value, 1.
    EXPECT_EQ (PresetService::getFactoryDriveMode (processor->parameters), 1);

    panel->openSettingsPanel();
    panel->settingsCard->closeButton->triggerClick();
    // The close button belongs to the card, so deleting the card inside the click would destroy
    // the button while its own callback runs. The wait covers the later turn.
    TessaryTest::pumpMessagesUntil ([this] { return panel->settingsCard == nullptr; }, 2000);
    EXPECT_EQ (panel->settingsCard, nullptr) << "deleted on a later turn, not in its click";

    // After a close by the card's own button, one click on the gear must open it again. A gear
    // that kept its own open state would need two.
    gear().triggerClick();
    TessaryTest::flushMessages();
    EXPECT_NE (panel->settingsCard, nullptr);
}

TEST_F (SettingsCardTest, TheMouseOnTheGearClosesTheCardItOpened)
{
    openPanel();
    TessaryTest::tolerateXErrors();
    host.addToDesktop (0);
    host.setVisible (true);
    // The pointer sends its events to the host's native window, so without a peer there is nothing
    // to click on.
    ASSERT_NE (host.getPeer(), nullptr);

    // Presses and releases go through the window, as the pointer's would: the gear is reached only
    // if nothing above it takes them.
    TessaryTest::WindowPointer pointer (host);

    pointer.click (gear());
    ASSERT_NE (panel->settingsCard.get(), nullptr);

    // The card blocks the browser around it, but not the gear.
    auto* aside = host.getComponentAt (host.getLocalPoint (panel->loadButton.get(), juce::Point (2, 2)));
    // The point lies 2 pixels inside the load button. Getting the overlay there shows that a click
    // would not reach the button.
    EXPECT_EQ (aside, &panel->dialogOverlay);

    pointer.click (gear());
    EXPECT_EQ (panel->settingsCard.get(), nullptr);

    // With another card above it the layer holds the gear too.
    pointer.click (gear());
    ASSERT_NE (panel->settingsCard.get(), nullptr);
    juce::Component other;
    other.setSize (40, 40);
    // The overlay does not take ownership of this component, which lives on the stack. It is taken
    // out again below before the last click.
    panel->dialogOverlay.addAndMakeVisible (other);
    pointer.click (gear());
    // The same click that closed the card before must now leave it open, since the gear is
    // covered.
    EXPECT_NE (panel->settingsCard.get(), nullptr);
    panel->dialogOverlay.removeChildComponent (&other);
    pointer.click (gear());
    EXPECT_EQ (panel->settingsCard.get(), nullptr);

    host.removeFromDesktop();
}

TEST_F (SettingsCardTest, LayoutAtItsSize)
{
    // Nothing sets a size here, so these bounds come from the constructor. They leave a margin of
    // 20 on each side: 20 + 400 + 20 = 440 across and 134 + 114 + 20 = 268 down. The title ends at
    // 388, 8 short of the close button.
    PresetSettingsComponent card (processor->parameters);
    EXPECT_EQ (card.closeButton->getBounds(), juce::Rectangle<int> (396, 23, 24, 24));
    EXPECT_EQ (card.titleLabel.getBounds(), juce::Rectangle<int> (20, 20, 368, 30));
    EXPECT_EQ (card.driveLabel.getBounds(), juce::Rectangle<int> (20, 64, 400, 18));
    EXPECT_EQ (card.modeDropdown->getBounds(), juce::Rectangle<int> (20, 88, 400, 34));
    EXPECT_EQ (card.descriptionLabel.getBounds(), juce::Rectangle<int> (20, 134, 400, 114));
}

TEST_F (SettingsCardTest, ChoosingAModeSetsTheParameterAndAutomationMovesTheDropDown)
{
    PresetSettingsComponent card (processor->parameters);
    EXPECT_EQ (card.modeDropdown->getComboBox().getSelectedItemIndex(), 1);
    EXPECT_EQ (card.titleLabel.getText(), "PRESET SETTINGS");

    card.dropdownChanged (card.modeDropdown.get(), 2);
    EXPECT_EQ (PresetService::getFactoryDriveMode (processor->parameters), 2);

    // Neither call may change the mode. Had the null drop-down been accepted, the mode would read
    // 0 and not 2.
    card.dropdownChanged (card.modeDropdown.get(), 3);
    card.dropdownChanged (nullptr, 0);
    EXPECT_EQ (PresetService::getFactoryDriveMode (processor->parameters), 2);

    // A host automating on its own thread: only an atomic is written there.
    std::thread automation ([this] { setModeFromHost (0); });
    // Joining first means the parameter has changed, while no message has run on this thread yet.
    // The drop-down therefore still shows 2, and moves to 0 once messages are pumped.
    automation.join();
    EXPECT_EQ (card.modeDropdown->getComboBox().getSelectedItemIndex(), 2);
    TessaryTest::pumpMessagesUntil ([&card] { return card.modeDropdown->getComboBox().getSelectedItemIndex() == 0; },
                                    2000);
    EXPECT_EQ (card.modeDropdown->getComboBox().getSelectedItemIndex(), 0);
    EXPECT_EQ (PresetService::getFactoryDriveMode (processor->parameters), 0);
}

TEST_F (SettingsCardTest, RendersOnItsFrostedBackdrop)
{
    openPanel();
    host.setVisible (true);
    panel->openSettingsPanel();
    const auto image = WidgetTest::render (*panel->settingsCard);
    WidgetTest::savePng (image, "presets-settings-card.png");
    // The title and the description must each leave visible marks in their own area. The exact
    // pixels are not compared.
    EXPECT_FALSE (WidgetTest::findInk (image, panel->settingsCard->titleLabel.getBounds()).isEmpty());
    EXPECT_FALSE (WidgetTest::findInk (image, panel->settingsCard->descriptionLabel.getBounds()).isEmpty());
}
} // namespace PresetSettingsTests
