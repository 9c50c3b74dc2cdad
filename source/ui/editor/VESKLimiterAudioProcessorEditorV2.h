#pragma once

#include "services/SharedTimer.h"
#include "ui/presets/LibraryPanel.h"
#include "services/DeferredCall.h"
#include "services/VersionManager.h"
#include "ui/navigation/EditorNavigationTarget.h"
#include "ui/editor/EditorDrawerTarget.h"
#include "ui/editor/MainEditorLayout.h"
#include "ui/editor/MainEditorRoute.h"
#include "ui/editor/RightSlidePanelHost.h"
#include "ui/navigation/TooltipTextTarget.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/AppDesLookAndFeel.h"
#include "ui/widgets/EventDrivenTooltip.h"
#include "ui/widgets/PendingParameterValues.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

class ColumnResizeDividerComponent;
class DynamicBackgroundContainer;
class GraphInspectorPanel;
class GraphPanel;
class HelpPanel;
class NavigationMasterPanel;
class NavigationPanel;
class OptimizationPanel;
class PresetPanel;
class MeterContainerWithSliders;
class MeterRowWithSliders;
class TargetRegistry;
class VESKLimiterAudioProcessor;
class TopBarPanel;
class WindowButtonPanel;
class BottomBarPanel;
class CrossfeedPanel;

