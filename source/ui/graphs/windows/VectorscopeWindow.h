#pragma once

#include "ui/graphs/windows/StandaloneGraphWindowHost.h"
#include "ui/graphs/windows/VESKMeterWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class SharedVectorscopeContainer;
class VESKLimiterAudioProcessor;

namespace VESKWindowing
{
/**
    The detached vectorscope: the vectorscope view with its readouts in a host, 800 × 600, at
    least 80 px high. While visible it drains every waiting sample of its own cursor of the
    vectorscope ring into the view and the readouts every 33 ms. Message thread only.
*/
class VectorscopeWindow : public VESKMeterWindow, private juce::Timer
{
public:
    static constexpr const char* BUTTON_PARAMETER_ID = "lissajousButton";

    VectorscopeWindow (VESKLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& parameters);
    ~VectorscopeWindow() override;

    void createContentComponent() override;
    void updateFromMeteringData() override {}
    void setupWindowProperties() override;
    void updateFromSharedData() override;

    void visibilityChanged() override;
    void closeButtonPressed() override;
    void timerCallback() override;

    SharedVectorscopeContainer* getViewContainer() const noexcept { return viewContainer.get(); }
    StandaloneGraphWindowHost* getHost() const noexcept { return host.get(); }
    juce::ComponentBoundsConstrainer* getBoundsConstrainer() const noexcept { return constrainer.get(); }

private:
    VESKLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
    std::unique_ptr<SharedVectorscopeContainer> viewContainer;
    std::unique_ptr<StandaloneGraphWindowHost> host;
    std::unique_ptr<juce::ComponentBoundsConstrainer> constrainer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VectorscopeWindow)
};
} // namespace VESKWindowing
