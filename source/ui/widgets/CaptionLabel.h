#pragma once

#include "ui/widgets/CaptionLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A label for a short caption (a knob's name, a toggle's caption) that is always read whole: it
    draws its text through CaptionLayout, wrapping between words and shrinking to its box, never
    splitting a word, whatever look-and-feel it sits under. It has no border: the text may use the
    whole box. Otherwise a juce::Label. */
class CaptionLabel : public juce::Label
{
public:
    explicit CaptionLabel (const juce::String& nameOfComponent = {}, const juce::String& labelText = {});

    /** The lines and the font height the label draws its text in at its current size. */
    CaptionLayout::Layout getLayout() const;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CaptionLabel)
};
