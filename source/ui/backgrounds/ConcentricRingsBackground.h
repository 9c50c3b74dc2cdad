#pragma once

#include "ui/backgrounds/BackgroundStyleBase.h"

#include <array>

/** "Rings": three sets of thin concentric circles growing slowly outwards from three drifting
    centres, fading towards their outer edge, over two soft glows, in the theme-driven palette. */
class ConcentricRingsBackground : public BackgroundStyleBase
{
public:
    struct Colours
    {
        const juce::Colour* base;
        const juce::Colour* glow1;
        const juce::Colour* glow2;
        std::array<const juce::Colour*, 3> sets;

        static const Colours& live();
        static const Colours& fixed();
    };

    explicit ConcentricRingsBackground (bool startPaused);

    void paint (juce::Graphics& g) override;
    void resized() override { repaint(); }

protected:
    ConcentricRingsBackground (bool startPaused, const Colours& colours);

private:
    const Colours& colours;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConcentricRingsBackground)
};
