#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Turns the preset dialogs' text buttons into pills: a filled capsule with a thin gradient
    outline (the same whether hovered, pressed or toggled) and centred text, hidden on buttons
    too narrow for it. Message thread only. */
class PresetDialogPillButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** Buttons this wide or narrower show no text. */
    static constexpr int NARROWEST_WITHOUT_TEXT = 40;

    PresetDialogPillButtonLookAndFeel() = default;
    ~PresetDialogPillButtonLookAndFeel() override = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** Button colours from the palette: the combo-box background for the fills, and a text colour
        that contrasts with the pill fill (the factory primary text on a dark fill, the factory
        near-black on a light one). */
    void refreshThemeColours();

    /** The text colour chosen for a pill fill. */
    static juce::Colour contrastingTextFor (juce::Colour pillFill);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetDialogPillButtonLookAndFeel)
};
