#pragma once

#include <juce_graphics/juce_graphics.h>

/** Colour rules shared by the stereo views. */
namespace StereoPlotColours
{
/** The colour with its alpha byte replaced. */
inline juce::Colour atByte (juce::Colour colour, int alphaByte) noexcept
{
    return colour.withAlpha ((juce::uint8) juce::jlimit (0, 255, alphaByte));
}

/** The display's pixel scale of a graphics context (1 when it reports none). */
float pixelScale (juce::Graphics& g) noexcept;

/** The size in device pixels of a view drawn at the given scale, at least 1 × 1. */
juce::Point<int> imageSize (float width, float height, float scale) noexcept;
} // namespace StereoPlotColours
