#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A label whose text wraps over as many lines as its width asks: at spaces, and inside a run
    without spaces (Japanese, a long address) at the character that no longer fits. It draws the
    way measureHeight() measures, so a label sized by measureHeight() shows all of its text.
    Message thread only. */
class WrappedTextLabel : public juce::Label
{
public:
    using juce::Label::Label;

    void paint (juce::Graphics& g) override;

    /** The height of the text wrapped at the width in the font (0 for no text). */
    static float measureHeight (const juce::String& text, const juce::Font& font, float width);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WrappedTextLabel)
};
