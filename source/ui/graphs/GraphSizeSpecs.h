#pragma once

#include "ui/graphs/GraphKind.h"

/** Per-graph tile sizes that the layout solver works with. Tile sizes include the tile's own
    chrome (title bar and buttons). */
namespace GraphSizeSpecs
{
/** How a graph wants to be shaped; regions accept graphs by this class. */
enum class ShapeClass : int
{
    wide = 0,
    square = 1,
    large = 2,
    meter = 3,
    loudness = 4
};

/** A tile extent in pixels; 0 in a maximum-size answer means "no limit" in that direction. */
struct TileSize
{
    int width = 0;
    int height = 0;

    bool operator== (const TileSize&) const = default;
};

/** Shape class of a kind; any kind outside the tables is wide. */
ShapeClass shapeClassOf (GraphKind kind) noexcept;

/** Smallest tile in which the kind is still usable. */
TileSize minimumSize (GraphKind kind) noexcept;

/** Tile size the kind looks best at. */
TileSize preferredSize (GraphKind kind) noexcept;

/** Largest tile that still shows more for a tile that is tileWidth pixels wide (0 = unlimited). */
TileSize maxUsefulSize (GraphKind kind, int tileWidth) noexcept;
} // namespace GraphSizeSpecs
