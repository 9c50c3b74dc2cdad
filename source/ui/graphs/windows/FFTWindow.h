#pragma once

#include "ui/graphs/windows/HostedGraphWindow.h"

class SharedFftContainer;

namespace VESKWindowing
{
/**
    The detached spectrum: the FFT view in a host, 532 × 400 with that ratio kept from 320 × 280 to
    1600 × 1200. While visible it drains every waiting sample of its own cursor of the FFT ring into
    the view every 33 ms. Message thread only.
*/
class FFTWindow : public HostedGraphWindow<SharedFftContainer>
{
public:
    static constexpr const char* BUTTON_PARAMETER_ID = "spectrumButton";

    FFTWindow (VESKLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& parameters);
    ~FFTWindow() override;

    void createContentComponent() override;
    void setupWindowProperties() override;
    void updateFromSharedData() override;

private:
    void switchViewWithVisibility (bool visible) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FFTWindow)
};
} // namespace VESKWindowing
