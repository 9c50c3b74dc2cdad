/*
 * Implements a small crossfeed stage that delays two channels and mixes a part of each into the
 * other. Parameter values reach the manager's atomics through updateParameter, in bulk from
 * initializeFromVTS or singly from parameterChanged, and the latency is worked out from them. The
 * audio loop delays by that same latency, so the reported and the real delay agree. Until prepare
 * has run, processBlock leaves the audio unchanged and the latency is 0.
 */
#include "processor/standin/StandInCrossfeed.h"

namespace ProcessorStandIn
{
namespace
{
// Must stay above the largest latency, 36, because the read index adds this length only once.
constexpr int MAX_DELAY_SAMPLES = 64;
constexpr float CROSS_MIX = 0.25f;
} // namespace

const std::vector<juce::String>& getAllCrossfeedParameterIDs()
{
    static const std::vector<juce::String> ids { "cf_enabled", "cf_bypass", "cf_targetSampleRate" };
    return ids;
}

std::unique_ptr<juce::AudioProcessorValueTreeState> createCrossfeedTree (juce::AudioProcessor& processor)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "cf_enabled", 1 }, "Crossfeed", juce::StringArray { "Off", "On" }, 1));
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "cf_bypass", 1 }, "Crossfeed Bypass", juce::StringArray { "Off", "On" }, 0));
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "cf_targetSampleRate", 1 }, "Target Rate",
                                                              juce::StringArray { "Host", "x4", "x2" }, 1));
    return std::make_unique<juce::AudioProcessorValueTreeState> (processor, nullptr, "CrossfeedVTS", std::move (layout));
}

bool CrossfeedParameterManager::updateParameter (const juce::String& parameterID, float value)
{
    // Choice parameters deliver their index as a float. The switches store 0 or 1, and the rate
    // index is limited to 0 to 2, so 5 becomes 2. An unknown id changes nothing and returns false.
    const int index = (int) value;
    if (parameterID == "cf_enabled")
        liveSnapshot.cf_enabled.store (index != 0 ? 1 : 0);
    else if (parameterID == "cf_bypass")
        liveSnapshot.cf_bypass.store (index != 0 ? 1 : 0);
    else if (parameterID == "cf_targetSampleRate")
        liveSnapshot.cf_targetSampleRate.store (juce::jlimit (0, 2, index));
    else
        return false;
    return true;
}

void CrossfeedParameterManager::initializeFromVTS (juce::AudioProcessorValueTreeState& tree)
{
    for (const auto& id : getAllCrossfeedParameterIDs())
        if (auto* raw = tree.getRawParameterValue (id))
            updateParameter (id, raw->load());
}

void CrossfeedParameterManager::startIfNeeded()
{
    // Cleared before the start, since a flag left over from stop would end run at once.
    stopRequested.store (false);
    if (! isThreadRunning())
        startThread();
}

void CrossfeedParameterManager::stop()
{
    stopRequested.store (true);
    // Wakes the thread from its wait, so that it sees the flag without sitting out the 100 ms.
    notify();
    stopThread (5000);
}

void CrossfeedParameterManager::run()
{
    while (! threadShouldExit() && ! stopRequested.load())
        wait (100);
}

CrossfeedProcessor::CrossfeedProcessor (juce::AudioProcessorValueTreeState& tree, CrossfeedParameterManager& manager)
    : crossfeedTree (tree), parameterManager (manager)
{
    // Read once here, so the manager should already hold the tree's values.
    enabled.store (manager.liveSnapshot.cf_enabled.load() != 0);
}

CrossfeedProcessor::~CrossfeedProcessor()
{
    // The tree is held by reference and used here, so it must outlive this object.
    for (const auto& id : getAllCrossfeedParameterIDs())
        crossfeedTree.removeParameterListener (id, this);
}

void CrossfeedProcessor::prepare (double newSampleRate, int samplesPerBlock)
{
    sampleRate = newSampleRate;
    const int size = juce::jmax (1, samplesPerBlock);
    if (gainBuffer.getNumChannels() != 2 || gainBuffer.getNumSamples() != size)
        gainBuffer.setSize (2, size);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (gainBuffer.getWritePointer (c), 1.0f, size);
    delayLine.setSize (2, MAX_DELAY_SAMPLES);
    // Resizing does not zero the samples; clearing makes the delay start with silence.
    delayLine.clear();
    delayPosition = 0;
    initialized.store (true);
}

int CrossfeedProcessor::getLatencySamples() const noexcept
{
    if (! enabled.load() || ! initialized.load())
        return 0;
    if (parameterManager.liveSnapshot.cf_targetSampleRate.load() <= 0 || parameterManager.liveSnapshot.cf_bypass.load() != 0)
        return 1;
    // Rounded so that a rate such as 47999.9998 still matches 48000.
    const auto rate = juce::roundToInt (sampleRate);
    if (rate == 44100 || rate == 48000)
        return 36;
    if (rate == 88200 || rate == 96000)
        return 14;
    return 1;
}

void CrossfeedProcessor::processBlock (juce::AudioBuffer<float>& buffer)
{
    const int n = buffer.getNumSamples();
    if (gainBuffer.getNumChannels() != 2 || gainBuffer.getNumSamples() < juce::jmax (n, 1))
        gainBuffer.setSize (2, juce::jmax (n, 1), false, false, true);
    // Filled before the early return, so the gains read 1 even when the audio passes through.
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (gainBuffer.getWritePointer (c), 1.0f, gainBuffer.getNumSamples());

    if (! enabled.load() || ! initialized.load() || n == 0 || buffer.getNumChannels() < 2 || delayLine.getNumSamples() == 0)
        return;

    // Read once, which keeps the delay constant within a block.
    const int latency = getLatencySamples();
    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);
    auto* delayLeft = delayLine.getWritePointer (0);
    auto* delayRight = delayLine.getWritePointer (1);

    for (int i = 0; i < n; ++i)
    {
        delayLeft[delayPosition] = left[i];
        delayRight[delayPosition] = right[i];
        // Adding the length keeps the index from going negative: position 10 with latency 36 reads
        // 38, and position 50 reads 14.
        const int readPosition = (delayPosition - latency + MAX_DELAY_SAMPLES) % MAX_DELAY_SAMPLES;
        const float l = delayLeft[readPosition];
        const float r = delayRight[readPosition];
        // Both outputs use the delayed l and r, so their sum is kept: 1 and 0 become 0.75 and
        // 0.25.
        left[i] = l + CROSS_MIX * (r - l);
        right[i] = r + CROSS_MIX * (l - r);
        delayPosition = (delayPosition + 1) % MAX_DELAY_SAMPLES;
    }
}

void CrossfeedProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    // Stored before the callback runs, so a latency query made from there sees the new value.
    parameterManager.updateParameter (parameterID, newValue);
    if (parameterID == "cf_enabled")
        enabled.store (newValue > 0.5f);
    if ((parameterID == "cf_enabled" || parameterID == "cf_targetSampleRate" || parameterID == "cf_bypass") && latencyChangedCallback)
        latencyChangedCallback();
}
} // namespace ProcessorStandIn
