#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    One row of the frosted-glass card's composition: the snapshot stretched between two of its
    rows, weighed per pixel, over the card's layer that does not change (grain, tint, glow and
    border folded into one), four pixels at a time where SSE2 is there.
*/
struct FrostedGlassRow
{
    /** Writes `width` pixels of out: per channel fixed + (((upper × (256 − lowerWeight) + lower ×
        lowerWeight) >> 8) × weight >> 8), capped at 255, where weight is the pixel's entry of
        `weights` (0 … 256) and lowerWeight (0 … 256) the share of the lower row. Returns the AND of
        the written pixels (all of them opaque when its top byte is 255). */
    static juce::uint32 compose (juce::uint32* out, const juce::PixelARGB* fixed, const juce::uint16* weights,
                                 const juce::PixelARGB* upper, const juce::PixelARGB* lower, juce::uint32 lowerWeight,
                                 int width) noexcept;
};
