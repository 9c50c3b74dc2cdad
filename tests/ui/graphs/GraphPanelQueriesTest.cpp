/*
 * Checks the geometry and state functions behind the graph panel with hand-built data, so no panel
 * has to be opened. A GraphLayoutState holds what was chosen (graphs, regions, weights, locks,
 * stored dividers), and a Result holds where a layout put the tiles and dividers. The queries read
 * both, but drags and locks write to the state alone, so a test that needs their effect on the
 * tiles must run layoutSelectingMacro again. The later tests cover the row planning of the
 * selector bar and the title row of a tile. Expected rectangles are literal pixels and have to be
 * worked out again when a margin, gap or button size changes.
 */
#include "ui/graphs/GraphPanelQueries.h"
#include "ui/graphs/GraphSelectorBar.h"
#include "ui/graphs/GraphTileLayout.h"

#include <gtest/gtest.h>

namespace GraphPanelQueriesTests
{
using namespace GraphLayout;

namespace
{
using GraphPanelQueries::computeDropTarget;
using R = juce::Rectangle<int>;

// A full-width panel of 1200 x 800 with a collapsed bar: the tile area below it.
const R AREA { 8, 62, 1184, 730 };

// The weight starts at 1, which lets the tests tell an entry that was left alone from one whose
// weight was replaced by a pixel size such as 200.
GraphEntry entry (GraphKind kind, RegionId region)
{
    return { kind, region, false, false, 1.0f, 0 };
}

TileOut tile (GraphKind kind, RegionId region, LayoutRect bounds)
{
    return { kind, region, bounds, false };
}

/** Spectrum large in the hero, two stereo views stacked in the column, the waveform in the bands. */
struct FullPanel
{
    // The two members describe the same arrangement and must be changed together: a graph in the
    // state without a tile in the result counts as not placed, which some tests use on purpose.
    GraphLayoutState state;
    Result result;

