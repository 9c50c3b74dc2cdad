#pragma once

#include "ui/graphs/windows/HostedGraphWindow.h"

class SharedWaveformContainer;

namespace VESKWindowing
{
/**
    The detached waveform: the waveform view (window cursor of the waveform ring) in a host,
    800 × 400 with that ratio kept from 400 × 300 to 1200 × 800. The view drains the ring itself;
    the window's 33 ms tick only hands it the processor's rate while visible. Message thread only.
*/
class WaveformWindow : public HostedGraphWindow<SharedWaveformContainer>
{
public:
    static constexpr const char* BUTTON_PARAMETER_ID = "waveformGraphButton";

    WaveformWindow (VESKLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& parameters);
    ~WaveformWindow() override;

    void createContentComponent() override;
    void setupWindowProperties() override;
    void updateFromSharedData() override;

private:
    void switchViewWithVisibility (bool visible) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformWindow)
};
} // namespace VESKWindowing
