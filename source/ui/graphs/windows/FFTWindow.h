#pragma once

#include "ui/graphs/windows/StandaloneGraphWindowHost.h"
#include "ui/graphs/windows/VESKMeterWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class SharedFftContainer;
class VESKLimiterAudioProcessor;

namespace VESKWindowing
{
/**
    The detached spectrum: the FFT view in a host, 532 × 400 with that ratio kept from 320 × 280 to
    1600 × 1200. While visible it drains every waiting sample of its own cursor of the FFT ring into
    the view every 33 ms. Message thread only.
*/
class FFTWindow : public VESKMeterWindow, private juce::Timer
{
public:
    static constexpr const char* BUTTON_PARAMETER_ID = "spectrumButton";

    FFTWindow (VESKLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& parameters);
    ~FFTWindow() override;

    void createContentComponent() override;
    void updateFromMeteringData() override {}
    void setupWindowProperties() override;
    void updateFromSharedData() override;

    void visibilityChanged() override;
    void closeButtonPressed() override;
    void timerCallback() override;

    SharedFftContainer* getViewContainer() const noexcept { return viewContainer.get(); }
    StandaloneGraphWindowHost* getHost() const noexcept { return host.get(); }
    juce::ComponentBoundsConstrainer* getBoundsConstrainer() const noexcept { return constrainer.get(); }

private:
    VESKLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
    std::unique_ptr<SharedFftContainer> viewContainer;
    std::unique_ptr<StandaloneGraphWindowHost> host;
    std::unique_ptr<juce::ComponentBoundsConstrainer> constrainer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FFTWindow)
};
} // namespace VESKWindowing
