/*
 * Gives the colour panel its wording and its colours, and gives them again when the language or
 * the theme changes. JUCE widgets keep their own copies of texts and colours, so a change reaches
 * them when localeChanged or applyThemeColours copies it over. localeChanged also rebuilds the
 * background style list, whose order is that of the key table, and ends with a new layout. A
 * widget added to the panel needs its line in both methods, or it keeps its old text or colours.
 */
#include "theme/ColorPanel.h"

#include "services/PostToMessageThread.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleManager.h"

namespace
{
// The order is the order of the drop-down: position i becomes item index i with id i + 1, and the
// choice is restored by index. A key put in the middle shifts the meaning of the ones after it.
// Too many keys fail to compile, but too few leave null pointers at the end, so the count constant
// must change along with the list.
constexpr std::array<const char*, ColorPanel::NUM_BACKGROUND_STYLES> BACKGROUND_STYLE_KEYS {
    "colorpanel_background_style_orbs",
    "colorpanel_background_style_diamonds",
    "colorpanel_background_style_scanlines",
    "colorpanel_background_style_starburst",
    "colorpanel_background_style_aurora",
    "colorpanel_background_style_matrix",
    "colorpanel_background_style_rings",
    "colorpanel_background_style_hexagons",
    "colorpanel_background_style_stripes",
    "colorpanel_background_style_bokeh",
    "colorpanel_background_style_grain",
    "colorpanel_background_style_orbs_b",
    "colorpanel_background_style_diamonds_b",
    "colorpanel_background_style_scanlines_b",
    "colorpanel_background_style_starburst_b",
    "colorpanel_background_style_aurora_b",
    "colorpanel_background_style_matrix_b",
    "colorpanel_background_style_rings_b",
    "colorpanel_background_style_hexagons_b",
    "colorpanel_background_style_stripes_b",
    "colorpanel_background_style_bokeh_b",
    "colorpanel_background_style_grain_b",
    "colorpanel_background_style_crossfeed",
    "colorpanel_background_style_plenara",
    "colorpanel_background_style_hero_ripples",
    "colorpanel_background_style_hero_terrain",
    "colorpanel_background_style_hero_zephrin_pulse",
};

const juce::String BACKGROUND_STYLE_PARAMETER_ID ("backgroundStyle");

// Takes keys, not texts, so the wording is looked up in the current language at each call. No
// label listener is told, as nothing was edited.
void setRowTexts (juce::Label& name, juce::Label& description, const char* nameKey, const char* descriptionKey)
{
    name.setText (LocaleManager::text (nameKey), juce::dontSendNotification);
    description.setText (LocaleManager::text (descriptionKey), juce::dontSendNotification);
}

void setPillText (HorizontalButton& button, const juce::String& newText)
{
    // A text that already stands costs no repaint.
    if (button.getButtonText() == newText)
        return;

    // The same text goes to both states, so the wording does not depend on whether the button is
    // on.
    button.setStateTexts (newText, newText);
    button.repaint();
}

// Takes the parts rather than a row, so that it serves both PastelRow and BipolarPastelRow. The
// slider colours are those of setUpSlider and must stay the same as there.
void colourSliderRow (juce::Label& name, juce::Label& description, juce::Label& value, juce::Slider& slider)
{
    name.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    value.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    description.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::SECONDARY);
    slider.setColour (juce::Slider::backgroundColourId, TemplateConstantsV2::Slider::TRACK_BACKGROUND);
    slider.setColour (juce::Slider::trackColourId, TemplateConstantsV2::CorePalette::ACCENT_PINK);
    slider.setColour (juce::Slider::thumbColourId, TemplateConstantsV2::CorePalette::ACCENT_PURPLE);
}
} // namespace

// Looks the names up afresh at each call; a list kept from an earlier call stays in the earlier
// language.
juce::StringArray ColorPanel::getLocalizedBackgroundStyleItems()
{
    juce::StringArray items;

    for (const auto* key : BACKGROUND_STYLE_KEYS)
        items.add (LocaleManager::text (key));

    return items;
}

