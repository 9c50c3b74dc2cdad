/*
 * Pins down the data the layout solver works from: the macro table, the editable layout state and
 * the size table for each graph kind. The state tests build entries, apply a move or a divider
 * change and compare the resulting order and fields. The macro and size tests read fixed tables,
 * including ids and kinds outside the known range, which must give fallback values.
 */
#include "ui/graphs/GraphLayoutMacros.h"
#include "ui/graphs/GraphLayoutState.h"
#include "ui/graphs/GraphSizeSpecs.h"

#include <gtest/gtest.h>

namespace GraphLayoutModelTests
{
using namespace GraphLayout;

namespace
{
using GraphSizeSpecs::ShapeClass;
using GraphSizeSpecs::TileSize;

// Sets kind and region only; the remaining fields keep the defaults of GraphEntry.
GraphEntry entry (GraphKind kind, RegionId region = RegionId::hero)
{
    GraphEntry e;
    e.kind = kind;
    e.region = region;
    return e;
}

std::vector<GraphKind> kindsOf (const GraphLayoutState& state)
{
    std::vector<GraphKind> kinds;
    for (const auto& e : state.graphs)
        kinds.push_back (e.kind);
    return kinds;
}
} // namespace

TEST (GraphLayoutModel, MacroLookupFallsBackToTheFirstMacro)
{
    // The casts make ids above and below the known ones, so the lookup has to check its range
    // before indexing the table.
    EXPECT_EQ (getMacro (static_cast<MacroId> (5)).id, MacroId::heroColumnBands);
    EXPECT_EQ (getMacro (static_cast<MacroId> (-1)).name, "hero-column-bands");

    const auto& stack = getMacro (MacroId::stack);
    EXPECT_EQ (stack.name, "stack");
    EXPECT_EQ (stack.root, 0);
    ASSERT_EQ (stack.regions.size(), 1u);
    EXPECT_EQ (stack.regions[0].id, RegionId::stack);
    EXPECT_LT (stack.heroPromotionThreshold, 0);

    const auto& overBands = getMacro (MacroId::heroOverBandsFullColumn);
    // Nodes are addressed by position, so reordering the table changes what these checks read even
    // if the tree keeps its shape.
    ASSERT_EQ (overBands.nodes.size(), 5u);
    EXPECT_EQ (overBands.nodes[4].type, SplitType::sideBySide);
    EXPECT_EQ (overBands.nodes[4].divider, DividerId::columnWidth);
    EXPECT_EQ (overBands.nodes[3].type, SplitType::stacked);
    EXPECT_EQ (overBands.nodes[3].childB, 2);
}

TEST (GraphLayoutModel, MacroPreferenceFollowsTheMode)
{
    GraphLayoutState state;
    // The order matters as well as the contents, because macro selection tries the list from the
    // front.
    EXPECT_EQ (state.macroPreference(),
               (std::vector<MacroId> { MacroId::heroColumnBands, MacroId::heroOverBandsFullColumn }));
    state.mode = PanelMode::split;
    EXPECT_EQ (state.macroPreference(), std::vector<MacroId> { MacroId::stack });
}

// The index counts positions in the given order once the moved kind is taken out. From { a, k, b
// }, removing k leaves { a, b }, so index 1 means before b, 0 means before a, 5 is held to the end
// and -3 to the start. If the neighbour it points at has no entry, the graph goes to the end of
// the list.
TEST (GraphLayoutModel, MoveGraphPlacesTheGraphByIndex)
{
    const auto a = GraphKind::spectrum;
    const auto k = GraphKind::waveform;
    const auto b = GraphKind::metering;

    struct Row
    {
        const char* name;
        std::vector<GraphKind> order;
        int index;
        std::vector<GraphKind> expected;
    };

    const std::vector<Row> rows {
        { "index 1 lands before b", { a, k, b }, 1, { a, k, b } },
        { "index 0 lands before a", { a, k, b }, 0, { k, a, b } },
        { "oversized index lands after b", { a, k, b }, 5, { a, b, k } },
        { "negative index lands before a", { a, k, b }, -3, { k, a, b } },
        { "empty order goes to the end", {}, 0, { a, b, k } },
        { "only the moved kind goes to the end", { k }, 0, { a, b, k } },
        { "other kinds without entries go to the end", { GraphKind::loudness }, 0, { a, b, k } },
        { "after an absent last kind goes to the end", { a, GraphKind::loudness }, 4, { a, b, k } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        GraphLayoutState state;
        state.graphs = { entry (a, RegionId::bands), entry (k, RegionId::hero), entry (b, RegionId::bands) };
        // Values unlike the defaults, so a move that rebuilt the entry instead of carrying it over
        // would show.
        state.graphs[1].locked = true;
        state.graphs[1].lockedPx = 120;
        state.graphs[1].weight = 2.5f;

        state.moveGraph (k, RegionId::bands, row.order, row.index);

        EXPECT_EQ (kindsOf (state), row.expected);
        const auto moved =
            std::find_if (state.graphs.begin(), state.graphs.end(), [&] (const GraphEntry& e) { return e.kind == k; });
        // The iterator must be valid before the checks below dereference it.
        ASSERT_NE (moved, state.graphs.end());
        EXPECT_EQ (moved->region, RegionId::bands);
        // The move marks the graph as placed by the user, which makes the solver keep it in its
        // region.
        EXPECT_TRUE (moved->userPlaced);
        EXPECT_TRUE (moved->locked);
        EXPECT_EQ (moved->lockedPx, 120);
        EXPECT_FLOAT_EQ (moved->weight, 2.5f);
    }
}

TEST (GraphLayoutModel, MoveGraphOfAnAbsentKindChangesNothing)
{
    GraphLayoutState state;
    state.graphs = { entry (GraphKind::spectrum), entry (GraphKind::waveform) };
    // A full copy, so the comparison also catches a changed flag or region and not just a changed
    // order.
    const auto before = state;

    state.moveGraph (GraphKind::loudness, RegionId::bands, { GraphKind::spectrum }, 0);

    EXPECT_EQ (state, before);
}

TEST (GraphLayoutModel, SetDividerKeepsOneEntryPerMacroAndId)
{
    GraphLayoutState state;
    state.setDivider (MacroId::heroColumnBands, DividerId::columnWidth, 300);
    state.setDivider (MacroId::heroColumnBands, DividerId::bandHeight, 200);
    // Same macro and divider as the first call, so 300 becomes 320 in place: the list stays at two
    // entries and keeps its order.
    state.setDivider (MacroId::heroColumnBands, DividerId::columnWidth, 320);

    ASSERT_EQ (state.dividers.size(), 2u);
    EXPECT_EQ (state.dividers[0], (DividerValue { MacroId::heroColumnBands, DividerId::columnWidth, 320 }));
    EXPECT_EQ (state.dividers[1], (DividerValue { MacroId::heroColumnBands, DividerId::bandHeight, 200 }));
}

TEST (GraphSizeSpecs, TablesGiveShapeAndSizes)
{
    struct Row
    {
        int kind;
        ShapeClass shape;
        TileSize minimum;
        TileSize preferred;
    };

    // Kinds 8, 42 and -1 share one fallback, wide with 12 by 40 for both sizes, so an unknown kind
    // still gets a usable size.
    const std::vector<Row> rows {
        { 0, ShapeClass::square, { 160, 212 }, { 260, 312 } }, { 1, ShapeClass::square, { 180, 172 }, { 280, 222 } },
        { 2, ShapeClass::square, { 180, 172 }, { 280, 222 } }, { 3, ShapeClass::wide, { 340, 190 }, { 340, 310 } },
        { 4, ShapeClass::large, { 372, 300 }, { 700, 420 } },  { 5, ShapeClass::wide, { 320, 140 }, { 320, 250 } },
        { 6, ShapeClass::meter, { 347, 160 }, { 347, 335 } },  { 7, ShapeClass::loudness, { 592, 220 }, { 592, 370 } },
        { 8, ShapeClass::wide, { 12, 40 }, { 12, 40 } },       { 42, ShapeClass::wide, { 12, 40 }, { 12, 40 } },
        { -1, ShapeClass::wide, { 12, 40 }, { 12, 40 } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE ("kind " + std::to_string (row.kind));
        const auto kind = static_cast<GraphKind> (row.kind);
        EXPECT_EQ (GraphSizeSpecs::shapeClassOf (kind), row.shape);
        EXPECT_EQ (GraphSizeSpecs::minimumSize (kind), row.minimum);
        EXPECT_EQ (GraphSizeSpecs::preferredSize (kind), row.preferred);
    }
}

TEST (GraphSizeSpecs, MaxUsefulSizeFollowsTheTileWidth)
{
    struct Row
    {
        int kind;
        int width;
        TileSize expected;
    };

    // A zero in either dimension means no limit there. For kind 1 the 110 of content plus 112
    // gives 222. For kind 2 the sum is only 1 + 112 = 113, so the height rises to 172, the minimum
    // in the table above. Kind 4 takes 12 off the width and adds 40 to the 413. The huge width is
    // held to 16777216, and 16777216 - 60 + 112 = 16777268.
    const std::vector<Row> rows {
        { 0, 260, { 0, 312 } }, // content 200 + chrome 112
        { 0, 100, { 0, 212 } }, // content 40 stays under the floor
        { 0, 60, { 0, 0 } },    // no content: no limit
        { 0, 10, { 0, 0 } },
        { 1, 280, { 0, 222 } }, // (280 - 60) / 2 = 110
        { 2, 61, { 0, 172 } },  // 0.5 rounds up to 1
        { 4, 700, { 0, 453 } }, // 688 * 0.6 = 412.8 -> 413
        { 4, 12, { 0, 0 } },
        { 3, 900, { 0, 400 } },
        { 5, 900, { 0, 320 } },
        { 6, 900, { 347, 390 } },
        { 7, 900, { 592, 360 } },
        { 8, 900, { 0, 0 } },
        { 0, 2147483647, { 0, 16777268 } }, // huge widths are capped, never overflow
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE ("kind " + std::to_string (row.kind) + " width " + std::to_string (row.width));
        EXPECT_EQ (GraphSizeSpecs::maxUsefulSize (static_cast<GraphKind> (row.kind), row.width), row.expected);
    }
}

} // namespace GraphLayoutModelTests
