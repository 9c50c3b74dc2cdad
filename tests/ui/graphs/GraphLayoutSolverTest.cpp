/*
 * Checks how a layout state and a rectangle become tiles and dividers. Some tests call layout with
 * a fixed macro to examine placement, divider limits and pixel shares; others call
 * layoutSelectingMacro to examine which macro wins. Worked examples give exact rectangles, while
 * the sweeps compare many sizes with a rule computed in the test itself or with geometric facts.
 * The sweeps also count their cases, so they cannot pass by checking almost nothing.
 */
#include "ui/graphs/GraphLayoutSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <limits>

namespace GraphLayoutSolverTests
{
using namespace GraphLayout;

namespace
{
// The hero region is only a starting wish: unless userPlaced is set, the solver may put the graph
// elsewhere.
GraphEntry entry (GraphKind kind, RegionId region = RegionId::hero, float weight = 1.0f)
{
    GraphEntry e;
    e.kind = kind;
    e.region = region;
    e.weight = weight;
    return e;
}

// Leaves the mode at its default, for which the macro preference is the two hero macros.
GraphLayoutState fullState (std::vector<GraphEntry> graphs)
{
    GraphLayoutState state;
    state.graphs = std::move (graphs);
    return state;
}

// The pointer leads into the tiles of the given result, so the result must outlive it and must not
// be a temporary. A kind without a tile gives null.
const TileOut* tileOf (const Result& result, GraphKind kind)
{
    const auto found =
        std::find_if (result.tiles.begin(), result.tiles.end(), [kind] (const TileOut& t) { return t.kind == kind; });
    return found == result.tiles.end() ? nullptr : &*found;
}

// The first flag forces a tile for a graph that fits nowhere, the second permits the relaxed pass.
constexpr Options PANEL_OPTIONS { true, true };
} // namespace

TEST (GraphLayoutSolver, EmptyStateGivesAnEmptyResult)
{
    const auto result = layoutSelectingMacro (GraphLayoutState {}, { 0, 0, 800, 600 }, PANEL_OPTIONS);

    // With nothing to place, the first macro of the preference list is reported.
    EXPECT_EQ (result.macro, MacroId::heroColumnBands);
    EXPECT_TRUE (result.tiles.empty());
    EXPECT_TRUE (result.dividers.empty());
    EXPECT_TRUE (result.leftOut.empty());
    EXPECT_EQ (result.penalty, 0);
}

TEST (GraphLayoutSolver, EmptyRectangleLeavesEveryGraphOutButMobile)
{
    const auto state =
        fullState ({ entry (GraphKind::waveform), entry (GraphKind::mobile), entry (GraphKind::vectorscope) });

    // One rectangle has no height and the other a negative width; both count as empty. The mobile
    // entry is missing from leftOut because it is not treated as a graph to place.
    for (const auto rect : { LayoutRect { 0, 0, 800, 0 }, LayoutRect { 0, 0, -5, 600 } })
    {
        const auto result = layout (state, MacroId::heroColumnBands, rect, PANEL_OPTIONS);
        EXPECT_TRUE (result.tiles.empty());
        EXPECT_TRUE (result.dividers.empty());
        EXPECT_EQ (result.leftOut, (std::vector<GraphKind> { GraphKind::waveform, GraphKind::vectorscope }));
    }
}

TEST (GraphLayoutSolver, WorkedSplitOfHeroAndColumn)
{
    const auto state = fullState ({ entry (GraphKind::spectrogram), entry (GraphKind::vectorscope) });
    const auto result = layoutSelectingMacro (state, { 0, 0, 1000, 600 }, PANEL_OPTIONS);

    EXPECT_EQ (result.macro, MacroId::heroColumnBands);
    ASSERT_EQ (result.tiles.size(), 2u);
    EXPECT_EQ (result.tiles[0].kind, GraphKind::spectrogram);
    EXPECT_EQ (result.tiles[0].region, RegionId::hero);
    // The column takes its automatic 260 and the divider 8, which leaves 1000 - 260 - 8 = 732 for
    // the hero.
    EXPECT_EQ (result.tiles[0].bounds, (LayoutRect { 0, 0, 732, 600 }));
    EXPECT_FALSE (result.tiles[0].undersized);
    EXPECT_EQ (result.tiles[1].kind, GraphKind::vectorscope);
    EXPECT_EQ (result.tiles[1].region, RegionId::column);
    EXPECT_EQ (result.tiles[1].bounds, (LayoutRect { 740, 0, 260, 600 }));

    ASSERT_EQ (result.dividers.size(), 1u);
    const auto& d = result.dividers[0];
    EXPECT_FALSE (d.betweenTiles);
    EXPECT_TRUE (d.sideBySide);
    EXPECT_EQ (d.bounds, (LayoutRect { 732, 0, 8, 600 }));
    EXPECT_EQ (d.macro, MacroId::heroColumnBands);
    EXPECT_EQ (d.divider, DividerId::columnWidth);
    // The value measures the second side, here the column, so it equals the width of the second
    // tile.
    EXPECT_TRUE (d.sizesSecond);
    // A divider between regions has no neighbouring tiles to name, so both kinds hold mobile as a
    // filler. Check betweenTiles before reading them.
    EXPECT_EQ (d.kindBefore, GraphKind::mobile);
    EXPECT_EQ (d.kindAfter, GraphKind::mobile);
    EXPECT_EQ (d.value, 260);
    EXPECT_EQ (d.minValue, 100);
    // The two sides share 1000 - 8 = 992 pixels, and the hero keeps at least 100, so the column
    // can reach 892.
    EXPECT_EQ (d.maxValue, 892);
    EXPECT_TRUE (result.leftOut.empty());
    EXPECT_EQ (result.penalty, 0);
}

TEST (GraphLayoutSolver, SpectrogramIsPlacedFirstWhateverItsListPosition)
{
    // The vectorscope is listed first and also asks for the hero region, yet it has to give way to
    // the spectrogram.
    const auto state = fullState ({ entry (GraphKind::vectorscope), entry (GraphKind::spectrogram) });
    const auto result = layoutSelectingMacro (state, { 0, 0, 1200, 800 }, PANEL_OPTIONS);

    EXPECT_EQ (result.macro, MacroId::heroColumnBands);
    ASSERT_NE (tileOf (result, GraphKind::spectrogram), nullptr);
    ASSERT_NE (tileOf (result, GraphKind::vectorscope), nullptr);
    EXPECT_EQ (tileOf (result, GraphKind::spectrogram)->region, RegionId::hero);
    EXPECT_EQ (tileOf (result, GraphKind::vectorscope)->region, RegionId::column);
}

TEST (GraphLayoutSolver, StoredDividerIsClampedToItsLimits)
{
    struct Row
    {
        int px;
        int expected;
    };

    // Worked split: floor of the column 100, maxC 892, automatic 260.
    for (const auto row : { Row { 50, 100 }, Row { 2000, 892 }, Row { -1, 260 }, Row { 400, 400 } })
    {
        SCOPED_TRACE ("px " + std::to_string (row.px));
        auto state = fullState ({ entry (GraphKind::spectrogram), entry (GraphKind::vectorscope) });
        state.setDivider (MacroId::heroColumnBands, DividerId::columnWidth, row.px);
        // A divider of another macro must not count.
        state.setDivider (MacroId::heroOverBandsFullColumn, DividerId::columnWidth, 500);

        // The macro is fixed here because a stored divider counts only for the macro it was saved
        // under.
        const auto result = layout (state, MacroId::heroColumnBands, { 0, 0, 1000, 600 }, PANEL_OPTIONS);

        ASSERT_EQ (result.dividers.size(), 1u);
        EXPECT_EQ (result.dividers[0].value, row.expected);
        EXPECT_EQ (tileOf (result, GraphKind::vectorscope)->bounds.w, row.expected);
        // The tiles share 992 pixels, so what the column gains the hero loses: at 400 the hero
        // gets 592.
        EXPECT_EQ (tileOf (result, GraphKind::spectrogram)->bounds.w, 992 - row.expected);
    }
}

TEST (GraphLayoutSolver, LockedGraphFreezesItsSplit)
{
    auto state = fullState ({ entry (GraphKind::spectrogram), entry (GraphKind::vectorscope, RegionId::column) });
    // No locked size is given, so the split keeps whatever value it gets, and equal limits leave
    // it no room to move.
    state.graphs[1].locked = true;

    const auto result = layout (state, MacroId::heroColumnBands, { 0, 0, 1000, 600 }, PANEL_OPTIONS);

    ASSERT_EQ (result.dividers.size(), 1u);
    EXPECT_EQ (result.dividers[0].minValue, result.dividers[0].value);
    EXPECT_EQ (result.dividers[0].maxValue, result.dividers[0].value);
}

// The origin away from zero shows that the offset is carried into the tile. Regions without graphs
// take neither space nor a divider, or the tile could not fill the whole rectangle.
TEST (GraphLayoutSolver, LoneGraphFillsTheRectangle)
{
    const auto result =
        layoutSelectingMacro (fullState ({ entry (GraphKind::vectorscope) }), { 10, 20, 900, 500 }, PANEL_OPTIONS);

    ASSERT_EQ (result.tiles.size(), 1u);
    EXPECT_EQ (result.tiles[0].region, RegionId::hero); // hero promotion, no penalty
    EXPECT_EQ (result.tiles[0].bounds, (LayoutRect { 10, 20, 900, 500 }));
    EXPECT_TRUE (result.dividers.empty());
    EXPECT_EQ (result.penalty, 0);
}

TEST (GraphLayoutSolver, LoudnessIsNeverPromotedToHero)
{
    // The entry names the hero region and is alone, but still has to end up in the bands.
    const auto result =
        layoutSelectingMacro (fullState ({ entry (GraphKind::loudness) }), { 0, 0, 1200, 800 }, PANEL_OPTIONS);

    ASSERT_EQ (result.tiles.size(), 1u);
    EXPECT_EQ (result.tiles[0].region, RegionId::bands);
}

TEST (GraphLayoutSolver, UserPlacedGraphStaysInItsRegion)
{
    auto state = fullState ({ entry (GraphKind::spectrum, RegionId::column) });
    // This flag makes the region binding; without it a lone spectrum could be promoted to the
    // hero.
    state.graphs[0].userPlaced = true;

    const auto result = layoutSelectingMacro (state, { 0, 0, 1200, 800 }, PANEL_OPTIONS);

    ASSERT_EQ (result.tiles.size(), 1u);
    EXPECT_EQ (result.tiles[0].region, RegionId::column);
}

TEST (GraphLayoutSolver, LeafSharesFollowWeightsAndFloors)
{
    struct Row
    {
        const char* name;
        float weightA, weightB;
        int lockedA;
        int height;
        int sizeA, sizeB;
        int minValue, maxValue;
    };

    // Of 300 pixels the divider takes 8, leaving 292. Weights 1 and 3 give 73 and 219. Weights 1
    // and 100 would give the first tile under 3 pixels, so it is raised to 48 and the other gets
    // 244, which is also the upper limit, 292 - 48. At height 60 only 52 remain, less than two
    // floors of 48, so the equal floors split them into 26 each.
    const std::vector<Row> rows {
        { "weights 1 and 3", 1.0f, 3.0f, 0, 300, 73, 219, 48, 244 },
        { "tiny share is raised to the floor", 1.0f, 100.0f, 0, 300, 48, 244, 48, 244 },
        { "non-positive weight counts as 1", -2.0f, 1.0f, 0, 300, 146, 146, 48, 244 },
        { "locked tile keeps its size", 1.0f, 1.0f, 100, 300, 100, 192, 100, 100 },
        { "too small shares by floors", 1.0f, 1.0f, 0, 60, 26, 26, 26, 26 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        GraphLayoutState state;
        state.mode = PanelMode::split;
        state.graphs = { entry (GraphKind::waveform, RegionId::stack, row.weightA),
                         entry (GraphKind::spectrum, RegionId::stack, row.weightB) };

        // The flag and the size are set together; the row then expects both divider limits to
        // equal the locked 100.
        if (row.lockedA > 0)
        {
            state.graphs[0].locked = true;
            state.graphs[0].lockedPx = row.lockedA;
        }

        const auto result = layout (state, MacroId::stack, { 0, 0, 600, row.height }, PANEL_OPTIONS);

        ASSERT_EQ (result.tiles.size(), 2u);
        EXPECT_EQ (result.tiles[0].bounds, (LayoutRect { 0, 0, 600, row.sizeA }));
        // The second tile starts after the first and the 8-pixel divider.
        EXPECT_EQ (result.tiles[1].bounds, (LayoutRect { 0, row.sizeA + 8, 600, row.sizeB }));
        ASSERT_EQ (result.dividers.size(), 1u);
        const auto& d = result.dividers[0];
        EXPECT_TRUE (d.betweenTiles);
        EXPECT_FALSE (d.sideBySide);
        EXPECT_EQ (d.region, RegionId::stack);
        EXPECT_EQ (d.kindBefore, GraphKind::waveform);
        EXPECT_EQ (d.kindAfter, GraphKind::spectrum);
        EXPECT_EQ (d.bounds, (LayoutRect { 0, row.sizeA, 600, 8 }));
        EXPECT_EQ (d.value, row.sizeA);
        EXPECT_EQ (d.minValue, row.minValue);
        EXPECT_EQ (d.maxValue, row.maxValue);
    }
}

// Equal weights w for n unlocked tiles sharing t pixels, evaluated directly from the sharing rule:
// every share is w x R / W in single precision with W the running sum of the weights still to share;
// while a share falls below the 48-pixel floor, the first unshared tile is held at the floor.
std::vector<int> equalWeightSizes (int n, float w, int t)
{
    // The sum is built by repeated addition, because n * w can round differently in the last bit
    // and move a share across a whole pixel.
    auto weightLeft = 0.0f;

    for (int i = 0; i < n; ++i)
        weightLeft += w;

    auto pixelsLeft = t;
    auto held = 0;

    // The caller starts at 48 pixels per tile, so exact equal shares do not fall below the floor;
    // only rounding can bring one there. Testing held first ends the loop before it divides by a
    // weight sum that has been used up.
    while (held < n && w * float (pixelsLeft) / weightLeft < 48.0f)
    {
        ++held;
        pixelsLeft -= 48;
        weightLeft -= w;
    }

    std::vector<int> sizes (size_t (n), 48);
    auto total = 48 * held;

    for (int i = held; i < n; ++i)
    {
        // The product is formed before the division, as in the rule above. Dividing first would
        // round at another point and could change the floored result.
        sizes[size_t (i)] = int (std::floor (w * float (pixelsLeft) / weightLeft));
        total += sizes[size_t (i)];
    }

    // The last tile takes what rounding down left over: 110 pixels give 54 and 54, and the missing
    // 2 make the second 56. This needs at least one tile.
    sizes.back() += t - total;
    return sizes;
}

TEST (GraphLayoutSolver, EqualWeightsShareInSinglePrecision)
{
    const std::vector<GraphKind> kinds { GraphKind::vectorscope, GraphKind::polarSample, GraphKind::polarLevel,
                                         GraphKind::spectrum,    GraphKind::waveform,    GraphKind::metering,
                                         GraphKind::loudness };

    // Returns the tile heights in layout order. The extent includes the dividers, so callers add 8
    // pixels for each gap.
    const auto solve = [&] (int n, float weight, int extent)
    {
        GraphLayoutState state;
        state.mode = PanelMode::split;

        for (int i = 0; i < n; ++i)
        {
            state.graphs.push_back (entry (kinds[size_t (i)], RegionId::stack, weight));
            state.graphs.back().userPlaced = true;
        }

        std::vector<int> sizes;

        // The loop binds to a data member of the returned temporary, which keeps the whole result
        // alive while it runs. An accessor returning a reference would not do that.
        for (const auto& tile : layout (state, MacroId::stack, { 0, 0, 600, extent }, PANEL_OPTIONS).tiles)
            sizes.push_back (tile.bounds.h);

        return sizes;
    };

    // Two tiles of weight 0.3 sharing 110 pixels: 0.3f x 110 / 0.6f is just below 55.
    EXPECT_EQ (solve (2, 0.3f, 110 + 8), (std::vector<int> { 54, 56 }));

    auto compared = 0;

    // Starting at 48 * n gives the tightest case in which all floors still fit, where rounding
    // decides whether a tile is held. From there the extent grows in steps of 3 pixels.
    for (int n = 2; n <= int (kinds.size()); ++n)
        for (const auto weight : { 0.1f, 0.3f, 0.7f, 1.0f, 1.5f, 2.2f, 312.0f })
            for (int t = 48 * n; t <= 48 * n + 400; t += 3)
            {
                SCOPED_TRACE (std::to_string (n) + " tiles of weight " + std::to_string (weight) + " in "
                              + std::to_string (t) + " px");
                // n tiles have n - 1 dividers of 8 pixels between them, so t is what the tiles
                // really share.
                ASSERT_EQ (solve (n, weight, t + 8 * (n - 1)), equalWeightSizes (n, weight, t));
                ++compared;
            }

    // Six tile counts, seven weights and 134 extents make 5628 comparisons, so the bound notices
    // when a range is cut down.
    EXPECT_GT (compared, 5000);
}

// The tiles and dividers of a complete layout cover the rectangle exactly: every tile inside it, no
// two overlapping, and the sizes along each split and region adding up to its extent.
TEST (GraphLayoutSolver, TilesAndDividersCoverTheRectangleAtEverySize)
{
    const std::vector<GraphKind> kinds { GraphKind::vectorscope, GraphKind::polarSample, GraphKind::polarLevel,
                                         GraphKind::spectrum,    GraphKind::spectrogram, GraphKind::waveform,
                                         GraphKind::metering,    GraphKind::loudness };
    // Edges may coincide with those of the rectangle, so the comparisons include equality.
    const auto inside = [] (LayoutRect a, LayoutRect r)
    { return a.x >= r.x && a.y >= r.y && a.x + a.w <= r.x + r.w && a.y + a.h <= r.y + r.h; };
    // Strict comparisons, so pieces that merely touch do not count as overlapping. A tile ending
    // at x = 732 and a divider starting there are neighbours.
    const auto overlap = [] (LayoutRect a, LayoutRect b)
    { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; };
    auto complete = 0;

    // Bit i of the mask selects kinds[i]: 12 is binary 1100 and picks polarLevel and spectrum.
    // Starting at 1 avoids the empty state, and the odd step alternates bit 0, so about half of
    // the masks include the locked graph.
    for (const auto mode : { PanelMode::full, PanelMode::split })
        for (unsigned mask = 1; mask < 256; mask += 11)
        {
            GraphLayoutState state;
            state.mode = mode;

            // The weights grow with the index, from 0.25 in steps of 0.7, so shares are uneven and
            // rounding remainders occur.
            for (size_t i = 0; i < kinds.size(); ++i)
                if ((mask & (1u << i)) != 0)
                    state.graphs.push_back (entry (kinds[i], RegionId::hero, 0.25f + float (i) * 0.7f));

            // Bit 0 is the vectorscope, and kinds are added in index order, so front() is that
            // graph whenever the bit is set.
            if ((mask & 1u) != 0)
            {
                state.graphs.front().locked = true;
                state.graphs.front().lockedPx = 130;
            }

            for (int w = 40; w <= 2600; w += 97)
                for (int h = 40; h <= 1800; h += 89)
                {
                    // An origin away from zero reveals positions computed from the corner of the
                    // screen instead of the rectangle.
                    const LayoutRect rect { 13, 7, w, h };
                    const auto result = layoutSelectingMacro (state, rect, PANEL_OPTIONS);

                    // Exact cover is required only of layouts that place all their graphs. Small
                    // rectangles often leave some out, and the count at the end makes sure enough
                    // cases remain.
                    if (! result.leftOut.empty())
                        continue;

                    SCOPED_TRACE ("mask " + std::to_string (mask) + " size " + std::to_string (w) + "x"
                                  + std::to_string (h));
                    ++complete;
                    std::vector<LayoutRect> pieces;
                    int64_t area = 0;

                    for (const auto& tile : result.tiles)
                        pieces.push_back (tile.bounds);

                    for (const auto& divider : result.dividers)
                        pieces.push_back (divider.bounds);

                    // Three facts together prove the cover: all pieces lie inside, no two overlap,
                    // and their areas add up to the whole. Without the overlap check, a gap could
                    // be hidden by two pieces sharing an equal area.
                    for (size_t i = 0; i < pieces.size(); ++i)
                    {
                        ASSERT_TRUE (pieces[i].w >= 0 && pieces[i].h >= 0);
                        ASSERT_TRUE (inside (pieces[i], rect));
                        area += int64_t (pieces[i].w) * pieces[i].h;

                        for (size_t j = 0; j < i; ++j)
                            ASSERT_FALSE (overlap (pieces[i], pieces[j]));
                    }

                    ASSERT_EQ (area, int64_t (w) * h);
                }
        }

    EXPECT_GT (complete, 3000);
}

TEST (GraphLayoutSolver, ExtremeWeightsAndLockedSizesStaySane)
{
    GraphLayoutState state;
    state.mode = PanelMode::split;
    // Infinity and NaN spoil any sum they enter, and 3.0e38 lies so close to the float limit that
    // adding it to itself overflows. The shares must still come out as finite pixel counts.
    state.graphs = { entry (GraphKind::waveform, RegionId::stack, std::numeric_limits<float>::infinity()),
                     entry (GraphKind::spectrum, RegionId::stack, std::numeric_limits<float>::quiet_NaN()),
                     entry (GraphKind::vectorscope, RegionId::stack, 3.0e38f) };
    state.graphs[1].locked = true;
    // Adding a divider or another tile to this size would overflow an int, so it has to be limited
    // to the space available first.
    state.graphs[1].lockedPx = std::numeric_limits<int>::max();

    const auto result = layout (state, MacroId::stack, { 0, 0, 600, 2000 }, PANEL_OPTIONS);

    ASSERT_EQ (result.tiles.size(), 3u);
    auto total = 0;

    for (const auto& tile : result.tiles)
    {
        EXPECT_GE (tile.bounds.h, 0);
        EXPECT_LE (tile.bounds.h, 2000);
        total += tile.bounds.h;
    }

    // Three tiles have two dividers of 8 pixels, and the tiles must use up the other 1984.
    EXPECT_EQ (total, 2000 - 16);
}

TEST (GraphLayoutSolver, ForcedPlacementLaysOutAGraphThatFitsNowhere)
{
    const auto state = fullState ({ entry (GraphKind::loudness) });

    // Forcing gives the graph a tile marked undersized but still lists it in leftOut. An entry in
    // leftOut therefore does not mean that the graph has no tile.
    const auto forced = layout (state, MacroId::heroColumnBands, { 0, 0, 300, 150 }, { true, true });
    EXPECT_EQ (forced.leftOut, std::vector<GraphKind> { GraphKind::loudness });
    ASSERT_EQ (forced.tiles.size(), 1u);
    EXPECT_TRUE (forced.tiles[0].undersized);

    const auto unforced = layout (state, MacroId::heroColumnBands, { 0, 0, 300, 150 }, { false, true });
    EXPECT_EQ (unforced.leftOut, std::vector<GraphKind> { GraphKind::loudness });
    EXPECT_TRUE (unforced.tiles.empty());
}

TEST (GraphLayoutSolver, PinnedMacroIsTheOnlyOneTried)
{
    auto state = fullState ({ entry (GraphKind::spectrogram), entry (GraphKind::vectorscope) });
    // The mode is still full, whose preference list does not contain the stack macro, so only the
    // pin can bring it about.
    state.pinned = true;
    state.macro = MacroId::stack;

    EXPECT_EQ (layoutSelectingMacro (state, { 0, 0, 1200, 800 }, PANEL_OPTIONS).macro, MacroId::stack);

    // Even when it leaves graphs out that another macro would fit.
    EXPECT_FALSE (layoutSelectingMacro (state, { 0, 0, 1200, 400 }, PANEL_OPTIONS).leftOut.empty());
    EXPECT_EQ (layoutSelectingMacro (state, { 0, 0, 1200, 400 }, PANEL_OPTIONS).macro, MacroId::stack);

    // Without the pin, split mode leads to the same macro, as stack is the only one in its
    // preference list.
    state.pinned = false;
    state.mode = PanelMode::split;
    EXPECT_EQ (layoutSelectingMacro (state, { 0, 0, 1200, 800 }, PANEL_OPTIONS).macro, MacroId::stack);
}

// Checks the selection order against the single-macro solver for many states and sizes: strict
// pass before relaxed pass, list order within a pass, the first complete result wins, otherwise
// the fewest left-out graphs, then the lowest penalty, then the earliest result.
TEST (GraphLayoutSolver, SelectionOrderMatchesTheRule)
{
    const std::vector<GraphKind> kinds { GraphKind::vectorscope, GraphKind::polarSample, GraphKind::polarLevel,
                                         GraphKind::spectrum,    GraphKind::spectrogram, GraphKind::waveform,
                                         GraphKind::metering,    GraphKind::loudness };
    auto checked = 0;

    // Steps of 7 from 1 to 253 give 37 graph sets, and with five rectangles 185 cases, well above
    // the final bound.
    for (unsigned mask = 1; mask < 256; mask += 7)
    {
        GraphLayoutState state;

        for (size_t i = 0; i < kinds.size(); ++i)
            if ((mask & (1u << i)) != 0)
                state.graphs.push_back (entry (kinds[i]));

        // The shapes run from small to large and include one tall and one very wide rectangle, so
        // different macros have a chance to win.
        for (const auto rect :
             { LayoutRect { 0, 0, 700, 500 }, LayoutRect { 0, 0, 1100, 700 }, LayoutRect { 0, 0, 1400, 1000 },
               LayoutRect { 0, 0, 900, 1400 }, LayoutRect { 0, 0, 2000, 600 } })
        {
            SCOPED_TRACE ("mask " + std::to_string (mask) + " size " + std::to_string (rect.w) + "x"
                          + std::to_string (rect.h));

            std::vector<Result> candidates;

            // The nesting sets the order of the candidates: both macros strict, then both relaxed.
            // Swapping the loops would try a macro relaxed before the next one strict and change
            // which complete result comes first.
            for (const auto relaxed : { false, true })
                for (const auto macro : state.macroPreference())
                    candidates.push_back (layout (state, macro, rect, { true, relaxed }));

            // Points into candidates, which must not grow from here on, since a reallocation would
            // leave the pointer dangling.
            const Result* expected = nullptr;

            for (const auto& c : candidates)
            {
                // A complete result wins at once, whatever its penalty, even if a later one would
                // have a lower penalty.
                if (c.leftOut.empty())
                {
                    expected = &c;
                    break;
                }
            }

            if (expected == nullptr)
            {
                expected = &candidates.front();

                // Strict comparisons keep the earlier result on a tie. Given left-out counts and
                // penalties of 2/10, 1/50, 1/40 and 1/40, the third wins: fewer graphs left out
                // outweighs the penalty, and the fourth is no better.
                for (const auto& c : candidates)
                    if (c.leftOut.size() < expected->leftOut.size()
                        || (c.leftOut.size() == expected->leftOut.size() && c.penalty < expected->penalty))
                        expected = &c;
            }

            const auto actual = layoutSelectingMacro (state, rect, PANEL_OPTIONS);
            EXPECT_EQ (actual.macro, expected->macro);
            EXPECT_EQ (actual.leftOut, expected->leftOut);
            EXPECT_EQ (actual.penalty, expected->penalty);
            // Forced graphs have tiles although they are listed in leftOut, so the tile count is
            // compared separately.
            EXPECT_EQ (actual.tiles.size(), expected->tiles.size());
            ++checked;
        }
    }

    EXPECT_GT (checked, 100);
}

} // namespace GraphLayoutSolverTests
