#include "ui/graphs/GraphPanel.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "services/CallCopy.h"
#include "services/PostToMessageThread.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/ChildWindowHelper.h"
#include "ui/graphs/ColumnResizeDividerComponent.h"
#include "ui/graphs/GraphLayoutMacros.h"
#include "ui/graphs/GraphLayoutStore.h"
#include "ui/graphs/GraphLayoutText.h"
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
#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/locale/TooltipStrings.h"
#include "ui/meters/LoudnessMeterContainer.h"
#include "ui/meters/MeterContainerWithSliders.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWToggle.h"
#include "ui/widgets/RoundedDropDownContainer.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float CARD_CORNER = 15.0f;
constexpr float CARD_BORDER = 1.4f;
constexpr float SELECTOR_FONT_HEIGHT = 10.5f;
constexpr float EMPTY_MESSAGE_FONT_HEIGHT = 14.0f;
constexpr juce::uint8 EMPTY_MESSAGE_ALPHA = 0xbf;
constexpr float DRAGGED_TILE_ALPHA = 0.6f;
constexpr juce::uint32 REFUSED_DROP_RGB = 0xE05555;
constexpr juce::uint8 INDICATOR_FILL_ALPHA = 0x38;
constexpr juce::uint8 INDICATOR_STROKE_ALPHA = 0xD9;
constexpr float INDICATOR_CORNER = 4.0f;
constexpr float INDICATOR_THICKNESS = 2.0f;
constexpr int PICKER_WIDTH_PX = 168;
/** The picker's room at the start of the selector bar's first row, and its gap to the buttons. */
constexpr int PICKER_ROOM_PX = PICKER_WIDTH_PX + 8;
/** The bar keeps that room only while at least one button fits beside it. */
constexpr int PICKER_MIN_BAR_INNER_PX = PICKER_ROOM_PX + GraphSelectorBar::MIN_BUTTON_WIDTH_PX;
constexpr int PICKER_HEIGHT_PX = 24;
constexpr int PICKER_STYLE = 2;
constexpr float PICKER_FONT_HEIGHT = 10.5f;
constexpr int EMPTY_TEXT_MARGIN_PX = 20;
constexpr float PARAMETER_EPSILON = 0.01f;
constexpr const char* LOUDNESS_ENABLED_ID = "loudnessMeterEnabled";
/** The meter column's content: its sections' titles, bars, readouts and sliders. */
constexpr juce::Point<int> METERING_CONTENT_MINIMUM_PX { 335, 120 };

const std::array<const char* const*, NUM_TILE_GRAPH_KINDS> TEXT_TABLES {
    LocaleStrings::windowbuttonpanel_vectorscope, LocaleStrings::windowbuttonpanel_polar_sample,
    LocaleStrings::windowbuttonpanel_polar_level, LocaleStrings::windowbuttonpanel_spectrum,
    LocaleStrings::windowbuttonpanel_spectrogram, LocaleStrings::windowbuttonpanel_waveform,
    LocaleStrings::windowbuttonpanel_metering,    LocaleStrings::windowbuttonpanel_loudness
};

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
        default: return {};
    }
}

juce::String tooltipFor (GraphKind kind, juce::AudioProcessorValueTreeState& parameters)
{
    switch (kind)
    {
        case GraphKind::vectorscope:
            return TooltipStrings::getTooltipText (TooltipStrings::window_vectorscope, parameters);
        case GraphKind::polarSample:
            return TooltipStrings::getTooltipText (TooltipStrings::window_polar_sample, parameters);
        case GraphKind::polarLevel:
            return TooltipStrings::getTooltipText (TooltipStrings::window_polar_level, parameters);
        case GraphKind::spectrum: return TooltipStrings::getTooltipText (TooltipStrings::window_spectrum, parameters);
        case GraphKind::spectrogram:
            return LocaleStrings::getLocalizedText (LocaleStrings::tooltip_window_spectrogram, parameters);
        case GraphKind::waveform: return TooltipStrings::getTooltipText (TooltipStrings::window_waveform, parameters);
        case GraphKind::metering: return TooltipStrings::getTooltipText (TooltipStrings::window_metering, parameters);
        case GraphKind::loudness: return TooltipStrings::getTooltipText (TooltipStrings::window_loudness, parameters);
        case GraphKind::mobile:
        default: return {};
    }
}
} // namespace

//==============================================================================
class GraphPanel::ParameterPoll : public SharedTimer
{
public:
    explicit ParameterPoll (GraphPanel& panelToPoll)
        : panel (panelToPoll)
    {
        startTimer (PARAMETER_POLL_MS);
    }
    ~ParameterPoll() override { stopTimer(); }
    void timerCallback() override { panel.applyPendingParameters(); }

private:
    GraphPanel& panel;
};

