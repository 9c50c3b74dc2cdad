/*
 * Holds the macro lists that each panel mode tries and edits a state's graphs and dividers in
 * place. Both edits keep the state free of duplicates: setDivider looks for a matching entry
 * before it appends one, and moveGraph takes the entry out before it puts it back.
 */
#include "ui/graphs/GraphLayoutState.h"

#include <algorithm>

namespace GraphLayout
{
const std::vector<MacroId>& getFullWidthMacroPreference()
{
    static const std::vector<MacroId> preference { MacroId::heroColumnBands, MacroId::heroOverBandsFullColumn };
    return preference;
}

const std::vector<MacroId>& getSplitMacroPreference()
{
    static const std::vector<MacroId> preference { MacroId::stack };
    return preference;
}

const std::vector<MacroId>& GraphLayoutState::macroPreference() const
{
    return mode == PanelMode::split ? getSplitMacroPreference() : getFullWidthMacroPreference();
}

void GraphLayoutState::setDivider (MacroId macroId, DividerId dividerId, int px)
{
    for (auto& divider : dividers)
    {
        if (divider.macro == macroId && divider.id == dividerId)
        {
            divider.px = px;
            return;
        }
    }

    dividers.push_back ({ macroId, dividerId, px });
}

void GraphLayoutState::moveGraph (GraphKind kind, RegionId region, const std::vector<GraphKind>& order, int index)
{
    const auto findEntry = [this] (GraphKind k)
    { return std::find_if (graphs.begin(), graphs.end(), [k] (const GraphEntry& e) { return e.kind == k; }); };

    const auto found = findEntry (kind);

    if (found == graphs.end())
        return;

    // Copied before the erase, which invalidates found; the lookups below run again on the
    // shortened vector.
    auto moved = *found;
    graphs.erase (found);
    moved.region = region;
    moved.userPlaced = true;

    std::vector<GraphKind> others;
    others.reserve (order.size());
    std::copy_if (order.begin(), order.end(), std::back_inserter (others), [kind] (GraphKind k) { return k != kind; });

    auto insertAt = graphs.end();

    if (! others.empty())
    {
        const auto count = static_cast<int> (others.size());

        // index counts among the others, without kind. Moving A to index 1 with order A, B, C
        // leaves B, C, so A lands before C.
        if (index < count)
        {
            insertAt = findEntry (others[static_cast<size_t> (std::max (index, 0))]);
        }
        else
        {
            // Past the last position, the graph goes right behind the region's last tile, as
            // entries of other regions may follow it.
            insertAt = findEntry (others.back());

            if (insertAt != graphs.end())
                ++insertAt;
        }
    }

    graphs.insert (insertAt, moved);
}
} // namespace GraphLayout
