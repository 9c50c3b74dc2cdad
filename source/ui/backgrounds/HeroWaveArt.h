#pragma once

#include <juce_core/juce_core.h>

namespace HeroBackground
{
/** Which embedded picture is a hero background's wave and how it is placed in the 3508 × 2481
    design space. The picture pointer is also the wave layer cache's key. */
struct WaveArt
{
    const void* artData = nullptr; ///< start of an embedded PNG; null means no art
    juce::int32 artSize = 0;       ///< its size in bytes; 0 or less means no art
    float widthFraction = 1.0f;    ///< fitted placement: width as a fraction of the design width
    float offsetX = 0.0f;          ///< fitted placement: left edge in design units
    float bottomOverhang = 0.0f;   ///< fitted placement: how far the art reaches below the bottom
    float fixedScale = 0.0f;       ///< when > 0, place with this uniform scale instead of fitting
    float fixedX = 0.0f;           ///< fixed placement: top-left corner in design units
    float fixedY = 0.0f;
    bool flipWithMirror = false; ///< flip the art back when the design space is mirrored
    bool keepAspect = false;     ///< fitted placement: undo the design space's unequal scaling

    /** True when there is a picture to decode. */
    bool hasArt() const noexcept { return artData != nullptr && artSize > 0; }

    /** The four hero entries: "Plenara" (the default hero wave), "Sound Ripples", "Synth
        Terrain" and "Zephrin Pulse". */
    static WaveArt plenara();
    static WaveArt soundRipples();
    static WaveArt synthTerrain();
    static WaveArt zephrinPulse();
};
} // namespace HeroBackground
