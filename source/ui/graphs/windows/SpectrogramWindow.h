#pragma once

#include "ui/graphs/windows/StandaloneGraphWindowHost.h"
#include "ui/graphs/windows/VESKMeterWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class SharedSpectrogramContainer;
class VESKLimiterAudioProcessor;

namespace VESKWindowing
{
/**
    The detached spectrogram: the spectrogram view in a host, 900 × 560 with that ratio kept from
    520 × 340 to 1800 × 1200, titled in the language of the moment it opens. While visible it hands
    the view the processor's rate and lets it drain its own cursor of the FFT ring every 33 ms.
    Message thread only.
*/
class SpectrogramWindow : public VESKMeterWindow, private juce::Timer
{
public:
    static constexpr const char* BUTTON_PARAMETER_ID = "spectrogramButton";

    SpectrogramWindow (VESKLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& parameters);
    ~SpectrogramWindow() override;

    void createContentComponent() override;
    void updateFromMeteringData() override {}
    void setupWindowProperties() override;
    void updateFromSharedData() override;

    void visibilityChanged() override;
    void closeButtonPressed() override;
    void timerCallback() override;

    SharedSpectrogramContainer* getViewContainer() const noexcept { return viewContainer.get(); }
    StandaloneGraphWindowHost* getHost() const noexcept { return host.get(); }
    juce::ComponentBoundsConstrainer* getBoundsConstrainer() const noexcept { return constrainer.get(); }

private:
    VESKLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
    std::unique_ptr<SharedSpectrogramContainer> viewContainer;
    std::unique_ptr<StandaloneGraphWindowHost> host;
    std::unique_ptr<juce::ComponentBoundsConstrainer> constrainer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrogramWindow)
};
} // namespace VESKWindowing
