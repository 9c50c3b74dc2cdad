// The graph panel's tiles: adding and removing graphs, hosting a graph's view in a tile with its
// callbacks, switching the views, locking a tile in place and opening a graph's detached window.

#include "ui/graphs/GraphPanel.h"

#include "services/PostToMessageThread.h"
#include "ui/graphs/ChildWindowHelper.h"
#include "ui/graphs/GraphSelectorBar.h"
#include "ui/graphs/spectrum/FftViewLayout.h"
#include "ui/graphs/spectrum/SharedFftContainer.h"
#include "ui/graphs/spectrum/SharedSpectrogramContainer.h"
#include "ui/graphs/spectrum/SpectrogramViewLayout.h"
#include "ui/graphs/stereo/SharedPolarLevelContainer.h"
#include "ui/graphs/stereo/SharedPolarSampleContainer.h"
#include "ui/graphs/stereo/SharedVectorscopeContainer.h"
#include "ui/graphs/stereo/SharedWaveformContainer.h"
#include "ui/graphs/stereo/StereoContainerLayout.h"
#include "ui/graphs/stereo/WaveformLayout.h"
#include "ui/meters/LoudnessMeterContainer.h"
#include "ui/meters/MeterContainerWithSliders.h"

#include <algorithm>

namespace
{
/** The meter column's content: its sections' titles, bars, readouts and sliders. */
constexpr juce::Point<int> METERING_CONTENT_MINIMUM_PX { 335, 120 };

// The smallest content a tile shows: below it a view's controls and labels would run into each
// other, so the tile shows its title row alone.
juce::Point<int> tileContentMinimum (GraphKind kind)
{
    switch (kind)
    {
        case GraphKind::vectorscope: return StereoContainerLayout::minimumForSquareView();
        case GraphKind::polarSample:
        case GraphKind::polarLevel: return StereoContainerLayout::minimumForHalfDiscView();
        case GraphKind::spectrum: return FftViewLayout::MINIMUM_SIZE_PX;
        case GraphKind::spectrogram: return SpectrogramViewLayout::MINIMUM_SIZE_PX;
        case GraphKind::waveform: return WaveformLayout::MINIMUM_SIZE_PX;
        case GraphKind::metering: return METERING_CONTENT_MINIMUM_PX;
        case GraphKind::loudness: return LoudnessMeterContainer::MINIMUM_SIZE_PX;
        case GraphKind::mobile:
        // A kind without a tile of its own gets a zero minimum; hostGraphTile() refuses those
        // kinds before asking for it.
        default: return {};
    }
}

// Removes all entries of the kind, duplicates included; does nothing if there are none.
void eraseLayoutEntries (GraphLayout::GraphLayoutState& state, GraphKind kind)
{
    auto& graphs = state.graphs;
    graphs.erase (std::remove_if (graphs.begin(), graphs.end(),
                                  [kind] (const GraphLayout::GraphEntry& e) { return e.kind == kind; }),
                  graphs.end());
}
} // namespace

// Puts the graph into the state first, because the solver can only judge graphs it finds there,
// and takes the entry out again if there is no room or no view for it. Only after both checks is
// the layout changed on screen and committed.
void GraphPanel::addGraph (GraphKind kind)
{
    if (findTile (kind) != nullptr)
    {
        syncButtonToggles();
        layOutBar();
        return;
    }

    // An entry that already exists is used as it stands, with its region and weight; a new one
    // starts unlocked in the hero region.
    if (GraphPanelQueries::findEntry (layoutState, kind) == nullptr)
        layoutState.graphs.push_back ({ kind, GraphLayout::RegionId::hero, false, false, 1.0f, 0 });

    const auto area = getTileArea();
    // The trial may settle on another arrangement than the present one, unlike the check for a
    // drop, which keeps to the arrangement on screen.
    const auto trial = GraphLayout::layoutSelectingMacro (layoutState, GraphPanelQueries::toLayoutRect (area),
                                                          GraphLayout::Options { false, true });
    const bool leftOut = std::find (trial.leftOut.begin(), trial.leftOut.end(), kind) != trial.leftOut.end();

    if (area.isEmpty() || leftOut)
    {
        // A graph that does not fit is offered a window of its own instead. Its entry goes,
        // because the layout state lists what the panel tiles, and nothing is committed.
        eraseLayoutEntries (layoutState, kind);
        openStandaloneWindow (kind);
        syncButtonToggles();
        layOutBar();
        return;
    }

    if (! hostGraphTile (kind))
    {
        eraseLayoutEntries (layoutState, kind);
        syncButtonToggles();
        layOutBar();
        return;
    }

    // The first tile collapses the selector bar, and removeGraph() opens it again when the last
    // one goes. Both need selectorBar to exist.
    if (tiles.size() == 1)
        selectorBar->setCollapsed (true);

    syncButtonToggles();
    layOutBar();
    resized();

    if (! getTileArea().isEmpty())
        pinDividers();

    repaint();
    commitLayout();
}

