// The graph panel's layout: the selector bar's and the tiles' bounds from the solver, the tile
// area the drop targets and dividers work in, and the layout state's way to and from the store.

#include "ui/graphs/GraphPanel.h"

#include "services/CallCopy.h"
#include "ui/graphs/GraphLayoutStore.h"
#include "ui/graphs/GraphLayoutText.h"
#include "ui/graphs/GraphSelectorBar.h"

#include <algorithm>

// Turns layoutState into bounds: resized places the selector bar, lets the solver arrange the
// graphs in the area below and keeps the answer in lastResult. Dividers, drop targets and region
// queries read that result, so a change to layoutState shows up there only after resized has run
// again. commitLayout hands the state to the store, and reloadLayoutFromProperty takes it back
// from there and rebuilds the tiles.
void GraphPanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    if (selectorBar != nullptr)
    {
        // Leaves 8 on either side: a width of 400 gives 384, 17 gives 1, and anything below gives
        // 0 instead of a negative width.
        const auto barWidth = w < 17 ? 0 : w - 16;
        const auto room = pickerRoom();
        const auto barHeight =
            juce::jmin (juce::jmax (h - 16, 0), GraphSelectorBar::computeHeight (NUM_TILE_GRAPH_KINDS, barWidth,
                                                                                 selectorBar->isCollapsed(), room));
        // Set before the bounds, so a layout that setBounds triggers already counts the picker's
        // room.
        selectorBar->setLeadingRoom (room);
        selectorBar->setBounds (8, 8, barWidth, barHeight);
    }

    const auto area = getTileArea();
    // Emptied first, so that with no area or no tiles the steps below hide what an earlier result
    // had placed.
    lastResult = {};

    if (! area.isEmpty() && ! tiles.empty())
        lastResult = GraphLayout::layoutSelectingMacro (layoutState, GraphPanelQueries::toLayoutRect (area),
                                                        GraphLayout::Options { true, true });

    for (auto& tile : tiles)
    {
        const auto placed = std::find_if (lastResult.tiles.begin(), lastResult.tiles.end(),
                                          [&tile] (const GraphLayout::TileOut& t) { return t.kind == tile->kind; });
        if (placed != lastResult.tiles.end())
        {
            tile->setBounds (GraphPanelQueries::toRectangle (placed->bounds));
            tile->setVisible (true);
        }
        else
        {
            // A tile the solver found no place for is hidden but stays in tiles, and can return
            // with the next layout.
            tile->setBounds ({});
            tile->setVisible (false);
        }
    }

    layOutDividers();
    // Comes after the solver, because the picker names the arrangement Auto chose.
    placeMacroPicker();
}

juce::Rectangle<int> GraphPanel::getTileArea() const
{
    // Computes the height afresh instead of asking the bar for its bounds, so the answer also
    // holds before resized has placed the bar.
    const auto barHeight = selectorBar != nullptr
                               ? GraphSelectorBar::computeHeight (NUM_TILE_GRAPH_KINDS, juce::jmax (getWidth() - 16, 0),
                                                                  selectorBar->isCollapsed(), pickerRoom())
                               : 0;
    return GraphPanelQueries::tileArea (getWidth(), getHeight(), selectorBar != nullptr, barHeight);
}

std::vector<GraphKind> GraphPanel::regionMembers (GraphLayout::RegionId region) const
{
    return GraphPanelQueries::regionMembers (lastResult, region);
}

bool GraphPanel::regionStacksVertically (GraphLayout::RegionId region) const
{
    return GraphPanelQueries::regionStacksVertically (lastResult, region);
}

//==============================================================================
void GraphPanel::commitLayout()
{
    // Stores before notifying, so the callback runs after the new layout has been handed over.
    GraphLayout::Store::commit (parameters, layoutState);
    callCopy (onLayoutCommitted);
}

void GraphPanel::pinDividers()
{
    GraphPanelQueries::pinDividers (layoutState, lastResult);
}

void GraphPanel::reloadLayoutFromProperty()
{
    // Silences all tiles before the first is removed, so none calls back into a half-emptied
    // panel.
    for (auto& tile : tiles)
        tile->clearCallbacks();
    for (auto& tile : tiles)
        removeChildComponent (tile.get());
    tiles.clear();

    lastResult = {};
    // Drops drags in progress: their tile or divider may be gone, and later drag calls then stop
    // at their guards.
    dividerDrag = {};
    dragActive = false;
    dragKind = GraphKind::mobile;
    dropTarget = {};
    dropIndicator->setVisible (false);

    // Parsed into a separate state, so text that fails to parse cannot leave layoutState half
    // filled.
    GraphLayout::GraphLayoutState parsed;
    const auto text = GraphLayout::Store::loadInstance (parameters, layoutState.mode);
    if (text.isNotEmpty() && GraphLayout::parse (text.toStdString(), parsed))
    {
        // Copied field by field to keep the panel's own mode.
        layoutState.graphs = parsed.graphs;
        layoutState.dividers = parsed.dividers;
        layoutState.pinned = parsed.pinned;
        layoutState.macro = parsed.macro;
    }
    else
    {
        // Missing or unreadable text gives an empty panel with no pinned arrangement.
        layoutState.graphs.clear();
        layoutState.dividers.clear();
        layoutState.pinned = false;
    }

    // The tiles come first, since the bar's collapse and the button toggles are both read from
    // them.
    hostLayoutEntries();
    selectorBar->setCollapsed (! tiles.empty());
    selectPickerItemForLayout();
    syncButtonToggles();
    layOutBar();
    resized();
    repaint();
}
