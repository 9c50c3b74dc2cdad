#pragma once

#include "services/SharedTimer.h"
#include "theme/ThemeRefreshable.h"
#include "ui/locale/LocaleListener.h"
#include "ui/navigation/NavigationCardButton.h"
#include "ui/widgets/AppDesLookAndFeel.h"
#include "ui/widgets/PendingParameterValues.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class EditorNavigationTarget;
class SafeButtonAttachment;
class VESKLimiterAudioProcessor;

/**
    The editor's left-hand column of cards: crossfeed and graphs stacked on top (full cards, or
    compact ones when the column is short), a divider, then a row of three tiles (meters, help,
    split). Each card switches one area of the editor through EditorNavigationTarget; the crossfeed
    and help cards also carry power switches for "cf_enabled" and "tooltip_enabled".

    Five cards are bound to their view parameters, so host automation, presets and restored state
    move them like clicks. Host changes of the two switch parameters may arrive on any thread: they
    are kept in a pending-value inbox and applied by a 30 ms message-thread timer (at once on the message
    thread). Message thread otherwise.
*/
class NavigationPanel : public RoundedPanelBase,
                        public juce::Button::Listener,
                        public juce::AudioProcessorValueTreeState::Listener,
                        public Theme::ThemeRefreshable,
                        public LocaleListener,
                        private SharedTimer
{
public:
    static constexpr int SWITCH_POLL_INTERVAL_MS = 30;

    /** The editor may be null: the panel then ignores clicks and copies no view state. */
    NavigationPanel (juce::AudioProcessorValueTreeState& parameters, VESKLimiterAudioProcessor& processor,
                     EditorNavigationTarget* editor);
    ~NavigationPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void buttonClicked (juce::Button* button) override;
    void refreshThemeColours() override;
    void localeChanged() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** Applies switch states that another thread stored (the timer calls it). */
    void applyPendingSwitchStates();

    /** Connects the panel to an editor (or disconnects it with null) and copies the editor's views
        into the cards without notification. */
    void setEditor (EditorNavigationTarget* newEditor);

    void configureNavigationCard (NavigationCardButton& card, const juce::String& title,
                                  const juce::String& description, NavigationCardButton::Icon icon,
                                  const juce::String& eyebrow, const juce::String& status, bool showPowerSwitch,
                                  bool opensView);
    void hideAllNavigationButtons();

    NavigationCardButton* getGraphsCard() const noexcept { return graphsCard.get(); }
    NavigationCardButton* getHelpCard() const noexcept { return helpCard.get(); }
    NavigationCardButton* getMetersCard() const noexcept { return metersCard.get(); }
    NavigationCardButton* getRightColumnCard() const noexcept { return rightColumnCard.get(); }
    NavigationCardButton* getCrossfeedCard() const noexcept { return crossfeedCard.get(); }
    NavigationCardButton* getVisualsCard() const noexcept { return visualsCard.get(); }

    float getDividerY() const noexcept { return dividerY; }
    float getDividerWidth() const noexcept { return dividerWidth; }

private:
    void timerCallback() override { applyPendingSwitchStates(); }
    void applyLocaleTexts();
    void writeParameter (juce::AudioProcessorValueTreeState* tree, const juce::String& parameterID, bool on);
    void applySwitchState (NavigationCardButton* card, bool on);

    std::unique_ptr<NavigationCardButton> graphsCard, helpCard, metersCard, rightColumnCard, crossfeedCard, visualsCard;

    juce::AudioProcessorValueTreeState& parameters;
    juce::AudioProcessorValueTreeState* crossfeedParameters = nullptr;
    [[maybe_unused]] VESKLimiterAudioProcessor& processor;
    EditorNavigationTarget* editor = nullptr;

    float dividerY = 0.0f;
    float dividerWidth = 0.0f;
    const float dividerThickness = 2.0f;

    std::unique_ptr<SafeButtonAttachment> graphsAttachment, helpAttachment, metersAttachment, rightColumnAttachment,
        crossfeedAttachment;

    AppDesLookAndFeel lookAndFeel;

    // Switch states stored by parameterChanged off the message thread.
    static constexpr size_t tooltipSwitch = 0, crossfeedSwitch = 1;
    PendingParameterValues<2> pendingSwitchStates;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NavigationPanel)
};
