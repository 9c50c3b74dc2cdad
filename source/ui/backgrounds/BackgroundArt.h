#pragma once

/** The embedded pictures of the image backgrounds, drawn at build time: the three layers of the
    "Verevoved" picture and the four hero waves (PNG files). Each lives as long as the program. */
namespace BackgroundArt
{
/** One embedded file. */
struct Blob
{
    const void* data = nullptr;
    int size = 0;
};

Blob verevovedBase();    ///< 1520 × 1354, no alpha
Blob verevovedOverlay(); ///< 1520 × 1354, translucent
Blob verevovedTop();     ///< 1520 × 1354, translucent, neutral
Blob plenaraWave();      ///< 3510 × 477, translucent
Blob ripplesWave();      ///< 2688 × 721, translucent
Blob terrainWave();      ///< 2688 × 752, translucent
Blob pulseWave();        ///< 3038 × 1248, translucent

/** The logo lock-up as SVG text. */
Blob logoMarkSvg();
} // namespace BackgroundArt
