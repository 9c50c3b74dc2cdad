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
} // namespace StereoPlotColours
