#pragma once

#include "processor/VESKLimiterAudioProcessor.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TessaryTest
{
/** Sets a parameter of either tree by identifier to a normalised value, as a host would. */
inline void setParameter (VESKLimiterAudioProcessor& processor, const juce::String& id, float normalisedValue)
{
    auto* parameter = processor.parameters.getParameter (id);
    if (parameter == nullptr && processor.crossfeedState != nullptr)
        parameter = processor.crossfeedState->getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (normalisedValue);
}

inline void setSwitch (VESKLimiterAudioProcessor& processor, const juce::String& id, bool on)
{
    setParameter (processor, id, on ? 1.0f : 0.0f);
}

/** Sets a choice parameter of either tree to an index. */
inline void setChoice (VESKLimiterAudioProcessor& processor, const juce::String& id, int index)
{
    auto* parameter = processor.parameters.getParameter (id);
    if (parameter == nullptr && processor.crossfeedState != nullptr)
        parameter = processor.crossfeedState->getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
    ASSERT_NE (ranged, nullptr) << id;
    ranged->setValueNotifyingHost (ranged->convertTo0to1 ((float) index));
}

/** A deterministic test signal: a different sine in each channel plus a little noise. */
inline float testSample (std::int64_t index, int channel)
{
    const double phase = (double) index * (channel == 0 ? 0.031 : 0.047);
    const auto noise = (float) ((index * 7919 + channel * 104729) % 1000) / 1000.0f - 0.5f;
    return 0.5f * (float) std::sin (phase) + 0.05f * noise;
}

/** Feeds blocks of the test signal through a processor and keeps input and output. */
class BlockRunner
{
public:
    explicit BlockRunner (VESKLimiterAudioProcessor& p, int channels = 2)
        : processor (p)
        , numChannels (channels)
    {
        input.resize ((size_t) numChannels);
        output.resize ((size_t) numChannels);
    }

    /** Processes one block of n samples; returns the block as processed. */
    const juce::AudioBuffer<float>& run (int n)
    {
        block.setSize (numChannels, n, false, false, true);
        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < n; ++i)
            {
                const float x = testSample (position + i, c);
                block.setSample (c, i, x);
                input[(size_t) c].push_back (x);
            }

        juce::MidiBuffer midi;
        processor.processBlock (block, midi);

        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < n; ++i)
                output[(size_t) c].push_back (block.getSample (c, i));

        position += n;
        return block;
    }

    VESKLimiterAudioProcessor& processor;
    int numChannels;
    std::int64_t position = 0;
    std::vector<std::vector<float>> input, output;
    juce::AudioBuffer<float> block;
};

/** A fresh processor on the heap (it is far too large for the stack). */
inline std::unique_ptr<VESKLimiterAudioProcessor> makeProcessor()
{
    return std::make_unique<VESKLimiterAudioProcessor>();
}

/** Prepares as a host does: rate and block size first, then prepareToPlay (here on the test's
    message thread, so the latency is applied at once). */
inline void prepare (VESKLimiterAudioProcessor& processor, double rate, int blockSize)
{
    processor.setRateAndBufferSizeDetails (rate, blockSize);
    processor.prepareToPlay (rate, blockSize);
}
} // namespace TessaryTest