/**
    The main view of the editor: owns every panel of the main view, lays them out by route, drives
    the editor's meters from its 16 ms timer, opens the right-hand drawers in slide-in hosts (one at
    a time), relays tooltips to the help strip and writes its size and route into the processor's
    state tree.

    Panels join in this order of construction (and of z-order above the background): background,
    top bar, bottom bar, column meters, row meters, navigation (cards, window buttons, their
    holder), performance panel, help strip, graph panel, graph inspector, column divider, tooltip
    bubble and relay, crossfeed panel, library overlay. Every operation skips a panel the editor
    does not have; the layout gives it no room.

    The master editor creates one on the message thread and deletes it when it switches to the
    blackout view. Operations that may be called from other threads re-post themselves with a
    SafePointer; posted calls do nothing once the editor is gone.
*/
class VESKLimiterAudioProcessorEditorV2 : public juce::AudioProcessorEditor,
                                          private SharedTimer,
                                          public juce::AudioProcessorValueTreeState::Listener,
                                          public juce::ValueTree::Listener,
                                          public LocaleListener,
                                          public juce::AsyncUpdater,
                                          public EditorNavigationTarget,
                                          public EditorDrawerTarget
{
public:
    using MainRoute = MainEditorRoute;

    /**
        Feeds the help strip: every 50 ms it finds the tooltip of the component under the mouse
        (the innermost tooltip client with a non-empty tooltip, walking outwards) and pushes it
        when it changed; an empty text puts the default message back. Independent of the tooltip
        bubble's switch. Message thread.
    */
    class TooltipRelay : public SharedTimer
    {
    public:
        static constexpr int POLL_INTERVAL_MS = 50;

        explicit TooltipRelay (juce::Component& owner);
        ~TooltipRelay() override;

        /** One poll. */
        void timerCallback() override;

        /** The text most recently pushed (or cleared). */
        const juce::String& getLastTooltipText() const noexcept { return lastTooltipText; }

        /** The receiver; the relay does nothing while it is null. */
        TooltipTextTarget* targetHelpPanel = nullptr;

        /** The component under the mouse (the desktop's main mouse source unless a test replaces
            it). */
        std::function<juce::Component*()> componentUnderMouse;

    private:
        juce::Component& ownerEditor;
        juce::String lastTooltipText;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipRelay)
    };

    static constexpr int TIMER_INTERVAL_MS = 16;
    static constexpr int TOOLTIP_HOVER_DELAY_MS = 900;
    static constexpr int SIZE_WRITE_DELAY_MS = 250;

    VESKLimiterAudioProcessorEditorV2 (VESKLimiterAudioProcessor& processor,
                                       juce::AudioProcessorValueTreeState& parameters);
    ~VESKLimiterAudioProcessorEditorV2() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    // Routes and views
    void setActiveMainRoute (MainRoute route);
    void setGraphPanelVisible (bool visible) override;
    void setCrossfeedPanelVisible (bool visible) override;
    void setCrossfeedVisualsVisible (bool visible) override;
    void setRightColumnOpen (bool open) override;
    void setGraphInspectorPanelVisible (bool visible);
    void setMeterContainerVisible (bool visible) override;
    void setHelpPanelShown (bool shown) override;
    /** Switches the meters between the row strip and the column panel. Message thread. */
    void toggleMeterLayout();
    /** Brings the visible overlays to the front in their fixed order (library with the top bar
        above it, then the drawers about, colour, audio settings, general settings, optimisation
        data), first placing them again when asked to. Message thread. */
    void enforceOverlayZOrder (bool reposition);

    bool isGraphPanelShown() const override { return graphPanelVisible; }
    bool isRightColumnOpen() const override { return rightColumnOpen; }
    bool isCrossfeedPanelShown() const override { return crossfeedPanelVisible; }
    bool isCrossfeedVisualsShown() const override;
    bool isHelpPanelShown() const override { return helpPanelVisible; }
    bool isMeterContainerShown() const override { return meterContainerVisible; }

    /** The column divider's drag: start, a step with the distance from the start in pixels
        (positive to the right; dragging left widens the column), end (stores the width in
        "ui_editor_right_column_width"). */
    void startDividerDrag();
    void dragDivider (int distance);
    void endDividerDrag();

    //==============================================================================
    // Drawers
    void showAboutPanelPopup();
    void hideAboutPanelPopup();
    void showColorPanelPopup();
    void hideColorPanelPopup();
    void openAudioSettingsDrawer();
    void hideAudioSettingsDrawer();
    void toggleAudioSettingsDrawer();
    void openSettingsGeneralDrawer();
    void hideSettingsGeneralDrawer();
    void openOptimizationDataDrawer();
    void hideOptimizationDataDrawer();
    void toggleDrawer (Drawer drawer) override;

    /** The library toggle: opens the library on its presets page (closing the colour, audio
        settings, performance data and general settings drawers), or closes it when it is open on
        that page. Message thread. */
    void toggleLibraryPanel();

    /** The library overlay and the preset browser it holds as its presets page. */
    LibraryPanel* getLibraryPanel() const noexcept { return libraryPanel.get(); }
    PresetPanel* getPresetPanel() const noexcept { return presetPanel; }

    /** The drawer's host, or null before its first opening. */
    RightSlidePanelHost* getDrawerHost (Drawer drawer) const noexcept;

    /** Builds a drawer's panel on its first opening in place of the editor's own choice (tests
        give plain components). Null: the editor builds the panels it has. */
    std::function<std::unique_ptr<juce::Component> (Drawer)> drawerPanelFactory;

    /** The demo-target registry; the drawers register their panels' targets only when it is set.
        Nothing in the product sets it. */
    TargetRegistry* targetRegistry = nullptr;

    //==============================================================================
    // Listeners
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override {}
    void localeChanged() override;
    void handleAsyncUpdate() override;

    //==============================================================================
    // State read by tests and panels
    MainRoute getActiveMainRoute() const noexcept { return activeMainRoute; }
    bool hasSavedRoute() const noexcept { return hasSavedMainRoute; }
    MainRoute getSavedMainRoute() const noexcept { return savedMainRoute; }
    int getRightColumnWidth() const noexcept { return rightColumnWidth; }
    bool isUsingRowMeters() const noexcept { return useRowMeters; }
    bool isOptimizationPanelVisible() const noexcept { return optimizationPanelVisible; }
    bool isConstructionComplete() const noexcept { return constructionComplete; }
    const MainEditorLayout& getLastLayout() const noexcept { return lastLayout; }
    EventDrivenTooltip* getTooltip() const noexcept { return tooltip.get(); }
    VersionManager* getVersionManager() const noexcept { return versionManager.get(); }
    TooltipRelay* getTooltipRelay() const noexcept { return tooltipRelay.get(); }
    NavigationPanel* getNavigationPanel() const noexcept { return navigationPanel.get(); }
    NavigationMasterPanel* getNavigationMasterPanel() const noexcept { return navigationMasterPanel.get(); }
    WindowButtonPanel* getWindowButtonPanel() const noexcept { return windowButtonPanel.get(); }
    HelpPanel* getHelpPanel() const noexcept { return helpPanel.get(); }
    DynamicBackgroundContainer* getBackground() const noexcept { return background.get(); }
    MeterContainerWithSliders* getMeterContainer() const noexcept { return meterContainer.get(); }
    MeterRowWithSliders* getMeterRow() const noexcept { return meterRow.get(); }
    TopBarPanel* getTopBar() const noexcept { return topBar.get(); }
    BottomBarPanel* getBottomBar() const noexcept { return bottomBar.get(); }
    /** The crossfeed card; null when the processor has no crossfeed parameter tree. */
    CrossfeedPanel* getCrossfeedPanel() const noexcept { return crossfeedPanel.get(); }

    /** Ticks of all editors of the process between two checks of the crossfeed panel's visibility. */
    static constexpr int CROSSFEED_CHECK_TICKS = 6;

    /** One callback of the 16 ms timer, standing for `ticks` ticks: the meters (a step per tick),
        the crossfeed panel's visibility check and a tooltip switch from another thread. The timer
        calls it; tests drive ticks with it. */
    void tick (int ticks = 1);
    GraphPanel* getGraphPanel() const noexcept { return graphPanel.get(); }
    GraphInspectorPanel* getGraphInspectorPanel() const noexcept { return graphInspectorPanel.get(); }
    ColumnResizeDividerComponent* getColumnDivider() const noexcept { return columnDivider.get(); }

