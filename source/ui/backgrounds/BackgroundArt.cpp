/*
 * Gives access to the pictures linked into the program as raw bytes, and to the logo from
 * BinaryData. Each function returns a pointer and a byte count without copying or decoding, so
 * callers must not free the data.
 */
#include "ui/backgrounds/BackgroundArt.h"

#include "BinaryData.h"

// Start and end symbols of the generated pictures (tools/backgrounds/EmbeddedBackgroundArt.cpp).
#define TESSARY_DECLARE_ART(name)                                                                                      \
    extern "C" __attribute__ ((visibility ("hidden"))) const unsigned char name[];                                     \
    extern "C" __attribute__ ((visibility ("hidden"))) const unsigned char name##_end[];

// These names must match the linked symbols exactly, or the link fails. Hidden visibility keeps
// them from being exported by a shared library.
TESSARY_DECLARE_ART (tessary_art_verevoved_base)
TESSARY_DECLARE_ART (tessary_art_verevoved_overlay)
TESSARY_DECLARE_ART (tessary_art_verevoved_top)
TESSARY_DECLARE_ART (tessary_art_hero_wave_plenara)
TESSARY_DECLARE_ART (tessary_art_hero_wave_ripples)
TESSARY_DECLARE_ART (tessary_art_hero_wave_terrain)
TESSARY_DECLARE_ART (tessary_art_hero_wave_pulse)

#undef TESSARY_DECLARE_ART

namespace
{
// The end symbol lies one past the last byte, so the difference is the size: a start at 1000 and
// an end at 1400 give 400 bytes.
BackgroundArt::Blob blob (const unsigned char* start, const unsigned char* end)
{
    return { start, static_cast<int> (end - start) };
}
} // namespace

namespace BackgroundArt
{
Blob verevovedBase()
{
    return blob (tessary_art_verevoved_base, tessary_art_verevoved_base_end);
}

Blob verevovedOverlay()
{
    return blob (tessary_art_verevoved_overlay, tessary_art_verevoved_overlay_end);
}

Blob verevovedTop()
{
    return blob (tessary_art_verevoved_top, tessary_art_verevoved_top_end);
}

Blob plenaraWave()
{
    return blob (tessary_art_hero_wave_plenara, tessary_art_hero_wave_plenara_end);
}

Blob ripplesWave()
{
    return blob (tessary_art_hero_wave_ripples, tessary_art_hero_wave_ripples_end);
}

Blob terrainWave()
{
    return blob (tessary_art_hero_wave_terrain, tessary_art_hero_wave_terrain_end);
}

Blob pulseWave()
{
    return blob (tessary_art_hero_wave_pulse, tessary_art_hero_wave_pulse_end);
}

// Takes its size from BinaryData's own constant, as this file has no end symbol here.
Blob logoMarkSvg()
{
    return { BinaryData::tessary_logo_mark_svg, BinaryData::tessary_logo_mark_svgSize };
}
} // namespace BackgroundArt
