#pragma once

#include "ui/backgrounds/BackgroundStyleBase.h"

#include <array>

/** "Stripes": two soft glows and thin parallel stripes tilted about 45 degrees that slowly rock
    and scroll, crossed by sparser perpendicular hairlines, in the theme-driven palette. */
class DiagonalStripesBackground : public BackgroundStyleBase
{
public:
    /** The colours the picture reads at paint time. */
    struct Colours
    {
        const juce::Colour* base;
        const juce::Colour* glow1;
        const juce::Colour* glow2;
        std::array<const juce::Colour*, 5> stripes;
        const juce::Colour* crossLines;
        const juce::Colour* wash1;
        const juce::Colour* wash2;

        static const Colours& live();  ///< TemplateConstantsV2::Atmospheric
        static const Colours& fixed(); ///< TemplateConstantsV2::AtmosphericB
    };

    explicit DiagonalStripesBackground (bool startPaused);

    void paint (juce::Graphics& g) override;
    void resized() override { repaint(); }

protected:
    DiagonalStripesBackground (bool startPaused, const Colours& colours);

private:
    const Colours& colours;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DiagonalStripesBackground)
};
