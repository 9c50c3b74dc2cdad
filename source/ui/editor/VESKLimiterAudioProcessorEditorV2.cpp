#include "ui/editor/VESKLimiterAudioProcessorEditorV2.h"

#include "ui/presets/LibraryPages.h"
#include "ui/presets/PresetPanel.h"
#include "processor/VESKLimiterAudioProcessor.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/backgrounds/DynamicBackgroundContainer.h"
#include "ui/crossfeed/CrossfeedPanel.h"
#include "ui/editor/EditorSizeRules.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/BottomBarPanel.h"
#include "ui/editor/TopBarPanel.h"
#include "ui/graphs/ColumnResizeDividerComponent.h"
#include "ui/graphs/GraphInspectorPanel.h"
#include "ui/graphs/GraphPanel.h"
#include "ui/locale/LocaleManager.h"
#include "ui/meters/MeterContainerWithSliders.h"
#include "ui/meters/MeterRowWithSliders.h"
#include "ui/graphs/windows/WindowButtonPanel.h"
#include "ui/navigation/HelpPanel.h"
#include "ui/navigation/NavigationMasterPanel.h"
#include "ui/navigation/NavigationPanel.h"
#include "ui/navigation/OptimizationPanel.h"
#include "services/PostToMessageThread.h"

#include <algorithm>

namespace
{
const juce::Identifier MAIN_WIDTH_KEY ("ui_editor_main_w");
const juce::Identifier MAIN_HEIGHT_KEY ("ui_editor_main_h");
const juce::Identifier RIGHT_COLUMN_WIDTH_KEY ("ui_editor_right_column_width");
const juce::String TOOLTIP_ENABLED_ID ("tooltip_enabled");
const juce::String RIGHT_COLUMN_OPEN_ID ("right_column_open");

bool parameterIsOn (juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    const auto* raw = state.getRawParameterValue (id);
    return raw != nullptr && raw->load() > 0.5f;
}
} // namespace

