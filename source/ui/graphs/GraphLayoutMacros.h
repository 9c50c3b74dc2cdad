#pragma once

#include "ui/graphs/GraphLayoutTypes.h"
#include "ui/graphs/GraphSizeSpecs.h"

#include <string>
#include <vector>

namespace GraphLayout
{
/** One region of a macro and the graphs it takes. */
struct RegionDef
{
    RegionId id = RegionId::hero;
    /** Accepted shape classes, in order of preference. */
    std::vector<GraphSizeSpecs::ShapeClass> accepts;
    TileFlow tileFlow = TileFlow::vertical;
    /** A class at position j of accepts counts only when j < strictCount, unless acceptance is relaxed. */
    int strictCount = 0;
};

/** A node of a macro's split tree: a region leaf or a two-way split with a divider. */
struct SplitNode
{
    SplitType type = SplitType::leaf;
    /** Leaves only. */
    RegionId region = RegionId::hero;
    /** Splits only. */
    DividerId divider = DividerId::columnWidth;
    /** The divider value is childB's extent (false: childA's). */
    bool sizesSecond = false;
    /** Node indices; -1 in leaves. */
    int childA = -1;
    int childB = -1;
};

/** A page template. */
struct MacroDef
{
    MacroId id = MacroId::heroColumnBands;
    /** The macro's text name. */
    std::string name;
    std::vector<RegionDef> regions;
    std::vector<SplitNode> nodes;
    int root = 0;
    /** When >= 0 the hero is offered first once the column holds this many graphs; < 0 turns it off. */
    int heroPromotionThreshold = -1;
};

/** The template of a macro; any value outside the table gives macro 0. Built once, never changed. */
const MacroDef& getMacro (MacroId id);
} // namespace GraphLayout
