#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The pill look of the manual viewer's search field and language selector. Colours are written
    by refreshThemeColours (also by the constructor); the outline gradients keep their program-start
    colours. Message thread only. */
class ManualDialogLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ManualDialogLookAndFeel();

    void fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
    void drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox& box) override;

    /** Writes the palette's current colours into the colour table. */
    void refreshThemeColours();

    /** The rounded pill of a control of this size. */
    static juce::Rectangle<float> getPillArea (float width, float height);

    /** The selector's arrow: a downward triangle 6 high near the right end. */
    static juce::Path getArrow (float width, float height);
};