private:
    /** State-tree keys of the last main route and of the crossfeed visuals' flag. */
    static inline const juce::Identifier LAST_ROUTE_KEY { "ui_editor_last_main_route" };
    static inline const juce::Identifier CROSSFEED_VISUALS_KEY { "ui_editor_crossfeed_visuals" };
    /** The performance view's parameter. */
    static inline const juce::String PERFORMANCE_VIEW_ID { "nav4_button" };

    void timerCallback() override;
    void schedulePersistEditorSize();
    void persistEditorSize();
    void applyPendingTooltipEnabled();
    MainEditorLayout::Input layoutInput() const;
    void applyGraphsMeterRule();
    void updateNavigationCrossfeedCards();

    /** Every sixth tick (counted over all editors of the process) the crossfeed panel's visibility
        is checked against the layout's main-panel rule; only a difference re-runs the layout.
        `ticks`: the 16 ms intervals this tick stands for. */
    void checkCrossfeedVisibility (int ticks);

    /** The meter rules: each meter panel (and its sections) is active while it is the one shown. */
    void applyMeterRules();

    /** A tick of the active meters standing for `ticks` 16 ms ticks: new values, then a ballistic
        step of every bar per tick. */
    void tickMeters (int ticks);

    // Drawers
    std::unique_ptr<RightSlidePanelHost>& hostFor (Drawer drawer) noexcept;
    std::unique_ptr<juce::Component> createDrawerPanel (Drawer drawer);
    void hideOtherDrawers (Drawer except);
    bool ensureDrawer (Drawer drawer);
    void openDrawer (Drawer drawer);
    void drawerShown (Drawer drawer);
    void drawerHidden (Drawer drawer);
    void setPerformanceViewOn (bool on);

    /** Runs the call on the message thread: at once there, else posted with a SafePointer. Returns
        true when it posted (the caller returns). */
    bool repostUnlessOnMessageThread (std::function<void (VESKLimiterAudioProcessorEditorV2&)> call);

    VESKLimiterAudioProcessor& audioProcessor;
    juce::AudioProcessorValueTreeState& valueTreeState;

    // Every view's and panel's timer ticks on this window's vertical blank, in the pass that
    // paints what they repainted.
    SharedTimer::DisplayPacing displayPacing { *this };

    DeferredCall sizeWrite { [this] { persistEditorSize(); } };
    int lastPersistedWidth = 0;
    int lastPersistedHeight = 0;

    AppDesLookAndFeel editorLookAndFeel;
    std::unique_ptr<DynamicBackgroundContainer> background;

    std::unique_ptr<TopBarPanel> topBar;
    std::unique_ptr<BottomBarPanel> bottomBar;

    int rightColumnWidth = MainEditorLayout::RIGHT_COLUMN_DEFAULT_WIDTH;
    int rightColumnDragStartWidth = MainEditorLayout::RIGHT_COLUMN_DEFAULT_WIDTH;
    int rightColumnAvailableWidth = 0;

    // The editor's meters (source editor): the editor ticks them and shows one at a time.
    std::unique_ptr<MeterContainerWithSliders> meterContainer;
    std::unique_ptr<MeterRowWithSliders> meterRow;

    // The crossfeed card, in the main area on the crossfeed route.
    std::unique_ptr<CrossfeedPanel> crossfeedPanel;

    std::unique_ptr<EventDrivenTooltip> tooltip;
    std::unique_ptr<TooltipRelay> tooltipRelay;

    // The navigation column (cards in their frame), the help strip and the main area's own
    // performance page (kept hidden: the drawer shows the same figures).
    std::unique_ptr<NavigationPanel> navigationPanel;
    std::unique_ptr<WindowButtonPanel> windowButtonPanel; // never on screen; its popup binds the windows
    std::unique_ptr<NavigationMasterPanel> navigationMasterPanel;
    std::unique_ptr<HelpPanel> helpPanel;
    std::unique_ptr<OptimizationPanel> optimizationPanel;

    // The graphs route's full-width panel and the right column's inspector with a split panel.
    std::unique_ptr<GraphPanel> graphPanel;
    std::unique_ptr<GraphInspectorPanel> graphInspectorPanel;
    // Between the main area and the right column; dragging it sets the column's width.
    std::unique_ptr<ColumnResizeDividerComponent> columnDivider;

    bool graphPanelVisible = false;
    bool graphInspectorVisible = false;
    bool rightColumnOpen = false;
    MainRoute activeMainRoute = MainRoute::graphs;
    MainRoute savedMainRoute = MainRoute::graphs;
    bool hasSavedMainRoute = false;
    bool constructionComplete = false;
    bool optimizationPanelVisible = false;
    bool helpPanelVisible = false;
    bool meterContainerVisible = true;
    bool crossfeedPanelVisible = false;
    bool useRowMeters = true;
    bool meterVisibilitySaved = false;
    bool savedMeterContainerVisible = false;

    std::unique_ptr<RightSlidePanelHost> aboutPanelHost;
    juce::Component* aboutPanel = nullptr;
    std::unique_ptr<RightSlidePanelHost> colourPanelHost;
    juce::Component* colourPanel = nullptr;
    std::unique_ptr<RightSlidePanelHost> audioSettingsHost;
    juce::Component* audioSettingsDrawerPanel = nullptr;
    std::unique_ptr<RightSlidePanelHost> generalSettingsHost;
    juce::Component* settingsGeneralPanel = nullptr;
    std::unique_ptr<RightSlidePanelHost> optimizationDataHost;
    juce::Component* optimizationDataPanel = nullptr;

    // "tooltip_enabled" changed on another thread (a host's automation, the audio thread): the
    // next tick applies it.
    PendingParameterValues<1> pendingTooltipEnabled;

    MainEditorLayout lastLayout;

    std::unique_ptr<VersionManager> versionManager;

    // The library overlay, last in the z-order of the panels; its presets page is the browser.
    void createLibraryPanel();
    std::unique_ptr<LibraryPanel> libraryPanel;
    PresetPanel* presetPanel = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VESKLimiterAudioProcessorEditorV2)
};
