#pragma once

#include "services/SharedTimer.h"
#include "theme/ThemeRefreshable.h"
#include "ui/editor/BottomBarLayout.h"
#include "ui/editor/BottomMenuComponent.h"
#include "ui/editor/MigratePillState.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWToggle.h"
#include "ui/widgets/PendingParameterValues.h"
#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

class VESKLimiterAudioProcessor;
class MigrationDialog;
class BottomBarLanguageMenuLookAndFeel;

/** Paints the soft badge behind a status notice: a glow, a tinted pill and its outline, with the
    alphas of the dark or the light theme. */
void drawStatusBadge (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour accent, juce::Colour glow,
                      float pulse);

/** Paints the notice text's faint glow above and shadow below (the label draws the text itself). */
void drawStatusLabelShadow (juce::Graphics& g, const juce::Label& label, juce::Colour glow, float pulse);

/**
    The strip along the bottom of the main editor: the MENU control with its card, the language
    button (a menu of the seven interface languages), the blackout button, the status notices
    (internal audio player on, forced window peak detection) centred on the bar, and at the right
    the migrate pill that opens the migration dialog.

    The bar is what applies the parameter current_language to the locale manager: its menu sets
    the parameter and loads the locale, and a change by other means (preset, state, automation)
    loads the matching one. Parameter changes may arrive on the audio thread: they are stored in
    atomics that the bar's 50 ms timer applies. Message thread otherwise.
*/
class BottomBarPanel : public RoundedPanelBase,
                       public Theme::ThemeRefreshable,
                       public LocaleListener,
                       public juce::AudioProcessorValueTreeState::Listener,
                       public juce::ValueTree::Listener,
                       private SharedTimer
{
public:
    /** The timer applies pending parameter changes at this interval... */
    static constexpr int TIMER_INTERVAL_MS = 50;
    /** ...and polls the peak-detection reason every this many ticks (500 ms). */
    static constexpr int NOTICE_POLL_TICKS = 10;
    static constexpr float NOTICE_PULSE = 0.45f;

    BottomBarPanel (juce::AudioProcessorValueTreeState& parameters, VESKLimiterAudioProcessor& processor);
    ~BottomBarPanel() override;

    void resized() override;
    void paintContent (juce::Graphics& g) override;

    void localeChanged() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void refreshThemeColours() override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    //==============================================================================
    // Notices and the migrate pill
    void updateInternalAudioPlayerNotice (bool enabled);
    void updatePeakDetectionForceNotice();
    void updateMigratePill();
    void showMigrationDialog();

    /** The notice text of a peak-detection reason (empty for 0). */
    static juce::String peakDetectionNoticeText (int reason);

    //==============================================================================
    // Language
    void setupLanguageDropdown();
    void syncLanguageSelectionFromState();
    void showLanguagePopupMenu();
    /** What choosing menu item `result` does (1-based; 0 is a dismissed menu). */
    void handleLanguageMenuResult (int result);

    /** The menu text of a language code (matched ignoring case); other codes upper-cased. */
    static juce::String languageLabelFor (const juce::String& code);

    //==============================================================================
    // Read by tests
    const BottomBarLayout& getLastLayout() const noexcept { return lastLayout; }
    BottomMenuComponent* getMenuComponent() const noexcept { return menuComponent.get(); }
    ToggleIconButtonComponent* getBlackoutButton() const noexcept { return blackoutButton.get(); }
    HorizontalButtonWToggle* getLanguageButton() const noexcept { return languageButton.get(); }
    HorizontalButton* getMigratePill() const noexcept { return migratePill.get(); }
    MigrationDialog* getMigrationDialog() const noexcept { return migrationDialog.get(); }
    const juce::Label& getPeakDetectionNotice() const noexcept { return peakDetectionNotice; }
    const juce::Label& getInternalPlayerNotice() const noexcept { return internalPlayerNotice; }
    bool isMigratePillShown() const noexcept { return migratePillShown; }
    const MigratePillState& getMigratePillState() const noexcept { return pillState; }
    int getSelectedLanguageIndex() const noexcept { return selectedLanguageIndex; }
    const juce::StringArray& getLanguageLabels() const noexcept { return languageLabels; }
    /** How many localeChanged calls did their work (nested calls return early). */
    int getLocaleChangeCount() const noexcept { return localeChangeCount; }

    /** The 24 × 24 icons of the bar. */
    static juce::String moonSvg();
    static juce::String globeSvg();

private:
    void timerCallback() override;
    void switchToBlackout();
    bool hasParameter (const char* id) const;

    juce::AudioProcessorValueTreeState& valueTreeState;
    VESKLimiterAudioProcessor& audioProcessor;

    std::unique_ptr<BottomMenuComponent> menuComponent;
    std::unique_ptr<ToggleIconButtonComponent> blackoutButton;
    std::unique_ptr<HorizontalButtonWToggle> languageButton;
    std::unique_ptr<BottomBarLanguageMenuLookAndFeel> languageMenuLookAndFeel;
    juce::StringArray languageCodes;
    juce::StringArray languageLabels;
    int selectedLanguageIndex = 0;
    std::unique_ptr<HorizontalButton> migratePill;
    std::unique_ptr<MigrationDialog> migrationDialog;
    int migrationListenerId = -1;
    bool migratePillShown = false;
    size_t acknowledgedMigrationRecords = 0;
    juce::Label peakDetectionNotice;
    juce::Label internalPlayerNotice;
    bool peakDetectionNoticeShown = false;
    bool internalPlayerNoticeShown = false;

    MigratePillState pillState;
    BottomBarLayout lastLayout;
    int timerTicks = 0;
    int localeChangeCount = 0;

    // Written by parameterChanged on whatever thread the host uses, applied by the timer.
    static constexpr size_t playerEnabledValue = 0, languageValue = 1;
    PendingParameterValues<2> pendingParameters;
    std::atomic<bool> migrationRefreshPending { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BottomBarPanel)
};
