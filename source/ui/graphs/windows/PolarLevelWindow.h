#pragma once

#include "ui/graphs/windows/StereoGraphWindow.h"

class SharedPolarLevelContainer;

namespace VESKWindowing
{
/**
    The detached polar level view with its readouts in a host, 800 × 600, at least 80 px high
    with a 1.33 ratio. While visible it drains every waiting sample of its own cursor of the polar
    level ring into the view and the readouts every 33 ms. Message thread only.
*/
class PolarLevelWindow : public StereoGraphWindow<SharedPolarLevelContainer>
{
public:
    static constexpr const char* BUTTON_PARAMETER_ID = "polarLevelButton";

    PolarLevelWindow (VESKLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& parameters);
    ~PolarLevelWindow() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarLevelWindow)
};
} // namespace VESKWindowing
