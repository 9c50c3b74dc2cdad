#pragma once

#include "ui/backgrounds/BackgroundStyleBase.h"

/** "Grain": five slowly drifting glows under a film grain that changes every four seconds (two
    cached noise frames cross-faded) and a faint band sweeping downwards, in the theme-driven
    palette. */
class NoiseGrainBackground : public BackgroundStyleBase
{
public:
    explicit NoiseGrainBackground (bool startPaused);

    void paint (juce::Graphics& g) override;

    /** Releases both frames; the next paint renders them again at the new size. */
    void resized() override;

    /** Renders one noise frame (seeded, repeatable) with the palette as it is now. */
    void renderNoiseToImage (juce::Image& image, int width, int height, juce::uint32 seed) const;

    /** How many frames have been rendered so far (each render is costly; paints reuse them). */
    int getNumRenders() const noexcept { return renders; }

private:
    mutable juce::uint32 randomState = 12345u;
    mutable int renders = 0;
    juce::Image grainImageA;
    juce::Image grainImageB;
    juce::int32 grainFrameA = -1;
    juce::int32 grainFrameB = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoiseGrainBackground)
};
