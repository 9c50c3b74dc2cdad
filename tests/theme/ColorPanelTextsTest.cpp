/*
 * Checks the panel's texts in each language, its choice of background style across a language
 * change, and its theme colours. Most tests change the locale or the seeds while a panel is alive
 * and then read its labels, buttons and tooltips again, so they test the refresh and not just
 * construction. The style lives in the "backgroundStyle" parameter and the drop-down is bound to
 * it in both directions. One test calls localeChanged from another thread, where the work has to
 * be posted to the message thread.
 */
#include "ColorPanelTestSupport.h"

#include "theme/FactoryThemePresets.h"
#include "theme/TemplateConstantsV2.h"

namespace
{
using ColorPanelTest::PanelTest;

class ColorPanelTexts : public PanelTest
{
protected:
    void setBackgroundStyle (int index)
    {
        // Hosts deal in values from 0 to 1, so the index is converted first: with 27 choices,
        // index 23 becomes 23 / 26, about 0.885.
        auto* parameter = host.parameters.getParameter ("backgroundStyle");
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) index));
    }

    int backgroundStyle() const
    {
        // getIndex belongs to the choice type and not to the base class that getParameter returns,
        // so the parameter must be a choice parameter.
        return dynamic_cast<juce::AudioParameterChoice*> (host.parameters.getParameter ("backgroundStyle"))->getIndex();
    }
};

/** Every text the panel shows, with where it is. */
std::vector<std::pair<juce::String, juce::String>> shownTexts (ColorPanel& panel)
{
    std::vector<std::pair<juce::String, juce::String>> texts {
        { "title", panel.titleLabel.getText() },
        { "system title", panel.systemTitleLabel.getText() },
        { "subtitle", panel.subtitleLabel.getText() },
        { "background", panel.backgroundSectionLabel.getText() },
        { "presets", panel.themePresetsLabel.getText() },
        { "undo", panel.undoButton->getButtonText() },
        { "save", panel.saveButton->getButtonText() },
        { "done", panel.doneButton->getButtonText() },
        { "toggle", panel.panelBackingRow.toggleButton.getButtonText() },
        { "preset tooltip", panel.factoryPresetButtons[6].getTooltip() },
        { "drop-down tooltip", panel.backgroundStyleDropDown->getTooltip() },
    };

    // Numbers the rows in the order listed, so a failure that names "row 7" means
    // backingPastel2Row.
    int i = 0;
    for (auto* row : std::initializer_list<juce::Component*> {
             &panel.backgroundRow, &panel.panelTintRow, &panel.primaryAccentRow, &panel.secondaryAccentRow,
             &panel.pastelRow, &panel.panelBackingRow, &panel.backingPastel1Row, &panel.backingPastel2Row })
    {
        // Collects labels by type, so a label added to a row later is covered without a change
        // here.
        for (auto* child : row->getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                texts.emplace_back ("row " + juce::String (i), label->getText());
        ++i;
    }

    for (const auto& item : ColorPanel::getLocalizedBackgroundStyleItems())
        texts.emplace_back ("style", item);

    return texts;
}

TEST_F (ColorPanelTexts, EnglishTexts)
{
    auto& panel = makePanel();
    EXPECT_EQ (panel.titleLabel.getText(), "Color Theme");
    EXPECT_EQ (panel.panelTintRow.nameLabel.getText(), "Panel Tint");
    EXPECT_EQ (panel.backingPastel2Row.descriptionLabel.getText(), "Stacked cards: - richer, + pastel");
    // Indices count from 0 and the texts from 1, so index 6 reads 7.
    EXPECT_EQ (panel.factoryPresetButtons[6].getTooltip(), "Factory color preset 7");
    EXPECT_EQ (panel.undoButton->getButtonText(), "Undo");
    EXPECT_EQ (panel.panelBackingRow.toggleButton.getButtonText(), "Off");

    const auto styles = ColorPanel::getLocalizedBackgroundStyleItems();
    ASSERT_EQ (styles.size(), 27);
    EXPECT_EQ (styles[0], "Orbs");
    EXPECT_EQ (styles[22], "Verevoved");
    EXPECT_EQ (styles[26], "Zephrin Pulse");
    EXPECT_EQ (panel.backgroundStyleDropDown->getComboBox().getNumItems(), 27);
}

TEST_F (ColorPanelTexts, EveryLanguageHasEveryText)
{
    auto& panel = makePanel();

    for (const auto& code : LocaleManager::getLanguageCodes())
    {
        // The same panel stays alive through the loop, so each pass tests that its texts are
        // replaced.
        loadLanguage (code);

        for (const auto& [where, text] : shownTexts (panel))
        {
            EXPECT_TRUE (text.isNotEmpty()) << code << " " << where;
            // A text that still holds the bracketed key counts as missing, although it is not
            // empty.
            EXPECT_FALSE (text.contains ("[colorpanel")) << code << " " << where << ": " << text;
        }
    }

    loadLanguage ("jp");
    // Proves that the texts really change; a language that merely repeated English would pass the
    // loop above.
    EXPECT_NE (panel.titleLabel.getText(), "Color Theme");
    EXPECT_EQ (ColorPanel::getLocalizedBackgroundStyleItems()[23], "Plenara");
}

TEST_F (ColorPanelTexts, LanguageChangeKeepsTheBackgroundStyle)
{
    // Set before the panel exists, so the drop-down has to pick the value up when it is built.
    setBackgroundStyle (23);
    auto& panel = makePanel();
    auto& combo = panel.backgroundStyleDropDown->getComboBox();
    EXPECT_EQ (combo.getSelectedItemIndex(), 23);

    int parameterChanges = 0;
    struct Watch : juce::AudioProcessorParameter::Listener
    {
        explicit Watch (int& counter)
            : count (counter)
        {
        }
        void parameterValueChanged (int, float) override { ++count; }
        void parameterGestureChanged (int, bool) override {}
        int& count;
    } watch (parameterChanges);
    auto* parameter = host.parameters.getParameter ("backgroundStyle");
    // Added after the style was set, so that write is not counted.
    parameter->addListener (&watch);

    loadLanguage ("de");
    settle();
    EXPECT_EQ (combo.getSelectedItemIndex(), 23);
    EXPECT_EQ (backgroundStyle(), 23);
    // Stricter than comparing the final value: refilling the box could write another style and
    // then the old one back, which the check above would miss.
    EXPECT_EQ (parameterChanges, 0);

    // Still bound: the user's choice reaches the parameter, the parameter's change the box.
    combo.setSelectedItemIndex (4, juce::sendNotificationSync);
    EXPECT_EQ (backgroundStyle(), 4);
    setBackgroundStyle (11);
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&combo] { return combo.getSelectedItemIndex() == 11; }, 2000));

    // The listener is a local object and the parameter outlives it, so it has to be removed before
    // the test returns.
    parameter->removeListener (&watch);
}

