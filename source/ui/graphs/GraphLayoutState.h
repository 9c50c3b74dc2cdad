#pragma once

#include "ui/graphs/GraphLayoutTypes.h"

#include <vector>

namespace GraphLayout
{
/** The whole layout of one graph panel: a value type that its panel owns and copies freely. */
struct GraphLayoutState
{
    PanelMode mode = PanelMode::full;
    /** The user chose a macro; when false the solver chooses. */
    bool pinned = false;
    /** The pinned macro (meaningful only while pinned). */
    MacroId macro = MacroId::heroColumnBands;
    /** At most one entry per kind, in tile order. */
    std::vector<GraphEntry> graphs;
    /** At most one entry per (macro, id). */
    std::vector<DividerValue> dividers;

    /** The macros the solver tries for this state's mode, in order. */
    const std::vector<MacroId>& macroPreference() const;

    /** Stores a divider position, replacing the one stored for the same macro and divider. */
    void setDivider (MacroId macroId, DividerId dividerId, int px);

    /** Moves a graph into a region at a position among that region's tiles.
        order is the region's tiles in display order as the caller sees them (it may hold kind
        itself); the graph lands before the tile now at index, or last. Does nothing when the
        state has no entry of kind. */
    void moveGraph (GraphKind kind, RegionId region, const std::vector<GraphKind>& order, int index);

    bool operator== (const GraphLayoutState&) const = default;
};

/** Macro preference of the full-width panel. */
const std::vector<MacroId>& getFullWidthMacroPreference();

/** Macro preference of the split panel. */
const std::vector<MacroId>& getSplitMacroPreference();
} // namespace GraphLayout
