#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

/** How alphaByte rounds 255 × alpha to a byte. The ways agree everywhere but at halves; each
    drawing keeps the one its colours were tuned with, so that its pixels stay as they are. */
enum class AlphaRounding
{
    halfAwayFromZero, ///< std::lround: 2.5 gives 3, 3.5 gives 4
    floorOfPlusHalf,  ///< std::floor (x + 0.5f) in single precision: as halfAwayFromZero, but the
                      ///< sum rounds the float just below 0.5 up to 1
    halfToEven        ///< juce::roundToInt: 2.5 gives 2, 3.5 gives 4
};

/** An alpha fraction as a byte: 0 at or below 0 and for NaN, 255 at or above 1, and 255 × alpha
    rounded the given way in between. */
inline juce::uint8 alphaByte (float alpha, AlphaRounding rounding) noexcept
{
    if (! (alpha > 0.0f))
        return 0;

    if (alpha >= 1.0f)
        return 255;

    switch (rounding)
    {
        case AlphaRounding::halfAwayFromZero: return static_cast<juce::uint8> (std::lround (alpha * 255.0f));
        case AlphaRounding::floorOfPlusHalf: return static_cast<juce::uint8> (std::floor (alpha * 255.0f + 0.5f));
        case AlphaRounding::halfToEven: break;
    }

    return static_cast<juce::uint8> (juce::roundToInt (alpha * 255.0f));
}