//==============================================================================
GraphPanel::DropIndicator::DropIndicator()
{
    setInterceptsMouseClicks (false, false);
}

juce::Colour GraphPanel::DropIndicator::colourFor (bool fits)
{
    return fits ? TemplateConstantsV2::Text::PRIMARY.withAlpha ((juce::uint8) 0xff)
                : juce::Colour (REFUSED_DROP_RGB).withAlpha ((juce::uint8) 0xff);
}

void GraphPanel::DropIndicator::paint (juce::Graphics& g)
{
    const auto colour = colourFor (fits);
    const auto bounds = getLocalBounds().toFloat();

    g.setColour (colour.withAlpha (INDICATOR_FILL_ALPHA));
    g.fillRoundedRectangle (bounds, INDICATOR_CORNER);

    g.setColour (colour.withAlpha (INDICATOR_STROKE_ALPHA));
    g.drawRoundedRectangle (bounds.getX() + 1.0f, bounds.getY() + 1.0f, juce::jmax (bounds.getWidth() - 2.0f, 0.0f),
                            juce::jmax (bounds.getHeight() - 2.0f, 0.0f), INDICATOR_CORNER, INDICATOR_THICKNESS);
}

//==============================================================================
GraphPanel::GraphPanel (juce::AudioProcessorValueTreeState& state, VESKLimiterAudioProcessor& owner,
                        juce::String enableParameter, GraphLayout::PanelMode mode)
    : parameters (state)
    , processor (owner)
    , enableParameterId (std::move (enableParameter))
{
    cornerRadius = CARD_CORNER;
    setBorderWidth (CARD_BORDER);
    setLookAndFeel (&panelLookAndFeel);
    LocaleManager::getInstance().addLocaleListener (this);

    layoutState.mode = mode;

    createButtons();

    selectorBar = std::make_unique<GraphSelectorBar>();
    std::vector<juce::Button*> buttonPointers;
    for (auto& b : graphButtons)
        buttonPointers.push_back (b.get());
    selectorBar->setButtons (buttonPointers);
    selectorBar->onCollapsedChanged = [safe = juce::Component::SafePointer<GraphPanel> (this)] (bool)
    {
        if (safe != nullptr && safe->isUsable())
        {
            safe->resized();
            safe->repaint();
        }
    };
    addAndMakeVisible (*selectorBar);
    configureAdaptiveSelectorTitles();

    if (layoutState.macroPreference().size() > 1)
    {
        macroPicker = std::make_unique<RoundedDropDownContainer> ("graphLayoutPicker");
        macroPicker->setStyle (PICKER_STYLE);
        macroPicker->setFontHeight (PICKER_FONT_HEIGHT);
        macroPicker->setPopupInParentComponent (false);
        addChildComponent (*macroPicker);
        updateMacroPickerItems();
        macroPicker->getComboBox().onChange = [safe = juce::Component::SafePointer<GraphPanel> (this)]
        {
            if (safe != nullptr)
                safe->macroPickerChanged();
        };
    }

    dropIndicator = std::make_unique<DropIndicator>();
    addChildComponent (*dropIndicator);

    parameters.addParameterListener (LOUDNESS_ENABLED_ID, this);
    if (auto* loudness = parameters.getRawParameterValue (LOUDNESS_ENABLED_ID))
        loudnessButton->setNestedToggleOn (loudness->load() > 0.5f);

    localeChanged();
    refreshThemeColours();

    if (enableParameterId.isNotEmpty())
    {
        parameters.addParameterListener (enableParameterId, this);
        if (auto* enable = parameters.getRawParameterValue (enableParameterId))
            panelActive = enable->load() > 0.5f;
    }

    windowOpener = [&owner] (GraphKind kind) -> juce::Component*
    {
        switch (kind)
        {
            case GraphKind::vectorscope: return owner.openVectorscopeWindow();
            case GraphKind::polarSample: return owner.openPolarSampleWindow();
            case GraphKind::polarLevel: return owner.openPolarLevelWindow();
            case GraphKind::spectrum: return owner.openFFTWindow();
            case GraphKind::spectrogram: return owner.openSpectrogramWindow();
            case GraphKind::waveform: return owner.openWaveformWindow();
            case GraphKind::metering: return owner.openMeteringWindow();
            case GraphKind::loudness: return owner.openLoudnessMeterWindow();
            case GraphKind::mobile:
            default: return nullptr;
        }
    };

    if (panelActive)
        startTimer (PUMP_INTERVAL_MS);

    // A stored layout without graphs still holds the user's pinned arrangement and divider
    // positions: keep them, or the picker shows Auto and the next commit overwrites the pin.
    layoutState = GraphLayout::Store::loadForNewPanel (parameters.state, mode);
    layoutState.mode = mode;
    hostLayoutEntries();

    if (! tiles.empty() && ! selectorBar->isCollapsed())
        selectorBar->setCollapsed (true);

    syncButtonToggles();
    layOutBar();
    selectPickerItemForLayout();

    processor.graphLayoutBroadcaster.addChangeListener (this);
    parameterPoll = std::make_unique<ParameterPoll> (*this);
}

