#pragma once

#include "services/SharedTimer.h"
#include "theme/ThemeRefreshable.h"
#include "ui/crossfeed/ControlStripViewport.h"
#include "ui/crossfeed/CrossfeedPanelLayout.h"
#include "ui/crossfeed/FilterGraphPanel.h"
#include "ui/crossfeed/PostDSPEQGraphHost.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/AppDesLookAndFeel.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/InnerColumnComponent.h"
#include "ui/widgets/LabelComponent.h"
#include "ui/widgets/PendingParameterValues.h"
#include "ui/widgets/RotaryKnobContainer.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/SafeButtonAttachment.h"
#include "ui/widgets/SafeComboBoxAttachment.h"
#include "ui/widgets/SafeSliderAttachment.h"
#include "ui/widgets/ToggleButtonContainer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>

class VESKLimiterAudioProcessor;

/** The editor's crossfeed card: three columns of controls bound to the crossfeed parameters and three
    response graphs fed by the response model. Parameter changes may arrive on any thread (host automation
    on the audio thread): they only set a flag that a message-thread timer applies, one refresh per burst. */
class CrossfeedPanel : public RoundedPanelBase,
                       public Theme::ThemeRefreshable,
                       public juce::AudioProcessorValueTreeState::Listener,
                       public LocaleListener,
                       private SharedTimer
{
public:
    /** How often pending parameter changes and dashboard switches are applied. */
    static constexpr int APPLY_INTERVAL_MS = 30;
    /** Alpha of a knob whose switch is off. */
    static constexpr float DIMMED_ALPHA = 0.35f;

    CrossfeedPanel (juce::AudioProcessorValueTreeState& crossfeedTree, VESKLimiterAudioProcessor& processor,
                    std::function<double()> sampleRateProvider);
    ~CrossfeedPanel() override;

    /** The 21 crossfeed parameters the panel listens to. */
    static const juce::StringArray& getCrossfeedParameterListenerIds();

    /** Shows the dashboard (visuals) layout or the controls and graphs; any thread. */
    void setDashboardModeEnabled (bool on);
    bool isDashboardModeEnabled() const noexcept { return dashboardMode; }

    /** Runs the response model and hands the three curves to the graphs. */
    void updateFilterGraphs();

    /** Enables and dims the knobs that depend on a switch. */
    void updateControlStates();

    /** Fills the target-rate drop-down from the locale and selects the current choice. */
    void updateDropdownText();

    void applyThemeColours();

    void resized() override;
    /** The graph titles' plates, under the labels. */
    void paintContent (juce::Graphics& g) override;
    void refreshThemeColours() override { applyThemeColours(); }
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void localeChanged() override;

    FilterGraphPanel& getGraph (int index) noexcept { return *graphs[size_t (index)]; }
    juce::Label& getGraphLabel (int index) noexcept { return graphLabels[size_t (index)]; }
    RotaryKnobContainer* getKnob (const juce::String& id) const;
    InnerColumnComponent& getColumn (int index) noexcept { return *columns[size_t (index)]; }
    /** The window the columns sit in; it scrolls them when the card is shorter than they are. */
    ControlStripViewport& getControlsViewport() noexcept { return controlsViewport; }
    HorizontalButton& getApproachButton() noexcept { return *approachButton; }
    RoundedDropDownContainer& getOversamplingDropDown() noexcept { return *oversamplingDropDown; }
    PostDSPEQGraphHost& getVisualsHost() noexcept { return *visualsHost; }

    /** Layout passes so far (each dashboard switch that changes the mode adds one). */
    int getLayoutPasses() const noexcept { return layoutPasses; }

    /** The timer's work: applies a posted dashboard switch, refreshes after parameter changes and
        redraws the graphs when the rates they were drawn for are no longer the engine's. */
    void applyPendingChanges();

private:
    /** Where the plate under a graph title lies (as wide as its text and the label's border;
        empty while the title is hidden). */
    juce::Rectangle<float> getCaptionPlate (int index) const;

    void timerCallback() override { applyPendingChanges(); }
    void refreshFromParameters();
    void applyDashboardMode (bool on);
    float rawValue (const char* id, float fallback) const;
    void setKnobEnabled (RotaryKnobContainer& knob, bool enabled);

    juce::AudioProcessorValueTreeState& parameters;
    VESKLimiterAudioProcessor& processor;
    std::function<double()> sampleRateProvider;
    AppDesLookAndFeel lookAndFeel;
    std::unique_ptr<PostDSPEQGraphHost> visualsHost;

    bool dashboardMode = false;
    /** Design and running rate of the curves the graphs show (0 before the first drawing). */
    double drawnDesignRate = 0.0, drawnRunningRate = 0.0;
    /** One mark for any parameter of the tree: the refresh reads them all. */
    PendingParameterValues<1> pendingParameters;
    std::atomic<int> requestedDashboard { -1 };
    int layoutPasses = 0;

    // Declared before the columns, which are its content's children, so that it outlives them.
    ControlStripViewport controlsViewport { CrossfeedPanelLayout::SCROLL_BAR_THICKNESS };
    juce::Component controlsContent;

    std::array<std::unique_ptr<InnerColumnComponent>, 3> columns;
    std::array<std::unique_ptr<LabelComponent>, 3> columnHeaders;
    std::array<juce::Label, 3> graphLabels;
    /** The graph titles' text widths, measured when their texts change (their plates follow them). */
    std::array<float, 3> captionTextWidths {};
    std::array<std::unique_ptr<FilterGraphPanel>, 3> graphs;
    ToggleButtonContainer* regulateToggle = nullptr;
    ToggleButtonContainer* filterEnableToggle = nullptr;
    std::unique_ptr<HorizontalButton> approachButton, warpingButton;
    std::map<juce::String, RotaryKnobContainer*> knobs;
    std::unique_ptr<RoundedDropDownContainer> oversamplingDropDown;

    std::vector<std::unique_ptr<SafeSliderAttachment>> sliderAttachments;
    std::vector<std::unique_ptr<SafeButtonAttachment>> buttonAttachments;
    std::unique_ptr<SafeComboBoxAttachment> comboAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CrossfeedPanel)
};