//==============================================================================
VESKLimiterAudioProcessorEditorV2::VESKLimiterAudioProcessorEditorV2 (VESKLimiterAudioProcessor& processorToUse,
                                                                      juce::AudioProcessorValueTreeState& parameters)
    : juce::AudioProcessorEditor (processorToUse)
    , audioProcessor (processorToUse)
    , valueTreeState (parameters)
{
    // Language: English until the bottom bar loads the stored one.
    LocaleManager::getInstance().initialize ("en");
    LocaleManager::getInstance().addLocaleListener (this);

    auto& state = valueTreeState.state;

    const auto size = EditorSizeRules::savedMainSizeOrDefault ((int) state.getProperty (MAIN_WIDTH_KEY),
                                                               (int) state.getProperty (MAIN_HEIGHT_KEY));
    setBounds (getX(), getY(), size.width, size.height);

    rightColumnWidth =
        std::clamp ((int) state.getProperty (RIGHT_COLUMN_WIDTH_KEY, MainEditorLayout::RIGHT_COLUMN_DEFAULT_WIDTH),
                    MainEditorLayout::RIGHT_COLUMN_MIN_WIDTH, MainEditorLayout::RIGHT_COLUMN_MAX_WIDTH);

    if (const auto route = mainEditorRouteFromName (state.getProperty (LAST_ROUTE_KEY).toString()))
    {
        savedMainRoute = *route;
        hasSavedMainRoute = true;
    }

    startTimer (TIMER_INTERVAL_MS);

    // The background behind everything. The container hands the engine's results and the FFT ring
    // to the style it shows now and to every style it builds later; without an engine (before the
    // first prepareToPlay) the audio-reactive styles get no data, the FFT ring always.
    background = std::make_unique<DynamicBackgroundContainer> (valueTreeState, false);
    addAndMakeVisible (*background);

    if (auto* engine = audioProcessor.visualizationEngine.get())
        background->setVisualizationData (engine->sharedData.get());

    background->setFftBuffer (&audioProcessor.fftBuffer);

    // The bars; the bottom bar loads the language stored in "current_language".
    const juce::Component::SafePointer<VESKLimiterAudioProcessorEditorV2> weakThis (this);
    topBar = std::make_unique<TopBarPanel> (valueTreeState, audioProcessor);
    topBar->onAudioSettingsRequested = [weakThis]
    {
        if (weakThis != nullptr)
            weakThis->openAudioSettingsDrawer();
    };
    topBar->onAudioSettingsClosed = [weakThis]
    {
        if (weakThis != nullptr)
            weakThis->hideAudioSettingsDrawer();
    };
    bottomBar = std::make_unique<BottomBarPanel> (valueTreeState, audioProcessor);
    addAndMakeVisible (*topBar);
    addAndMakeVisible (*bottomBar);

    // The meters: a column panel and a row strip, both ticked by this editor. The row registers
    // itself with the processor for its reset.
    meterContainer = std::make_unique<MeterContainerWithSliders> (juce::String(), audioProcessor, valueTreeState,
                                                                  nullptr, MeterContainerWithSliders::Source::editor);
    addAndMakeVisible (*meterContainer);
    meterRow = std::make_unique<MeterRowWithSliders> (juce::String(), audioProcessor, valueTreeState, nullptr,
                                                      MeterRowWithSliders::Source::editor);
    addAndMakeVisible (*meterRow);

    tooltip = std::make_unique<EventDrivenTooltip>();
    tooltip->setShowDelayMs (TOOLTIP_HOVER_DELAY_MS);

    tooltipRelay = std::make_unique<TooltipRelay> (*this);
    tooltipRelay->startTimer (TooltipRelay::POLL_INTERVAL_MS);

    // The column joins the editor's operations once the editor has set its own starting views
    // (below), so the starting views are the editor's and the cards copy them.
    navigationPanel = std::make_unique<NavigationPanel> (valueTreeState, audioProcessor, nullptr);
    windowButtonPanel = std::make_unique<WindowButtonPanel> (valueTreeState, audioProcessor);
    navigationMasterPanel = std::make_unique<NavigationMasterPanel> (navigationPanel.get(), windowButtonPanel.get());
    addAndMakeVisible (*navigationMasterPanel);

    optimizationPanel = std::make_unique<OptimizationPanel> (valueTreeState, audioProcessor);
    addChildComponent (*optimizationPanel);

    helpPanel = std::make_unique<HelpPanel> (valueTreeState, audioProcessor);
    addChildComponent (*helpPanel);
    tooltipRelay->targetHelpPanel = helpPanel.get();

    // The crossfeed card, when the processor has its crossfeed parameter tree; its graphs read the
    // processor's current rate.
    if (auto* crossfeedTree = audioProcessor.crossfeedState.get())
    {
        crossfeedPanel = std::make_unique<CrossfeedPanel> (*crossfeedTree, audioProcessor,
                                                           [this] { return audioProcessor.getSampleRate(); });
        crossfeedPanelVisible = true;
        addAndMakeVisible (*crossfeedPanel);
    }

    graphPanel =
        std::make_unique<GraphPanel> (valueTreeState, audioProcessor, "nav1_button", GraphLayout::PanelMode::full);
    addChildComponent (*graphPanel);
    // Nothing lies between the background and the panel: its tiles draw the still background
    // under them, so a view's repaint blends one picture, not the background's and the card's.
    graphPanel->setTileBackdrop (background.get());
    graphInspectorPanel = std::make_unique<GraphInspectorPanel> (std::make_unique<GraphPanel> (
        valueTreeState, audioProcessor, "graph_inspector_active", GraphLayout::PanelMode::split));
    addChildComponent (*graphInspectorPanel);

    columnDivider = std::make_unique<ColumnResizeDividerComponent>();
    columnDivider->onDragStart = [this] { startDividerDrag(); };
    columnDivider->onDrag = [this] (int distance) { dragDivider (distance); };
    columnDivider->onDragEnd = [this] { endDividerDrag(); };
    addChildComponent (*columnDivider);

    // Initial visibility.
    resized();
    setGraphInspectorPanelVisible (false);

    optimizationPanelVisible = false;
    resized();

    // The performance measurements start off with every editor.
    if (parameterIsOn (valueTreeState, PERFORMANCE_VIEW_ID))
        setPerformanceViewOn (false);

    helpPanelVisible = false;

    if (navigationPanel != nullptr)
        navigationPanel->getHelpCard()->setToggleState (false, juce::dontSendNotification);

    resized();

    setMeterContainerVisible (true);
    setCrossfeedPanelVisible (true);

    if (valueTreeState.getParameter (RIGHT_COLUMN_OPEN_ID) != nullptr)
        setRightColumnOpen (parameterIsOn (valueTreeState, RIGHT_COLUMN_OPEN_ID));

    // The layout buttons of both meter panels switch between them.
    const auto toggleMeters = [safeThis = juce::Component::SafePointer<VESKLimiterAudioProcessorEditorV2> (this)]
    {
        if (safeThis != nullptr)
            safeThis->toggleMeterLayout();
    };
    meterRow->gainReductionSection->setRowDismissCallback (toggleMeters);
    meterContainer->gainReductionSection->setRowToggleCallback (toggleMeters);
    applyMeterRules();
    resized();

    setLookAndFeel (&editorLookAndFeel);

    // The hover bubble follows the stored switch from the start.
    tooltip->attachToComponent (this);
    valueTreeState.addParameterListener (TOOLTIP_ENABLED_ID, this);

    if (const auto* enabled = valueTreeState.getRawParameterValue (TOOLTIP_ENABLED_ID))
        parameterChanged (TOOLTIP_ENABLED_ID, enabled->load());

    EditorSizeRules::MainViewParts parts;
    parts.topBar = topBar != nullptr;
    parts.bottomBar = bottomBar != nullptr;
    parts.columnMetersShown = meterContainerVisible && ! useRowMeters;
    parts.rowMetersShown = meterContainerVisible && useRowMeters;
    const auto minimum = EditorSizeRules::mainViewMinimum (parts);
    setResizeLimits (minimum.width, minimum.height, EditorSizeRules::MAX_WIDTH, EditorSizeRules::MAX_HEIGHT);
    setResizable (true, true);

    // The first version check runs once the editor stands in its window; then one a day.
    versionManager = std::make_unique<VersionManager>();
    postToMessageThread (this,
                         [] (auto& self)
                         {
                             if (self.versionManager != nullptr)
                                 self.versionManager->startAutomaticChecks (self);
                         });

    if (hasSavedMainRoute)
    {
        if (savedMainRoute == MainRoute::crossfeed)
        {
            setCrossfeedPanelVisible (true);

            if ((bool) state.getProperty (CROSSFEED_VISUALS_KEY))
                setCrossfeedVisualsVisible (true);
        }
        else if (savedMainRoute == MainRoute::graphs)
        {
            setCrossfeedPanelVisible (false);
            setGraphPanelVisible (true);
        }
    }

    navigationPanel->setEditor (this);
    createLibraryPanel();
    constructionComplete = true;
}

