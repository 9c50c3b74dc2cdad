#pragma once

#include "ui/widgets/AppLookAndFeelBase.h"

/**
    The pill-shaped text buttons of the modal dialogs: a filled capsule with a thin diagonal
    gradient border and a centred label whose colour contrasts with the fill. No hover or pressed
    look: every state paints the same. The dialogs share one instance per dialog class and call
    refreshThemeColours() whenever they apply their own theme colours.
*/
class DialogPillButtonLookAndFeel : public AppLookAndFeelBase
{
public:
    DialogPillButtonLookAndFeel();

    /** Writes the button and text colours of the colour table from the current palette: the
        buttons are transparent, the text is the factory white or near-black, whichever contrasts
        with the pill fill, fully opaque. Repaints nothing. */
    void refreshThemeColours();

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** The pill's rectangle in a button of the size: half a pixel inside, never negative. */
    static juce::Rectangle<float> getPillBounds (int width, int height);

    /** The label's box in a button of the size; empty (no label) when the button is 40 pixels
        wide or narrower. */
    static juce::Rectangle<int> getLabelBounds (int width, int height);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DialogPillButtonLookAndFeel)
};
