// Helper of the standalone end-to-end test: writes the test signal and the processor state the
// program is started with, and checks a JACK recording of the running program against the
// processor's own offline output for the same signal and settings.
//
//   EndToEndTool signal <wav>                      stereo 32-bit float test signal
//   EndToEndTool state <file> <bypass 0|1>          processor state, Regulate off; prints the latency
//   EndToEndTool check-state <file> <bypass 0|1>    exit 0 when the state file holds these settings
//   EndToEndTool compare <recording> <state> <processed|bypass>
//   EndToEndTool resize <window id> <width> <height>   asks for the window's size as a client would
//
// The recording has four channels: the signal as the program received it (1, 2) and the
// program's output (3, 4), taken by one JACK client in the same cycles, so the two pairs are
// sample-aligned with each other.

#include "X11WindowResize.h"
#include "processor/VESKLimiterAudioProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double SAMPLE_RATE_HZ = 48000.0;
constexpr int BLOCK_SAMPLES = 256;
constexpr double LEAD_SILENCE_SECONDS = 0.3;
constexpr double SIGNAL_SECONDS = 1.2;
constexpr double TAIL_SILENCE_SECONDS = 0.5;
constexpr float SIGNAL_LEVEL = 0.25f;
constexpr int MAX_LAG_SAMPLES = 2048;
constexpr float TOLERANCE = 1.0e-4f;
constexpr int RECORDED_CHANNELS = 4;

int fail (const juce::String& message)
{
    std::cerr << "EndToEndTool: " << message << std::endl;
    return 1;
}

void setChoice (juce::AudioProcessorValueTreeState& tree, const char* id, int index)
{
    if (auto* parameter = dynamic_cast<juce::AudioParameterChoice*> (tree.getParameter (id)))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (static_cast<float> (index)));
    else
        std::cerr << "EndToEndTool: no choice parameter " << id << std::endl;
}

int getChoice (juce::AudioProcessorValueTreeState& tree, const char* id)
{
    if (auto* parameter = dynamic_cast<juce::AudioParameterChoice*> (tree.getParameter (id)))
        return parameter->getIndex();
    return -1;
}

std::unique_ptr<VESKLimiterAudioProcessor> makeProcessor (const juce::MemoryBlock* state)
{
    auto processor = std::make_unique<VESKLimiterAudioProcessor>();

    if (state != nullptr)
        processor->setStateInformation (state->getData(), static_cast<int> (state->getSize()));

    processor->setRateAndBufferSizeDetails (SAMPLE_RATE_HZ, BLOCK_SAMPLES);
    processor->prepareToPlay (SAMPLE_RATE_HZ, BLOCK_SAMPLES);
    return processor;
}

/** Lets the processor's message-thread hand-overs (latency updates) run. */
void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

int writeSignal (const juce::File& file)
{
    const auto lead = static_cast<int> (LEAD_SILENCE_SECONDS * SAMPLE_RATE_HZ);
    const auto body = static_cast<int> (SIGNAL_SECONDS * SAMPLE_RATE_HZ);
    const auto tail = static_cast<int> (TAIL_SILENCE_SECONDS * SAMPLE_RATE_HZ);
    juce::AudioBuffer<float> buffer (2, lead + body + tail);
    buffer.clear();

    // Noise makes the cross-correlation peak unique; the sines give the crossfeed filters
    // something tonal to shape. Left and right differ so the crossfeed has work to do.
    juce::Random random (20240611);

    for (int i = 0; i < body; ++i)
    {
        const auto t = static_cast<float> (i) / static_cast<float> (SAMPLE_RATE_HZ);
        const auto fade = std::min ({ 1.0f, static_cast<float> (i) / 480.0f, static_cast<float> (body - i) / 480.0f });
        const auto left = 0.5f * std::sin (juce::MathConstants<float>::twoPi * 220.0f * t)
                          + 0.5f * (random.nextFloat() * 2.0f - 1.0f);
        const auto right = 0.5f * std::sin (juce::MathConstants<float>::twoPi * 1370.0f * t)
                           + 0.3f * (random.nextFloat() * 2.0f - 1.0f);
        buffer.setSample (0, lead + i, SIGNAL_LEVEL * fade * left);
        buffer.setSample (1, lead + i, SIGNAL_LEVEL * fade * right);
    }

    file.deleteFile();
    auto stream = std::unique_ptr<juce::OutputStream> (file.createOutputStream());

    if (stream == nullptr)
        return fail ("cannot write " + file.getFullPathName());

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), SAMPLE_RATE_HZ, 2, 32, {}, 0));

    if (writer == nullptr)
        return fail ("no float WAV writer");

    stream.release();
    return writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples()) ? 0 : fail ("write failed");
}