void GraphPanel::removeGraph (GraphKind kind)
{
    for (auto it = tiles.begin(); it != tiles.end();)
    {
        if ((*it)->kind == kind)
        {
            // Ownership is taken out of the list before the slot is erased; erasing first would
            // delete a tile whose remove button may be the caller. The kind is passed by value, so
            // it does not depend on that tile's callback.
            auto tile = std::move (*it);
            it = tiles.erase (it);
            retireTile (std::move (tile));
        }
        else
        {
            ++it;
        }
    }

    eraseLayoutEntries (layoutState, kind);

    if (tiles.empty())
        selectorBar->setCollapsed (false);

    syncButtonToggles();
    layOutBar();
    resized();
    repaint();
    commitLayout();
}

void GraphPanel::retireTile (std::unique_ptr<GraphTile> tile)
{
    // The tile may be running one of its own button callbacks right now: it leaves the panel at
    // once and is deleted once the callback has returned.
    tile->clearCallbacks();
    // Stops the view's analysis at once, since the tile stays alive for a while after it has left
    // the panel.
    setTileGraphActive (*tile, false);
    tile->setVisible (false);
    removeChildComponent (tile.get());
    retiredTiles.push_back (std::move (tile));

    // One run clears all tiles retired up to then; a later run queued by another removal may find
    // the list empty, which does no harm.
    postToMessageThread (this, [] (auto& self) { self.retiredTiles.clear(); });
}

void GraphPanel::hostLayoutEntries()
{
    // The kinds are copied first because the loop below may erase entries from layoutState.graphs,
    // which would invalidate an iteration over it. Entries that cannot be hosted are dropped from
    // the state.
    std::vector<GraphKind> kinds;
    for (const auto& e : layoutState.graphs)
        kinds.push_back (e.kind);

    for (const auto kind : kinds)
        if (! hostGraphTile (kind))
            eraseLayoutEntries (layoutState, kind);
}

GraphPanel::GraphTile* GraphPanel::findTile (GraphKind kind) const noexcept
{
    for (auto& tile : tiles)
        if (tile->kind == kind)
            return tile.get();
    return nullptr;
}

//==============================================================================
bool GraphPanel::hostGraphTile (GraphKind kind)
{
    // A kind has at most one tile, so a second request counts as success and leaves the existing
    // tile alone.
    if (findTile (kind) != nullptr)
        return true;

    std::unique_ptr<juce::Component> content;
    switch (kind)
    {
        case GraphKind::vectorscope: content = std::make_unique<SharedVectorscopeContainer> (parameters, false); break;
        case GraphKind::polarSample: content = std::make_unique<SharedPolarSampleContainer> (parameters, false); break;
        case GraphKind::polarLevel: content = std::make_unique<SharedPolarLevelContainer> (parameters, false); break;
        case GraphKind::spectrum: content = std::make_unique<SharedFftContainer> (parameters, false); break;
        case GraphKind::spectrogram:
            content = std::make_unique<SharedSpectrogramContainer> (parameters, false, false);
            break;
        case GraphKind::waveform:
            content = std::make_unique<SharedWaveformContainer> (parameters, processor, false,
                                                                 WaveformComponent::ConsumerMode::graphTile);
            break;
        case GraphKind::metering:
            content = std::make_unique<MeterContainerWithSliders> ("METERS", processor, parameters, nullptr,
                                                                   MeterContainerWithSliders::Source::graph);
            break;
        case GraphKind::loudness:
            content = std::make_unique<LoudnessMeterContainer> ("Loudness", processor, parameters, nullptr,
                                                                LoudnessMeterContainer::Source::graph, false);
            break;
        case GraphKind::mobile:
        // Returns before a tile is made; callers answer the false by erasing the kind's layout
        // entry.
        default: return false;
    }

    auto tile = std::make_unique<GraphTile> (kind, getGraphTitle (kind), std::move (content));
    tile->setContentMinimum (tileContentMinimum (kind));
    tile->getLending().setStandsOverBackdrop (tileBackdrop.get());
    // The callbacks hold a SafePointer and the kind, not a pointer to the tile, and check usable()
    // first. They therefore do nothing once the panel is gone or no longer usable.
    const auto safe = juce::Component::SafePointer<GraphPanel> (this);
    const auto usable = [safe] { return safe != nullptr && safe->isUsable(); };

    tile->onRemove = [safe, usable, kind]
    {
        if (usable())
            safe->removeGraph (kind);
    };
    tile->onOpen = [safe, usable, kind]
    {
        // The tile is removed only if a window did open, so the graph does not vanish from both
        // places. The panel is tested a second time because opening the window runs outside code
        // that could have deleted it.
        if (usable() && safe->openStandaloneWindow (kind) && safe != nullptr)
            safe->removeGraph (kind);
    };
    tile->onLockChanged = [safe, usable, kind] (bool lock)
    {
        if (usable())
            safe->applyLock (kind, lock);
    };
    tile->onDragStarted = [safe, usable, kind]
    {
        if (usable())
            safe->tileDragStarted (kind);
    };
    tile->onDragMoved = [safe, usable, kind] (juce::Point<int> p)
    {
        if (usable())
            safe->tileDragMoved (kind, p);
    };
    tile->onDragEnded = [safe, usable, kind] (juce::Point<int> p)
    {
        if (usable())
            safe->tileDragEnded (kind, p);
    };

    // Shows a lock already held in the layout state, as when entries are hosted by
    // hostLayoutEntries().
    if (const auto* entry = GraphPanelQueries::findEntry (layoutState, kind))
        tile->setLocked (entry->locked);

    // A tile added while the panel is switched off starts with its analysis off, and
    // setPanelActive() turns it on later with the others.
    setTileGraphActive (*tile, panelActive);
    tile->setVisible (true);
    addAndMakeVisible (*tile);
    // The new tile was added in front of its siblings, so the indicator is raised again; otherwise
    // the tile would cover it during a drag.
    dropIndicator->toFront (false);
    tiles.push_back (std::move (tile));
    return true;
}

