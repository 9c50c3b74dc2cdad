#pragma once

#include "ui/backgrounds/BackgroundStyleBase.h"

#include <array>

/** "Bokeh": ten soft out-of-focus discs drifting over a diagonal wash, five of them ringed,
    under a vignette, in the theme-driven palette. */
class BokehBlurBackground : public BackgroundStyleBase
{
public:
    struct Colours
    {
        const juce::Colour* washStart;
        const juce::Colour* washEnd; ///< at alpha hex 4C
        juce::Colour vignetteCentre() const;
        juce::Colour vignetteEdge() const;
        std::array<const juce::Colour*, 10> discs;
        const juce::Colour* vignetteCentreColour;
        juce::uint8 vignetteCentreAlpha;
        const juce::Colour* vignetteEdgeColour;

        static const Colours& live();
        static const Colours& fixed();
    };

    explicit BokehBlurBackground (bool startPaused);

    void paint (juce::Graphics& g) override;
    void resized() override { repaint(); }

protected:
    BokehBlurBackground (bool startPaused, const Colours& colours);

private:
    const Colours& colours;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BokehBlurBackground)
};
