#pragma once

#include "services/SharedTimer.h"
#include "theme/ThemeRefreshable.h"
#include "ui/graphs/spectrum/FFTComponent.h"
#include "ui/graphs/spectrum/FftContainerLayout.h"
#include "ui/graphs/spectrum/SettingsOverlay.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/SafeComboBoxAttachment.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

/**
    The unit every host places to show the FFT spectrum: the view filling the whole area, its
    channel buttons and dB box bound to parameters, its ballistics fed from parameters, and a gear
    at the top right that opens a settings card with five drop-downs (FFT size, window, average,
    attack, release).

    All instances share the parameters, so a setting made in one reaches the others; a new
    container opens with the stored settings. Hosts pump samples into `view` themselves. Message
    thread only.
*/
class SharedFftContainer : public juce::Component,
                           public SharedTimer,
                           public Theme::ThemeRefreshable,
                           public LocaleListener
{
public:
    static constexpr int NUM_ROWS = FftContainerLayout::NUM_ROWS;
    static constexpr int REPAINT_INTERVAL_MS = 16;

    /** The card's rows. */
    enum Row
    {
        sizeRow = 0,
        windowRow,
        averageRow,
        attackRow,
        releaseRow
    };

    /** The flag is not used. */
    explicit SharedFftContainer (juce::AudioProcessorValueTreeState& state, bool = false);
    ~SharedFftContainer() override;

    /** Shows or hides the settings card at once. */
    void setSettingsOverlayVisible (bool visible);
    bool isSettingsOverlayVisible() const noexcept { return settingsOverlay != nullptr && settingsOverlay->isOpen(); }

    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;
    /** Under a card, the view draws the card's part under it itself (this container paints
        nothing of its own there). */
    void parentHierarchyChanged() override;
    void resized() override;
    void timerCallback() override;
    void refreshThemeColours() override;
    /** Captions and tooltips follow the language (deferred to the message thread if need be). */
    void localeChanged() override;

    //==============================================================================
    juce::AudioProcessorValueTreeState& parameterState;
    FFTComponent view;
    std::array<juce::Label, NUM_ROWS> settingsLabels;
    std::array<RoundedDropDownContainer, NUM_ROWS> settingsDropDowns;
    /** The gear, the card and its close button; it shows, places and themes the captions and drop-downs above. */
    std::unique_ptr<SettingsOverlay> settingsOverlay;

private:
    void setupSettingsOverlay();

    /** The effects of the card's choices, by item position (out of range: the row's fallback). */
    void applySizePosition (int position);
    void applyWindowPosition (int position);
    void applyAveragePosition (int position);
    void applyAttackPosition (int position);
    void applyReleasePosition (int position);

    int selectedPosition (Row row);
    int choiceIndexOf (const juce::String& parameterID) const;

    std::array<std::unique_ptr<SafeComboBoxAttachment>, NUM_ROWS> dropDownAttachments;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SharedFftContainer)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedFftContainer)
};
