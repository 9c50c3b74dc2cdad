#pragma once

#include "ui/graphs/windows/StandaloneGraphWindowHost.h"
#include "ui/graphs/windows/VESKMeterWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class SharedWaveformContainer;
class VESKLimiterAudioProcessor;

namespace VESKWindowing
{
/**
    The detached waveform: the waveform view (window cursor of the waveform ring) in a host,
    800 × 400 with that ratio kept from 400 × 300 to 1200 × 800. The view drains the ring itself;
    the window's 33 ms tick only hands it the processor's rate while visible. Message thread only.
*/
class WaveformWindow : public VESKMeterWindow, private juce::Timer
{
public:
    static constexpr const char* BUTTON_PARAMETER_ID = "waveformGraphButton";

    WaveformWindow (VESKLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& parameters);
    ~WaveformWindow() override;

    void createContentComponent() override;
    void updateFromMeteringData() override {}
    void setupWindowProperties() override;
    void updateFromSharedData() override;

    void visibilityChanged() override;
    void closeButtonPressed() override;
    void timerCallback() override;

    SharedWaveformContainer* getViewContainer() const noexcept { return viewContainer.get(); }
    StandaloneGraphWindowHost* getHost() const noexcept { return host.get(); }
    juce::ComponentBoundsConstrainer* getBoundsConstrainer() const noexcept { return constrainer.get(); }

private:
    VESKLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
    std::unique_ptr<SharedWaveformContainer> viewContainer;
    std::unique_ptr<StandaloneGraphWindowHost> host;
    std::unique_ptr<juce::ComponentBoundsConstrainer> constrainer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformWindow)
};
} // namespace VESKWindowing