void VESKLimiterAudioProcessorEditorV2::createLibraryPanel()
{
    const juce::Component::SafePointer<VESKLimiterAudioProcessorEditorV2> safeThis (this);

    libraryPanel = std::make_unique<LibraryPanel>();
    addChildComponent (*libraryPanel);
    libraryPanel->topOffset = LibraryPanel::DEFAULT_TOP_OFFSET_PX;
    libraryPanel->onShown = [safeThis]
    {
        if (safeThis != nullptr)
            safeThis->enforceOverlayZOrder (false);
    };
    libraryPanel->onHidden = libraryPanel->onShown;
    // The top bar stays above the library while it slides.
    libraryPanel->onAnimationFrame = [safeThis]
    {
        if (safeThis != nullptr && safeThis->topBar != nullptr && safeThis->topBar->isVisible())
            safeThis->topBar->toFront (false);
    };

    auto browser = std::make_unique<PresetPanel> (valueTreeState, audioProcessor);
    browser->setEmbeddedMode (true);
    browser->onCloseRequested = [safeThis]
    {
        if (safeThis != nullptr && safeThis->libraryPanel != nullptr)
            safeThis->libraryPanel->hide();
    };
    presetPanel = browser.get();

    const juce::Component::SafePointer<PresetPanel> safeBrowser (browser.get());
    libraryPanel->addPage (LibraryPages::presets, "presetpanel_title", std::move (browser),
                           { [safeBrowser]
                             {
                                 if (safeBrowser != nullptr)
                                     safeBrowser->show();
                             },
                             [safeBrowser]
                             {
                                 if (safeBrowser != nullptr)
                                     safeBrowser->closePanel();
                             } });

    // The preset pill opens and closes the library on its presets page.
    if (topBar != nullptr)
    {
        topBar->setPresetPanel (presetPanel);
        topBar->setLibraryPanel (libraryPanel.get());
        topBar->onPresetOverlayRequested = [safeThis]
        {
            if (safeThis != nullptr)
                safeThis->toggleLibraryPanel();
        };
    }
}