TEST_F (ColorPanelTexts, LocaleChangeFromAnotherThreadRunsOnTheMessageThread)
{
    auto& panel = makePanel();
    // A marker text that shows whether the refresh has run yet.
    panel.titleLabel.setText ("stale", juce::dontSendNotification);

    struct Caller : juce::Thread
    {
        explicit Caller (ColorPanel& p)
            : juce::Thread ("locale caller")
            , panel (p)
        {
        }
        void run() override { panel.localeChanged(); }
        ColorPanel& panel;
    } caller (panel);

    caller.startThread();
    // Waits without delivering messages, so a refresh posted by the thread cannot have run when
    // the label is checked next.
    ASSERT_TRUE (caller.waitForThreadToExit (5000));
    EXPECT_EQ (panel.titleLabel.getText(), "stale") << "nothing ran on the calling thread";

    settle();
    EXPECT_EQ (panel.titleLabel.getText(), "Color Theme");

    // A panel gone before the posted call runs: nothing happens.
    caller.startThread();
    // The thread must have ended before the panel is destroyed, since run() uses a plain reference
    // to it. What outlives the panel is just the posted call.
    ASSERT_TRUE (caller.waitForThreadToExit (5000));
    panels.clear();
    settle();
}

TEST_F (ColorPanelTexts, ThemeColoursFollowTheSeeds)
{
    auto& panel = makePanel();
    panel.factoryPresetButtons[7].onClick();

    const auto pink = TemplateConstantsV2::CorePalette::ACCENT_PINK;
    // No settle() since the click: the new colours must have reached the components before it
    // returned.
    EXPECT_EQ (panel.panelBackingRow.toggleButton.findColour (juce::TextButton::buttonOnColourId),
               pink.withAlpha ((juce::uint8) 0x59));
    // White at alpha 10 of 255, about 4%.
    EXPECT_EQ (panel.panelBackingRow.toggleButton.findColour (juce::TextButton::buttonColourId),
               juce::Colour (0x0affffff));
    EXPECT_EQ (panel.titleLabel.findColour (juce::Label::textColourId), TemplateConstantsV2::Text::PRIMARY);
    EXPECT_EQ (panel.pastelRow.slider.findColour (juce::Slider::trackColourId), pink);
    EXPECT_EQ (panel.userSlotMenuLookAndFeel->findColour (juce::PopupMenu::highlightedBackgroundColourId), pink);
    EXPECT_EQ (panel.viewport.getVerticalScrollBar().findColour (juce::ScrollBar::thumbColourId),
               TemplateConstantsV2::ColorPanel::SCROLLBAR_THUMB);
}
} // namespace
