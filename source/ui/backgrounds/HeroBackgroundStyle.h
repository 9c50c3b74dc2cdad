#pragma once

#include "theme/ThemeSeeds.h"
#include "ui/backgrounds/HeroWaveArt.h"

#include <juce_graphics/juce_graphics.h>

namespace HeroBackground
{
/** What a hero background picture is made from: the theme seeds, the colours derived from them,
    the wave picture and its placement, a brightness multiplier, a shadow lift and a mirror flag.
    A plain value; the wave picture pointer points into the embedded resources. */
struct Style
{
    Theme::ThemeSeeds seeds = Theme::ThemeSeeds::factory(); ///< as given, not pastel-adjusted
    juce::Colour backdropColour { 0xff060010 };             ///< fill; tint of the shadow lift
    juce::Colour glowColour { 0xff650175 };
    float glowStrength = 1.0f; ///< no glow at 0 or less
    juce::Colour markStartColour { 0xff511ce3 };
    juce::Colour markEndColour { 0xffd116ea };
    float markAlpha = 10.0f / 255.0f; ///< no mark at 0 or less
    WaveArt waveArt = WaveArt::plenara();
    float brightness = 1.0f; ///< of the backdrop, glow and mark, and of the wave's recolouring
    float shadowLift = 0.0f; ///< 0..1: how far dark wave pixels move towards the backdrop tint
    bool mirrored = true;    ///< the design space is flipped horizontally

    /** The Style for these seeds with the default wave art. A light backdrop forces brightness 1
        and the raw background seed. */
    static Style fromTheme (const Theme::ThemeSeeds& seeds, bool mirrored, float brightness);

    /** False only when the embedded wave picture already is the wave for this Style (factory
        seeds, brightness 1, no shadow lift). */
    bool waveNeedsRetint() const noexcept;

    /** True when both Styles make the same themed wave image. Glow, mark, mirror and placement
        play no part; a different art pointer never compares equal. */
    bool waveLayerEquals (const Style& other) const noexcept;

    /** The factory test of waveNeedsRetint for the seeds alone. */
    static bool seedsAreFactory (const Theme::ThemeSeeds& seeds) noexcept;
};
} // namespace HeroBackground
