#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// Temporary stand-ins for the main parameter layout, its snapshot and the update manager, holding
// only what the processor core reads. They go once the parameter set lands.
namespace ProcessorStandIn
{
/** The main parameters the processor core itself needs. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

/** The snapshot fields that block processing reads. */
struct MultibandParameterSnapshot
{
    std::atomic<bool> bypass { false };
    std::atomic<bool> loudnessMeterEnabled { false };
    std::atomic<bool> inputLevelingEnabled { false };
    std::atomic<bool> nav4_button { false };

    void copyTo (MultibandParameterSnapshot& destination) const noexcept;
};

/** Stores parameter changes into the live snapshot. */
class ParameterUpdateManager : public juce::Thread
{
public:
    ParameterUpdateManager() : juce::Thread ("ParameterUpdateManager") {}
    ~ParameterUpdateManager() override { stopThread (5000); }

    void updateParameter (const juce::String& parameterID, float value);

    MultibandParameterSnapshot liveParameterSnapshot;

private:
    void run() override {}
};
} // namespace ProcessorStandIn
