#pragma once

#include "services/SharedTimer.h"
#include "standalone/CompactAudioSettingsPanel.h"
#include "theme/ThemeRefreshable.h"
#include "ui/locale/LocaleListener.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class TargetRegistry;

/**
    The content of the editor's audio settings drawer: the output volume section (the device the
    application plays through and a slider bound to the computer's output volume) over the compact
    device card in its embedded form.

    The volume section exists only in the standalone application (it is built when the standalone
    window exists); the plug-in's drawer holds the card's title, close button and an empty area.
    The owner calls prepareToShow and prepareToHide as the drawer slides in and out: the section
    polls the system only in between. Message thread; prepareToShow, prepareToHide and
    localeChanged re-post themselves from other threads.
*/
class AudioSettingsDrawerPanel : public juce::Component, public Theme::ThemeRefreshable, public LocaleListener
{
public:
    /** The output volume card: title, device name and the system volume slider. */
    class DesktopOutputVolumeSection : public juce::Component,
                                       public Theme::ThemeRefreshable,
                                       private SharedTimer,
                                       private juce::ChangeListener
    {
    public:
        /** Draws the volume as a rounded bar, pink while sounding and grey while the output is
            muted. The mute state is the one the section cached at its last sync, so painting
            never asks the mixer. */
        class VolumeSliderLookAndFeel : public juce::LookAndFeel_V4
        {
        public:
            void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                                   float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                                   juce::Slider&) override;
            juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

            /** The output's mute state as last seen by the section. */
            bool outputMuted = false;
        };

        explicit DesktopOutputVolumeSection (juce::AudioProcessorValueTreeState& state);
        ~DesktopOutputVolumeSection() override;

        /** Brings name, enabled state, slider position and mute colouring up to date. */
        void syncFromSystemState();

        /** Shows the device name, or the localised fallback when none is known. */
        void refreshDeviceLabel();

        /** Relabels the section in the current language. */
        void localeChanged();

        /** Polling is allowed between the drawer's prepareToShow and prepareToHide. */
        void setPollActive (bool active);

        void paint (juce::Graphics& g) override;
        void resized() override;
        void visibilityChanged() override;
        void parentHierarchyChanged() override;
        void refreshThemeColours() override;

        /** Registers the section and its slider as demo targets (empty identifiers are skipped). */
        void registerDemoTargets (TargetRegistry& registry, const juce::String& sectionId,
                                  const juce::String& volumeId);

        /** How often the section polls the system while the drawer is shown. */
        static constexpr int POLL_INTERVAL_MS = 500;

        juce::Label& getTitleLabel() noexcept { return titleLabel; }
        juce::Label& getDeviceLabel() noexcept { return deviceLabel; }
        juce::Slider* getVolumeSlider() const noexcept { return volumeSlider.get(); }
        VolumeSliderLookAndFeel* getSliderLookAndFeel() const noexcept { return sliderLookAndFeel.get(); }
        bool isPolling() const noexcept { return isTimerRunning(); }

    private:
        void timerCallback() override;
        void changeListenerCallback (juce::ChangeBroadcaster*) override;
        void setSliderSilently (double value);
        void setLastMuted (bool muted);

        void updatePollTimer()
        {
            stopTimer();

            if (volumeSlider != nullptr && pollActive && isShowing())
                startTimer (POLL_INTERVAL_MS);
        }

        juce::AudioProcessorValueTreeState& valueTreeState;
        juce::Label titleLabel;
        juce::Label deviceLabel;
        std::unique_ptr<juce::Slider> volumeSlider;
        std::unique_ptr<VolumeSliderLookAndFeel> sliderLookAndFeel;
        juce::String outputDeviceName;
        bool forceVolumeSlider = false;
        bool volumeSettable = false;
        bool suppressSliderCallback = false;
        bool lastMuted = false;
        bool pollActive = false;
        bool deviceLabelIsFallback = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DesktopOutputVolumeSection)
    };

    explicit AudioSettingsDrawerPanel (juce::AudioProcessorValueTreeState& state);
    ~AudioSettingsDrawerPanel() override;

    /** The drawer slides in: start polling the system volume. */
    void prepareToShow();

    /** The drawer slides out: stop polling. */
    void prepareToHide();

    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;

    /** Registers the drawer, its volume section and its card as demo targets. */
    void registerDemoTargets (TargetRegistry& registry);

    /** Called when the card's close button asks to close the drawer. */
    std::function<void()> onCloseRequested;

    DesktopOutputVolumeSection* getVolumeSection() const noexcept { return volumeSection.get(); }
    CompactAudioSettingsPanel* getCompactPanel() const noexcept { return compactPanel.get(); }

private:
    juce::AudioProcessorValueTreeState& valueTreeState;
    std::unique_ptr<CompactAudioSettingsPanel> compactPanel;
    std::unique_ptr<DesktopOutputVolumeSection> volumeSection;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioSettingsDrawerPanel)
};
