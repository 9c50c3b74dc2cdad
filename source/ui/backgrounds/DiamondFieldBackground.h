#pragma once

#include "ui/backgrounds/BackgroundStyleBase.h"

#include <array>

/** "Diamonds": a 12 × 8 field of small diamonds that wobble in place, pulse in size and brighten
    near a wandering focus, with soft drop shadows, in the theme-driven palette. Also the style of
    any style number out of range. */
class DiamondFieldBackground : public BackgroundStyleBase
{
public:
    struct Colours
    {
        const juce::Colour* base;
        std::array<const juce::Colour*, 5> diamonds;
        const juce::Colour* wash1;
        const juce::Colour* wash2;
        bool shadowsAndLightening; ///< the plain style's drop shadow and lightened fill

        static const Colours& live();
        static const Colours& fixed();
    };

    explicit DiamondFieldBackground (bool startPaused);

    void paint (juce::Graphics& g) override;
    void resized() override { repaint(); }

protected:
    DiamondFieldBackground (bool startPaused, const Colours& colours);

private:
    const Colours& colours;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DiamondFieldBackground)
};