void VESKLimiterAudioProcessorEditorV2::toggleLibraryPanel()
{
    if (libraryPanel == nullptr)
        return;

    const auto& pages = libraryPanel->getPages();
    const auto isPresetsPage = [&pages] (int index)
    { return index >= 0 && index < (int) pages.size() && pages[(size_t) index].id == LibraryPages::presets; };

    if (libraryPanel->isOpen && isPresetsPage (libraryPanel->currentPage))
        libraryPanel->hide();
    else
    {
        for (int index = 0; index < (int) pages.size(); ++index)
        {
            if (isPresetsPage (index))
            {
                libraryPanel->setCurrentPage (index, true);
                break;
            }
        }

        if (! libraryPanel->isOpen)
        {
            hideAboutPanelPopup();
            hideColorPanelPopup();
            hideAudioSettingsDrawer();
            hideOptimizationDataDrawer();
            hideSettingsGeneralDrawer();
            libraryPanel->show();
        }
    }

    enforceOverlayZOrder (false);
}

VESKLimiterAudioProcessorEditorV2::~VESKLimiterAudioProcessorEditorV2()
{
    cancelPendingUpdate();

    if (tooltipRelay != nullptr)
        tooltipRelay->targetHelpPanel = nullptr;

    // Closing the editor switches the performance measurements off.
    if (parameterIsOn (valueTreeState, PERFORMANCE_VIEW_ID))
        setPerformanceViewOn (false);

    valueTreeState.removeParameterListener (TOOLTIP_ENABLED_ID, this);
    LocaleManager::getInstance().removeLocaleListener (this);

    tooltip->detachFromComponent (this);

    if (libraryPanel != nullptr)
    {
        libraryPanel->onShown = nullptr;
        libraryPanel->onHidden = nullptr;
        libraryPanel->onAnimationFrame = nullptr;
    }

    if (presetPanel != nullptr)
        presetPanel->onCloseRequested = nullptr;

    // No completion or close callback may run into a half-destroyed editor.
    for (auto* host : { aboutPanelHost.get(), colourPanelHost.get(), audioSettingsHost.get(), generalSettingsHost.get(),
                        optimizationDataHost.get() })
    {
        if (host != nullptr)
        {
            host->onShown = nullptr;
            host->onHidden = nullptr;
        }
    }

    setLookAndFeel (nullptr);
}

//==============================================================================
void VESKLimiterAudioProcessorEditorV2::paint (juce::Graphics& g)
{
    g.setColour (TemplateConstantsV2::Text::HINT);
    g.drawRect (getLocalBounds().toFloat(), 1.0f);
}

bool VESKLimiterAudioProcessorEditorV2::repostUnlessOnMessageThread (
    std::function<void (VESKLimiterAudioProcessorEditorV2&)> call)
{
    return ::repostUnlessOnMessageThread (this, std::move (call));
}

//==============================================================================
void VESKLimiterAudioProcessorEditorV2::timerCallback()
{
    tick (getTicksDue());
}

void VESKLimiterAudioProcessorEditorV2::tick (int ticks)
{
    tickMeters (ticks);
    checkCrossfeedVisibility (ticks);

    applyPendingTooltipEnabled();
}

void VESKLimiterAudioProcessorEditorV2::checkCrossfeedVisibility (int ticks)
{
    // One count for every editor of the process (message thread only).
    static int ticksSinceCheck = 0;

    ticksSinceCheck += ticks;
    if (ticksSinceCheck < CROSSFEED_CHECK_TICKS)
        return;

    ticksSinceCheck = 0;

    if (crossfeedPanel == nullptr)
        return;

    // The panel shows exactly when the layout's main-panel rule gives it the main area: the route
    // decides, not the card's flag, which the graphs card leaves set. Following the flag here would
    // show the panel on the graphs route and the layout would hide it again at once, costing a
    // full layout and every buffered child's picture on each check.
    const auto layout = MainEditorLayout::compute (layoutInput());

    if (! layout.laidOut || crossfeedPanel->isVisible() == (layout.mainPanel == MainEditorLayout::MainPanel::crossfeed))
        return;

    resized();
}

void VESKLimiterAudioProcessorEditorV2::applyMeterRules()
{
    const bool columnActive = meterContainerVisible && ! useRowMeters;
    const bool rowActive = meterContainerVisible && useRowMeters;

    if (meterContainer != nullptr)
    {
        meterContainer->meteringActive = columnActive;
        for (auto* section : { meterContainer->inputSection.get(), meterContainer->outputSection.get(),
                               meterContainer->gainReductionSection.get() })
            section->meteringActive = columnActive;
    }

    if (meterRow != nullptr)
    {
        meterRow->meteringActive = rowActive;
        for (auto* section :
             { meterRow->inputSection.get(), meterRow->outputSection.get(), meterRow->gainReductionSection.get() })
            section->meteringActive = rowActive;
    }
}

