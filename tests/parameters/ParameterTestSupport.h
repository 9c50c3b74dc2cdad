#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <string>
#include <vector>

namespace TessaryTest
{
/** Lines of a tab-separated data file under tests/data, split into cells; lines starting with '#'
    and empty lines are skipped. */
std::vector<std::vector<std::string>> readDataTable (const std::string& relativePath);

/** Parses a decimal number written in a data file (locale-free). */
double parseNumber (const std::string& text);

/** The smallest processor that can own an AudioProcessorValueTreeState built from the main
    parameter layout. */
class ParameterHostProcessor : public juce::AudioProcessor
{
public:
    ParameterHostProcessor();
    ~ParameterHostProcessor() override;

    const juce::String getName() const override { return "ParameterHost"; }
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

    /** The main parameter tree, built from the layout exactly as the processor builds it. */
    juce::AudioProcessorValueTreeState parameters;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterHostProcessor)
};
} // namespace TessaryTest
