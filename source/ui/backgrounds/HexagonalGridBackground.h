#pragma once

#include "ui/raster/BackgroundShapeCache.h"
#include "ui/backgrounds/BackgroundStyleBase.h"
#include "ui/backgrounds/HexagonMeterGlow.h"

#include <array>

/** "Hexagons": a honeycomb whose hexagons brighten near two wandering hot spots and under a slow
    diagonal wave, hot ones outlined, in the theme-driven palette. */
class HexagonalGridBackground : public BackgroundStyleBase
{
public:
    struct Colours
    {
        const juce::Colour* base;
        const juce::Colour* glow;
        std::array<const juce::Colour*, 4> cells;
        const juce::Colour* wash1;
        const juce::Colour* wash2;

        static const Colours& live();
        static const Colours& fixed();
    };

    explicit HexagonalGridBackground (bool startPaused);

    void paint (juce::Graphics& g) override;
    void resized() override { repaint(); }

protected:
    HexagonalGridBackground (bool startPaused, const Colours& colours);

    /** The picture; the audio-reactive twin adds a third hot spot and its meter glints. */
    void paintGrid (juce::Graphics& g, bool thirdHotSpot, const HexagonMeterGlow* glints);

private:
    const Colours& colours;
    BackgroundShapeCache hexagonShapes; ///< per hexagon of the grid, its fill then its outline

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HexagonalGridBackground)
};