int writeState (const juce::File& file, bool bypass)
{
    auto processor = makeProcessor (nullptr);

    if (processor->crossfeedState == nullptr)
        return fail ("the processor has no crossfeed tree");

    // Regulation adapts to levels measured per host period, so it would tie the output to the
    // period alignment; with it off the output depends on the signal alone.
    setChoice (*processor->crossfeedState, "cf_Regulate", 0);
    setChoice (processor->parameters, "bypass", bypass ? 1 : 0);
    pumpMessages (50);

    juce::MemoryBlock state;
    processor->getStateInformation (state);

    if (! file.replaceWithData (state.getData(), state.getSize()))
        return fail ("cannot write " + file.getFullPathName());

    std::cout << processor->getLatencySamples() << std::endl;
    processor->releaseResources();
    return 0;
}

int checkState (const juce::File& file, bool bypass)
{
    juce::MemoryBlock state;

    if (! file.loadFileAsData (state) || state.getSize() == 0)
        return fail ("cannot read " + file.getFullPathName());

    auto processor = makeProcessor (&state);

    if (processor->crossfeedState == nullptr)
        return fail ("the processor has no crossfeed tree");

    const auto regulate = getChoice (*processor->crossfeedState, "cf_Regulate");
    const auto bypassIndex = getChoice (processor->parameters, "bypass");
    processor->releaseResources();

    if (regulate != 0 || bypassIndex != (bypass ? 1 : 0))
        return fail ("state holds Regulate " + juce::String (regulate) + ", bypass " + juce::String (bypassIndex));

    return 0;
}

struct Alignment
{
    int lag = 0;
    double correlation = 0.0;
};

/** The lag at which the recorded output best matches the reference (recorded[n] ~ reference[n - lag]). */
Alignment findLag (const std::vector<float>& recorded, const std::vector<float>& reference)
{
    Alignment best { 0, -1.0e300 };
    const auto length = static_cast<int> (std::min (recorded.size(), reference.size()));

    for (int lag = -MAX_LAG_SAMPLES; lag <= MAX_LAG_SAMPLES; ++lag)
    {
        double sum = 0.0;

        for (int n = std::max (0, lag); n < std::min (length, length + lag); ++n)
            sum += static_cast<double> (recorded[static_cast<size_t> (n)]) * reference[static_cast<size_t> (n - lag)];

        if (sum > best.correlation)
            best = { lag, sum };
    }

    return best;
}

