#pragma once

#include "ui/backgrounds/BackgroundStyleBase.h"

/** "Scanlines": thin horizontal lines that scroll slowly downwards, shimmer in three hues and
    brighten one line in eight, with a soft band sweeping down over them, in the theme-driven
    palette. */
class ScanlinesBackground : public BackgroundStyleBase
{
public:
    struct Colours
    {
        const juce::Colour* base;
        const juce::Colour* sheen;
        const juce::Colour* glow;
        const juce::Colour* line1;
        const juce::Colour* line2;
        const juce::Colour* line3;
        const juce::Colour* band;

        static const Colours& live();
        static const Colours& fixed();
    };

    explicit ScanlinesBackground (bool startPaused);

    void paint (juce::Graphics& g) override;
    void resized() override { repaint(); }

protected:
    ScanlinesBackground (bool startPaused, const Colours& colours);

private:
    const Colours& colours;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScanlinesBackground)
};
