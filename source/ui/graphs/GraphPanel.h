#pragma once

#include "services/SharedTimer.h"
#include "theme/ThemeRefreshable.h"
#include "ui/graphs/GraphLayoutSolver.h"
#include "ui/graphs/GraphPanelQueries.h"
#include "ui/graphs/GraphTile.h"
#include "ui/graphs/StereoSampleDrain.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/AppDesLookAndFeel.h"
#include "ui/widgets/PendingParameterValues.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class ColumnResizeDividerComponent;
class GraphSelectorBar;
class HorizontalButton;
class HorizontalButtonWToggle;
class RoundedDropDownContainer;
class VESKLimiterAudioProcessor;

/**
    The editor's GRAPHS panel: a selector bar with one toggle per graph, the chosen graphs as tiles
    laid out by the layout solver, dividers between regions and tiles, an arrangement picker (full
    mode) and, while empty, a hint. Tiles are dragged by their titles, locked, opened in their
    detached window or removed. While its enable parameter is on, a 16 ms timer feeds the tiles'
    views from the processor's rings.

    Message thread only, except parameterChanged, which may come from any thread: it keeps the
    value and a second timer applies it on the message thread.

    The member functions live in GraphPanel*.cpp by role: the panel's life, theme and locale
    (GraphPanel.cpp), the selector buttons, the layout and its store, the tiles, tile drag and
    drop, the dividers, the arrangement picker, the parameters and the pump.
*/
class GraphPanel : public RoundedPanelBase,
                   public Theme::ThemeRefreshable,
                   public juce::AudioProcessorValueTreeState::Listener,
                   public SharedTimer,
                   public LocaleListener,
                   public juce::ChangeListener
{
public:
    using DropTarget = GraphDropTarget;

    //==============================================================================
    /** The line or band that shows where a dragged tile would land: red when it would not fit. */
    class DropIndicator : public juce::Component
    {
    public:
        DropIndicator();
        void paint (juce::Graphics& g) override;

        bool fits = true;

        /** The colour for a fitting and a refused drop. */
        static juce::Colour colourFor (bool fits);
    };

    //==============================================================================
    /** One graph of the panel (GraphTile.h). */
    using GraphTile = ::GraphTile;

    /** Opens the detached window of a kind and returns it, or null when none was obtained. */
    using WindowOpener = std::function<juce::Component*(GraphKind)>;

    //==============================================================================
    GraphPanel (juce::AudioProcessorValueTreeState& parameters, VESKLimiterAudioProcessor& processor,
                juce::String enableParameterId, GraphLayout::PanelMode mode);
    ~GraphPanel() override;

    /** Called after every commit of a user change. */
    std::function<void()> onLayoutCommitted;

    /** How the panel opens a graph's window; by default the processor's window operations. */
    WindowOpener windowOpener;

    /** Adds or removes one graph and commits the layout. */
    void addGraph (GraphKind kind);
    void removeGraph (GraphKind kind);

    /** Rebuilds the tiles from the state property (after a factory reset); commits nothing. */
    void reloadLayoutFromProperty();

    /** The tile and button title of a kind; "MOBILE" for 8, empty for others. */
    juce::String getGraphTitle (GraphKind kind) const;

    /** Makes a tile of a kind (true also when one exists); false for kinds that cannot be tiles. */
    bool hostGraphTile (GraphKind kind);

    /** Makes every tile, present and future, stand over `backdrop` (the still background behind
        the panel, with nothing but the panel between them; see CardLending::setStandsOverBackdrop).
        Null stops it. */
    void setTileBackdrop (CardBackdrop* backdrop);

    /** Switches a tile's view on or off. */
    void setTileGraphActive (GraphTile& tile, bool active);

    /** Opens a kind's detached window; true when one was obtained. */
    bool openStandaloneWindow (GraphKind kind);

    /** One pump step of a tile: feeds its view from the processor's ring. */
    void drainGraph (GraphTile& tile);

    juce::Rectangle<int> getTileArea() const;
    std::vector<GraphKind> regionMembers (GraphLayout::RegionId region) const;
    bool regionStacksVertically (GraphLayout::RegionId region) const;
    DropTarget computeDropTarget (GraphKind kind, juce::Point<int> pointer) const;
    bool dropWouldFit (GraphKind kind, const DropTarget& target) const;

    void configureAdaptiveSelectorTitles();
    void updateMacroPickerItems();

    void resized() override;
    void paintContent (juce::Graphics& g) override;
    void refreshThemeColours() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void timerCallback() override;
    void localeChanged() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    //==============================================================================
    // Read access for the editor, tests and benchmarks.
    const std::vector<std::unique_ptr<GraphTile>>& getTiles() const noexcept { return tiles; }
    GraphTile* findTile (GraphKind kind) const noexcept;
    const GraphLayout::GraphLayoutState& getLayoutState() const noexcept { return layoutState; }
    const GraphLayout::Result& getLastResult() const noexcept { return lastResult; }
    GraphSelectorBar* getSelectorBar() const noexcept { return selectorBar.get(); }
    juce::Button& getGraphButton (GraphKind kind) const;
    HorizontalButtonWToggle& getLoudnessButton() const noexcept { return *loudnessButton; }
    RoundedDropDownContainer* getMacroPicker() const noexcept { return macroPicker.get(); }
    DropIndicator& getDropIndicator() const noexcept { return *dropIndicator; }
    const std::vector<std::unique_ptr<ColumnResizeDividerComponent>>& getDividers() const noexcept
    {
        return dividerComponents;
    }
    bool isPanelActive() const noexcept { return panelActive; }
    GraphLayout::PanelMode getMode() const noexcept { return layoutState.mode; }

    /** The parameter poll period: values that arrived off the message thread apply this late. */
    static constexpr int PARAMETER_POLL_MS = 20;
    /** The pump period. */
    static constexpr int PUMP_INTERVAL_MS = 16;

private:
    class ParameterPoll;

    // The selector buttons (GraphPanelButtons.cpp).
    void createButtons();
    void graphButtonClicked (GraphKind kind);
    void refreshButtonTexts();
    void syncButtonToggles();
    void layOutBar();

    // The layout and its store (GraphPanelLayout.cpp).
    void commitLayout();
    void pinDividers();

    // The tiles (GraphPanelTiles.cpp).
    void hostLayoutEntries();
    void applyLock (GraphKind kind, bool lock);
    void retireTile (std::unique_ptr<GraphTile> tile);

    // Tile drag and drop (GraphPanelDragAndDrop.cpp).
    void tileDragStarted (GraphKind kind);
    void tileDragMoved (GraphKind kind, juce::Point<int> point);
    void tileDragEnded (GraphKind kind, juce::Point<int> point);

    // The dividers (GraphPanelDividers.cpp).
    void layOutDividers();
    ColumnResizeDividerComponent& getOrCreateDivider (size_t index);
    void dividerDragStarted (int index);
    void dividerDragged (int delta);
    void dividerDragEnded();

    // The arrangement picker (GraphPanelMacroPicker.cpp).
    /** Makes the picker when the mode offers more than one arrangement. */
    void createMacroPicker();
    /** Shows the picker in the selector bar's leading room when it fits there, naming the
        arrangement Auto chose. */
    void placeMacroPicker();
    void selectPickerItemForLayout();
    void macroPickerChanged();
    /** The room the selector bar keeps for the arrangement picker: none without a picker or a
        tile, or when the bar is too narrow to hold a button beside it. */
    int pickerRoom() const;

    // The parameters (GraphPanelParameters.cpp).
    void setPanelActive (bool active);
    void applyLoudnessEnabled (bool on);
    void applyPendingParameters();

    bool isUsable() const { return getParentComponent() != nullptr; }

    juce::AudioProcessorValueTreeState& parameters;
    VESKLimiterAudioProcessor& processor;
    AppDesLookAndFeel panelLookAndFeel;
    std::array<std::unique_ptr<juce::Button>, NUM_TILE_GRAPH_KINDS> graphButtons;
    HorizontalButtonWToggle* loudnessButton = nullptr;
    std::unique_ptr<GraphSelectorBar> selectorBar;
    std::unique_ptr<DropIndicator> dropIndicator;
    bool dragActive = false;
    GraphKind dragKind = GraphKind::mobile;
    DropTarget dropTarget;
    std::unique_ptr<RoundedDropDownContainer> macroPicker;
    GraphLayout::MacroId autoMacro = GraphLayout::MacroId::heroColumnBands;
    bool autoMacroKnown = false;
    std::vector<std::unique_ptr<GraphTile>> tiles;
    juce::WeakReference<CardBackdrop> tileBackdrop;
    std::vector<std::unique_ptr<GraphTile>> retiredTiles;
    GraphLayout::GraphLayoutState layoutState;
    GraphLayout::Result lastResult;
    std::vector<std::unique_ptr<ColumnResizeDividerComponent>> dividerComponents;
    GraphDividerDrag dividerDrag;
    juce::String enableParameterId;
    bool panelActive = true;
    StereoSampleDrain stereoDrain;

    /** The loudness panel's switch, which the loudness button's nested toggle shows and sets. */
    static constexpr const char* LOUDNESS_ENABLED_ID = "loudnessMeterEnabled";
    static constexpr size_t loudnessEnabledValue = 0, panelEnabledValue = 1;
    PendingParameterValues<2> pendingParameters;
    std::unique_ptr<ParameterPoll> parameterPoll;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphPanel)
};
