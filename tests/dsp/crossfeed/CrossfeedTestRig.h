#pragma once

#include "dsp/crossfeed/CrossfeedParameterManager.h"
#include "dsp/crossfeed/CrossfeedProcessor.h"
#include "dsp/crossfeed/CrossfeedValueTreeState.h"

#include "support/BareAudioProcessor.h"

#include <memory>
#include <vector>

namespace CrossfeedTest
{
using HostProcessor = TessaryTest::BareAudioProcessor;

/** A crossfeed tree, its manager and the stage, wired the way the product's processor wires them. */
struct Rig
{
    Rig()
    {
        manager.initializeFromVTS (*tree);
        stage = std::make_unique<CrossfeedProcessor> (*tree, manager);
    }

    /** Sets a parameter through the tree, in its own units (a choice by index), as a host would. */
    void set (const char* id, float value)
    {
        auto* parameter = tree->getParameter (id);
        jassert (parameter != nullptr);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    HostProcessor host;
    std::unique_ptr<juce::AudioProcessorValueTreeState> tree = CrossfeedValueTreeState::create (host);
    CrossfeedParameterManager manager;
    std::unique_ptr<CrossfeedProcessor> stage;
};

/** Column-major stereo signal. */
struct Stereo
{
    std::vector<float> left, right;
};

/** Runs signal through stage in consecutive blocks of the given sizes (cycled), returning the output. */
inline Stereo runBlocks (CrossfeedProcessor& stage, const Stereo& signal, const std::vector<int>& blockSizes)
{
    Stereo out = signal;
    const int total = int (signal.left.size());
    int position = 0;

    for (size_t b = 0; position < total; ++b)
    {
        const int n = std::min (blockSizes[b % blockSizes.size()], total - position);
        juce::AudioBuffer<float> buffer (2, n);
        buffer.copyFrom (0, 0, signal.left.data() + position, n);
        buffer.copyFrom (1, 0, signal.right.data() + position, n);
        stage.processBlock (buffer);
        std::copy (buffer.getReadPointer (0), buffer.getReadPointer (0) + n, out.left.begin() + position);
        std::copy (buffer.getReadPointer (1), buffer.getReadPointer (1) + n, out.right.begin() + position);
        position += n;
    }

    return out;
}
} // namespace CrossfeedTest