GraphPanel::~GraphPanel()
{
    stopTimer();
    parameterPoll.reset();
    processor.graphLayoutBroadcaster.removeChangeListener (this);
    LocaleManager::getInstance().removeLocaleListener (this);
    parameters.removeParameterListener (LOUDNESS_ENABLED_ID, this);
    if (enableParameterId.isNotEmpty())
        parameters.removeParameterListener (enableParameterId, this);

    if (macroPicker != nullptr)
        macroPicker->getComboBox().onChange = nullptr;

    for (auto& tile : tiles)
        tile->clearCallbacks();
    retiredTiles.clear();

    for (auto& divider : dividerComponents)
    {
        divider->onDragStart = nullptr;
        divider->onDrag = nullptr;
        divider->onDragEnd = nullptr;
    }

    for (auto& b : graphButtons)
        b->onClick = nullptr;
    loudnessButton->onNestedToggle = nullptr;
    selectorBar->onCollapsedChanged = nullptr;

    tiles.clear();
    setLookAndFeel (nullptr);
}

void GraphPanel::createButtons()
{
    for (int i = 0; i < NUM_TILE_GRAPH_KINDS; ++i)
    {
        const auto kind = static_cast<GraphKind> (i);
        const auto text = LocaleStrings::getLocalizedText (TEXT_TABLES[(size_t) i], parameters);
        const auto handler = [safe = juce::Component::SafePointer<GraphPanel> (this), kind]
        {
            if (safe != nullptr && safe->isUsable())
                safe->graphButtonClicked (kind);
        };

        if (kind == GraphKind::loudness)
        {
            auto button = std::make_unique<HorizontalButtonWToggle> (text);
            loudnessButton = button.get();
            button->setNestedToggleEnabled (true);
            button->onNestedToggle = [safe = juce::Component::SafePointer<GraphPanel> (this)] (bool on)
            {
                if (safe == nullptr || ! safe->isUsable())
                    return;

                if (auto* parameter = safe->parameters.getParameter (LOUDNESS_ENABLED_ID))
                {
                    const auto target = on ? 1.0f : 0.0f;
                    if (std::abs (parameter->getValue() - target) > PARAMETER_EPSILON)
                        parameter->setValueNotifyingHost (target);
                }
            };
            graphButtons[(size_t) i] = std::move (button);
        }
        else
        {
            graphButtons[(size_t) i] = std::make_unique<HorizontalButton> (text);
        }

        graphButtons[(size_t) i]->setClickingTogglesState (true);
        graphButtons[(size_t) i]->onClick = handler;
    }
}

juce::Button& GraphPanel::getGraphButton (GraphKind kind) const
{
    return *graphButtons[(size_t) juce::jlimit (0, NUM_TILE_GRAPH_KINDS - 1, static_cast<int> (kind))];
}

void GraphPanel::graphButtonClicked (GraphKind kind)
{
    if (findTile (kind) != nullptr)
        removeGraph (kind);
    else
        addGraph (kind);
}

GraphPanel::GraphTile* GraphPanel::findTile (GraphKind kind) const noexcept
{
    for (auto& tile : tiles)
        if (tile->kind == kind)
            return tile.get();
    return nullptr;
}

juce::String GraphPanel::getGraphTitle (GraphKind kind) const
{
    const auto index = static_cast<int> (kind);
    if (index >= 0 && index < NUM_TILE_GRAPH_KINDS)
        return LocaleStrings::getLocalizedText (TEXT_TABLES[(size_t) index], parameters);
    return kind == GraphKind::mobile ? juce::String ("MOBILE") : juce::String();
}

void GraphPanel::syncButtonToggles()
{
    for (int i = 0; i < NUM_TILE_GRAPH_KINDS; ++i)
    {
        auto& button = *graphButtons[(size_t) i];
        const bool on = findTile (static_cast<GraphKind> (i)) != nullptr;

        if (auto* horizontal = dynamic_cast<HorizontalButton*> (&button))
            horizontal->setToggleState (on, juce::dontSendNotification);
        else
            button.setToggleState (on, juce::dontSendNotification);
    }
}

void GraphPanel::layOutBar()
{
    if (selectorBar != nullptr)
        selectorBar->resized();
}

void GraphPanel::commitLayout()
{
    GraphLayout::Store::commit (parameters, layoutState);
    callCopy (onLayoutCommitted);
}

void GraphPanel::pinDividers()
{
    GraphPanelQueries::pinDividers (layoutState, lastResult);
}

