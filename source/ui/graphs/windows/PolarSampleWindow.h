#pragma once

#include "ui/graphs/windows/StereoGraphWindow.h"

class SharedPolarSampleContainer;

namespace VESKWindowing
{
/**
    The detached polar sample view with its readouts in a host, 800 × 600, at least 80 px high
    with a 1.33 ratio. While visible it drains every waiting sample of its own cursor of the polar
    sample ring into the view and the readouts every 33 ms. Message thread only.
*/
class PolarSampleWindow : public StereoGraphWindow<SharedPolarSampleContainer>
{
public:
    static constexpr const char* BUTTON_PARAMETER_ID = "polarSampleButton";

    PolarSampleWindow (VESKLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& parameters);
    ~PolarSampleWindow() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarSampleWindow)
};
} // namespace VESKWindowing
