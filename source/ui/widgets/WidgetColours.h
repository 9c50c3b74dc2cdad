#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

/** Small colour rules shared by the widgets. */
namespace WidgetColours
{
/** An alpha fraction as a byte: 0 or less gives 0, 1 or more 255, otherwise round(a × 255) with
    halves away from zero (JUCE's own conversion rounds differently). */
inline juce::uint8 alphaByte (float alpha) noexcept
{
    if (alpha <= 0.0f)
        return 0;
    if (alpha >= 1.0f)
        return 255;
    return (juce::uint8) std::lround (alpha * 255.0f);
}

/** The colour with its alpha byte replaced by the fraction's byte. */
inline juce::Colour withAlphaFraction (juce::Colour colour, float alpha) noexcept
{
    return colour.withAlpha (alphaByte (alpha));
}

/** The colour's alpha byte multiplied by a factor, rounded and capped at 255. */
inline juce::Colour withAlphaScaled (juce::Colour colour, float factor) noexcept
{
    const auto scaled = std::lround ((float) colour.getAlpha() * factor);
    return colour.withAlpha ((juce::uint8) juce::jlimit (0L, 255L, scaled));
}
} // namespace WidgetColours
