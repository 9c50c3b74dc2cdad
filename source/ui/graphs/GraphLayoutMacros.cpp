/*
 * Builds the fixed table of page templates and hands out references to it. Each template combines
 * regions, which rank the shapes they accept, with a split tree stored as a flat node list whose
 * children are indices into that list.
 */
#include "ui/graphs/GraphLayoutMacros.h"

#include <array>

namespace GraphLayout
{
namespace
{
using GraphSizeSpecs::ShapeClass;

RegionDef makeRegion (RegionId id)
{
    // The strict count belongs to the order of the list before it: hero has 1, so only large
    // counts until acceptance is relaxed, while column has 4 and takes its whole list. An unknown
    // id becomes a stack region.
    switch (id)
    {
        case RegionId::hero:
            return { id,
                     { ShapeClass::large, ShapeClass::square, ShapeClass::wide, ShapeClass::meter,
                       ShapeClass::loudness },
                     TileFlow::vertical,
                     1 };
        case RegionId::column:
            return { id,
                     { ShapeClass::square, ShapeClass::meter, ShapeClass::wide, ShapeClass::loudness },
                     TileFlow::vertical,
                     4 };
        case RegionId::bands:
            return { id, { ShapeClass::wide, ShapeClass::loudness, ShapeClass::meter }, TileFlow::vertical, 3 };
        case RegionId::stack:
        default:
            return { RegionId::stack,
                     { ShapeClass::large, ShapeClass::wide, ShapeClass::square, ShapeClass::meter,
                       ShapeClass::loudness },
                     TileFlow::vertical,
                     5 };
    }
}

SplitNode leaf (RegionId region)
{
    return { SplitType::leaf, region, DividerId::columnWidth, false, -1, -1 };
}

SplitNode split (SplitType type, int childA, int childB, DividerId divider)
{
    // The region is a filler here. The true flag makes the divider value measure childB, so the
    // order of the children matters.
    return { type, RegionId::hero, divider, true, childA, childB };
}

std::array<MacroDef, 3> buildMacros()
{
    MacroDef heroColumnBands;
    heroColumnBands.id = MacroId::heroColumnBands;
    heroColumnBands.name = "hero-column-bands";
    heroColumnBands.regions = { makeRegion (RegionId::hero), makeRegion (RegionId::column),
                                makeRegion (RegionId::bands) };
    // Node 3 puts hero (0) beside column (1), and node 4, the root, stacks that pair over bands
    // (2). Bands thus span the full width; inserting a node would shift these indices.
    heroColumnBands.nodes = { leaf (RegionId::hero), leaf (RegionId::column), leaf (RegionId::bands),
                              split (SplitType::sideBySide, 0, 1, DividerId::columnWidth),
                              split (SplitType::stacked, 3, 2, DividerId::bandHeight) };
    heroColumnBands.root = 4;
    // Zero is met even by an empty column, so the hero is offered first from the start.
    heroColumnBands.heroPromotionThreshold = 0;

    MacroDef heroOverBands;
    heroOverBands.id = MacroId::heroOverBandsFullColumn;
    heroOverBands.name = "hero-over-bands-full-column";
    heroOverBands.regions = heroColumnBands.regions;
    // The same leaves, nested the other way: hero over bands first, then column beside both at
    // full height.
    heroOverBands.nodes = { leaf (RegionId::hero), leaf (RegionId::column), leaf (RegionId::bands),
                            split (SplitType::stacked, 0, 2, DividerId::bandHeight),
                            split (SplitType::sideBySide, 3, 1, DividerId::columnWidth) };
    heroOverBands.root = 4;
    heroOverBands.heroPromotionThreshold = 0;

    MacroDef stack;
    stack.id = MacroId::stack;
    stack.name = "stack";
    stack.regions = { makeRegion (RegionId::stack) };
    stack.nodes = { leaf (RegionId::stack) };
    stack.root = 0;
    stack.heroPromotionThreshold = -1;

    return { std::move (heroColumnBands), std::move (heroOverBands), std::move (stack) };
}
} // namespace

const MacroDef& getMacro (MacroId id)
{
    // Built on the first call and kept for the program's life, so returned references stay valid.
    // The indices below must match the order in buildMacros().
    static const auto macros = buildMacros();

    switch (id)
    {
        case MacroId::heroOverBandsFullColumn: return macros[1];
        case MacroId::stack: return macros[2];
        case MacroId::heroColumnBands:
        default: return macros[0];
    }
}
} // namespace GraphLayout
