#pragma once

#include "services/SharedTimer.h"
#include "theme/ThemeRefreshable.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/FrostedGlassCard.h"
#include "ui/widgets/PendingParameterValues.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

/** The preset browser's settings card: how a factory preset's built-in drive is applied
    (factory_drive_mode). It follows the parameter from any thread: a change off the message thread
    only stores the value, which a message-thread timer shows. */
class PresetSettingsComponent : public juce::Component,
                                public Theme::ThemeRefreshable,
                                public RoundedDropDownContainer::Listener,
                                public juce::AudioProcessorValueTreeState::Listener,
                                public LocaleListener,
                                private SharedTimer
{
public:
    static constexpr int WIDTH = 440;
    static constexpr int HEIGHT = 268;
    static constexpr int FOLLOW_INTERVAL_MS = 30;

    explicit PresetSettingsComponent (juce::AudioProcessorValueTreeState& state);
    ~PresetSettingsComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;
    void dropdownChanged (RoundedDropDownContainer* source, int selectedIndex) override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    void updateLocalizedText();
    void applyThemeColours();

    /** Captures what lies behind the card in the outermost ancestor. */
    void captureBackground();

    std::function<void()> onClose;
    juce::AudioProcessorValueTreeState& valueTreeState;
    FrostedGlassCard frostCard;
    std::unique_ptr<ToggleIconButtonComponent> closeButton;
    juce::Label titleLabel;
    juce::Label driveLabel;
    std::unique_ptr<RoundedDropDownContainer> modeDropdown;
    juce::Label descriptionLabel;

private:
    void timerCallback() override;
    void showCurrentMode();

    /** The mode set on another thread; the timer shows it. */
    PendingParameterValues<1> pendingMode;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetSettingsComponent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetSettingsComponent)
};
