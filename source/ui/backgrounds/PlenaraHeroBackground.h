#pragma once

#include "ui/backgrounds/BackgroundStyleBase.h"
#include "ui/backgrounds/HeroBackgroundPainter.h"

/** The hero backgrounds ("Plenara", "Sound Ripples", "Synth Terrain", "Zephrin Pulse"): a still
    picture of a theme-coloured fill, a large embedded wave recoloured for the theme, two soft
    glows and a faint rotated logo mark, composed in a 3508 × 2481 design space at the display's
    pixel density. The four differ only in their wave art. Never animates. */
class PlenaraHeroBackground : public BackgroundStyleBase
{
public:
    explicit PlenaraHeroBackground (HeroBackground::WaveArt waveArt);
    ~PlenaraHeroBackground() override;

    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;

    static constexpr float DESIGN_WIDTH = 3508.0f;
    static constexpr float DESIGN_HEIGHT = 2481.0f;

    HeroBackground::Painter painter;

private:
    void compose (int pixelWidth, int pixelHeight);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlenaraHeroBackground)
};
