/*
 * Turns pointer positions, divider drags and lock requests into edits of a layout state, reading
 * the solver's last result for where things are on screen. Pixel sizes from that result become
 * tile weights, so the next solve starts from what the user sees. Drop targets are tested by
 * moving the graph in a copy of the state and solving it, which leaves the real state alone until
 * the caller commits the move. A divider drag is begun once and then applied with offsets measured
 * from its start.
 */
#include "ui/graphs/GraphPanelQueries.h"

#include "ui/graphs/GraphLayoutMacros.h"
#include "ui/graphs/GraphSizeSpecs.h"

#include <algorithm>

namespace GraphPanelQueries
{
namespace
{
using namespace GraphLayout;

// Thickness of the drop indicator line between two tiles.
constexpr int INDICATOR_THICKNESS_PX = 6;
// The free-space bands along the tile area's edges are an eighth of it, at least this wide.
constexpr int MIN_EDGE_BAND_PX = 24;

// Null when the arrangement has no such region; callers treat that as a place where nothing can be
// dropped.
const RegionDef* findMacroRegion (MacroId macro, RegionId region)
{
    const auto& regions = getMacro (macro).regions;
    const auto found =
        std::find_if (regions.begin(), regions.end(), [region] (const RegionDef& r) { return r.id == region; });
    return found != regions.end() ? &*found : nullptr;
}

const TileOut* findTile (const Result& result, GraphKind kind)
{
    const auto found =
        std::find_if (result.tiles.begin(), result.tiles.end(), [kind] (const TileOut& t) { return t.kind == kind; });
    return found != result.tiles.end() ? &*found : nullptr;
}

// Pixels are used directly as weights: 240 px gives 240.0f. An extent of zero or less counts as 1
// px, so a tile squeezed to nothing still has a positive weight.
float weightFor (int extent)
{
    return std::max (static_cast<float> (std::max (extent, 1)), MIN_WEIGHT);
}

void setWeight (GraphLayoutState& state, GraphKind kind, int extent)
{
    if (auto* entry = findEntry (state, kind))
        entry->weight = weightFor (extent);
}

// The lower bound wins when lo is greater than hi, a case std::clamp leaves undefined.
int clampTo (int value, int lo, int hi)
{
    return std::max (lo, std::min (hi, value));
}
} // namespace

juce::Rectangle<int> tileArea (int panelWidth, int panelHeight, bool hasSelectorBar, int selectorBarHeight)
{
    // A panel narrower than both insets gets width 0 instead of a negative one.
    auto area = juce::Rectangle<int> (PANEL_INSET_PX, PANEL_INSET_PX, std::max (panelWidth - 2 * PANEL_INSET_PX, 0),
                                      std::max (panelHeight - 2 * PANEL_INSET_PX, 0));

    if (hasSelectorBar)
    {
        // For a 600 x 400 panel with a 30 px bar, the inset area (8, 8, 584, 384) loses 30 px and
        // then the 12 px gap, leaving (8, 50, 584, 342). Both cuts are limited to the height that
        // is left.
        area.removeFromTop (clampTo (selectorBarHeight, 0, area.getHeight()));
        area.removeFromTop (std::min (BAR_GAP_PX, area.getHeight()));
    }

    return area;
}

juce::Rectangle<int> toRectangle (LayoutRect r)
{
    return { r.x, r.y, r.w, r.h };
}

LayoutRect toLayoutRect (juce::Rectangle<int> r)
{
    return { r.getX(), r.getY(), r.getWidth(), r.getHeight() };
}

std::vector<GraphKind> regionMembers (const Result& result, RegionId region)
{
    std::vector<GraphKind> members;
    for (const auto& tile : result.tiles)
        if (tile.region == region)
            members.push_back (tile.kind);
    return members;
}

bool regionStacksVertically (const Result& result, RegionId region)
{
    const auto* def = findMacroRegion (result.macro, region);
    if (def == nullptr)
        return true;

    switch (def->tileFlow)
    {
        case TileFlow::horizontal: return false;
        case TileFlow::fromParent:
        {
            // The flow is read off the screen: the first two tiles are stacked if their y
            // positions differ. With fewer than two tiles nothing can be compared and the answer
            // is vertical.
            const auto members = regionMembers (result, region);
            if (members.size() < 2)
                return true;
            // Both lookups succeed because the members were collected from this same result.
            return findTile (result, members[0])->bounds.y != findTile (result, members[1])->bounds.y;
        }
        case TileFlow::vertical:
        default: return true;
    }
}

bool dropWouldFit (const GraphLayoutState& state, const Result& result, juce::Rectangle<int> area, GraphKind kind,
                   const GraphDropTarget& target)
{
    const auto* def = findMacroRegion (result.macro, target.region);
    if (def == nullptr)
        return false;

    const auto shape = GraphSizeSpecs::shapeClassOf (kind);
    if (std::find (def->accepts.begin(), def->accepts.end(), shape) == def->accepts.end())
        return false;

    // The move is tried on a copy, so asking the question while a tile is being dragged changes
    // nothing.
    auto moved = state;
    moved.moveGraph (kind, target.region, target.members, target.index);

    // Solves with the arrangement now on screen instead of choosing one afresh, so the answer
    // holds for the regions the user is aiming at.
    const auto trial = layout (moved, result.macro, toLayoutRect (area), Options { false, true });
    return std::find (trial.leftOut.begin(), trial.leftOut.end(), kind) == trial.leftOut.end();
}

// Looks for a tile under the pointer first and falls back to the bands along the area's edges. A
// target can come back with its region and indicator filled in but valid false, which means the
// place exists and the graph would not fit there.
GraphDropTarget computeDropTarget (const GraphLayoutState& state, const Result& result, juce::Rectangle<int> area,
                                   GraphKind kind, juce::Point<int> p)
{
    GraphDropTarget target;

    if (area.isEmpty() || ! area.contains (p))
        return target;

    for (const auto& tile : result.tiles)
    {
        // The dragged tile is no target for itself; a pointer over its old place goes on to the
        // edge bands.
        if (tile.kind == kind)
            continue;

        const auto bounds = toRectangle (tile.bounds);
        if (! bounds.contains (p))
            continue;

        target.region = tile.region;
        target.members = regionMembers (result, tile.region);
        // The search runs from the back, and the distance to rend() less one turns its hit into a
        // forward index: for the middle of three members the distance is 2 and t is 1. If the
        // dragged graph is already in this region, members still contains it and the index counts
        // it.
        const auto last = std::find (target.members.rbegin(), target.members.rend(), tile.kind);
        const auto t = static_cast<int> (std::distance (last, target.members.rend())) - 1;
        const auto& b = tile.bounds;

        if (! regionStacksVertically (result, tile.region))
        {
            // The tile's midline decides the side. For x 100 and width 200, a pointer at 200
            // inserts before with the indicator at 97, and one at 201 inserts after with the
            // indicator at 297, centred on the edge.
            const bool after = p.x > b.x + b.w / 2;
            target.index = t + (after ? 1 : 0);
            target.indicatorBounds = { b.x + (after ? b.w : 0) - INDICATOR_THICKNESS_PX / 2, b.y,
                                       INDICATOR_THICKNESS_PX, b.h };
        }
        else
        {
            const bool after = p.y > b.y + b.h / 2;
            target.index = t + (after ? 1 : 0);
            target.indicatorBounds = { b.x, (after ? b.y + b.h : b.y) - INDICATOR_THICKNESS_PX / 2, b.w,
                                       INDICATOR_THICKNESS_PX };
        }

        target.valid = dropWouldFit (state, result, area, kind, target);
        // A tile under the pointer settles the matter even if the drop does not fit; the edge
        // bands are not tried after it.
        return target;
    }

    if (getMacro (result.macro).regions.size() <= 1)
        return target;

    // An area 400 px wide has 50 px side bands; at 160 px an eighth would be 20, so the minimum of
    // 24 applies. The drawn band is also limited to the area's own size.
    const auto e = std::max (MIN_EDGE_BAND_PX, area.getWidth() / 8);
    const auto f = std::max (MIN_EDGE_BAND_PX, area.getHeight() / 8);
    const auto bandWidth = std::min (area.getWidth(), e);
    const auto bandHeight = std::min (area.getHeight(), f);

    auto region = RegionId::hero;
    juce::Rectangle<int> indicator;

    // The order of the tests settles the corners: bottom right belongs to the column and bottom
    // left to the bands. The middle and the top edge between the side bands offer no target.
    if (p.x >= area.getRight() - e)
    {
        region = RegionId::column;
        indicator = { area.getRight() - bandWidth, area.getY(), bandWidth, area.getHeight() };
    }
    else if (p.y >= area.getBottom() - f)
    {
        region = RegionId::bands;
        indicator = { area.getX(), area.getBottom() - bandHeight, area.getWidth(), bandHeight };
    }
    else if (p.x < area.getX() + e)
    {
        region = RegionId::hero;
        indicator = { area.getX(), area.getY(), bandWidth, area.getHeight() };
    }
    else
    {
        return target;
    }

    if (findMacroRegion (result.macro, region) == nullptr)
        return target;

    target.region = region;
    target.members = regionMembers (result, region);
    // A drop on an edge band goes behind the region's existing tiles; an empty region gives index
    // 0.
    target.index = static_cast<int> (target.members.size());
    target.indicatorBounds = indicator;
    target.valid = dropWouldFit (state, result, area, kind, target);
    return target;
}

void pinDividers (GraphLayoutState& state, const Result& result)
{
    // Dividers between tiles are left out because their position follows from tile weights. Those
    // whose range has no width cannot be dragged, so no value is stored for them.
    for (const auto& d : result.dividers)
        if (! d.betweenTiles && d.minValue < d.maxValue)
            state.setDivider (d.macro, d.divider, d.value);
}

GraphDividerDrag beginDividerDrag (GraphLayoutState& state, const Result& result, int index)
{
    GraphDividerDrag drag;

    if (index < 0 || index >= static_cast<int> (result.dividers.size()))
        return drag;

    drag.divider = result.dividers[static_cast<size_t> (index)];
    drag.active = true;

    if (! drag.divider.betweenTiles)
        return drag;

    const auto extentOf = [&drag] (const TileOut& tile)
    { return drag.divider.sideBySide ? tile.bounds.w : tile.bounds.h; };

    for (const auto& tile : result.tiles)
    {
        if (tile.region != drag.divider.region)
            continue;

        // All tiles of the region get pixel weights, not just the two beside the divider.
        // dragDivider() writes pixels for those two, and neighbours left on another scale would
        // change size at the first movement.
        setWeight (state, tile.kind, extentOf (tile));

        if (tile.kind == drag.divider.kindBefore)
            drag.startBefore = extentOf (tile);
        if (tile.kind == drag.divider.kindAfter)
            drag.startAfter = extentOf (tile);
    }

    return drag;
}

// The offset counts from the start of the drag and is applied to the extents saved then, so
// repeated calls do not add up and moving the pointer back restores the sizes.
void dragDivider (const GraphDividerDrag& drag, GraphLayoutState& state, int delta)
{
    if (! drag.active)
        return;

    const auto& d = drag.divider;

    if (d.betweenTiles)
    {
        const auto a = clampTo (drag.startBefore + delta, d.minValue, d.maxValue);
        // The second tile gets what the first leaves, so their sum stays fixed. From 200 and 300,
        // an offset of 50 gives 250 and 250; with a maximum of 220 it gives 220 and 280.
        setWeight (state, d.kindBefore, a);
        setWeight (state, d.kindAfter, drag.startBefore + drag.startAfter - a);
    }
    else
    {
        // When the value measures the second side, moving forward shrinks it: 300 with an offset
        // of 20 becomes 280.
        const auto a = clampTo (d.value + (d.sizesSecond ? -delta : delta), d.minValue, d.maxValue);
        state.setDivider (d.macro, d.divider, a);
    }
}

bool setLocked (GraphLayoutState& state, const Result& result, GraphKind kind, bool lock)
{
    const auto* placement = findTile (result, kind);

    if (lock && placement != nullptr)
    {
        const bool vertical = regionStacksVertically (result, placement->region);
        const auto sizeOf = [vertical] (const TileOut& t) { return vertical ? t.bounds.h : t.bounds.w; };

        // The neighbours are given their present pixel sizes as weights and the region boundaries
        // are pinned, so that locking one tile does not shift the others at the next solve.
        for (const auto& tile : result.tiles)
            if (tile.region == placement->region && tile.kind != kind)
                setWeight (state, tile.kind, sizeOf (tile));

        pinDividers (state, result);

        if (auto* entry = findEntry (state, kind))
        {
            const auto size = std::max (sizeOf (*placement), 1);
            entry->userPlaced = true;
            entry->locked = true;
            entry->region = placement->region;
            entry->lockedPx = size;
            entry->weight = weightFor (size);
        }
    }
    else if (auto* entry = findEntry (state, kind))
    {
        // Unlocking clears the lock and its size but keeps the region and weight, so the tile
        // still has its place and proportion.
        entry->locked = false;
        entry->lockedPx = 0;
    }

    // The flag is read back from the entry because a lock request for a graph without a placement
    // ends up unlocked.
    const auto* entry = findEntry (state, kind);
    return entry != nullptr && entry->locked;
}

// The pointer leads into state.graphs; adding or erasing entries can invalidate it, so it should
// not be kept across such edits.
GraphEntry* findEntry (GraphLayoutState& state, GraphKind kind)
{
    const auto found = std::find_if (state.graphs.begin(), state.graphs.end(),
                                     [kind] (const GraphEntry& e) { return e.kind == kind; });
    return found != state.graphs.end() ? &*found : nullptr;
}

const GraphEntry* findEntry (const GraphLayoutState& state, GraphKind kind)
{
    const auto found = std::find_if (state.graphs.begin(), state.graphs.end(),
                                     [kind] (const GraphEntry& e) { return e.kind == kind; });
    return found != state.graphs.end() ? &*found : nullptr;
}
} // namespace GraphPanelQueries