void ColorPanel::localeChanged()
{
    // Widgets may be changed on the message thread alone. A call from another thread is handed
    // over to it and ends here.
    if (repostUnlessOnMessageThread (this, [] (auto& self) { self.localeChanged(); }))
        return;

    // The flag is static and so shared by all the panels. A call that comes in while another is
    // running returns without doing anything; it is not made up for later. The flag is reached on
    // the message thread only, so it needs no lock.
    static bool isUpdating = false;

    if (isUpdating)
        return;

    // Puts the flag back on every way out of the method, so an early return added later cannot
    // leave it set.
    const juce::ScopedValueSetter<bool> updating (isUpdating, true);

    titleLabel.setText (LocaleManager::text ("colorpanel_title"), juce::dontSendNotification);
    systemTitleLabel.setText (LocaleManager::text ("colorpanel_system_title"), juce::dontSendNotification);
    subtitleLabel.setText (LocaleManager::text ("colorpanel_subtitle"), juce::dontSendNotification);
    backgroundSectionLabel.setText (LocaleManager::text ("colorpanel_background_section"), juce::dontSendNotification);

    // The drop-down may not have been created yet.
    if (backgroundStyleDropDown != nullptr)
    {
        // The items are rebuilt in the new language; the choice stays with the parameter, which the
        // rebuilt box is bound to again.
        auto& combo = backgroundStyleDropDown->getComboBox();
        // Has to be read before clear, which drops the selection.
        const auto selectedIndex = combo.getSelectedItemIndex();
        combo.clear (juce::dontSendNotification);
        // Ids start at 1 because a JUCE combo box uses 0 for no selection; the item at index 3 has
        // id 4.
        combo.addItemList (getLocalizedBackgroundStyleItems(), 1);
        // Restored by index, which the new language leaves unchanged, and without notification,
        // since the choice is the same as before.
        combo.setSelectedItemIndex (selectedIndex, juce::dontSendNotification);
        backgroundStyleDropDown->setParameterAttachment (parameters, BACKGROUND_STYLE_PARAMETER_ID);
        backgroundStyleDropDown->setTooltip (LocaleManager::text ("colorpanel_background_style_tooltip"));
    }

    setRowTexts (backgroundRow.nameLabel, backgroundRow.descriptionLabel, "colorpanel_background_row",
                 "colorpanel_background_row_description");
    setRowTexts (panelTintRow.nameLabel, panelTintRow.descriptionLabel, "colorpanel_panel_tint_row",
                 "colorpanel_panel_tint_row_description");
    setRowTexts (primaryAccentRow.nameLabel, primaryAccentRow.descriptionLabel, "colorpanel_primary_accent_row",
                 "colorpanel_primary_accent_row_description");
    setRowTexts (secondaryAccentRow.nameLabel, secondaryAccentRow.descriptionLabel, "colorpanel_secondary_accent_row",
                 "colorpanel_secondary_accent_row_description");
    setRowTexts (pastelRow.nameLabel, pastelRow.descriptionLabel, "colorpanel_pastel_row",
                 "colorpanel_pastel_row_description");
    setRowTexts (panelBackingRow.nameLabel, panelBackingRow.descriptionLabel, "colorpanel_panel_backing_row",
                 "colorpanel_panel_backing_row_description");
    // The on and off wording is translated as well, but belongs to the button and not to the
    // labels.
    panelBackingRow.updateButtonText();
    setRowTexts (backingPastel1Row.nameLabel, backingPastel1Row.descriptionLabel, "colorpanel_backing_pastel_1_row",
                 "colorpanel_backing_pastel_1_row_description");
    setRowTexts (backingPastel2Row.nameLabel, backingPastel2Row.descriptionLabel, "colorpanel_backing_pastel_2_row",
                 "colorpanel_backing_pastel_2_row_description");

    themePresetsLabel.setText (LocaleManager::text ("colorpanel_theme_presets"), juce::dontSendNotification);

    const auto presetTooltip = LocaleManager::text ("colorpanel_factory_preset_tooltip");

    // Tooltips count from 1: the button at index 0 gets the tooltip text followed by 1.
    for (size_t i = 0; i < factoryPresetButtons.size(); ++i)
        factoryPresetButtons[i].setTooltip (presetTooltip + " " + juce::String (i + 1));

    // One test stands for three buttons: undo, save and done have to be created together, because
    // the other two are used here without a test of their own.
    if (undoButton != nullptr)
    {
        setPillText (*undoButton, LocaleManager::text ("colorpanel_undo"));
        setPillText (*saveButton, LocaleManager::text ("colorpanel_save"));
        setPillText (*doneButton, LocaleManager::text ("colorpanel_done"));
    }

    // The layout runs after the texts are set, so a layout that measures them finds the new ones.
    resized();
    repaint();
}

// A star marks a filled slot: index 0 reads U1 when empty and U1* when filled. Nothing here
// watches userSlots, so code that changes the slots has to call this afterwards. Buttons and slots
// share one index.
void ColorPanel::updateUserSlotButtonText()
{
    for (size_t i = 0; i < userSlotButtons.size(); ++i)
    {
        const auto wanted = "U" + juce::String (i + 1) + (userSlots[i].has_value() ? "*" : "");
        auto& button = userSlotButtons[i];

        if (button.getButtonText() != wanted)
        {
            button.setButtonText (wanted);
            button.repaint();
        }
    }
}

