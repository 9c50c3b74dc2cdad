#pragma once

#include "theme/PaletteConstantList.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

/** The live palette constants whose old and new values the colour editor pairs up when it
    recolours open editors: the TRACKED rows of theme/PaletteConstantList.h, in the order of their
    ranks. The order matters: the first matching pair wins. */
namespace Theme::TrackedPaletteConstants
{
#define TESSARY_PALETTE_COUNT_TRACKED(...) +1
#define TESSARY_PALETTE_COUNT_NONE(...)
inline constexpr size_t COUNT =
    0 TESSARY_PALETTE_CONSTANTS (TESSARY_PALETTE_COUNT_TRACKED, TESSARY_PALETTE_COUNT_NONE, TESSARY_PALETTE_COUNT_NONE);
#undef TESSARY_PALETTE_COUNT_TRACKED
#undef TESSARY_PALETTE_COUNT_NONE

/** Addresses of the tracked constants, in tracking order. */
const std::array<const juce::Colour*, COUNT>& getAll();

/** The current value of every tracked constant, in tracking order. */
std::vector<juce::Colour> snapshot();
} // namespace Theme::TrackedPaletteConstants