    FullPanel()
    {
        state.graphs = { entry (GraphKind::spectrum, RegionId::hero), entry (GraphKind::vectorscope, RegionId::column),
                         entry (GraphKind::polarLevel, RegionId::column),
                         entry (GraphKind::waveform, RegionId::bands) };
        result.macro = MacroId::heroColumnBands;
        // The tiles fill AREA exactly with 8 px gaps. Across, 8 + 880 + 8 gives the column's x of
        // 896, and 896 + 296 ends at 1192. Down, the column's 200 + 8 + 192 equals the hero's 400,
        // and the bands run from 470 to 792.
        result.tiles = { tile (GraphKind::spectrum, RegionId::hero, { 8, 62, 880, 400 }),
                         tile (GraphKind::vectorscope, RegionId::column, { 896, 62, 296, 200 }),
                         tile (GraphKind::polarLevel, RegionId::column, { 896, 270, 296, 192 }),
                         tile (GraphKind::waveform, RegionId::bands, { 8, 470, 1184, 322 }) };
    }
};
} // namespace

TEST (GraphPanelQueries, TileAreaIsInsetBelowTheSelectorBar)
{
    // The area keeps 8 px free at the sides and the bottom. With a 42 px bar it starts at 62,
    // which leaves 800 - 62 - 8 = 730; without the bar it starts at 8 and keeps 784.
    EXPECT_EQ (GraphPanelQueries::tileArea (1200, 800, true, 42), R (8, 62, 1184, 730));
    EXPECT_EQ (GraphPanelQueries::tileArea (1200, 800, false, 42), R (8, 8, 1184, 784));
    // In a panel too short for the bar the height stops at 0 and the top is held at the bottom
    // margin: 60 - 8 = 52 instead of 62. At 70 the two meet at 62, and at 71 the first pixel of
    // height appears.
    EXPECT_EQ (GraphPanelQueries::tileArea (1200, 60, true, 42), R (8, 52, 1184, 0));
    EXPECT_EQ (GraphPanelQueries::tileArea (1200, 70, true, 42), R (8, 62, 1184, 0));
    EXPECT_EQ (GraphPanelQueries::tileArea (1200, 71, true, 42), R (8, 62, 1184, 1));
    EXPECT_EQ (GraphPanelQueries::tileArea (1200, 40, true, 42), R (8, 32, 1184, 0));
    // The 8 px margins on both sides are wider than the panel here, so the size becomes 0 by 0 and
    // the origin stays at the margin instead of moving to 10 - 8 = 2.
    EXPECT_EQ (GraphPanelQueries::tileArea (10, 10, true, 42), R (8, 8, 0, 0));
}

TEST (GraphPanelQueries, RegionMembersAndStackingFollowTheResult)
{
    FullPanel panel;
    // Members come back in the order of the result's tiles, which is what a drop index counts in.
    // A region without tiles gives an empty list.
    EXPECT_EQ (GraphPanelQueries::regionMembers (panel.result, RegionId::column),
               (std::vector<GraphKind> { GraphKind::vectorscope, GraphKind::polarLevel }));
    EXPECT_TRUE (GraphPanelQueries::regionMembers (panel.result, RegionId::stack).empty());
    EXPECT_TRUE (GraphPanelQueries::regionStacksVertically (panel.result, RegionId::column));
    EXPECT_TRUE (GraphPanelQueries::regionStacksVertically (panel.result, RegionId::stack)); // not in the macro
}

TEST (GraphPanelQueries, DropTargets)
{
    // Over a tile the indicator is a 6 px line centred on the edge where the graph would go in.
    // The first column tile spans 62 to 262 with its centre at 162, so the line starts at 59 for a
    // drop before it and at 259 for a drop after it. Over free space the indicator is the whole
    // edge strip, an eighth of the area: 1184 / 8 = 148 px wide.
    const struct
    {
        const char* name;
        GraphKind dragged;
        juce::Point<int> pointer;
        bool valid;
        RegionId region;
        int index;
        R indicator;
    } table[] = {
        // On the centre line of a stacked tile the drop goes before it; one pixel lower, after.
        { "column tile centre", GraphKind::polarSample, { 1000, 162 }, true, RegionId::column, 0, { 896, 59, 296, 6 } },
        { "below column centre",
          GraphKind::polarSample,
          { 1000, 163 },
          true,
          RegionId::column,
          1,
          { 896, 259, 296, 6 } },
        // The dragged tile's own place is skipped: the left eighth of the area offers the hero.
        { "over own tile", GraphKind::spectrum, { 20, 200 }, true, RegionId::hero, 1, { 8, 62, 148, 730 } },
        // The bands take no square graph: invalid without a trial layout.
        { "vectorscope over bands",
          GraphKind::vectorscope,
          { 600, 600 },
          false,
          RegionId::bands,
          0,
          { 8, 467, 1184, 6 } },
        { "vectorscope over hero", GraphKind::vectorscope, { 400, 100 }, true, RegionId::hero, 0, { 8, 59, 880, 6 } },
        { "outside the area", GraphKind::spectrum, { 4, 4 }, false, RegionId::hero, 0, {} },
    };

    FullPanel panel;
    // The graph gets an entry in the state but no tile in the result, so computeDropTarget has to
    // work for a dragged graph that has no place of its own to skip.
    panel.state.graphs.push_back (entry (GraphKind::polarSample, RegionId::hero)); // dragged in from elsewhere
    for (const auto& row : table)
    {
        const auto target = computeDropTarget (panel.state, panel.result, AREA, row.dragged, row.pointer);
        EXPECT_EQ (target.valid, row.valid) << row.name;
        EXPECT_EQ (target.indicatorBounds, row.indicator) << row.name;
        // A row without an indicator has no target, so its region and index are only fillers and
        // are not compared.
        if (! row.indicator.isEmpty())
        {
            EXPECT_EQ (target.region, row.region) << row.name;
            EXPECT_EQ (target.index, row.index) << row.name;
            // The member list still includes the dragged graph when it has a tile in that region.
            // This is why the spectrum over its own tile gets index 1 in the hero: it is appended
            // after itself.
            EXPECT_EQ (target.members, GraphPanelQueries::regionMembers (panel.result, row.region)) << row.name;
        }
    }
}

TEST (GraphPanelQueries, FreeSpaceOffersTheEdgeRegionsOnlyInMultiRegionMacros)
{
    GraphLayoutState state;
    // Metering has an entry but no tile, so it is the graph being dragged in, and the spectrum is
    // the only tile under which the pointer could fall.
    state.graphs = { entry (GraphKind::spectrum, RegionId::hero), entry (GraphKind::metering, RegionId::hero) };
    Result result;
    result.macro = MacroId::heroColumnBands;
    result.tiles = { tile (GraphKind::spectrum, RegionId::hero, { 8, 62, 1000, 730 }) };

    // The rightmost eighth with an empty column: append to the column.
    auto target = computeDropTarget (state, result, AREA, GraphKind::metering, { 1150, 400 });
    EXPECT_EQ (target.region, RegionId::column);
    EXPECT_TRUE (target.members.empty());
    EXPECT_EQ (target.index, 0);
    EXPECT_EQ (target.indicatorBounds, R (1044, 62, 148, 730));
    EXPECT_TRUE (target.valid);

    // The stack has one region: no target over free space.
    result.macro = MacroId::stack;
    result.tiles = { tile (GraphKind::spectrum, RegionId::stack, { 8, 62, 1184, 300 }) };
    // The tile ends at 62 + 300 = 362, so y = 700 is inside the area but below the tile.
    target = computeDropTarget (state, result, AREA, GraphKind::metering, { 600, 700 });
    EXPECT_FALSE (target.valid);
    EXPECT_TRUE (target.indicatorBounds.isEmpty());
}

TEST (GraphPanelQueries, ADropThatTheTrialLayoutCannotPlaceIsInvalid)
{
    // A region that accepts the shape but is far too small for it.
    GraphLayoutState state;
    state.graphs = { entry (GraphKind::spectrum, RegionId::hero), entry (GraphKind::vectorscope, RegionId::column) };
    // The result comes from a real layout of the small area, so the target's members match what
    // that layout placed.
    Result result = layoutSelectingMacro (state, { 8, 8, 300, 120 }, { true, true });

    GraphDropTarget target;
    target.region = RegionId::hero;
    target.members = GraphPanelQueries::regionMembers (result, RegionId::hero);
    target.index = 0;
    // State, result and target are the same in both calls and only the area differs, so the
    // different answers come from the size and not from a rule about which shapes the hero takes.
    EXPECT_FALSE (GraphPanelQueries::dropWouldFit (state, result, { 8, 8, 300, 120 }, GraphKind::vectorscope, target));
    EXPECT_TRUE (GraphPanelQueries::dropWouldFit (state, result, { 8, 8, 1184, 784 }, GraphKind::vectorscope, target));
}

TEST (GraphPanelQueries, SplitDividerDragsFollowTheSizedSideWithinItsLimits)
{
    DividerOut column;
    column.sideBySide = true;
    column.macro = MacroId::heroColumnBands;
    column.divider = DividerId::columnWidth;
    column.sizesSecond = true;
    column.value = 300;
    column.minValue = 200;
    column.maxValue = 600;

    // The band divider keeps the value of 300 and the limits 200 to 600 of the column one. Only
    // the direction, the id and the sized side differ, so the sign of the change is what the table
    // compares.
    DividerOut band = column;
    band.sideBySide = false;
    band.divider = DividerId::bandHeight;
    band.sizesSecond = false;

    // The stored size is 300 minus the delta when the second side is sized and 300 plus the delta
    // when the first is, then held within 200 to 600. For the column a delta of 200 would give 100
    // and is stored as 200; -900 would give 1200 and is stored as 600.
    const struct
    {
        const DividerOut* divider;
        int delta;
        int stored;
    } table[] = {
        { &column, 30, 270 }, // the sized column is to the right: dragging right shrinks it
        { &column, -30, 330 },  { &column, 200, 200 },
        { &column, -900, 600 }, { &band, 30, 330 }, // the hero above is sized: dragging down grows it
        { &band, -500, 200 },
    };

    for (const auto& row : table)
    {
        // State and result are new for each row, so a size stored by an earlier row can't become
        // the start of the next drag, and exactly one divider value is expected.
        GraphLayoutState state;
        Result result;
        result.dividers = { *row.divider };
        const auto drag = GraphPanelQueries::beginDividerDrag (state, result, 0);
        ASSERT_TRUE (drag.active);
        GraphPanelQueries::dragDivider (drag, state, row.delta);
        ASSERT_EQ (state.dividers.size(), 1u);
        EXPECT_EQ (state.dividers[0].px, row.stored) << "delta " << row.delta;
        EXPECT_EQ (state.dividers[0].id, row.divider->divider);
    }
}

TEST (GraphPanelQueries, TileDividerDragsTurnPixelSizesIntoWeights)
{
    FullPanel panel;
    // A third column tile that doesn't touch the divider. It shows that starting a drag converts
    // the weights of the whole region and not just those of the two neighbours.
    panel.state.graphs.push_back (entry (GraphKind::polarSample, RegionId::column));
    panel.result.tiles.push_back (tile (GraphKind::polarSample, RegionId::column, { 896, 470, 296, 100 }));

    DividerOut between;
    between.betweenTiles = true;
    between.region = RegionId::column;
    between.kindBefore = GraphKind::vectorscope;
    between.kindAfter = GraphKind::polarLevel;
    // The limits apply to the tile before the divider. The pair shares 200 + 192 = 392 px, so the
    // upper limit of 344 leaves the tile after it 392 - 344 = 48, the same as the lower limit.
    between.minValue = 48;
    between.maxValue = 344;
    panel.result.dividers = { between };

    const auto weightOf = [&panel] (GraphKind kind)
    { return GraphPanelQueries::findEntry (panel.state, kind)->weight; };

    const auto drag = GraphPanelQueries::beginDividerDrag (panel.state, panel.result, 0);
    EXPECT_EQ (drag.startBefore, 200);
    EXPECT_EQ (drag.startAfter, 192);
    // The weights become pixel sizes as soon as the drag begins, before any movement. All three
    // have to change together: a weight of 1 left beside 200 and 192 would no longer stand for the
    // tile's 100 px share.
    EXPECT_EQ (weightOf (GraphKind::vectorscope), 200.0f);
    EXPECT_EQ (weightOf (GraphKind::polarLevel), 192.0f);
    EXPECT_EQ (weightOf (GraphKind::polarSample), 100.0f);
    EXPECT_EQ (weightOf (GraphKind::spectrum), 1.0f); // another region

    // The two weights always add up to 392. A delta of 30 gives 230 and 162; -500 and 500 run into
    // the limits and give 48 and 344 in either order. Deltas count from the sizes at the start of
    // the drag, since the same const drag serves every row.
    const struct
    {
        int delta;
        float before, after;
    } table[] = { { 30, 230.0f, 162.0f }, { -500, 48.0f, 344.0f }, { 500, 344.0f, 48.0f } };

    for (const auto& row : table)
    {
        GraphPanelQueries::dragDivider (drag, panel.state, row.delta);
        EXPECT_EQ (weightOf (GraphKind::vectorscope), row.before) << "delta " << row.delta;
        EXPECT_EQ (weightOf (GraphKind::polarLevel), row.after) << "delta " << row.delta;
    }

    // A divider index the result no longer has starts nothing, and its drags change nothing.
    const auto stale = GraphPanelQueries::beginDividerDrag (panel.state, panel.result, 1);
    EXPECT_FALSE (stale.active);
    // The copy is compared as a whole, so a change to any compared field of the state would show,
    // not just one to the weights.
    const auto before = panel.state;
    GraphPanelQueries::dragDivider (stale, panel.state, 40);
    EXPECT_EQ (panel.state, before);
}

TEST (GraphPanelQueries, ALockedTileNextToADividerLeavesItNothingToMove)
{
    GraphLayoutState state;
    state.graphs = { entry (GraphKind::spectrum, RegionId::hero), entry (GraphKind::waveform, RegionId::hero) };
    for (auto& e : state.graphs)
        e.userPlaced = true;
    const LayoutRect area { 8, 62, 1184, 730 };
    auto result = layoutSelectingMacro (state, area, { true, true });

    // Locking takes its size from the placed tile, so a layout has to run before it. The second
    // layout below is needed because setLocked does not update the dividers in the result.
    EXPECT_TRUE (GraphPanelQueries::setLocked (state, result, GraphKind::spectrum, true));
    result = layoutSelectingMacro (state, area, { true, true });

    // Without this flag the test would pass without checking anything if the layout made no
    // divider next to the spectrum.
    bool sawTileDivider = false;
    for (const auto& d : result.dividers)
        if (d.betweenTiles && (d.kindBefore == GraphKind::spectrum || d.kindAfter == GraphKind::spectrum))
        {
            sawTileDivider = true;
            // A range whose minimum reaches its maximum leaves no room to drag.
            EXPECT_GE (d.minValue, d.maxValue);
        }
    EXPECT_TRUE (sawTileDivider);
}

TEST (GraphPanelQueries, LockingTakesThePlacedSizeAndPinsTheRegionBoundaries)
{
    FullPanel panel;
    DividerOut split;
    split.sideBySide = true;
    split.macro = MacroId::heroColumnBands;
    split.divider = DividerId::columnWidth;
    split.value = 296;
    split.minValue = 200;
    split.maxValue = 500;
    DividerOut fixedSplit = split;
    fixedSplit.divider = DividerId::bandHeight;
    // With both limits at 200 this divider can't move, so locking must not store a value for it.
    // Only the column width, free between 200 and 500, is expected in the state below.
    fixedSplit.maxValue = fixedSplit.minValue;
    panel.result.dividers = { split, fixedSplit };

    // The return value is the lock state after the call and not a success flag: unlocking returns
    // false although it works, and so does a lock that is refused.
    EXPECT_TRUE (GraphPanelQueries::setLocked (panel.state, panel.result, GraphKind::vectorscope, true));
    // This pointer leads into the state's graph list and shows later changes to the entry. Adding
    // a graph may move the entries, so it must not be used after the push_back further down.
    const auto* locked = GraphPanelQueries::findEntry (panel.state, GraphKind::vectorscope);
    EXPECT_TRUE (locked->userPlaced);
    EXPECT_EQ (locked->region, RegionId::column);
    // The locked size is the tile's extent along the stacking direction, here its height of 200
    // and not its width of 296. The other column tile gets its own height, 192, as weight, while
    // the hero keeps 1.
    EXPECT_EQ (locked->lockedPx, 200);
    EXPECT_EQ (locked->weight, 200.0f);
    EXPECT_EQ (GraphPanelQueries::findEntry (panel.state, GraphKind::polarLevel)->weight, 192.0f);
    EXPECT_EQ (GraphPanelQueries::findEntry (panel.state, GraphKind::spectrum)->weight, 1.0f);
    EXPECT_EQ (panel.state.dividers,
               (std::vector<DividerValue> { { MacroId::heroColumnBands, DividerId::columnWidth, 296 } }));

    // Unlocking keeps region, placement and weight.
    EXPECT_FALSE (GraphPanelQueries::setLocked (panel.state, panel.result, GraphKind::vectorscope, false));
    EXPECT_EQ (locked->lockedPx, 0);
    EXPECT_EQ (locked->weight, 200.0f);
    EXPECT_TRUE (locked->userPlaced);

    // A graph the last layout did not place cannot be locked.
    panel.state.graphs.push_back (entry (GraphKind::loudness, RegionId::hero));
    EXPECT_FALSE (GraphPanelQueries::setLocked (panel.state, panel.result, GraphKind::loudness, true));
    // This kind has no entry in the state at all, unlike loudness, which has an entry but no tile.
    // Both cases are refused.
    EXPECT_FALSE (GraphPanelQueries::setLocked (panel.state, panel.result, GraphKind::mobile, true));
}

TEST (GraphSelectorBarLayout, RowsAndHeights)
{
    // One row is 6 + 30 + 6 = 42 px high and each further row adds 30 + 8 = 38, so two rows take
    // 80, four take 156 and eight take 308. A bar without buttons has 0 rows but keeps the height
    // of one. At width 0 each button gets its own row.
    const struct
    {
        int buttons, width;
        bool multiRow;
        int rows, expanded, collapsed;
    } table[] = {
        { 8, 400, true, 2, 80, 42 }, { 8, 600, false, 1, 42, 42 }, { 8, 200, true, 4, 156, 42 },
        { 8, 0, true, 8, 308, 42 },  { 0, 400, false, 0, 42, 42 }, { 1, 10, false, 1, 42, 42 },
    };

    for (const auto& row : table)
    {
        const auto plan = GraphSelectorBar::planRows (row.buttons, row.width);
        EXPECT_EQ (plan.multiRow, row.multiRow) << row.width;
        EXPECT_EQ (plan.rows, row.rows) << row.width;
        EXPECT_EQ (GraphSelectorBar::computeHeight (row.buttons, row.width, false), row.expanded) << row.width;
        EXPECT_EQ (GraphSelectorBar::computeHeight (row.buttons, row.width, true), row.collapsed) << row.width;
    }
}

TEST (GraphSelectorBarLayout, ExpandedRowsCollapsedRowAndTitle)
{
    const std::vector<bool> someOn { true, false, false, true, false, false, false, false };

    // The chevron is 24 px wide and ends 8 px before the right edge, at x = 368, centred in the
    // height of 80. That leaves 352 px for the buttons, and four with three 8 px gaps get (352 -
    // 24) / 4 = 82 each.
    auto layout = GraphSelectorBar::computeLayout (400, 80, someOn, false, true);
    EXPECT_TRUE (layout.collapseButtonVisible);
    EXPECT_EQ (layout.collapseButton, R (368, 28, 24, 24));
    EXPECT_FALSE (layout.titleVisible);
    const R expanded[] = { { 8, 6, 82, 30 },  { 98, 6, 82, 30 },  { 188, 6, 82, 30 },  { 278, 6, 82, 30 },
                           { 8, 44, 82, 30 }, { 98, 44, 82, 30 }, { 188, 44, 82, 30 }, { 278, 44, 82, 30 } };
    for (size_t i = 0; i < 8; ++i)
    {
        EXPECT_TRUE (layout.buttonVisible[i]);
        EXPECT_EQ (layout.buttons[i], expanded[i]) << "button " << i;
    }

    layout = GraphSelectorBar::computeLayout (400, 42, someOn, true, true);
    EXPECT_EQ (layout.buttonVisible, someOn);
    // Collapsed, only the two buttons that are on share the row. They stop growing at 120 px, so
    // together they take 248 of the 352 px and are centred: 8 + (352 - 248) / 2 = 60.
    EXPECT_EQ (layout.buttons[0], R (60, 6, 120, 30));
    EXPECT_EQ (layout.buttons[3], R (188, 6, 120, 30));
    EXPECT_FALSE (layout.titleVisible);

    // With no button on, a collapsed bar would be empty, so the title takes the room beside the
    // chevron.
    layout = GraphSelectorBar::computeLayout (400, 42, std::vector<bool> (8, false), true, true);
    EXPECT_TRUE (layout.titleVisible);
    EXPECT_EQ (layout.title, R (8, 6, 352, 30));

    // One row fits: no chevron, and collapsing changes nothing.
    const auto wide = GraphSelectorBar::computeLayout (600, 42, someOn, false, true);
    const auto wideCollapsed = GraphSelectorBar::computeLayout (600, 42, someOn, true, true);
    EXPECT_FALSE (wide.collapseButtonVisible);
    EXPECT_EQ (wide.buttons, wideCollapsed.buttons);
    EXPECT_EQ (wide.buttonVisible, wideCollapsed.buttonVisible);
    // Without a chevron the buttons share 600 - 16 = 584 px: less seven gaps of 8 this is 528, or
    // 66 for each of the eight.
    EXPECT_EQ (wide.buttons[0], R (8, 6, 66, 30));
}

TEST (GraphSelectorBarLayout, RoomKeptAtTheStartOfTheRowsForThePicker)
{
    // The room comes off the width the buttons share: 690 holds eight beside it in one row, 540
    // only without it.
    const struct
    {
        int width, room;
        bool multiRow;
        int rows, expanded, collapsed;
    } table[] = { { 690, 176, false, 1, 42, 42 }, { 540, 176, true, 2, 80, 42 }, { 540, 0, false, 1, 42, 42 } };
    for (const auto& row : table)
    {
        const auto plan = GraphSelectorBar::planRows (8, row.width, row.room);
        EXPECT_EQ (plan.multiRow, row.multiRow) << row.width << " " << row.room;
        EXPECT_EQ (plan.rows, row.rows) << row.width << " " << row.room;
        EXPECT_EQ (GraphSelectorBar::computeHeight (8, row.width, false, row.room), row.expanded) << row.width;
        EXPECT_EQ (GraphSelectorBar::computeHeight (8, row.width, true, row.room), row.collapsed) << row.width;
    }

    const std::vector<bool> someOn { true, false, false, true, false, false, false, false };
    const auto layout = GraphSelectorBar::computeLayout (690, 42, someOn, true, true, 176);
    // The leading area is 8 px narrower than the room of 176, which leaves a gap before the first
    // button.
    EXPECT_EQ (layout.leading, R (8, 6, 168, 30));
    EXPECT_FALSE (layout.collapseButtonVisible);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_GE (layout.buttons[i].getX(), 8 + 176) << "button " << i;
    // Of 690 - 16 - 176 = 498 px, 442 remain after the gaps, so each button gets 55. The row then
    // takes 496 px, and the 2 left over are split, which puts the first button at 184 + 1 = 185
    // and the last edge at 681.
    EXPECT_EQ (layout.buttons[0], R (185, 6, 55, 30));
    EXPECT_EQ (layout.buttons[7].getRight(), 681);

    // Collapsed to the buttons that are on, the room stays in the one row left.
    const auto collapsed = GraphSelectorBar::computeLayout (540, 42, someOn, true, true, 176);
    EXPECT_EQ (collapsed.leading, R (8, 6, 168, 30));
    EXPECT_GE (collapsed.buttons[0].getX(), 184);
    EXPECT_FALSE (collapsed.buttons[0].intersects (collapsed.collapseButton));
    EXPECT_TRUE (GraphSelectorBar::computeLayout (690, 42, someOn, true, true).leading.isEmpty());
}

TEST (GraphSelectorBarLayout, ShortTextBelowFullWidthPlusTwelve)
{
    // The limit itself counts as wide enough: 70 + 12 = 82 keeps the full text and 81 does not.
    EXPECT_TRUE (GraphSelectorBar::needsShortText (81, 70));
    EXPECT_FALSE (GraphSelectorBar::needsShortText (82, 70));
}

TEST (GraphTileLayout, TitleRowButtonsAndContent)
{
    const auto tile = GraphTileLayout::compute (200, 100);
    // The title row is filled from the right inside a 6 px margin, with 4 px between parts: the
    // remove button ends at 194, the open button at 164 and the lock button at 108. The title gets
    // what is left, 6 to 54. The content starts at 6 + 24 + 4 = 34.
    EXPECT_EQ (tile.removeButton, R (168, 6, 26, 24));
    EXPECT_EQ (tile.openButton, R (112, 6, 52, 24));
    EXPECT_EQ (tile.lockButton, R (60, 6, 48, 24));
    EXPECT_EQ (tile.title, R (6, 6, 48, 24));
    EXPECT_EQ (tile.content, R (6, 34, 188, 60));

    // Margins of 6 on both sides exceed a width of 10, so the widths must stop at 0 and not turn
    // negative.
    const auto narrow = GraphTileLayout::compute (10, 100);
    for (const auto& r : { narrow.removeButton, narrow.openButton, narrow.lockButton, narrow.title, narrow.content })
        EXPECT_EQ (r.getWidth(), 0);

    const auto flat = GraphTileLayout::compute (200, 20);
    // A height of 20 leaves 20 - 12 = 8 px inside the margins, which all go to the title row and
    // leave the content none.
    EXPECT_EQ (flat.title.getHeight(), 8);
    EXPECT_EQ (flat.content.getHeight(), 0);
}

} // namespace GraphPanelQueriesTests