// Copies the theme's current colours onto the widgets, which would otherwise keep the ones they
// were given when built. Safe pointers are not needed for the optional parts, which are tested for
// null instead.
void ColorPanel::applyThemeColours()
{
    namespace Text = TemplateConstantsV2::Text;
    namespace Core = TemplateConstantsV2::CorePalette;

    backgroundSectionLabel.setColour (juce::Label::textColourId, Text::PRIMARY);
    systemTitleLabel.setColour (juce::Label::textColourId, Text::PRIMARY);
    titleLabel.setColour (juce::Label::textColourId, Text::PRIMARY);
    subtitleLabel.setColour (juce::Label::textColourId, Text::SECONDARY);

    closeButton.refreshThemeColours();
    themePresetsLabel.setColour (juce::Label::textColourId, Text::PRIMARY);

    // The list holds pointers because components cannot be copied. Each colour row also works out
    // the contrast of its hex field again.
    for (auto* row : { &backgroundRow, &panelTintRow, &primaryAccentRow, &secondaryAccentRow })
        row->applyThemeColours();

    // The slider rows and the toggle row are coloured from here, part by part, and each is
    // repainted afterwards.
    colourSliderRow (pastelRow.nameLabel, pastelRow.descriptionLabel, pastelRow.valueLabel, pastelRow.slider);
    pastelRow.repaint();

    panelBackingRow.nameLabel.setColour (juce::Label::textColourId, Text::PRIMARY);
    panelBackingRow.descriptionLabel.setColour (juce::Label::textColourId, Text::SECONDARY);
    auto& toggle = panelBackingRow.toggleButton;
    toggle.setColour (juce::TextButton::buttonColourId, TemplateConstantsV2::WhiteAlpha::A04);
    toggle.setColour (juce::TextButton::buttonOnColourId, Core::ACCENT_PINK.withAlpha ((juce::uint8) 0x59));
    toggle.setColour (juce::TextButton::textColourOffId, Text::PRIMARY);
    toggle.setColour (juce::TextButton::textColourOnId, Text::PRIMARY);
    panelBackingRow.repaint();

    for (auto* row : { &backingPastel1Row, &backingPastel2Row })
    {
        colourSliderRow (row->nameLabel, row->descriptionLabel, row->valueLabel, row->slider);
        row->repaint();
    }

    if (backgroundStyleDropDown != nullptr)
        backgroundStyleDropDown->repaint();

    // The menu's drawing methods in ColorPanelUserSlots.cpp read the theme constants directly; the
    // colours stored here serve code that looks them up by id.
    if (userSlotMenuLookAndFeel != nullptr)
    {
        userSlotMenuLookAndFeel->setColour (juce::PopupMenu::backgroundColourId,
                                            Core::NEAR_BLACK.withAlpha ((juce::uint8) 0x80));
        userSlotMenuLookAndFeel->setColour (juce::PopupMenu::textColourId, Text::PRIMARY);
        userSlotMenuLookAndFeel->setColour (juce::PopupMenu::highlightedBackgroundColourId, Core::ACCENT_PINK);
        userSlotMenuLookAndFeel->setColour (juce::PopupMenu::highlightedTextColourId, Text::PRIMARY);
    }

    // The same four colours as in configurePresetButton. They must be changed together, or the
    // buttons look different after the first theme refresh.
    const auto colourPresetButton = [] (juce::TextButton& button)
    {
        button.setColour (juce::TextButton::buttonColourId, TemplateConstantsV2::WhiteAlpha::A04);
        button.setColour (juce::TextButton::buttonOnColourId, TemplateConstantsV2::WhiteAlpha::A10);
        button.setColour (juce::TextButton::textColourOffId, Text::PRIMARY);
        button.setColour (juce::TextButton::textColourOnId, Text::PRIMARY);
    };

    for (auto& button : factoryPresetButtons)
        colourPresetButton (button);

    for (auto& button : userSlotButtons)
        colourPresetButton (button);

    // The scroll bar belongs to the viewport, so it is fetched from there and repainted on its
    // own.
    auto& scrollBar = viewport.getVerticalScrollBar();
    scrollBar.setColour (juce::ScrollBar::thumbColourId, TemplateConstantsV2::ColorPanel::SCROLLBAR_THUMB);
    scrollBar.setColour (juce::ScrollBar::trackColourId, TemplateConstantsV2::ColorPanel::SCROLLBAR_TRACK);
    scrollBar.setColour (juce::ScrollBar::backgroundColourId, TemplateConstantsV2::ColorPanel::SCROLLBAR_BG);
    scrollBar.repaint();
}
