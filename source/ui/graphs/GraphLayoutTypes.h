#pragma once

#include "ui/graphs/GraphKind.h"

/** The graph panel's layout model: page templates (macros) made of regions, the per-panel state
    that places graphs in them, the solver and the text form. Message thread only. */
namespace GraphLayout
{
/** Gap between tiles and between the two sides of a split. */
inline constexpr int GAP_PX = 8;
/** A tile's floor extent along its region's flow when tiles are stacked top to bottom. */
inline constexpr int TILE_FLOOR_STACKED_PX = 48;
/** A tile's floor extent along its region's flow when tiles sit side by side. */
inline constexpr int TILE_FLOOR_SIDE_BY_SIDE_PX = 100;

/** Which of the editor's two graph panels a layout belongs to. */
enum class PanelMode : int
{
    full = 0,
    split = 1
};

/** The page templates. */
enum class MacroId : int
{
    heroColumnBands = 0,
    heroOverBandsFullColumn = 1,
    stack = 2
};

/** Named areas of a macro that hold tiles. */
enum class RegionId : int
{
    hero = 0,
    column = 1,
    bands = 2,
    stack = 3
};

/** The draggable dividers between regions. */
enum class DividerId : int
{
    columnWidth = 0,
    bandHeight = 1
};

/** How a node of a macro's split tree divides its rectangle. */
enum class SplitType : int
{
    leaf = 0,
    sideBySide = 1,
    stacked = 2
};

/** How the tiles of one region are arranged. */
enum class TileFlow : int
{
    vertical = 0,
    horizontal = 1,
    fromParent = 2
};

/** One graph of a panel. The order of entries in a state orders the tiles inside a region. */
struct GraphEntry
{
    GraphKind kind = GraphKind::vectorscope;
    /** The region the graph was last put in by the user or by a load. */
    RegionId region = RegionId::hero;
    /** The user dropped the graph into region; the solver keeps it there when the macro has it. */
    bool userPlaced = false;
    /** The tile's size is locked; the solver also keeps it in region. */
    bool locked = false;
    /** Share of the region's free extent (> 0). */
    float weight = 1.0f;
    /** Extent along the region's flow while locked; 0 means no locked size is set. */
    int lockedPx = 0;

    bool operator== (const GraphEntry&) const = default;
};

/** A user-set divider position: the extent of the node's sized child. */
struct DividerValue
{
    MacroId macro = MacroId::heroColumnBands;
    DividerId id = DividerId::columnWidth;
    int px = 0;

    bool operator== (const DividerValue&) const = default;
};
} // namespace GraphLayout