//==============================================================================
void GraphPanel::addGraph (GraphKind kind)
{
    if (findTile (kind) != nullptr)
    {
        syncButtonToggles();
        layOutBar();
        return;
    }

    if (GraphPanelQueries::findEntry (layoutState, kind) == nullptr)
        layoutState.graphs.push_back ({ kind, GraphLayout::RegionId::hero, false, false, 1.0f, 0 });

    const auto removeEntry = [this, kind]
    {
        auto& graphs = layoutState.graphs;
        graphs.erase (std::remove_if (graphs.begin(), graphs.end(),
                                      [kind] (const GraphLayout::GraphEntry& e) { return e.kind == kind; }),
                      graphs.end());
    };

    const auto area = getTileArea();
    const auto trial = GraphLayout::layoutSelectingMacro (layoutState, GraphPanelQueries::toLayoutRect (area),
                                                          GraphLayout::Options { false, true });
    const bool leftOut = std::find (trial.leftOut.begin(), trial.leftOut.end(), kind) != trial.leftOut.end();

    if (area.isEmpty() || leftOut)
    {
        removeEntry();
        openStandaloneWindow (kind);
        syncButtonToggles();
        layOutBar();
        return;
    }

    if (! hostGraphTile (kind))
    {
        removeEntry();
        syncButtonToggles();
        layOutBar();
        return;
    }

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
            auto tile = std::move (*it);
            it = tiles.erase (it);
            retireTile (std::move (tile));
        }
        else
        {
            ++it;
        }
    }

    auto& graphs = layoutState.graphs;
    graphs.erase (std::remove_if (graphs.begin(), graphs.end(),
                                  [kind] (const GraphLayout::GraphEntry& e) { return e.kind == kind; }),
                  graphs.end());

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
    setTileGraphActive (*tile, false);
    tile->setVisible (false);
    removeChildComponent (tile.get());
    retiredTiles.push_back (std::move (tile));

    postToMessageThread (this, [] (auto& self) { self.retiredTiles.clear(); });
}

void GraphPanel::hostLayoutEntries()
{
    std::vector<GraphKind> kinds;
    for (const auto& e : layoutState.graphs)
        kinds.push_back (e.kind);

    for (const auto kind : kinds)
    {
        if (hostGraphTile (kind))
            continue;

        auto& graphs = layoutState.graphs;
        graphs.erase (std::remove_if (graphs.begin(), graphs.end(),
                                      [kind] (const GraphLayout::GraphEntry& e) { return e.kind == kind; }),
                      graphs.end());
    }
}

void GraphPanel::reloadLayoutFromProperty()
{
    for (auto& tile : tiles)
        tile->clearCallbacks();
    for (auto& tile : tiles)
        removeChildComponent (tile.get());
    tiles.clear();

    lastResult = {};
    dividerDrag = {};
    dragActive = false;
    dragKind = GraphKind::mobile;
    dropTarget = {};
    dropIndicator->setVisible (false);

    GraphLayout::GraphLayoutState parsed;
    const auto text = GraphLayout::Store::loadInstance (parameters, layoutState.mode);
    if (text.isNotEmpty() && GraphLayout::parse (text.toStdString(), parsed))
    {
        layoutState.graphs = parsed.graphs;
        layoutState.dividers = parsed.dividers;
        layoutState.pinned = parsed.pinned;
        layoutState.macro = parsed.macro;
    }
    else
    {
        layoutState.graphs.clear();
        layoutState.dividers.clear();
        layoutState.pinned = false;
    }

    hostLayoutEntries();
    selectorBar->setCollapsed (! tiles.empty());
    selectPickerItemForLayout();
    syncButtonToggles();
    layOutBar();
    resized();
    repaint();
}

//==============================================================================
bool GraphPanel::hostGraphTile (GraphKind kind)
{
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
        default: return false;
    }

    auto tile = std::make_unique<GraphTile> (kind, getGraphTitle (kind), std::move (content));
    tile->setContentMinimum (tileContentMinimum (kind));
    tile->getLending().setStandsOverBackdrop (tileBackdrop.get());
    const auto safe = juce::Component::SafePointer<GraphPanel> (this);
    const auto usable = [safe] { return safe != nullptr && safe->isUsable(); };

    tile->onRemove = [safe, usable, kind]
    {
        if (usable())
            safe->removeGraph (kind);
    };
    tile->onOpen = [safe, usable, kind]
    {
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

    if (const auto* entry = GraphPanelQueries::findEntry (layoutState, kind))
        tile->setLocked (entry->locked);

    setTileGraphActive (*tile, panelActive);
    tile->setVisible (true);
    addAndMakeVisible (*tile);
    dropIndicator->toFront (false);
    tiles.push_back (std::move (tile));
    return true;
}