void GraphPanel::setTileBackdrop (CardBackdrop* backdrop)
{
    // Kept as well as passed on, because tiles hosted later take it from here in hostGraphTile().
    tileBackdrop = backdrop;
    for (auto& tile : tiles)
        tile->getLending().setStandsOverBackdrop (backdrop);
}

// Finds the view by the content's actual type instead of the tile's kind, so content of another
// type, or none, is left as it is.
void GraphPanel::setTileGraphActive (GraphTile& tile, bool active)
{
    auto* content = tile.content.get();

    if (auto* vectorscope = dynamic_cast<SharedVectorscopeContainer*> (content))
        vectorscope->view.setAnalysisEnabled (active);
    else if (auto* polarSample = dynamic_cast<SharedPolarSampleContainer*> (content))
        polarSample->view.setAnalysisEnabled (active);
    else if (auto* fft = dynamic_cast<SharedFftContainer*> (content))
        fft->view.setAnalysisEnabled (active);
    else if (auto* spectrogram = dynamic_cast<SharedSpectrogramContainer*> (content))
        spectrogram->view.setAnalysisEnabled (active);
    else if (auto* waveform = dynamic_cast<SharedWaveformContainer*> (content))
    {
        if (waveform->waveformView != nullptr)
            waveform->waveformView->setAnalysisEnabled (active);
    }
    // The polar level view runs while its container is visible, and the meter panels tick
    // themselves: nothing to switch.
}

void GraphPanel::applyLock (GraphKind kind, bool lock)
{
    // The lock takes the tile's size and region from the last result. The tile is then set to the
    // flag that comes back, not the one requested, since a graph without a placement there stays
    // unlocked.
    const auto nowLocked = GraphPanelQueries::setLocked (layoutState, lastResult, kind, lock);

    if (auto* tile = findTile (kind))
        tile->setLocked (nowLocked);

    resized();
    repaint();
    commitLayout();
}

//==============================================================================
bool GraphPanel::openStandaloneWindow (GraphKind kind)
{
    const auto index = static_cast<int> (kind);
    // Kinds outside the range of tile graphs and a panel without an opener are refused here; the
    // false tells the tile's open callback to keep the tile.
    if (index < 0 || index >= NUM_TILE_GRAPH_KINDS || ! windowOpener)
        return false;

    // Calling a local copy keeps the function object alive for the whole call, even if the call
    // replaces windowOpener.
    auto opener = windowOpener;
    auto* window = opener (kind);
    if (window == nullptr)
        return false;

    // Keep the window above the editor's: the topmost ancestor is the editor's window content.
    juce::Component* topLevel = this;
    while (topLevel->getParentComponent() != nullptr)
        topLevel = topLevel->getParentComponent();

    // A window that is not a TopLevelWindow is just not ordered above the editor; it still counts
    // as opened.
    if (auto* topLevelWindow = dynamic_cast<juce::TopLevelWindow*> (window))
        ChildWindowHelper::orderWindowAboveParent (topLevelWindow, topLevel);

    return true;
}