int compare (const juce::File& recordingFile, const juce::File& stateFile, const juce::String& mode)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (recordingFile.createInputStream().release(), true));

    if (reader == nullptr || reader->numChannels != RECORDED_CHANNELS)
        return fail ("the recording is missing or has not four channels: " + recordingFile.getFullPathName());

    const auto length = static_cast<int> (reader->lengthInSamples);
    juce::AudioBuffer<float> recording (RECORDED_CHANNELS, length);
    reader->read (&recording, 0, length, 0, true, true);

    juce::MemoryBlock state;

    if (! stateFile.loadFileAsData (state))
        return fail ("cannot read " + stateFile.getFullPathName());

    auto processor = makeProcessor (&state);
    pumpMessages (50);
    const auto latency = processor->getLatencySamples();

    // The processor's own output for exactly what the program received, from the same silent
    // start (the program had only processed silence before the signal).
    juce::AudioBuffer<float> offline (2, length);
    offline.clear();
    juce::MidiBuffer midi;

    for (int start = 0; start < length; start += BLOCK_SAMPLES)
    {
        const auto count = std::min (BLOCK_SAMPLES, length - start);
        juce::AudioBuffer<float> block (2, count);

        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom (channel, 0, recording, channel, start, count);

        processor->processBlock (block, midi);

        for (int channel = 0; channel < 2; ++channel)
            offline.copyFrom (channel, start, block, channel, 0, count);
    }

    processor->releaseResources();

    const bool bypassMode = mode == "bypass";
    double worst = 0.0;
    double signalPeak = 0.0;

    for (int channel = 0; channel < 2; ++channel)
    {
        const auto* reference = bypassMode ? recording.getReadPointer (channel) : offline.getReadPointer (channel);
        const auto* recorded = recording.getReadPointer (2 + channel);
        const std::vector<float> referenceSamples (reference, reference + length);
        const std::vector<float> recordedSamples (recorded, recorded + length);

        const auto alignment = findLag (recordedSamples, referenceSamples);
        const auto expectedLag = bypassMode ? latency : 0;

        std::cout << "channel " << channel << ": lag " << alignment.lag << " (expected " << expectedLag << ")";

        if (alignment.correlation <= 0.0)
            return fail ("no correlation: the program's output is silent");

        if (alignment.lag != expectedLag)
            return fail ("the output is offset by " + juce::String (alignment.lag) + " samples, expected "
                         + juce::String (expectedLag));

        double channelWorst = 0.0;
        int firstOff = -1;
        int lastOff = -1;
        int countOff = 0;

        for (int n = 0; n < length; ++n)
        {
            const auto source = n - alignment.lag;
            const auto expected = (source >= 0 && source < length) ? reference[source] : 0.0f;
            const auto difference = static_cast<double> (std::abs (recorded[n] - expected));
            channelWorst = std::max (channelWorst, difference);
            signalPeak = std::max (signalPeak, static_cast<double> (std::abs (recorded[n])));

            if (difference > TOLERANCE)
            {
                firstOff = firstOff < 0 ? n : firstOff;
                lastOff = n;
                ++countOff;
            }
        }

        std::cout << ", largest difference " << channelWorst;

        if (countOff > 0)
            std::cout << " (" << countOff << " samples over the tolerance, from " << firstOff << " to " << lastOff
                      << ")";

        std::cout << std::endl;
        worst = std::max (worst, channelWorst);
    }

    if (signalPeak < 0.01)
        return fail ("the program's output holds no signal");

    if (worst > TOLERANCE)
        return fail ("the program's output differs by " + juce::String (worst) + " (tolerance "
                     + juce::String (TOLERANCE) + ")");

    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const juce::StringArray args (argv + 1, argc - 1);
    int result = 2;

    if (args.size() == 2 && args[0] == "signal")
        result = writeSignal (juce::File (args[1]));
    else if (args.size() == 3 && args[0] == "state")
        result = writeState (juce::File (args[1]), args[2] == "1");
    else if (args.size() == 3 && args[0] == "check-state")
        result = checkState (juce::File (args[1]), args[2] == "1");
    else if (args.size() == 4 && args[0] == "compare")
        result = compare (juce::File (args[1]), juce::File (args[2]), args[3]);
    else if (args.size() == 4 && args[0] == "resize")
        result = X11WindowResize::request (std::stoul (args[1].toStdString(), nullptr, 0), args[2].getIntValue(),
                                           args[3].getIntValue())
                     ? 0
                     : fail ("no X display");
    else
        std::cerr << "usage: EndToEndTool signal|state|check-state|compare|resize ..." << std::endl;

    juce::DeletedAtShutdown::deleteAll();
    return result;
}
