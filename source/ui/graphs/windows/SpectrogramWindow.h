#pragma once

#include "ui/graphs/windows/HostedGraphWindow.h"

class SharedSpectrogramContainer;

namespace VESKWindowing
{
/**
    The detached spectrogram: the spectrogram view in a host, 900 × 560 with that ratio kept from
    520 × 340 to 1800 × 1200, titled in the language of the moment it opens. While visible it hands
    the view the processor's rate and lets it drain its own cursor of the FFT ring every 33 ms.
    Message thread only.
*/
class SpectrogramWindow : public HostedGraphWindow<SharedSpectrogramContainer>
{
public:
    static constexpr const char* BUTTON_PARAMETER_ID = "spectrogramButton";

    SpectrogramWindow (VESKLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& parameters);
    ~SpectrogramWindow() override;

    void createContentComponent() override;
    void setupWindowProperties() override;
    void updateFromSharedData() override;

private:
    void switchViewWithVisibility (bool visible) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrogramWindow)
};
} // namespace VESKWindowing
