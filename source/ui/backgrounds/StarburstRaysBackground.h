#pragma once

#include "ui/backgrounds/BackgroundStyleBase.h"

#include <array>

/** "Starburst": a soft disc and two sets of thin rays fanning out from a drifting centre and
    turning slowly, in the theme-driven palette. */
class StarburstRaysBackground : public BackgroundStyleBase
{
public:
    struct Colours
    {
        const juce::Colour* base;
        const juce::Colour* disc;
        std::array<const juce::Colour*, 4> rays;
        const juce::Colour* fineRays;
        const juce::Colour* wash1;
        const juce::Colour* wash2;

        static const Colours& live();
        static const Colours& fixed();
    };

    explicit StarburstRaysBackground (bool startPaused);

    void paint (juce::Graphics& g) override;
    void resized() override { repaint(); }

protected:
    StarburstRaysBackground (bool startPaused, const Colours& colours);

private:
    const Colours& colours;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StarburstRaysBackground)
};
