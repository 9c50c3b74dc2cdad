#pragma once

#include "ui/raster/AlphaByte.h"

#include <juce_graphics/juce_graphics.h>

#include <cmath>

/** Small colour rules shared by the widgets. */
namespace WidgetColours
{
/** How the widgets turn an alpha fraction into a byte (JUCE's own conversion rounds differently). */
constexpr auto ALPHA_ROUNDING = AlphaRounding::halfAwayFromZero;

/** The colour with its alpha byte replaced by the fraction's byte. */
inline juce::Colour withAlphaFraction (juce::Colour colour, float alpha) noexcept
{
    return colour.withAlpha (alphaByte (alpha, ALPHA_ROUNDING));
}

/** The colour's alpha byte multiplied by a factor, rounded and capped at 255. */
inline juce::Colour withAlphaScaled (juce::Colour colour, float factor) noexcept
{
    const auto scaled = std::lround ((float) colour.getAlpha() * factor);
    return colour.withAlpha ((juce::uint8) juce::jlimit (0L, 255L, scaled));
}
} // namespace WidgetColours