void GraphPanel::setTileGraphActive (GraphTile& tile, bool active)
{
    auto* content = tile.content.get();

    if (auto* vectorscope = dynamic_cast<SharedVectorscopeContainer*> (content))
        vectorscope->view.setEnabled (active);
    else if (auto* polarSample = dynamic_cast<SharedPolarSampleContainer*> (content))
        polarSample->view.setEnabled (active);
    else if (auto* fft = dynamic_cast<SharedFftContainer*> (content))
        fft->view.setEnabled (active);
    else if (auto* spectrogram = dynamic_cast<SharedSpectrogramContainer*> (content))
        spectrogram->view.setEnabled (active);
    else if (auto* waveform = dynamic_cast<SharedWaveformContainer*> (content))
    {
        if (waveform->waveformView != nullptr)
            waveform->waveformView->setEnabled (active);
    }
    // The polar level view runs while its container is visible, and the meter panels tick
    // themselves: nothing to switch.
}

bool GraphPanel::openStandaloneWindow (GraphKind kind)
{
    const auto index = static_cast<int> (kind);
    if (index < 0 || index >= NUM_TILE_GRAPH_KINDS || ! windowOpener)
        return false;

    auto opener = windowOpener;
    auto* window = opener (kind);
    if (window == nullptr)
        return false;

    // Keep the window above the editor's: the topmost ancestor is the editor's window content.
    juce::Component* topLevel = this;
    while (topLevel->getParentComponent() != nullptr)
        topLevel = topLevel->getParentComponent();

    if (auto* topLevelWindow = dynamic_cast<juce::TopLevelWindow*> (window))
        ChildWindowHelper::orderWindowAboveParent (topLevelWindow, topLevel);

    return true;
}

//==============================================================================
void GraphPanel::applyLock (GraphKind kind, bool lock)
{
    const auto nowLocked = GraphPanelQueries::setLocked (layoutState, lastResult, kind, lock);

    if (auto* tile = findTile (kind))
        tile->setLocked (nowLocked);

    resized();
    repaint();
    commitLayout();
}

void GraphPanel::tileDragStarted (GraphKind kind)
{
    dragActive = true;
    dragKind = kind;
    dropTarget = {};

    if (auto* tile = findTile (kind))
        tile->setAlpha (DRAGGED_TILE_ALPHA);
}

void GraphPanel::tileDragMoved (GraphKind kind, juce::Point<int> point)
{
    if (! dragActive || dragKind != kind || dropIndicator == nullptr)
        return;

    dropTarget = computeDropTarget (kind, point);

    if (dropTarget.indicatorBounds.isEmpty())
    {
        dropIndicator->setVisible (false);
        return;
    }

    dropIndicator->setBounds (dropTarget.indicatorBounds);
    dropIndicator->fits = dropTarget.valid;
    dropIndicator->setVisible (true);
    dropIndicator->repaint();
    dropIndicator->toFront (false);
}

void GraphPanel::tileDragEnded (GraphKind kind, juce::Point<int> point)
{
    if (! dragActive || dragKind != kind)
        return;

    dragActive = false;
    dragKind = GraphKind::mobile;
    dropIndicator->setVisible (false);

    if (auto* tile = findTile (kind))
        tile->setAlpha (1.0f);

    const auto target = computeDropTarget (kind, point);
    dropTarget = {};
    if (! target.valid)
        return;

    pinDividers();
    layoutState.moveGraph (kind, target.region, target.members, target.index);
    resized();
    repaint();
    commitLayout();
}

//==============================================================================
int GraphPanel::pickerRoom() const
{
    // The picker sits in the selector bar beside the buttons: over a tile it would hide the
    // labels and captions along the tile's lower edge.
    const auto barInner = getWidth() - 2 * GraphPanelQueries::PANEL_INSET_PX - 2 * GraphSelectorBar::INNER_MARGIN_PX;
    return macroPicker != nullptr && ! tiles.empty() && barInner >= PICKER_MIN_BAR_INNER_PX ? PICKER_ROOM_PX : 0;
}

