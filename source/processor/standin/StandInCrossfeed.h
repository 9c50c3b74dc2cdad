#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// Temporary stand-ins for the crossfeed tree, its parameter manager and the crossfeed processor:
// the three parameters that decide the latency, and a stage that delays by that latency and mixes
// a little of each channel into the other. They go once the crossfeed engine lands.
namespace ProcessorStandIn
{
/** Builds the crossfeed tree "CrossfeedVTS". */
std::unique_ptr<juce::AudioProcessorValueTreeState> createCrossfeedTree (juce::AudioProcessor& processor);

/** The identifiers of the crossfeed tree. */
const std::vector<juce::String>& getAllCrossfeedParameterIDs();

struct CrossfeedParameterSnapshot
{
    std::atomic<int> cf_enabled { 1 };
    std::atomic<int> cf_bypass { 0 };
    std::atomic<int> cf_targetSampleRate { 1 };
};

class CrossfeedParameterManager : public juce::Thread
{
public:
    CrossfeedParameterManager() : juce::Thread ("CrossfeedParameterManager") {}
    ~CrossfeedParameterManager() override { stop(); }

    bool updateParameter (const juce::String& parameterID, float value);
    void initializeFromVTS (juce::AudioProcessorValueTreeState& tree);
    void setSampleRate (double rate) noexcept { sampleRate.store (rate); }
    void startIfNeeded();
    void stop();

    CrossfeedParameterSnapshot liveSnapshot;
    std::atomic<bool> stopRequested { false };

private:
    void run() override;
    std::atomic<double> sampleRate { 0.0 };
};

class CrossfeedProcessor : public juce::AudioProcessorValueTreeState::Listener
{
public:
    CrossfeedProcessor (juce::AudioProcessorValueTreeState& tree, CrossfeedParameterManager& manager);
    ~CrossfeedProcessor() override;

    void prepare (double newSampleRate, int samplesPerBlock);
    void processBlock (juce::AudioBuffer<float>& buffer);
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** The stage's latency in host samples. */
    int getLatencySamples() const noexcept;

    std::atomic<bool> enabled { true };
    std::atomic<bool> initialized { true };
    std::atomic<bool> macroModifiersEnabled { false };
    double sampleRate = 44100.0;
    juce::AudioBuffer<float> gainBuffer;
    std::function<void()> latencyChangedCallback;

private:
    juce::AudioProcessorValueTreeState& crossfeedTree;
    CrossfeedParameterManager& parameterManager;
    juce::AudioBuffer<float> delayLine;
    int delayPosition = 0;
};
} // namespace ProcessorStandIn
