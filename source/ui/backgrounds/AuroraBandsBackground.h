#pragma once

#include "ui/backgrounds/BackgroundStyleBase.h"

#include <array>

/** "Aurora": five wavy, softly coloured curtains that drift, breathe and shimmer over a vertical
    wash, with a faint glow along the top, in the theme-driven palette. */
class AuroraBandsBackground : public BackgroundStyleBase
{
public:
    struct Colours
    {
        const juce::Colour* base;
        const juce::Colour* washEnd;
        std::array<const juce::Colour*, 5> bandA;
        std::array<const juce::Colour*, 5> bandB;
        const juce::Colour* topGlow;

        static const Colours& live();
        static const Colours& fixed();
    };

    explicit AuroraBandsBackground (bool startPaused);

    void paint (juce::Graphics& g) override;
    void resized() override { repaint(); }

protected:
    AuroraBandsBackground (bool startPaused, const Colours& colours);

private:
    const Colours& colours;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AuroraBandsBackground)
};