juce::Rectangle<int> GraphPanel::getTileArea() const
{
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

GraphPanel::DropTarget GraphPanel::computeDropTarget (GraphKind kind, juce::Point<int> pointer) const
{
    return GraphPanelQueries::computeDropTarget (layoutState, lastResult, getTileArea(), kind, pointer);
}

bool GraphPanel::dropWouldFit (GraphKind kind, const DropTarget& target) const
{
    return GraphPanelQueries::dropWouldFit (layoutState, lastResult, getTileArea(), kind, target);
}

//==============================================================================
void GraphPanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    if (selectorBar != nullptr)
    {
        const auto barWidth = w < 17 ? 0 : w - 16;
        const auto room = pickerRoom();
        const auto barHeight =
            juce::jmin (juce::jmax (h - 16, 0), GraphSelectorBar::computeHeight (NUM_TILE_GRAPH_KINDS, barWidth,
                                                                                 selectorBar->isCollapsed(), room));
        selectorBar->setLeadingRoom (room);
        selectorBar->setBounds (8, 8, barWidth, barHeight);
    }

    const auto area = getTileArea();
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
            tile->setBounds ({});
            tile->setVisible (false);
        }
    }

    layOutDividers();

    if (macroPicker != nullptr)
    {
        const auto slot = selectorBar != nullptr ? selectorBar->getLeadingArea() : juce::Rectangle<int>();
        macroPicker->setVisible (slot.getHeight() >= PICKER_HEIGHT_PX && slot.getWidth() >= PICKER_WIDTH_PX);

        if (macroPicker->isVisible())
        {
            if (! layoutState.pinned && (! autoMacroKnown || autoMacro != lastResult.macro))
            {
                autoMacro = lastResult.macro;
                autoMacroKnown = true;
                updateMacroPickerItems();
            }

            macroPicker->setBounds (juce::Rectangle<int> (PICKER_WIDTH_PX, PICKER_HEIGHT_PX)
                                        .withCentre (slot.getCentre() + selectorBar->getPosition()));
            macroPicker->toFront (false);
        }
    }
}

ColumnResizeDividerComponent& GraphPanel::getOrCreateDivider (size_t index)
{
    while (dividerComponents.size() <= index)
    {
        const auto i = static_cast<int> (dividerComponents.size());
        auto divider = std::make_unique<ColumnResizeDividerComponent>();
        const auto safe = juce::Component::SafePointer<GraphPanel> (this);
        divider->onDragStart = [safe, i]
        {
            if (safe != nullptr)
                safe->dividerDragStarted (i);
        };
        divider->onDrag = [safe] (int delta)
        {
            if (safe != nullptr)
                safe->dividerDragged (delta);
        };
        divider->onDragEnd = [safe]
        {
            if (safe != nullptr)
                safe->dividerDragEnded();
        };
        addAndMakeVisible (*divider);
        dividerComponents.push_back (std::move (divider));
    }

    return *dividerComponents[index];
}

void GraphPanel::layOutDividers()
{
    const auto& dividers = lastResult.dividers;

    for (size_t i = 0; i < dividers.size(); ++i)
    {
        const auto& d = dividers[i];
        auto& component = getOrCreateDivider (i);
        component.dragsVertically = d.sideBySide ? 0 : 1;
        component.setMouseCursor (d.sideBySide ? juce::MouseCursor::LeftRightResizeCursor
                                               : juce::MouseCursor::UpDownResizeCursor);
        component.repaint();
        component.setBounds (GraphPanelQueries::toRectangle (d.bounds));
        component.setInterceptsMouseClicks (d.minValue < d.maxValue, false);
        component.setVisible (true);
        component.toFront (false);
    }

    for (size_t i = dividers.size(); i < dividerComponents.size(); ++i)
    {
        dividerComponents[i]->setVisible (false);
        dividerComponents[i]->setBounds ({});
    }
}

void GraphPanel::dividerDragStarted (int index)
{
    dividerDrag = GraphPanelQueries::beginDividerDrag (layoutState, lastResult, index);
}

void GraphPanel::dividerDragged (int delta)
{
    if (! dividerDrag.active)
        return;

    GraphPanelQueries::dragDivider (dividerDrag, layoutState, delta);
    resized();
    repaint();
}

void GraphPanel::dividerDragEnded()
{
    if (! dividerDrag.active)
        return;

    dividerDrag = {};
    commitLayout();
}

//==============================================================================
void GraphPanel::configureAdaptiveSelectorTitles()
{
    if (selectorBar == nullptr)
        return;

    auto* button = graphButtons[(size_t) GraphKind::spectrogram].get();
    if (button == nullptr)
        return;

    selectorBar->setAdaptiveText (
        button, LocaleStrings::getLocalizedText (LocaleStrings::windowbuttonpanel_spectrogram, parameters), "SPECTRO");
}

void GraphPanel::updateMacroPickerItems()
{
    if (macroPicker == nullptr)
        return;

    const auto macroName = [this] (GraphLayout::MacroId macro) -> juce::String
    {
        switch (macro)
        {
            case GraphLayout::MacroId::heroColumnBands:
                return LocaleStrings::getLocalizedText (LocaleStrings::graphpanel_layout_hero_column_bands, parameters);
            case GraphLayout::MacroId::heroOverBandsFullColumn:
                return LocaleStrings::getLocalizedText (LocaleStrings::graphpanel_layout_hero_over_bands_full_column,
                                                        parameters);
            case GraphLayout::MacroId::stack: return "stack";
            default: return {};
        }
    };

    juce::StringArray items;
    auto automatic = LocaleStrings::getLocalizedText (LocaleStrings::graphpanel_layout_auto, parameters);
    if (autoMacroKnown)
        automatic << " (" << macroName (autoMacro) << ")";
    items.add (automatic);

    const auto& preference = layoutState.macroPreference();
    for (const auto macro : preference)
        items.add (macroName (macro));

    macroPicker->setItems (items);
    macroPicker->setTooltip (
        LocaleStrings::getLocalizedText (LocaleStrings::graphpanel_layout_picker_tooltip, parameters));
    selectPickerItemForLayout();
}

