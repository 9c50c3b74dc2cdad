/*
 * Assigns each graph to a region of a macro's split tree and turns that assignment into pixel
 * rectangles for tiles and dividers. `layout` adds graphs one at a time to the solver's
 * `assignment`, keeping each in the first candidate region where the tree's minimum size still
 * fits the rectangle. Then `layoutNode` walks the tree from the root: splits divide their extent
 * between two children, and leaves share theirs among their tiles. Emptiness, flow direction and
 * sizes are all derived from `assignment`, so it must be complete before that walk.
 * `layoutSelectingMacro` repeats this per macro, strict acceptance first, and returns the first
 * result that leaves nothing out, or else the best one.
 */
#include "ui/graphs/GraphLayoutSolver.h"

#include "ui/graphs/GraphLayoutMacros.h"
#include "ui/graphs/GraphSizeSpecs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace GraphLayout
{
namespace
{
using GraphSizeSpecs::ShapeClass;

// A locked size beyond any screen is treated as this, so leaf sums stay far from overflow even
// for states that were built in code rather than parsed.
constexpr int MAX_LOCKED_PX = 100000;

// Tiles share a region's extent in single precision. Weights are brought into this range (far
// beyond the pixel sizes a divider drag gives and the range the text format keeps) so that
// neither a weight times the extent nor the sum of the weights can overflow a float.
constexpr float MIN_TILE_WEIGHT = 1.0e-6f;
constexpr float MAX_TILE_WEIGHT = 1.0e6f;

// A graph together with the region being tried for it. Weight and lock are copied from the state's
// entry, so trials never modify the state.
struct Placed
{
    GraphKind kind = GraphKind::vectorscope;
    RegionId region = RegionId::hero;
    float weight = 1.0f;
    bool locked = false;
    // A value of 0 or less sets no fixed size in `layoutLeaf`, while `locked` by itself still
    // freezes the dividers around the tile.
    int lockedPx = 0;
};

// The graphs placed so far. Entry order matters: within one region it becomes the tile order from
// the top or left edge.
struct Assignment
{
    std::vector<Placed> entries;

    std::vector<Placed> inRegion (RegionId region) const
    {
        std::vector<Placed> result;

        for (const auto& entry : entries)
            if (entry.region == region)
                result.push_back (entry);

        return result;
    }

    int countIn (RegionId region) const
    {
        return static_cast<int> (
            std::count_if (entries.begin(), entries.end(), [region] (const Placed& p) { return p.region == region; }));
    }
};

struct Size
{
    int w = 0;
    int h = 0;
};

// Sort key for a candidate region: `rank` is the shape's position in the region's accept list, and
// `index` is the region's position in the macro, which breaks ties.
struct Ranked
{
    RegionId region = RegionId::hero;
    int rank = 0;
    int index = 0;
};

// Accept lists run from most to least wanted, so a lower position is a better match; -1 means the
// region does not take the shape at all.
int positionOf (const RegionDef& region, ShapeClass shape)
{
    const auto found = std::find (region.accepts.begin(), region.accepts.end(), shape);
    return found == region.accepts.end() ? -1 : static_cast<int> (found - region.accepts.begin());
}

const RegionDef* findRegion (const MacroDef& macro, RegionId id)
{
    for (const auto& region : macro.regions)
        if (region.id == id)
            return &region;

    return nullptr;
}

// In strict mode a region takes a shape only within the first `strictCount` places of its accept
// list. With a `strictCount` of 2, positions 0 and 1 pass, while position 2 needs `relaxed`. The
// result is empty when no region takes the shape.
std::vector<RegionId> candidateRegions (const MacroDef& macro, ShapeClass shape, bool relaxed)
{
    std::vector<Ranked> ranked;

    for (size_t i = 0; i < macro.regions.size(); ++i)
    {
        const auto& region = macro.regions[i];
        const auto rank = positionOf (region, shape);

        if (rank >= 0 && (relaxed || rank < region.strictCount))
            ranked.push_back ({ region.id, rank, static_cast<int> (i) });
    }

    // Best rank first, then macro order: ranks 1, 0, 1 at indices 0, 1, 2 give the regions in the
    // order 1, 0, 2. The caller tries them in this order.
    std::stable_sort (ranked.begin(), ranked.end(),
                      [] (const Ranked& a, const Ranked& b)
                      { return a.rank != b.rank ? a.rank < b.rank : a.index < b.index; });

    std::vector<RegionId> ids;
    ids.reserve (ranked.size());

    for (const auto& r : ranked)
        ids.push_back (r.region);

    return ids;
}

// Positions and extents are computed in 64 bits and saturate here, so an extreme rectangle cannot
// wrap around when it is stored as int.
int clampToInt (int64_t value)
{
    return static_cast<int> (std::clamp<int64_t> (value, INT32_MIN, INT32_MAX));
}

// Measures and lays out one macro's tree. Nothing measured is cached, so pushing or popping an
// entry in `assignment` takes effect at the next call. Macro, state and result are held by
// reference and must outlive the solver. `layoutNode` appends to the result, so a second call on
// the root would add every tile again.
class Solver
{
public:
    Solver (const MacroDef& m, const GraphLayoutState& s, LayoutRect r, Result& out)
        : macro (m)
        , state (s)
        , rect (r)
        , result (out)
    {
        // Nodes know only their children, so the upward links needed by `regionStacksVertically`
        // are built once here. The root keeps -1, which ends the upward walk.
        parents.assign (macro.nodes.size(), -1);

        for (size_t i = 0; i < macro.nodes.size(); ++i)
        {
            const auto& node = macro.nodes[i];

            if (node.type != SplitType::leaf)
            {
                if (isNode (node.childA))
                    parents[static_cast<size_t> (node.childA)] = static_cast<int> (i);
                if (isNode (node.childB))
                    parents[static_cast<size_t> (node.childB)] = static_cast<int> (i);
            }
        }
    }

    Assignment assignment;

    bool isNode (int n) const { return n >= 0 && n < static_cast<int> (macro.nodes.size()); }
    const SplitNode& node (int n) const { return macro.nodes[static_cast<size_t> (n)]; }

    // An index outside the node list counts as empty, so a split lacking one child behaves like
    // its other child alone.
    bool nodeEmpty (int n) const
    {
        if (! isNode (n))
            return true;

        const auto& nd = node (n);

        if (nd.type == SplitType::leaf)
            return assignment.countIn (nd.region) == 0;

        return nodeEmpty (nd.childA) && nodeEmpty (nd.childB);
    }

    bool nodeHasLocked (int n) const
    {
        if (! isNode (n))
            return false;

        const auto& nd = node (n);

        if (nd.type == SplitType::leaf)
        {
            for (const auto& p : assignment.entries)
                if (p.region == nd.region && p.locked)
                    return true;

            return false;
        }

        return nodeHasLocked (nd.childA) || nodeHasLocked (nd.childB);
    }

    // An explicit flow wins. Otherwise the nearest enclosing split with an occupied other side
    // decides: in a side-by-side split the region is a column and its tiles stack, in a stacked
    // split they run in a row. The answer depends on `assignment`, so adding a graph elsewhere can
    // turn a region's flow and change its measures.
    bool regionStacksVertically (RegionId region) const
    {
        const auto* def = findRegion (macro, region);

        if (def == nullptr || def->tileFlow == TileFlow::vertical)
            return true;

        if (def->tileFlow == TileFlow::horizontal)
            return false;

        auto current = -1;

        for (size_t i = 0; i < macro.nodes.size(); ++i)
            if (macro.nodes[i].type == SplitType::leaf && macro.nodes[i].region == region)
                current = static_cast<int> (i);

        while (isNode (current) && parents[static_cast<size_t> (current)] >= 0)
        {
            const auto parent = parents[static_cast<size_t> (current)];
            const auto& split = node (parent);
            const auto other = split.childA == current ? split.childB : split.childA;

            // A split whose other side is empty passes its whole rectangle to this side, so it
            // says nothing about the region's shape and the walk continues upward.
            if (! nodeEmpty (other))
                return split.type == SplitType::sideBySide;

            current = parent;
        }

        // No occupied neighbour was found, so the region gets the entire rectangle and tiles run
        // along its longer side: 800 x 600 gives a row, 600 x 800 a stack, and a square also
        // stacks.
        return rect.w <= rect.h;
    }

    // Combines two children's measures the way a split stacks them.
    Size combine (int n, Size a, Size b) const
    {
        const auto& nd = node (n);

        // An empty child gets no divider in `layoutSplit`, so no gap may be counted for it here
        // either.
        if (nodeEmpty (nd.childA))
            return b;

        if (nodeEmpty (nd.childB))
            return a;

        // Extents add up along the split and the larger one counts across it: 200 x 100 beside 300
        // x 150 measures 500 + GAP_PX by 150.
        if (nd.type == SplitType::sideBySide)
            return { a.w + b.w + GAP_PX, std::max (a.h, b.h) };

        return { std::max (a.w, b.w), a.h + b.h + GAP_PX };
    }

    // The smallest size a subtree can be dragged to, whatever its graphs' own minimum sizes are.
    // In a leaf, k tiles need k floors but only k - 1 gaps, which is why one GAP_PX is taken off
    // after multiplying.
    Size nodeFloor (int n) const
    {
        if (nodeEmpty (n))
            return {};

        const auto& nd = node (n);

        if (nd.type == SplitType::leaf)
        {
            const auto k = assignment.countIn (nd.region);

            if (regionStacksVertically (nd.region))
                return { TILE_FLOOR_SIDE_BY_SIDE_PX, (TILE_FLOOR_STACKED_PX + GAP_PX) * k - GAP_PX };

            return { (TILE_FLOOR_SIDE_BY_SIDE_PX + GAP_PX) * k - GAP_PX, TILE_FLOOR_STACKED_PX };
        }

        return combine (n, nodeFloor (nd.childA), nodeFloor (nd.childB));
    }

    // Adds the tiles' sizes and gaps along the flow and takes the largest across it. `sizeOf`
    // supplies the size for a graph kind, so the minimum and preferred measures share the same gap
    // and flow rules.
    template <typename SizeOfKind>
    Size nodeTileSum (int n, SizeOfKind sizeOf) const
    {
        if (nodeEmpty (n))
            return {};

        const auto& nd = node (n);

        if (nd.type != SplitType::leaf)
            return combine (n, nodeTileSum (nd.childA, sizeOf), nodeTileSum (nd.childB, sizeOf));

        const auto vertical = regionStacksVertically (nd.region);
        Size total;
        auto first = true;

        for (const auto& p : assignment.inRegion (nd.region))
        {
            const auto s = sizeOf (p.kind);

            if (vertical)
            {
                total.w = std::max (total.w, s.width);
                total.h += (first ? 0 : GAP_PX) + s.height;
            }
            else
            {
                total.w += (first ? 0 : GAP_PX) + s.width;
                total.h = std::max (total.h, s.height);
            }

            first = false;
        }

        return total;
    }

    Size nodeMin (int n) const { return nodeTileSum (n, GraphSizeSpecs::minimumSize); }
    Size nodePreferred (int n) const { return nodeTileSum (n, GraphSizeSpecs::preferredSize); }

    // The largest size that still benefits a subtree, where 0 in a direction means no limit. One
    // unlimited part makes the whole unlimited in that direction. `size` is the rectangle of the
    // split being positioned and goes down the tree unchanged, so nested leaves are measured
    // against that rectangle, not against their own later extents.
    Size nodeMaxUseful (int n, Size size) const
    {
        if (nodeEmpty (n))
            return {};

        const auto& nd = node (n);

        if (nd.type != SplitType::leaf)
        {
            const auto& a = nodeMaxUseful (nd.childA, size);
            const auto& b = nodeMaxUseful (nd.childB, size);

            // An empty child measures 0, which the combining step below would read as unlimited,
            // so it has to be dropped first.
            if (nodeEmpty (nd.childA))
                return b;

            if (nodeEmpty (nd.childB))
                return a;

            const auto sum = [] (int x, int y) { return x <= 0 || y <= 0 ? 0 : x + y + GAP_PX; };
            const auto larger = [] (int x, int y) { return x <= 0 || y <= 0 ? 0 : std::max (x, y); };

            if (nd.type == SplitType::sideBySide)
                return { sum (a.w, b.w), larger (a.h, b.h) };

            return { larger (a.w, b.w), sum (a.h, b.h) };
        }

        const auto tiles = assignment.inRegion (nd.region);
        const auto k = static_cast<int> (tiles.size());
        const auto vertical = regionStacksVertically (nd.region);
        // The width one tile would get: all of it in a stack, or an equal share in a row after
        // removing the k - 1 gaps. Weights are ignored in this estimate.
        const auto s = vertical ? size.w : std::max ((size.w - GAP_PX * k + GAP_PX) / std::max (k, 1), 0);

        const auto foldLarger = [] (int running, int limit)
        { return running <= 0 || limit == 0 ? 0 : std::max (running, limit); };
        const auto foldSum = [] (int running, int limit)
        { return running <= 0 || limit == 0 ? 0 : running + limit + GAP_PX; };

        Size total;

        for (size_t i = 0; i < tiles.size(); ++i)
        {
            const auto limit = GraphSizeSpecs::maxUsefulSize (tiles[i].kind, s);

            // The first tile sets the total directly. Both folds treat a running 0 as unlimited
            // and would keep the starting 0 forever.
            if (i == 0)
            {
                total = { limit.width, limit.height };
                continue;
            }

            if (vertical)
                total = { foldLarger (total.w, limit.width), foldSum (total.h, limit.height) };
            else
                total = { foldSum (total.w, limit.width), foldLarger (total.h, limit.height) };
        }

        return total;
    }

    void layoutNode (int n, LayoutRect r)
    {
        if (! isNode (n))
            return;

        if (node (n).type == SplitType::leaf)
            layoutLeaf (node (n).region, r);
        else
            layoutSplit (n, r);
    }

private:
    const MacroDef& macro;
    const GraphLayoutState& state;
    LayoutRect rect;
    Result& result;
    std::vector<int> parents;

    static int along (const SplitNode& nd, Size s) { return nd.type == SplitType::sideBySide ? s.w : s.h; }

    // Positions are stored per macro, so one dragged in another macro has no effect here. The
    // first match wins.
    const DividerValue* storedDivider (DividerId id) const
    {
        for (const auto& d : state.dividers)
            if (d.macro == macro.id && d.id == id)
                return &d;

        return nullptr;
    }

    /** Where a split's divider sits: the extent of its sized child and the drag limits. */
    struct DividerPosition
    {
        int64_t value = 0;
        int64_t minValue = 0;
        int64_t maxValue = 0;
    };

    /** Positions the divider of split n, whose children are both occupied, in rectangle r. */
    DividerPosition positionDivider (int n, LayoutRect r) const
    {
        const auto& nd = node (n);
        const auto sized = nd.sizesSecond ? nd.childB : nd.childA;
        const auto other = nd.sizesSecond ? nd.childA : nd.childB;
        // The extent left for both children after the gap; an extent smaller than the gap gives 0
        // rather than a negative number.
        const int64_t available = std::max (along (nd, { r.w, r.h }), GAP_PX) - GAP_PX;
        const int64_t otherFloor = along (nd, nodeFloor (other));
        const int64_t sizedFloor = along (nd, nodeFloor (sized));

        // Not even the floors fit: both children shrink in proportion to them, and the divider is fixed.
        if (otherFloor + sizedFloor > available)
        {
            // The divisor exceeds `available`, which is at least 0, so it cannot be zero. With
            // floors of 100 and 300 and 200 px available, the sized child gets 100 * 200 / 400 =
            // 50. Equal limits mark the divider as fixed.
            const auto value = sizedFloor * available / (otherFloor + sizedFloor);
            return { value, value, value };
        }

        const auto largest = std::max (sizedFloor, available - otherFloor);
        const auto* stored = storedDivider (nd.divider);

        // A placed divider is held to the floors only, not to the graphs' minimum sizes, so a user
        // may squeeze a graph further than automatic layout would. With limits of 120 and 700, a
        // stored 50 becomes 120. A negative `px` means no position is set.
        if (stored != nullptr && stored->px >= 0)
            return { std::max (std::min<int64_t> (stored->px, largest), sizedFloor), sizedFloor, largest };

        const auto automatic = automaticExtent (nd, r, available, sizedFloor, largest);
        return { std::max (std::min (automatic, largest), sizedFloor), sizedFloor, largest };
    }

    /** The sized child's extent when the user has not placed the divider: its preferred size within
        what both children's minimum sizes allow, no larger than is useful to it, and large enough
        that the other child gets no more than is useful to that one. */
    int64_t automaticExtent (const SplitNode& nd, LayoutRect r, int64_t available, int64_t sizedFloor,
                             int64_t largest) const
    {
        const auto sized = nd.sizesSecond ? nd.childB : nd.childA;
        const auto other = nd.sizesSecond ? nd.childA : nd.childB;
        const int64_t sizedMin = along (nd, nodeMin (sized));
        const int64_t otherMin = along (nd, nodeMin (other));
        const int64_t sizedPreferred = along (nd, nodePreferred (sized));
        const auto upper = std::min (available - otherMin, largest);
        const auto lower = std::max (sizedMin, sizedFloor);
        int64_t extent = 0;

        // The bounds cross when too little room remains. Minimum sizes of 300 and 500 with 400 px
        // available give the sized child 300 * 400 / 800 = 150; if both are 0, it gets half.
        if (lower > upper)
        {
            // The minimum sizes do not both fit: share in proportion to them.
            extent = otherMin + sizedMin <= 0 ? available / 2 : sizedMin * available / (otherMin + sizedMin);
        }
        else
        {
            const auto wanted = sizedPreferred >= 1 ? sizedPreferred : sizedMin;
            extent = std::clamp (wanted, lower, upper);
        }

        const Size rectSize { r.w, r.h };
        const int64_t sizedUseful = along (nd, nodeMaxUseful (sized, rectSize));

        // The cap applies only when a limit exists, and it stops at `lower` so that a small useful
        // size cannot push the child below its minimum.
        if (sizedUseful > 0)
            extent = std::min (extent, std::max (sizedUseful, lower));

        const int64_t otherUseful = along (nd, nodeMaxUseful (other, rectSize));
        // Space the other child cannot use goes back to the sized one, even beyond its own useful
        // size. With 1000 px available, an extent of 300 and a useful 500 for the other child, the
        // extent grows to 500. The caller then clamps this to the floors.
        return otherUseful > 0 ? std::max (available - otherUseful, extent) : extent;
    }

    void layoutSplit (int n, LayoutRect r)
    {
        const auto& nd = node (n);
        const auto emptyA = nodeEmpty (nd.childA);
        const auto emptyB = nodeEmpty (nd.childB);

        if (emptyA && emptyB)
            return;

        // With one side empty, the other takes the full rectangle and no divider is reported.
        if (emptyA || emptyB)
        {
            layoutNode (emptyA ? nd.childB : nd.childA, r);
            return;
        }

        auto position = positionDivider (n, r);

        // A locked graph anywhere below would change size if this divider moved, so both drag
        // limits are collapsed onto the current value.
        if (nodeHasLocked (nd.childA) || nodeHasLocked (nd.childB))
            position.minValue = position.maxValue = position.value;

        const auto sideBySide = nd.type == SplitType::sideBySide;
        const int64_t available = std::max (sideBySide ? r.w : r.h, GAP_PX) - GAP_PX;
        // The position measures the sized child, which may be the second one. With 900 px
        // available and a value of 300 for the second child, the first gets 600 and the second
        // 300.
        const auto extentA = clampToInt (nd.sizesSecond ? available - position.value : position.value);
        const auto extentB = clampToInt (available - extentA);

        LayoutRect rectA, rectB, bar;

        if (sideBySide)
        {
            rectA = { r.x, r.y, extentA, r.h };
            // The bar is cut to what remains of the rectangle when that is narrower than the gap.
            bar = { r.x + extentA, r.y, std::min (GAP_PX, std::max (r.w - extentA, 0)), r.h };
            rectB = { r.x + extentA + GAP_PX, r.y, extentB, r.h };
        }
        else
        {
            rectA = { r.x, r.y, r.w, extentA };
            bar = { r.x, r.y + extentA, r.w, std::min (GAP_PX, std::max (r.h - extentA, 0)) };
            rectB = { r.x, r.y + extentA + GAP_PX, r.w, extentB };
        }

        DividerOut divider;
        divider.betweenTiles = false;
        divider.sideBySide = sideBySide;
        divider.bounds = bar;
        divider.macro = macro.id;
        divider.divider = nd.divider;
        divider.sizesSecond = nd.sizesSecond;
        // The region and kinds identify a divider between tiles. Here `betweenTiles` is false and
        // they are just fixed fillers; macro and divider id identify a split's divider.
        divider.region = RegionId::hero;
        divider.kindBefore = GraphKind::mobile;
        divider.kindAfter = GraphKind::mobile;
        divider.value = clampToInt (position.value);
        divider.minValue = clampToInt (position.minValue);
        divider.maxValue = clampToInt (position.maxValue);
        result.dividers.push_back (divider);

        layoutNode (nd.childA, rectA);
        layoutNode (nd.childB, rectB);
    }

    // Decides whether the region's tiles fit. Each one needs its floor or its locked size,
    // whichever is larger, and the sum is compared with the extent left after the gaps.
    void layoutLeaf (RegionId region, LayoutRect r)
    {
        const auto tiles = assignment.inRegion (region);

        if (tiles.empty())
            return;

        const auto vertical = regionStacksVertically (region);
        const auto n = static_cast<int64_t> (tiles.size());
        const int64_t extent = vertical ? r.h : r.w;
        const int64_t withoutGaps = extent - GAP_PX * (n - 1);
        const int64_t floorPx = vertical ? TILE_FLOOR_STACKED_PX : TILE_FLOOR_SIDE_BY_SIDE_PX;

        std::vector<float> weights;
        std::vector<int64_t> lockedPx;
        int64_t need = 0;

        for (const auto& tile : tiles)
        {
            // A weight that is zero, negative, infinite or not a number counts as 1, so it can
            // neither remove a tile nor upset the sums.
            weights.push_back (std::isfinite (tile.weight) && tile.weight > 0.0f
                                   ? std::clamp (tile.weight, MIN_TILE_WEIGHT, MAX_TILE_WEIGHT)
                                   : 1.0f);
            // From here on 0 stands for a tile without a fixed size, which is what `shareByWeight`
            // tests for.
            lockedPx.push_back (tile.locked && tile.lockedPx > 0 ? std::min (tile.lockedPx, MAX_LOCKED_PX) : 0);
            need += std::max (floorPx, lockedPx.back());
        }

        const auto available = std::max<int64_t> (withoutGaps, 0);
        // `withoutGaps` is negative when the gaps alone exceed the extent. That selects shrinking,
        // and with `available` at 0 all sizes become 0.
        const auto sizes = withoutGaps < need ? shrinkToNeeds (lockedPx, floorPx, available, need)
                                              : shareByWeight (weights, lockedPx, floorPx, available);
        placeTiles (tiles, region, r, vertical, sizes, floorPx);
    }

    /** Sizes when the tiles' floors and locked sizes do not all fit: each gets its share of the
        extent in proportion to what it needs, and the last one what truncation left over. */
    static std::vector<int64_t> shrinkToNeeds (const std::vector<int64_t>& lockedPx, int64_t floorPx, int64_t available,
                                               int64_t need)
    {
        std::vector<int64_t> sizes;
        int64_t total = 0;

        for (const auto locked : lockedPx)
        {
            sizes.push_back (std::max (floorPx, locked) * available / need);
            total += sizes.back();
        }

        // Needs of 100, 100 and 100 in 200 px truncate to 66 each, so the last tile gets 68 and
        // the region is filled exactly.
        sizes.back() += std::max<int64_t> (available - total, 0);
        return sizes;
    }

    /** Sizes when everything fits: locked tiles keep their size; then, one tile at a time, the first
        tile whose share of what is left would fall below the floor is held at the floor; the others
        share the rest by weight. Shares are weight x remainingPx / remainingWeight in single
        precision, with the weight still to be shared kept as a running sum. */
    static std::vector<int64_t> shareByWeight (const std::vector<float>& weights, const std::vector<int64_t>& lockedPx,
                                               int64_t floorPx, int64_t available)
    {
        const auto n = weights.size();
        std::vector<int64_t> sizes (n, 0);
        std::vector<bool> fixed (n, false);
        auto remainingPx = available;
        auto remainingWeight = 0.0f;

        for (size_t i = 0; i < n; ++i)
        {
            if (lockedPx[i] >= 1)
            {
                fixed[i] = true;
                sizes[i] = std::max (floorPx, lockedPx[i]);
                remainingPx -= sizes[i];
            }
            else
            {
                remainingWeight += weights[i];
            }
        }

        const auto shareOf = [&] (size_t i) { return weights[i] * static_cast<float> (remainingPx) / remainingWeight; };

        // Holding a tile at the floor leaves less for the others, so the shares are tested again
        // after each one. With a floor of 50, weights 1, 1, 8 and 300 px, the first share is 30
        // and is held at 50; the second is then 250 / 9, about 28, and is held too; the third gets
        // the remaining 200.
        for (size_t round = 0; round <= n; ++round)
        {
            auto toFix = n;

            // The weight test comes first because subtraction in single precision can bring the
            // running sum to zero or below, and `shareOf` divides by it.
            for (size_t i = 0; i < n && toFix == n; ++i)
                if (! fixed[i] && (remainingWeight <= 0.0f || shareOf (i) < static_cast<float> (floorPx)))
                    toFix = i;

            if (toFix == n)
                break;

            fixed[toFix] = true;
            sizes[toFix] = floorPx;
            remainingPx -= floorPx;
            remainingWeight -= weights[toFix];
        }

        int64_t total = 0;
        auto lastUnfixed = n;

        for (size_t i = 0; i < n; ++i)
        {
            if (! fixed[i])
            {
                sizes[i] = remainingWeight > 0.0f ? static_cast<int64_t> (std::floor (shareOf (i))) : 0;
                lastUnfixed = i;
            }

            total += sizes[i];
        }

        const auto remainder = available - total;

        // Rounding down leaves a few pixels, which go to the last tile sharing by weight. If all
        // tiles are fixed, the last one takes the spare space even when locked: a single tile
        // locked at 200 px in a 500 px region becomes 500.
        if (lastUnfixed < n)
            sizes[lastUnfixed] += remainder;
        else
            sizes.back() += std::max<int64_t> (remainder, 0);

        return sizes;
    }

    /** Places the tiles from the top or left edge with a divider between each two. */
    void placeTiles (const std::vector<Placed>& tiles, RegionId region, LayoutRect r, bool vertical,
                     const std::vector<int64_t>& sizes, int64_t floorPx)
    {
        int64_t cursor = vertical ? r.y : r.x;

        for (size_t i = 0; i < tiles.size(); ++i)
        {
            const auto size = clampToInt (sizes[i]);
            const auto at = clampToInt (cursor);
            TileOut tile;
            tile.kind = tiles[i].kind;
            tile.region = region;
            tile.bounds = vertical ? LayoutRect { r.x, at, r.w, size } : LayoutRect { at, r.y, size, r.h };
            const auto minimum = GraphSizeSpecs::minimumSize (tile.kind);
            // Tiles are sized by floors, weights and dividers, so they can end up below their
            // kind's minimum; the flag reports this to the caller.
            tile.undersized = tile.bounds.w < minimum.width || tile.bounds.h < minimum.height;
            result.tiles.push_back (tile);

            if (i + 1 < tiles.size())
            {
                DividerOut divider;
                divider.betweenTiles = true;
                divider.sideBySide = ! vertical;
                divider.bounds = vertical ? LayoutRect { r.x, clampToInt (cursor + sizes[i]), r.w, GAP_PX }
                                          : LayoutRect { clampToInt (cursor + sizes[i]), r.y, GAP_PX, r.h };
                divider.macro = macro.id;
                divider.divider = DividerId::columnWidth;
                divider.sizesSecond = false;
                divider.region = region;
                divider.kindBefore = tiles[i].kind;
                divider.kindAfter = tiles[i + 1].kind;
                divider.value = size;

                // Dragging resizes both neighbours, so a lock on either one fixes the divider.
                if (tiles[i].locked || tiles[i + 1].locked)
                {
                    divider.minValue = divider.maxValue = size;
                }
                else
                {
                    // Each neighbour keeps at least the floor: sizes 200 and 300 with a floor of
                    // 50 allow 50 to 450. Tiles already shrunk below the floor use their current
                    // size as the lower limit, and the upper limit never falls below it.
                    divider.minValue = clampToInt (std::min (sizes[i], floorPx));
                    divider.maxValue = clampToInt (
                        std::max (sizes[i] + sizes[i + 1] - floorPx, static_cast<int64_t> (divider.minValue)));
                }

                result.dividers.push_back (divider);
            }

            cursor += sizes[i] + GAP_PX;
        }
    }
};

bool fits (const Size& size, LayoutRect rect)
{
    return size.w <= rect.w && size.h <= rect.h;
}
} // namespace

// Placement is greedy: each graph takes the first region that works, and graphs placed earlier are
// not moved to make room. Entries of kind `mobile` are skipped and not reported as left out.
Result layout (const GraphLayoutState& state, MacroId macroId, LayoutRect rect, Options options)
{
    const auto& macro = getMacro (macroId);
    Result result;
    result.macro = macro.id;

    // Nothing can be placed in a rectangle without area, so every graph is reported as left out
    // and the solver is not run.
    if (rect.w <= 0 || rect.h <= 0)
    {
        for (const auto& entry : state.graphs)
            if (entry.kind != GraphKind::mobile)
                result.leftOut.push_back (entry.kind);

        return result;
    }

    // Spectrograms go first: they need the hero most and would be pushed out by smaller graphs.
    std::vector<const GraphEntry*> order;

    for (const auto& entry : state.graphs)
        if (entry.kind == GraphKind::spectrogram)
            order.push_back (&entry);

    for (const auto& entry : state.graphs)
        if (entry.kind != GraphKind::spectrogram && entry.kind != GraphKind::mobile)
            order.push_back (&entry);

    Solver solver (macro, state, rect, result);

    for (const auto* entry : order)
    {
        const auto shape = GraphSizeSpecs::shapeClassOf (entry->kind);
        const auto keptByUser = entry->userPlaced || entry->locked;
        std::vector<RegionId> candidates;

        // A graph placed or locked by the user has its own region as the sole candidate, whether
        // or not that region accepts its shape, and is left out if it does not fit there. When the
        // macro lacks that region, the graph is placed automatically.
        if (keptByUser && findRegion (macro, entry->region) != nullptr)
        {
            candidates.push_back (entry->region);
        }
        else
        {
            candidates = candidateRegions (macro, shape, options.relaxedAcceptance);

            const auto* hero = findRegion (macro, RegionId::hero);

            // Fills an empty hero once the column is crowded. With a threshold of 2 and two graphs
            // in the column, the next graph tries the hero first, provided its shape appears
            // anywhere in the hero's accept list, even past `strictCount`. Loudness is exempt, and
            // a negative threshold turns promotion off.
            if (macro.heroPromotionThreshold >= 0 && entry->kind != GraphKind::loudness
                && solver.assignment.countIn (RegionId::hero) == 0
                && solver.assignment.countIn (RegionId::column) >= macro.heroPromotionThreshold && hero != nullptr
                && positionOf (*hero, shape) >= 0)
            {
                candidates.erase (std::remove (candidates.begin(), candidates.end(), RegionId::hero), candidates.end());
                candidates.insert (candidates.begin(), RegionId::hero);
            }
        }

        const auto makePlaced = [entry] (RegionId region) {
            return Placed { entry->kind, region, entry->weight, entry->locked, entry->lockedPx };
        };

        auto kept = false;

        for (size_t c = 0; c < candidates.size() && ! kept; ++c)
        {
            solver.assignment.entries.push_back (makePlaced (candidates[c]));

            // The entry is added before measuring because a new graph can open a split or turn a
            // region's flow, so the whole tree is measured with it in place. A failed trial is
            // popped again.
            if (fits (solver.nodeMin (macro.root), rect))
            {
                kept = true;
                const auto* region = findRegion (macro, candidates[c]);

                // Counts graphs that missed their first choice and landed in a region that accepts
                // them only under relaxed rules. Regions kept by the user cost nothing.
                if (! keptByUser && c > 0 && region != nullptr && positionOf (*region, shape) >= region->strictCount)
                    ++result.penalty;
            }
            else
            {
                solver.assignment.entries.pop_back();
            }
        }

        if (! kept)
        {
            result.leftOut.push_back (entry->kind);

            // A forced graph goes to its first candidate although the minimum sizes no longer fit.
            // It then appears both in `leftOut` and among the tiles.
            if (! candidates.empty() && options.forcePlacement)
                solver.assignment.entries.push_back (makePlaced (candidates.front()));
        }
    }

    solver.layoutNode (macro.root, rect);
    return result;
}

// A pinned state allows just its own macro; otherwise the preferred ones are tried in order.
Result layoutSelectingMacro (const GraphLayoutState& state, LayoutRect rect, Options options)
{
    std::vector<MacroId> macros;

    if (state.pinned)
        macros.push_back (state.macro);
    else
        macros = state.macroPreference();

    if (macros.empty())
        macros.push_back (MacroId::heroColumnBands);

    Options strict = options;
    strict.relaxedAcceptance = false;

    Result best;
    auto haveBest = false;

    // All macros are tried strictly before any is tried with the caller's options, so a strict fit
    // in the last macro beats a relaxed fit in the first.
    for (const auto& passOptions : { strict, options })
    {
        for (const auto macro : macros)
        {
            auto result = layout (state, macro, rect, passOptions);

            if (result.leftOut.empty())
                return result;

            // Fewer graphs left out wins, then the lower penalty. A full tie keeps the earlier
            // result, which favours the strict pass and the more preferred macro.
            if (! haveBest || result.leftOut.size() < best.leftOut.size()
                || (result.leftOut.size() == best.leftOut.size() && result.penalty < best.penalty))
            {
                best = std::move (result);
                haveBest = true;
            }
        }
    }

    return best;
}
} // namespace GraphLayout
