#pragma once

#include "services/SharedTimer.h"
#include "ui/graphs/stereo/WaveformComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class VESKLimiterAudioProcessor;

/**
    What a host shows for the waveform graph: one WaveformComponent on the processor's waveform
    ring, through the cursor of the given consumer mode, with its toggles, power switch and dB range
    bound to their parameters. The container repaints every 16 ms while visible; the view's own
    timer follows its host's setAnalysisEnabled. Message thread only.
*/
class SharedWaveformContainer : public juce::Component, private SharedTimer
{
public:
    /** The flag has no effect. */
    SharedWaveformContainer (juce::AudioProcessorValueTreeState& state, VESKLimiterAudioProcessor& processor, bool flag,
                             WaveformComponent::ConsumerMode mode);

    /** The same on a ring of the caller's (tests and benchmarks). */
    SharedWaveformContainer (juce::AudioProcessorValueTreeState& state, WaveformRing& ring, bool flag,
                             WaveformComponent::ConsumerMode mode);

    ~SharedWaveformContainer() override;

    void visibilityChanged() override;
    /** The view borrows the picture of the card the container stands on. */
    void parentHierarchyChanged() override;
    void paint (juce::Graphics&) override {}
    void resized() override;

    std::unique_ptr<WaveformComponent> waveformView;

private:
    void timerCallback() override;

    [[maybe_unused]] juce::AudioProcessorValueTreeState& parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedWaveformContainer)
};
