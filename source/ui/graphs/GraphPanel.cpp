// The graph panel's life: construction and teardown, theme, locale, the hint of an empty panel and
// the reload a factory reset asks for. The other roles live beside it in GraphPanel*.cpp.

#include "ui/graphs/GraphPanel.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "services/PostToMessageThread.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/ColumnResizeDividerComponent.h"
#include "ui/graphs/GraphLayoutStore.h"
#include "ui/graphs/GraphSelectorBar.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/HorizontalButtonWToggle.h"
#include "ui/widgets/RoundedDropDownContainer.h"

namespace
{
// Builds the panel, keeps it in step with theme and language, and takes it apart. The constructor
// makes the buttons, the selector bar that points at them, the picker and the drop indicator, then
// reads the parameters, and hosts the tiles of the stored layout near the end. Two timers serve
// the panel: its own SharedTimer base feeds the tiles, and ParameterPoll applies values that
// arrived on other threads. The destructor stops timers and listeners first, then cuts the
// callbacks, then destroys the tiles.
constexpr float CARD_CORNER = 15.0f;
constexpr float CARD_BORDER = 1.4f;
constexpr float EMPTY_MESSAGE_FONT_HEIGHT = 14.0f;
// 0xbf is 191 of 255, so the hint is drawn about three quarters opaque.
constexpr juce::uint8 EMPTY_MESSAGE_ALPHA = 0xbf;
constexpr int EMPTY_TEXT_MARGIN_PX = 20;
} // namespace

//==============================================================================
class GraphPanel::ParameterPoll : public SharedTimer
{
public:
    // A timer of its own, because the panel's inherited one is started only for an active panel.
    // The value that switches an inactive panel on has to be picked up by something that is
    // already running.
    explicit ParameterPoll (GraphPanel& panelToPoll)
        : panel (panelToPoll)
    {
        startTimer (PARAMETER_POLL_MS);
    }
    // Stops while this object is still whole, so no tick can reach a panel reference whose owner
    // is going away.
    ~ParameterPoll() override { stopTimer(); }
    void timerCallback() override { panel.applyPendingParameters(); }

private:
    GraphPanel& panel;
};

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

    // Set before createMacroPicker, which goes by the mode to decide whether there is a picker at
    // all.
    layoutState.mode = mode;

    createButtons();

    selectorBar = std::make_unique<GraphSelectorBar>();
    std::vector<juce::Button*> buttonPointers;
    for (auto& b : graphButtons)
        buttonPointers.push_back (b.get());
    selectorBar->setButtons (buttonPointers);
    // The safe pointer turns null once the panel is deleted, and isUsable holds the layout back
    // while the panel has no parent. The setCollapsed call further down in this constructor
    // therefore lays nothing out through here.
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

    createMacroPicker();

    dropIndicator = std::make_unique<DropIndicator>();
    // Added without being shown; a tile drag makes it visible.
    addChildComponent (*dropIndicator);

    // Listens first and reads afterwards, so a change that falls between the two still reaches
    // parameterChanged.
    parameters.addParameterListener (LOUDNESS_ENABLED_ID, this);
    if (auto* loudness = parameters.getRawParameterValue (LOUDNESS_ENABLED_ID))
        loudnessButton->setNestedToggleOn (loudness->load() > 0.5f);

    // No tiles exist yet, so this gives texts to the buttons and the picker alone.
    localeChanged();
    refreshThemeColours();

    // With an empty id, or an id without a parameter, panelActive keeps its default of true and
    // the pump runs.
    if (enableParameterId.isNotEmpty())
    {
        parameters.addParameterListener (enableParameterId, this);
        if (auto* enable = parameters.getRawParameterValue (enableParameterId))
            panelActive = enable->load() > 0.5f;
    }

    // Refers to the processor itself, not to the panel or to the constructor's argument, so the
    // processor must outlive this function.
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
    // The loaded state replaced the whole struct, mode included, so the panel's own mode is put
    // back.
    layoutState.mode = mode;
    hostLayoutEntries();

    // A panel that opens with graphs gives its room to them; an empty one leaves the buttons in
    // view.
    if (! tiles.empty() && ! selectorBar->isCollapsed())
        selectorBar->setCollapsed (true);

    syncButtonToggles();
    layOutBar();
    selectPickerItemForLayout();

    // Comes after the tiles are hosted, as a broadcast makes reloadLayoutFromProperty discard and
    // rebuild them.
    processor.graphLayoutBroadcaster.addChangeListener (this);
    parameterPoll = std::make_unique<ParameterPoll> (*this);
}

GraphPanel::~GraphPanel()
{
    // Both timers end before the tiles and buttons that their callbacks work on.
    stopTimer();
    parameterPoll.reset();
    processor.graphLayoutBroadcaster.removeChangeListener (this);
    LocaleManager::getInstance().removeLocaleListener (this);
    parameters.removeParameterListener (LOUDNESS_ENABLED_ID, this);
    if (enableParameterId.isNotEmpty())
        parameters.removeParameterListener (enableParameterId, this);

    if (macroPicker != nullptr)
        macroPicker->getComboBox().onChange = nullptr;

    // Cuts the callbacks of all tiles before any tile is destroyed, so none can call into the
    // panel during teardown.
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
    // loudnessButton points into graphButtons, which is still alive here.
    loudnessButton->onNestedToggle = nullptr;
    selectorBar->onCollapsedChanged = nullptr;

    tiles.clear();
    // panelLookAndFeel is a member and dies before the Component base, which must not keep
    // pointing at it.
    setLookAndFeel (nullptr);
}

//==============================================================================
void GraphPanel::paintContent (juce::Graphics& g)
{
    if (! tiles.empty())
        return;

    // Keeps the hint below the bar and clear of the edges. In a panel 400 by 300 with a bar of 30,
    // h0 is 284, b 30 and gap 12, so the box starts at y 62, is 360 wide and 218 high, and ends 20
    // above the bottom. In a low panel first the box, then the gap, then b shrinks to 0.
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
    // Null when the mode offers a single arrangement.
    if (macroPicker != nullptr)
        macroPicker->refreshThemeColours();
    for (auto& tile : tiles)
        tile->refreshThemeColours();

    repaint();
}

void GraphPanel::localeChanged()
{
    // When the helper takes the call over, this run ends and the posted one enters again on the
    // message thread, provided the panel still has a parent by then.
    if (repostUnlessOnMessageThread (this,
                                     [] (auto& self)
                                     {
                                         if (self.isUsable())
                                             self.localeChanged();
                                     }))
        return;

    // Texts come first: the adaptive title, the picker entries and the bar's layout all build on
    // the new language.
    refreshButtonTexts();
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
