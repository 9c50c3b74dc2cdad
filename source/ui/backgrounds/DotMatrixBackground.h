#pragma once

#include "ui/backgrounds/BackgroundStyleBase.h"

/** "Matrix": a 24-pixel grid of small dots whose size, brightness and hue ripple outwards from
    two drifting centres, over two soft glows, in the theme-driven palette. */
class DotMatrixBackground : public BackgroundStyleBase
{
public:
    struct Colours
    {
        const juce::Colour* base;
        const juce::Colour* glow1;
        const juce::Colour* glow2;
        const juce::Colour* dot1;
        const juce::Colour* dot2;
        const juce::Colour* dot3;

        static const Colours& live();
        static const Colours& fixed();
    };

    explicit DotMatrixBackground (bool startPaused);

    void paint (juce::Graphics& g) override;
    void resized() override { repaint(); }

protected:
    DotMatrixBackground (bool startPaused, const Colours& colours);

private:
    const Colours& colours;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DotMatrixBackground)
};
