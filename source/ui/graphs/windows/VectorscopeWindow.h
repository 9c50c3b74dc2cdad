#pragma once

#include "ui/graphs/windows/StereoGraphWindow.h"

class SharedVectorscopeContainer;

namespace VESKWindowing
{
/**
    The detached vectorscope: the vectorscope view with its readouts in a host, 800 × 600, at
    least 80 px high. While visible it drains every waiting sample of its own cursor of the
    vectorscope ring into the view and the readouts every 33 ms. Message thread only.
*/
class VectorscopeWindow : public StereoGraphWindow<SharedVectorscopeContainer>
{
public:
    static constexpr const char* BUTTON_PARAMETER_ID = "lissajousButton";

    VectorscopeWindow (VESKLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& parameters);
    ~VectorscopeWindow() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VectorscopeWindow)
};
} // namespace VESKWindowing
