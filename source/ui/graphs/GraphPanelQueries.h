#pragma once

#include "ui/graphs/GraphLayoutSolver.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** Where a dragged tile would land, and whether the layout can take it there. */
struct GraphDropTarget
{
    /** The drop would lay out. */
    bool valid = false;
    GraphLayout::RegionId region = GraphLayout::RegionId::hero;
    /** The kinds of the region's tiles in display order. */
    std::vector<GraphKind> members;
    /** Position among members at which the tile would be inserted. */
    int index = 0;
    /** Where the drop indicator goes, in panel coordinates; empty when there is no target. */
    juce::Rectangle<int> indicatorBounds;
};

/** A divider drag in progress: the divider as it was when the drag began and, for a divider
    between tiles, the pixel extents of its two tiles at that moment. */
struct GraphDividerDrag
{
    GraphLayout::DividerOut divider;
    int startBefore = 0;
    int startAfter = 0;
    bool active = false;
};

/**
    The graph panel's geometry and edits over its layout state, the solver's last result and its
    tile area: which tiles a region holds, where a dragged tile would land, whether it would fit,
    how divider drags and locks change the state. Pure functions; the panel holds the state.
*/
namespace GraphPanelQueries
{
/** Inset of the tile area and of the selector bar from the panel's edges. */
inline constexpr int PANEL_INSET_PX = 8;
/** Gap between the selector bar and the tile area. */
inline constexpr int BAR_GAP_PX = 12;
/** The smallest weight an edit gives a tile. */
inline constexpr float MIN_WEIGHT = 0.01f;

/** The panel's bounds inset by 8; with a selector bar of the given height, lowered by the bar
    (clamped to what remains) and a 12 px gap (likewise). */
juce::Rectangle<int> tileArea (int panelWidth, int panelHeight, bool hasSelectorBar, int selectorBarHeight);

/** A layout rectangle as a JUCE one, and back. */
juce::Rectangle<int> toRectangle (GraphLayout::LayoutRect r);
GraphLayout::LayoutRect toLayoutRect (juce::Rectangle<int> r);

/** The kinds of the result's tiles in a region, in tile order. */
std::vector<GraphKind> regionMembers (const GraphLayout::Result& result, GraphLayout::RegionId region);

/** Whether a region's tiles are stacked top to bottom in the result's macro. */
bool regionStacksVertically (const GraphLayout::Result& result, GraphLayout::RegionId region);

/** Whether the state can take the kind at the target: the region is in the result's macro and
    accepts the kind's shape, and a relaxed solver pass over the moved state leaves it in. */
bool dropWouldFit (const GraphLayout::GraphLayoutState& state, const GraphLayout::Result& result,
                   juce::Rectangle<int> area, GraphKind kind, const GraphDropTarget& target);

/** The drop target under a pointer (panel coordinates) for a dragged kind. */
GraphDropTarget computeDropTarget (const GraphLayout::GraphLayoutState& state, const GraphLayout::Result& result,
                                   juce::Rectangle<int> area, GraphKind kind, juce::Point<int> pointer);

/** Stores the current value of every draggable divider between regions into the state, so that a
    new solve keeps the region boundaries where they are. */
void pinDividers (GraphLayout::GraphLayoutState& state, const GraphLayout::Result& result);

/** Begins dragging divider `index` of the result. For a divider between tiles the region's tiles
    get weights from their pixel sizes. An index outside the result starts nothing. */
GraphDividerDrag beginDividerDrag (GraphLayout::GraphLayoutState& state, const GraphLayout::Result& result, int index);

/** Applies a pointer offset (pixels from where the drag began) to the state. Nothing unless active. */
void dragDivider (const GraphDividerDrag& drag, GraphLayout::GraphLayoutState& state, int delta);

/** Locks or unlocks a kind's tile at its place in the result; a kind without a placement is
    unlocked. Returns the entry's locked flag afterwards (false without an entry). */
bool setLocked (GraphLayout::GraphLayoutState& state, const GraphLayout::Result& result, GraphKind kind, bool lock);

/** Whether the state has an entry of the kind, and a pointer to it (null when absent). */
GraphLayout::GraphEntry* findEntry (GraphLayout::GraphLayoutState& state, GraphKind kind);
const GraphLayout::GraphEntry* findEntry (const GraphLayout::GraphLayoutState& state, GraphKind kind);
} // namespace GraphPanelQueries