void VESKLimiterAudioProcessorEditorV2::tickMeters (int ticks)
{
    applyMeterRules();

    // Each section steps its bars only while active and repaints what the steps changed.
    if (meterContainer != nullptr)
        meterContainer->tickMeters (ticks);

    // A row strip the layout had no room for stays as it is.
    if (meterRow != nullptr && meterRow->isVisible())
        meterRow->tickMeters (ticks);
}

void VESKLimiterAudioProcessorEditorV2::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID != TOOLTIP_ENABLED_ID)
        return;

    // Possibly the audio thread: nothing may be posted from there. The next tick applies it.
    pendingTooltipEnabled.post (0, newValue);

    if (juce::MessageManager::existsAndIsCurrentThread())
        applyPendingTooltipEnabled();
}

void VESKLimiterAudioProcessorEditorV2::applyPendingTooltipEnabled()
{
    pendingTooltipEnabled.apply (
        [this] (size_t, float value)
        {
            if (tooltip == nullptr)
                return;

            if (value > 0.5f)
                tooltip->attachToComponent (this);
            else
                tooltip->detachFromComponent (this);
        });
}

void VESKLimiterAudioProcessorEditorV2::localeChanged()
{
    postToMessageThread (this,
                         [] (auto& self)
                         {
                             if (self.isOnDesktop() || self.getParentComponent() != nullptr)
                                 self.repaint();
                         });
}

void VESKLimiterAudioProcessorEditorV2::handleAsyncUpdate()
{
    if (getWidth() > 0 && getHeight() > 0)
        resized();
}

void VESKLimiterAudioProcessorEditorV2::schedulePersistEditorSize()
{
    // A size the host gave before the master editor's first layout pass is not saved.
    if (MasterEditor::isSizeChosen (*this))
        sizeWrite.requestIfIdle (SIZE_WRITE_DELAY_MS);
}

void VESKLimiterAudioProcessorEditorV2::persistEditorSize()
{
    const auto width = getWidth();
    const auto height = getHeight();

    if (width <= 0 || height <= 0 || (width == lastPersistedWidth && height == lastPersistedHeight)
        || ! MasterEditor::isSizeChosen (*this))
        return;

    lastPersistedWidth = width;
    lastPersistedHeight = height;
    auto& state = valueTreeState.state;
    state.setProperty (MAIN_WIDTH_KEY, width, nullptr);
    state.setProperty (MAIN_HEIGHT_KEY, height, nullptr);
}

//==============================================================================
void VESKLimiterAudioProcessorEditorV2::startDividerDrag()
{
    rightColumnDragStartWidth = rightColumnWidth;
}

void VESKLimiterAudioProcessorEditorV2::dragDivider (int distance)
{
    rightColumnWidth =
        MainEditorLayout::dragRightColumnWidth (rightColumnDragStartWidth, distance, rightColumnAvailableWidth);
    resized();
    repaint();
}

void VESKLimiterAudioProcessorEditorV2::endDividerDrag()
{
    valueTreeState.state.setProperty (RIGHT_COLUMN_WIDTH_KEY, rightColumnWidth, nullptr);
}

//==============================================================================
VESKLimiterAudioProcessorEditorV2::TooltipRelay::TooltipRelay (juce::Component& owner)
    : componentUnderMouse ([] { return juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse(); })
    , ownerEditor (owner)
{
}

VESKLimiterAudioProcessorEditorV2::TooltipRelay::~TooltipRelay()
{
    stopTimer();
}

void VESKLimiterAudioProcessorEditorV2::TooltipRelay::timerCallback()
{
    if (targetHelpPanel == nullptr || ! ownerEditor.isVisible())
        return;

    auto* under = componentUnderMouse != nullptr ? componentUnderMouse() : nullptr;
    const auto text = under != nullptr ? EventDrivenTooltip::getTooltipForComponent (under) : juce::String();

    // Same characters: nothing is pushed, so the panel keeps whatever it shows.
    if (text == lastTooltipText)
        return;

    lastTooltipText = text;

    if (text.isNotEmpty())
        targetHelpPanel->showTooltipText (text);
    else
        targetHelpPanel->clearTooltip();
}
