/*
 * Answers size questions about graph tiles from constant tables and a few formulas, with no state
 * of its own. Minimum and preferred sizes are looked up by the numeric value of the kind, with a
 * small fallback tile for values outside the tables. The largest useful size is computed per kind
 * instead, because for some views the useful height depends on the tile's width. All results
 * include the chrome.
 */
#include "ui/graphs/GraphSizeSpecs.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace GraphSizeSpecs
{
namespace
{
// Content minimum plus the chrome a tile adds around it, per kind 0-7.
constexpr std::array<int, NUM_TILE_GRAPH_KINDS> CONTENT_MIN_WIDTH_PX { 100, 120, 120, 328, 360, 308, 0, 0 };
// The last two entries carry their whole width here and have no content minimum. Their sums, 347
// and 592, equal the maximum widths for metering and loudness below.
constexpr std::array<int, NUM_TILE_GRAPH_KINDS> CHROME_WIDTH_PX { 60, 60, 60, 12, 12, 12, 347, 592 };
constexpr std::array<int, NUM_TILE_GRAPH_KINDS> CONTENT_MIN_HEIGHT_PX { 100, 60, 60, 150, 260, 100, 120, 180 };
constexpr std::array<int, NUM_TILE_GRAPH_KINDS> CHROME_HEIGHT_PX { 112, 112, 112, 40, 40, 40, 40, 40 };

// No entry may fall below the minimum from the tables above; entry 3, for example, has exactly the
// minimum width, 328 + 12 = 340.
constexpr std::array<TileSize, NUM_TILE_GRAPH_KINDS> PREFERRED_TILE_PX {
    { { 260, 312 }, { 280, 222 }, { 280, 222 }, { 340, 310 }, { 700, 420 }, { 320, 250 }, { 347, 335 }, { 592, 370 } }
};

constexpr TileSize UNKNOWN_KIND_TILE_PX { 12, 40 };

constexpr int METERING_MAX_WIDTH_PX = 347;
constexpr int LOUDNESS_MAX_WIDTH_PX = 592;
constexpr int SPECTRUM_MAX_HEIGHT_PX = 400;
constexpr int WAVEFORM_MAX_HEIGHT_PX = 320;
constexpr int METERING_MAX_HEIGHT_PX = 390;
constexpr int LOUDNESS_MAX_HEIGHT_PX = 360;

constexpr int SQUARE_CHROME_WIDTH_PX = 60;
constexpr int SQUARE_CHROME_HEIGHT_PX = 112;
constexpr int WIDE_CHROME_WIDTH_PX = 12;
constexpr int WIDE_CHROME_HEIGHT_PX = 40;
constexpr double SPECTROGRAM_ASPECT = 0.6;
// Wider than any screen; keeps the height arithmetic far from int overflow.
constexpr int MAX_TILE_WIDTH_PX = 1 << 24;

int kindIndex (GraphKind kind) noexcept
{
    // The tables are indexed by the enum's value, so reordering GraphKind means reordering them
    // too.
    const auto index = static_cast<int> (kind);
    return index >= 0 && index < NUM_TILE_GRAPH_KINDS ? index : -1;
}

// Rounds a non-negative content extent the way the tables were made: add a half and truncate.
int roundContent (double extent) noexcept
{
    return static_cast<int> (extent + 0.5);
}

int heightLimit (int content, int floorPx, int chromePx) noexcept
{
    // The floor is a whole tile height with chrome, so it is compared after the chrome is added.
    return std::max (floorPx, content + chromePx);
}
} // namespace

ShapeClass shapeClassOf (GraphKind kind) noexcept
{
    switch (kind)
    {
        case GraphKind::vectorscope:
        case GraphKind::polarSample:
        case GraphKind::polarLevel: return ShapeClass::square;
        case GraphKind::spectrogram: return ShapeClass::large;
        case GraphKind::metering: return ShapeClass::meter;
        case GraphKind::loudness: return ShapeClass::loudness;
        case GraphKind::spectrum:
        case GraphKind::waveform:
        case GraphKind::mobile:
        default: return ShapeClass::wide;
    }
}

TileSize minimumSize (GraphKind kind) noexcept
{
    const auto i = kindIndex (kind);

    if (i < 0)
        return UNKNOWN_KIND_TILE_PX;

    const auto index = static_cast<size_t> (i);
    return { CONTENT_MIN_WIDTH_PX[index] + CHROME_WIDTH_PX[index],
             CONTENT_MIN_HEIGHT_PX[index] + CHROME_HEIGHT_PX[index] };
}

TileSize preferredSize (GraphKind kind) noexcept
{
    const auto i = kindIndex (kind);
    return i < 0 ? UNKNOWN_KIND_TILE_PX : PREFERRED_TILE_PX[static_cast<size_t> (i)];
}

TileSize maxUsefulSize (GraphKind kind, int tileWidth) noexcept
{
    tileWidth = std::min (tileWidth, MAX_TILE_WIDTH_PX);

    // Square views keep their aspect, so their useful height follows the width they get; a
    // non-positive content extent means the view has no useful limit.
    switch (kind)
    {
        case GraphKind::vectorscope:
        {
            // A 260 px tile has 200 px of content and a useful height of 200 + 112 = 312; a 120 px
            // tile would get 172 and is raised to 212. Taking the maximum before subtracting keeps
            // the extent from going negative.
            const auto content = roundContent (
                static_cast<double> (std::max (tileWidth, SQUARE_CHROME_WIDTH_PX) - SQUARE_CHROME_WIDTH_PX));
            return { 0, content <= 0 ? 0 : heightLimit (content, 212, SQUARE_CHROME_HEIGHT_PX) };
        }
        case GraphKind::polarSample:
        case GraphKind::polarLevel:
        {
            // Content is half as high as it is wide: a 280 px tile gives 110 + 112 = 222. Dividing
            // by 2.0 keeps the half pixel for rounding, so 121 px of content width becomes 61.
            const auto content =
                roundContent ((std::max (tileWidth, SQUARE_CHROME_WIDTH_PX) - SQUARE_CHROME_WIDTH_PX) / 2.0);
            return { 0, content <= 0 ? 0 : heightLimit (content, 172, SQUARE_CHROME_HEIGHT_PX) };
        }
        case GraphKind::spectrogram:
        {
            // A 700 px tile gives 688 * 0.6 = 412.8, rounded to 413, and a height of 453. At 372
            // px the sum is only 256, so the floor of 300 applies.
            const auto content =
                roundContent ((std::max (tileWidth, WIDE_CHROME_WIDTH_PX) - WIDE_CHROME_WIDTH_PX) * SPECTROGRAM_ASPECT);
            return { 0, content <= 0 ? 0 : heightLimit (content, 300, WIDE_CHROME_HEIGHT_PX) };
        }
        // From here on the limits are fixed and ignore tileWidth; only metering and loudness also
        // limit the width.
        case GraphKind::spectrum: return { 0, SPECTRUM_MAX_HEIGHT_PX };
        case GraphKind::waveform: return { 0, WAVEFORM_MAX_HEIGHT_PX };
        case GraphKind::metering: return { METERING_MAX_WIDTH_PX, METERING_MAX_HEIGHT_PX };
        case GraphKind::loudness: return { LOUDNESS_MAX_WIDTH_PX, LOUDNESS_MAX_HEIGHT_PX };
        case GraphKind::mobile:
        default: return { 0, 0 };
    }
}
} // namespace GraphSizeSpecs
