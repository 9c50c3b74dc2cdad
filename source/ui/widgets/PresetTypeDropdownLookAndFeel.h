#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Skins the preset save dialog's type drop-down: a small rounded field with a chevron, and a
    rounded dark list of plain rows with a pink highlight plate, separators and section headers
    written "--- NAME ---". The dialog sets the combo-box and popup colour ids it reads.
    Message thread only. */
class PresetTypeDropdownLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PresetTypeDropdownLookAndFeel() = default;
    ~PresetTypeDropdownLookAndFeel() override = default;

    /** Whether a list entry is a section header ("---" at both ends), and its label. */
    static bool isSectionHeader (const juce::String& text);
    static juce::String sectionHeaderLabel (const juce::String& text);

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    int getPopupMenuBorderSize() override;
    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox& box) override;
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetTypeDropdownLookAndFeel)
};
