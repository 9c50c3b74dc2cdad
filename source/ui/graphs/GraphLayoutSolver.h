#pragma once

#include "ui/graphs/GraphLayoutState.h"

#include <vector>

namespace GraphLayout
{
/** A pixel rectangle. */
struct LayoutRect
{
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool operator== (const LayoutRect&) const = default;
};

/** How strictly the solver places graphs. */
struct Options
{
    /** A graph that fits nowhere is still put into its first candidate region (and reported left out). */
    bool forcePlacement = false;
    /** A region accepts every shape class it lists, not only its strict ones. */
    bool relaxedAcceptance = false;
};

/** One laid-out tile. */
struct TileOut
{
    GraphKind kind = GraphKind::vectorscope;
    RegionId region = RegionId::hero;
    LayoutRect bounds;
    /** Width or height below the kind's minimum tile size. */
    bool undersized = false;
};

/** A draggable divider: between two regions (a split node) or between two tiles of one region. */
struct DividerOut
{
    bool betweenTiles = false;
    /** Separates left and right: a vertical bar dragged along x. */
    bool sideBySide = false;
    LayoutRect bounds;
    MacroId macro = MacroId::heroColumnBands;
    /** The split's divider; 0 for tile dividers. */
    DividerId divider = DividerId::columnWidth;
    bool sizesSecond = false;
    /** The tiles' region; 0 for split dividers. */
    RegionId region = RegionId::hero;
    /** Tiles left/above and right/below; mobile for split dividers. */
    GraphKind kindBefore = GraphKind::mobile;
    GraphKind kindAfter = GraphKind::mobile;
    /** Current extent of the measured side and its drag limits; min >= max cannot be dragged. */
    int value = 0;
    int minValue = 0;
    int maxValue = 0;
};

/** The solver's answer for one macro. */
struct Result
{
    MacroId macro = MacroId::heroColumnBands;
    std::vector<TileOut> tiles;
    std::vector<DividerOut> dividers;
    std::vector<GraphKind> leftOut;
    /** Graphs the solver itself put where only relaxed acceptance allows them. */
    int penalty = 0;
};

/** Lays the state's graphs out in rect with one macro. */
Result layout (const GraphLayoutState& state, MacroId macro, LayoutRect rect, Options options);

/** Lays the state out with its pinned macro, or the first macro of its mode's preference that fits
    every graph (strict acceptance first), else the best effort. */
Result layoutSelectingMacro (const GraphLayoutState& state, LayoutRect rect, Options options);
} // namespace GraphLayout
