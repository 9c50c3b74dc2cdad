/*
 * Stands in for an audio device by answering JUCE's queries from four numbers given at
 * construction, plus fixed answers such as 32 bits and zero latency. The getters read the public
 * fields at each call, so a test that changes a field changes the next answer. Opening, starting,
 * stopping and closing keep no state: the device reports itself open and playing from the
 * beginning, whatever the order of calls.
 */
#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

namespace TessaryTest
{
/** An audio device that never runs by itself: tests hand its rate, block size and channel
    counts to a callback and call the callback themselves. */
class FakeAudioIODevice : public juce::AudioIODevice
{
public:
    FakeAudioIODevice (double rate, int blockSize, int inputs, int outputs)
        : juce::AudioIODevice ("Fake", "Fake")
        , sampleRate (rate)
        , bufferSize (blockSize)
        , numInputs (inputs)
        , numOutputs (outputs)
    {
    }

    juce::StringArray getOutputChannelNames() override { return makeNames ("out", numOutputs); }
    juce::StringArray getInputChannelNames() override { return makeNames ("in", numInputs); }
    juce::Array<double> getAvailableSampleRates() override { return { sampleRate }; }
    juce::Array<int> getAvailableBufferSizes() override { return { bufferSize }; }
    int getDefaultBufferSize() override { return bufferSize; }
    // An empty string means success in JUCE. The requested channels, rate and block size are
    // ignored, and the constructor's values stay in force.
    juce::String open (const juce::BigInteger&, const juce::BigInteger&, double, int) override { return {}; }
    void close() override {}
    bool isOpen() override { return true; }
    void start (juce::AudioIODeviceCallback*) override {}
    void stop() override {}
    bool isPlaying() override { return true; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return bufferSize; }
    double getCurrentSampleRate() override { return sampleRate; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return makeMask (numOutputs); }
    juce::BigInteger getActiveInputChannels() const override { return makeMask (numInputs); }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

    double sampleRate;
    int bufferSize;
    int numInputs;
    int numOutputs;

private:
    // Numbers from 1: "out" with 2 gives out1 and out2, and a count of 0 gives an empty list.
    static juce::StringArray makeNames (const juce::String& prefix, int count)
    {
        juce::StringArray names;
        for (int i = 0; i < count; ++i)
            names.add (prefix + juce::String (i + 1));
        return names;
    }

    // Sets bits 0 to count - 1, so 2 channels give the value 3 and 0 channels an empty mask.
    static juce::BigInteger makeMask (int count)
    {
        juce::BigInteger mask;
        mask.setRange (0, count, true);
        return mask;
    }
};
} // namespace TessaryTest
