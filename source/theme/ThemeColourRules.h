#pragma once

#include "theme/ThemeSeeds.h"

namespace Theme::Detail
{
/** A background seed is light when its largest red, green or blue channel is 128 or more
    (HSB brightness above 0.5). */
bool isLightBackground (juce::Colour backgroundBase) noexcept;

/** sqrt (0.241 r² + 0.691 g² + 0.068 b²) with the channels scaled to 0..1; alpha is ignored. */
float perceivedBrightness (juce::Colour fill) noexcept;

/** The WCAG relative luminance of the colour's red, green and blue (sRGB), 0 for black to 1 for
    white; alpha is ignored. */
float relativeLuminance (juce::Colour colour) noexcept;

/** The WCAG contrast ratio of two opaque colours, (lighter + 0.05) / (darker + 0.05): 1 for equal
    luminances up to 21 for black on white. Text wants 4.5 or more against what it stands on. */
float contrastRatio (juce::Colour a, juce::Colour b) noexcept;

/** The theme's contrast rule: text on the fill reads best light (white) when the fill's perceived
    brightness is below 0.55, else dark. Every choice of text colour by fill below keeps it. */
bool wantsLightText (juce::Colour fill) noexcept;

/** Text readable on the fill, for colours the theme derives: white where the fill wants light text,
    otherwise the dark slate #FF111827. */
juce::Colour contrastTextColour (juce::Colour fill) noexcept;

/** The same choice for dialogs: the factory white or the factory near-black, so that dialog text
    keeps its colours in every theme. */
juce::Colour dialogContrastTextColour (juce::Colour fill) noexcept;

/** The sunlight backing colour of a panel fill: negative pastel values deepen and darken the base,
    positive ones wash it out toward white. The value is clamped to -1..1. */
juce::Colour backingColour (juce::Colour base, float pastel, int alpha) noexcept;

/** The building blocks of the light scheme, all computed from the raw (not pastel-adjusted) seeds. */
class LightModeTones
{
public:
    explicit LightModeTones (const ThemeSeeds& seeds);

    /** A re-tuned accent at brightness k; a black or nearly grey seed gives the slate #FF4B5563. */
    juce::Colour accent (juce::Colour seed, float k) const noexcept;

    /** A low-saturation tone of the background's hue at the background brightness plus d. */
    juce::Colour backgroundTone (float d) const noexcept;

    /** A tone of the panel tint's hue at the background brightness plus d. */
    juce::Colour tintTone (float d) const noexcept;

    /** backgroundTone (d1) blended toward tintTone (d2) by t, opaque. */
    juce::Colour surfaceMix (float d1, float d2, float t) const noexcept;

    /** A grey control tone; its brightness never falls below 0.18. */
    juce::Colour controlGrey (float k, float d) const noexcept;

    /** A table row tone. */
    juce::Colour row (float d) const noexcept;

    /** A background-atmosphere tone: a dim surface blended toward the accent tone by t. */
    juce::Colour atmosphere (juce::Colour seed, float k, float t) const noexcept;

private:
    float bgH = 0.0f, bgS = 0.0f, bgB = 0.0f;
    float tintH = 0.0f, tintS = 0.0f;
};
} // namespace Theme::Detail
