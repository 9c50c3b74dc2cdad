#pragma once

#include "services/SharedTimer.h"
#include "theme/ThemeRefreshable.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/PendingParameterValues.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>

class AppDesLookAndFeel;
class HorizontalButton;
class HorizontalButtonWToggle;
class SafeButtonAttachment;
class VESKLimiterAudioProcessor;

/**
    The card of window buttons: a close button and one toggle per detached window, each bound to
    the window's button parameter. The popup listens to its own buttons, so while it exists every
    change of a button parameter (a click, the host, a preset, the product-state history or the
    processor's own window operations) opens or closes the window. The loudness button also carries
    a power switch bound to "loudnessMeterEnabled".

    Message thread, except parameterChanged, which may run on any thread (host automation): off the
    message thread it only stores the value and raises a flag that the popup's timer applies.
*/
class GraphButtonPopup : public RoundedPanelBase,
                         public Theme::ThemeRefreshable,
                         public juce::Button::Listener,
                         public juce::AudioProcessorValueTreeState::Listener,
                         public LocaleListener,
                         private SharedTimer
{
public:
    /** The window buttons, in the order of their rows. */
    enum Row
    {
        vectorscopeRow = 0,
        polarSampleRow,
        polarLevelRow,
        fftRow,
        spectrogramRow,
        waveformRow,
        meteringRow,
        loudnessRow,
        NUM_ROWS
    };

    /** Each row's button parameter. */
    static const std::array<const char*, NUM_ROWS> BUTTON_PARAMETER_IDS;

    /** The parameter of the loudness button's power switch. */
    static constexpr const char* LOUDNESS_ENABLED_ID = "loudnessMeterEnabled";

    /** How often a value flagged by another thread reaches the power switch. */
    static constexpr int PENDING_POLL_INTERVAL_MS = 30;

    /** Where the children go for a size. */
    struct Layout
    {
        juce::Rectangle<int> background, closeButton;
        std::array<juce::Rectangle<int>, NUM_ROWS> rows;
    };

    GraphButtonPopup (juce::AudioProcessorValueTreeState& parameters, VESKLimiterAudioProcessor& processor);
    ~GraphButtonPopup() override;

    static Layout computeLayout (int width, int height) noexcept;

    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void refreshThemeColours() override;
    void localeChanged() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** Called when the close button is clicked. */
    std::function<void()> onClose;

    juce::Button& getWindowButton (int row) const;
    HorizontalButton& getCloseButton() const noexcept { return *closeButton; }
    HorizontalButtonWToggle& getLoudnessButton() const noexcept { return *loudnessButton; }

private:
    void timerCallback() override;
    void applyLoudnessEnabled (bool enabled);
    juce::TopLevelWindow* openRow (int row);
    void closeRow (int row);

    std::array<std::unique_ptr<RoundedPanelBase>, 2> backgroundLayers;
    std::unique_ptr<HorizontalButton> closeButton;
    std::array<std::unique_ptr<HorizontalButton>, NUM_ROWS - 1> plainButtons;
    std::unique_ptr<HorizontalButtonWToggle> loudnessButton;
    juce::AudioProcessorValueTreeState& parameters;
    VESKLimiterAudioProcessor& processor;
    std::array<std::unique_ptr<SafeButtonAttachment>, NUM_ROWS> buttonAttachments;
    std::unique_ptr<AppDesLookAndFeel> lookAndFeel;

    PendingParameterValues<1> pendingLoudnessEnabled;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphButtonPopup)
};