void GraphPanel::selectPickerItemForLayout()
{
    if (macroPicker == nullptr)
        return;

    auto wanted = 0;
    if (layoutState.pinned)
    {
        const auto& preference = layoutState.macroPreference();
        const auto found = std::find (preference.begin(), preference.end(), layoutState.macro);
        wanted = found != preference.end() ? 1 + static_cast<int> (std::distance (preference.begin(), found)) : 0;
    }

    if (macroPicker->getComboBox().getSelectedItemIndex() != wanted)
    {
        macroPicker->setSelectedItemIndex (wanted, juce::dontSendNotification);
        macroPicker->syncComboThemeColours();
        macroPicker->scheduleAsyncComboThemeSync();
    }
}

void GraphPanel::macroPickerChanged()
{
    if (macroPicker == nullptr)
        return;

    const auto i = macroPicker->getComboBox().getSelectedItemIndex();
    const auto& preference = layoutState.macroPreference();

    if (i >= 1 && i <= static_cast<int> (preference.size()))
    {
        layoutState.pinned = true;
        layoutState.macro = preference[(size_t) (i - 1)];
    }
    else
    {
        layoutState.pinned = false;
    }

    resized();
    repaint();
    commitLayout();
}

//==============================================================================
void GraphPanel::setTileBackdrop (CardBackdrop* backdrop)
{
    tileBackdrop = backdrop;
    for (auto& tile : tiles)
        tile->getLending().setStandsOverBackdrop (backdrop);
}

void GraphPanel::paintContent (juce::Graphics& g)
{
    if (! tiles.empty())
        return;

    const auto w = getWidth();
    const auto h0 = juce::jmax (getHeight() - 16, 0);
    const auto b = juce::jmin (h0, selectorBar != nullptr ? selectorBar->getHeight() : 0);
    const auto gap = juce::jmin (h0 - b, 12);
    const juce::Rectangle<int> box (EMPTY_TEXT_MARGIN_PX, EMPTY_TEXT_MARGIN_PX + b + gap,
                                    juce::jmax (w - 2 * EMPTY_TEXT_MARGIN_PX, 0), juce::jmax (h0 - b - gap - 24, 0));

    g.setColour (TemplateConstantsV2::Text::SECONDARY.withAlpha (EMPTY_MESSAGE_ALPHA));
    g.setFont (AppFont::plain (EMPTY_MESSAGE_FONT_HEIGHT));
    g.drawFittedText (LocaleManager::text ("graphpanel_empty_message"), box, juce::Justification::centred, 2);
}

void GraphPanel::refreshThemeColours()
{
    for (auto& b : graphButtons)
        if (auto* themed = dynamic_cast<Theme::ThemeRefreshable*> (b.get()))
            themed->refreshThemeColours();

    if (selectorBar != nullptr)
        selectorBar->refreshThemeColours();
    if (macroPicker != nullptr)
        macroPicker->refreshThemeColours();
    for (auto& tile : tiles)
        tile->refreshThemeColours();

    repaint();
}

void GraphPanel::localeChanged()
{
    if (repostUnlessOnMessageThread (this,
                                     [] (auto& self)
                                     {
                                         if (self.isUsable())
                                             self.localeChanged();
                                     }))
        return;

    for (int i = 0; i < NUM_TILE_GRAPH_KINDS; ++i)
    {
        const auto kind = static_cast<GraphKind> (i);
        const auto text = getGraphTitle (kind);
        auto* button = graphButtons[(size_t) i].get();

        if (auto* horizontal = dynamic_cast<HorizontalButton*> (button))
            horizontal->setStateTexts (text, text);
        else if (auto* withToggle = dynamic_cast<HorizontalButtonWToggle*> (button))
        {
            withToggle->setStateTexts (text, text);
            withToggle->setFontSize (SELECTOR_FONT_HEIGHT);
            withToggle->setNestedToggleEnabled (true);
        }

        if (auto* horizontal = dynamic_cast<HorizontalButton*> (button))
            horizontal->setFontSize (SELECTOR_FONT_HEIGHT);

        button->setTooltip (tooltipFor (kind, parameters));
    }

    configureAdaptiveSelectorTitles();

    for (auto& tile : tiles)
        tile->refreshTexts (getGraphTitle (tile->kind));

    updateMacroPickerItems();
    syncButtonToggles();
    layOutBar();
    resized();
    repaint();
}

void GraphPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &processor.graphLayoutBroadcaster)
        reloadLayoutFromProperty();
}

//==============================================================================
void GraphPanel::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID == LOUDNESS_ENABLED_ID)
        pendingParameters.post (loudnessEnabledValue, newValue);
    else if (enableParameterId.isNotEmpty() && parameterID == enableParameterId)
        pendingParameters.post (panelEnabledValue, newValue);
    else
        return;

    // Hosts deliver automation on the audio thread: there the value is only kept, and the poll
    // timer applies it.
    if (juce::MessageManager::existsAndIsCurrentThread())
        applyPendingParameters();
}

void GraphPanel::applyPendingParameters()
{
    pendingParameters.apply (
        [this] (size_t index, float value)
        {
            if (index == loudnessEnabledValue)
                applyLoudnessEnabled (value > 0.5f);
            else
                setPanelActive (value > 0.5f);
        });
}

void GraphPanel::applyLoudnessEnabled (bool on)
{
    if (! isUsable() || loudnessButton->isNestedToggleOn() == on)
        return;

    loudnessButton->setNestedToggleOn (on);
    loudnessButton->repaint();
}

void GraphPanel::setPanelActive (bool active)
{
    if (active == panelActive)
        return;

    panelActive = active;
    if (active)
        startTimer (PUMP_INTERVAL_MS);
    else
        stopTimer();

    for (auto& tile : tiles)
        setTileGraphActive (*tile, active);
}

//==============================================================================
void GraphPanel::timerCallback()
{
    stereoDrain.setSampleRate (processor.getSampleRate());
    stereoDrain.setTicksDue (getTicksDue());

    for (auto& tile : tiles)
        drainGraph (*tile);
}

void GraphPanel::drainGraph (GraphTile& tile)
{
    auto* content = tile.content.get();
    const auto rate = processor.getSampleRate();

    switch (tile.kind)
    {
        case GraphKind::vectorscope:
            if (auto* c = dynamic_cast<SharedVectorscopeContainer*> (content))
            {
                c->view.setEnabled (true);
                stereoDrain.drain (
                    processor.vectorscopeBuffer, VectorscopeCursor::GRAPH_TILE,
                    [c] (const float* l, const float* r, int n) { c->view.pushSamples (l, r, n); },
                    c->correlationDisplay, c->balanceDisplay);
            }
            break;
        case GraphKind::polarSample:
            if (auto* c = dynamic_cast<SharedPolarSampleContainer*> (content))
                stereoDrain.drain (
                    processor.polarSampleBuffer, PolarRingCursor::GRAPH_TILE,
                    [c] (const float* l, const float* r, int n) { c->view.pushSamples (l, r, n); },
                    c->correlationDisplay, c->balanceDisplay);
            break;
        case GraphKind::polarLevel:
            if (auto* c = dynamic_cast<SharedPolarLevelContainer*> (content))
                stereoDrain.drain (
                    processor.polarLevelBuffer, PolarRingCursor::GRAPH_TILE,
                    [c] (const float* l, const float* r, int n) { c->view.pushSamples (l, r, n); },
                    c->correlationDisplay, c->balanceDisplay);
            break;
        case GraphKind::spectrum:
            if (auto* c = dynamic_cast<SharedFftContainer*> (content))
            {
                if (rate > 0.0)
                    c->view.setSampleRate (rate);
                c->view.setEnabled (true);
                stereoDrain.drain (processor.fftBuffer,
                                   SharedVisualization::SharedFFTBuffer::cursorOf (
                                       SharedVisualization::SharedFFTBuffer::Consumer::graphSpectrum),
                                   [c] (const float* l, const float* r, int n) { c->view.pushSamples (l, r, n); });
            }
            break;
        case GraphKind::spectrogram:
            if (auto* c = dynamic_cast<SharedSpectrogramContainer*> (content))
            {
                c->view.setEnabled (true);
                if (rate > 0.0)
                    c->setSampleRate (rate);
                c->processAvailableSamples (processor.fftBuffer,
                                            SharedVisualization::SharedFFTBuffer::Consumer::graphSpectrogram);
            }
            break;
        case GraphKind::waveform:
            if (auto* c = dynamic_cast<SharedWaveformContainer*> (content))
            {
                if (c->waveformView != nullptr)
                {
                    c->waveformView->setEnabled (true);
                    if (rate > 0.0)
                        c->waveformView->setViewSampleRate (rate);
                }
            }
            break;
        case GraphKind::metering:
        case GraphKind::loudness:
        case GraphKind::mobile:
        default: break;
    }
}
