#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace TessaryTest
{
/** The least AudioProcessor a parameter tree can be bound to: it processes nothing and keeps no
    state. Tests and benchmarks use it to host trees without building the whole product. */
class BareAudioProcessor : public juce::AudioProcessor
{
public:
    BareAudioProcessor() = default;

    /** With the given buses, for code that asks the processor about its channel layout. */
    explicit BareAudioProcessor (const BusesProperties& buses)
        : AudioProcessor (buses)
    {
    }

    const juce::String getName() const override { return "BareAudioProcessor"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    using AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BareAudioProcessor)
};
} // namespace TessaryTest
