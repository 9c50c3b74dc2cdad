#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

/** The live palette constants whose old and new values the colour editor pairs up when it
    recolours open editors. The order matters: the first matching pair wins. */
namespace Theme::TrackedPaletteConstants
{
inline constexpr size_t COUNT = 373;

/** Addresses of the tracked constants, in tracking order. */
const std::array<const juce::Colour*, COUNT>& getAll();

/** The current value of every tracked constant, in tracking order. */
std::vector<juce::Colour> snapshot();
} // namespace Theme::TrackedPaletteConstants
