#pragma once

#include "ui/graphs/windows/StandaloneGraphWindowHost.h"
#include "ui/graphs/windows/VESKMeterWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class SharedPolarSampleContainer;
class VESKLimiterAudioProcessor;

namespace VESKWindowing
{
/**
    The detached polar sample view with its readouts in a host, 800 × 600, at least 80 px high
    with a 1.33 ratio. While visible it drains every waiting sample of its own cursor of the polar
    sample ring into the view and the readouts every 33 ms. Message thread only.
*/
class PolarSampleWindow : public VESKMeterWindow, private juce::Timer
{
public:
    static constexpr const char* BUTTON_PARAMETER_ID = "polarSampleButton";

    PolarSampleWindow (VESKLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& parameters);
    ~PolarSampleWindow() override;

    void createContentComponent() override;
    void updateFromMeteringData() override {}
    void setupWindowProperties() override;
    void updateFromSharedData() override;

    /** The plain document-window layout: the content fills the window. */
    void resized() override;
    void visibilityChanged() override;
    void closeButtonPressed() override;
    void timerCallback() override;

    SharedPolarSampleContainer* getViewContainer() const noexcept { return viewContainer.get(); }
    StandaloneGraphWindowHost* getHost() const noexcept { return host.get(); }
    juce::ComponentBoundsConstrainer* getBoundsConstrainer() const noexcept { return constrainer.get(); }

private:
    VESKLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
    std::unique_ptr<SharedPolarSampleContainer> viewContainer;
    std::unique_ptr<StandaloneGraphWindowHost> host;
    std::unique_ptr<juce::ComponentBoundsConstrainer> constrainer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarSampleWindow)
};
} // namespace VESKWindowing
