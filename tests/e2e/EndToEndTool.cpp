// Helper of the standalone end-to-end test: writes the test signal and the processor state the
// program is started with, and checks a JACK recording of the running program against the
// processor's own offline output for the same signal and settings. It also writes the music and
// the processor states with which scripts/measure_running_editor.sh starts the program.
//
//   EndToEndTool signal <wav>                      stereo 32-bit float test signal
//   EndToEndTool state <file> <bypass 0|1>          processor state, Regulate off; prints the latency
//   EndToEndTool check-state <file> <bypass 0|1>    exit 0 when the state file holds these settings
//   EndToEndTool compare <recording> <state> <processed|bypass>
//   EndToEndTool resize <window id> <width> <height>   asks for the window's size as a client would
//   EndToEndTool music <wav> <seconds>              stereo 32-bit float music, a 4 s loop repeated
//   EndToEndTool scene <file> <graphs|crossfeed> <width> <height>
//                                                  default processor state whose editor opens at that
//                                                  size on that route (graphs: five live views)
//   EndToEndTool sized-state <file> <width> <height>
//                                                  default processor state holding that main view size
//                                                  as saved, also one larger than the display
//
// The recording has four channels: the signal as the program received it (1, 2) and the
// program's output (3, 4), taken by one JACK client in the same cycles, so the two pairs are
// sample-aligned with each other.

#include "X11WindowResize.h"
#include "processor/VESKLimiterAudioProcessor.h"
#include "services/VersionCheckService.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/VESKLimiterAudioProcessorEditorV2.h"
#include "ui/graphs/GraphLayoutStore.h"
#include "ui/graphs/GraphLayoutText.h"
#include "ui/graphs/GraphPanel.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <iterator>
#include <memory>
#include <random>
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
constexpr double MUSIC_LOOP_SECONDS = 4.0;
constexpr double MAX_MUSIC_SECONDS = 3600.0;
// Lets the editor's posted route changes and its delayed size write (250 ms) land.
constexpr int SCENE_SETTLE_MS = 600;
constexpr int SCENE_GRAPH_VIEWS = 5;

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

/** Two bars at 120 bpm of a small band: bass, a detuned pad chord spread across the stereo field,
    kick, snare and hi-hats; about -14 dB RMS, peaks near -3 dBFS. The same loop as the one
    bench/EditorLiveBench.cpp feeds its editor, so that the running program and the bench
    measure the views drawing the same material. */
juce::AudioBuffer<float> makeMusicLoop()
{
    constexpr int LENGTH = static_cast<int> (SAMPLE_RATE_HZ * MUSIC_LOOP_SECONDS);
    constexpr double PI2 = juce::MathConstants<double>::twoPi;
    juce::AudioBuffer<float> loop (2, LENGTH);
    loop.clear();
    std::mt19937 random { 11 };
    std::uniform_real_distribution<float> noise { -1.0f, 1.0f };

    const double roots[] = { 55.0, 43.65, 65.41, 49.0 }; // A1, F1, C2, G1: one chord per half bar
    const double chords[][3] = {
        { 220.0, 261.63, 329.63 }, { 174.61, 220.0, 261.63 }, { 261.63, 329.63, 392.0 }, { 196.0, 246.94, 293.66 }
    };
    const int beat = static_cast<int> (SAMPLE_RATE_HZ * 0.5);
    float hatState = 0.0f;

    for (int i = 0; i < LENGTH; ++i)
    {
        const double t = i / SAMPLE_RATE_HZ;
        const int chord = (i / (2 * beat)) % 4;
        const int inBeat = i % beat;
        const double beatT = inBeat / SAMPLE_RATE_HZ;
        const int beatIndex = i / beat;

        // Bass: a root with its octave, plucked on every beat.
        const double bassEnv = std::exp (-3.0 * beatT);
        const double bass =
            0.28 * bassEnv * (std::sin (PI2 * roots[chord] * t) + 0.3 * std::sin (PI2 * 2 * roots[chord] * t));

        // Pad: three band-limited saws, the left voices slightly flat and the right slightly sharp.
        double padL = 0.0, padR = 0.0;
        for (const auto f : chords[chord])
            for (int k = 1; k <= 8; ++k)
            {
                padL += std::sin (PI2 * f * 0.997 * k * t) / k;
                padR += std::sin (PI2 * f * 1.003 * k * t + 0.7 * k) / k;
            }
        padL *= 0.025;
        padR *= 0.025;

        // Kick on every beat: a falling sine.
        const double kickFreq = 45.0 + 80.0 * std::exp (-30.0 * beatT);
        const double kick = 0.45 * std::exp (-8.0 * beatT) * std::sin (PI2 * kickFreq * beatT);

        // Snare on beats two and four.
        const double snare = (beatIndex % 2 == 1) ? 0.22 * std::exp (-18.0 * beatT) * noise (random) : 0.0;

        // Hi-hats on the eighths, right of centre: differentiated noise.
        const int inEighth = i % (beat / 2);
        const float white = noise (random);
        const float hat =
            (white - hatState) * 0.06f * static_cast<float> (std::exp (-60.0 * inEighth / SAMPLE_RATE_HZ));
        hatState = white;

        const double centre = bass + kick;
        loop.setSample (0, i, static_cast<float> (centre + padL + 0.6 * snare + 0.4 * hat));
        loop.setSample (1, i, static_cast<float> (centre + padR + 0.4 * snare + 0.8 * hat));
    }

    return loop;
}

int writeMusic (const juce::File& file, double seconds)
{
    if (! (seconds > 0.0 && seconds <= MAX_MUSIC_SECONDS))
        return fail ("the music's length must be above 0 and at most " + juce::String (MAX_MUSIC_SECONDS) + " s");

    const auto loop = makeMusicLoop();
    const auto total = static_cast<juce::int64> (seconds * SAMPLE_RATE_HZ);

    file.deleteFile();
    auto stream = std::unique_ptr<juce::OutputStream> (file.createOutputStream());

    if (stream == nullptr)
        return fail ("cannot write " + file.getFullPathName());

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), SAMPLE_RATE_HZ, 2, 32, {}, 0));

    if (writer == nullptr)
        return fail ("no float WAV writer");

    stream.release();

    for (juce::int64 written = 0; written < total;)
    {
        const auto count = static_cast<int> (std::min<juce::int64> (loop.getNumSamples(), total - written));

        if (! writer->writeFromAudioSampleBuffer (loop, 0, count))
            return fail ("write failed");

        written += count;
    }

    return 0;
}

/** A default processor holding a saved main view size as the editor saves it, written without an
    editor: one would keep the size to this display's limits, and the program is also to be started
    with a size saved on a larger display. */
int writeSizedState (const juce::File& file, int width, int height)
{
    auto processor = makeProcessor (nullptr);
    processor->parameters.state.setProperty ("ui_editor_main_w", width, nullptr);
    processor->parameters.state.setProperty ("ui_editor_main_h", height, nullptr);

    juce::MemoryBlock state;
    processor->getStateInformation (state);
    processor->releaseResources();

    if (! file.replaceWithData (state.getData(), state.getSize()))
        return fail ("cannot write " + file.getFullPathName());

    return 0;
}

/** The five live views of the live bench's busiest scene, taken out and added in its order, as a
    user clicks them in the graph panel's selector. */
void showFiveViews (GraphPanel& panel)
{
    const GraphKind wanted[] = { GraphKind::spectrogram, GraphKind::spectrum, GraphKind::polarLevel,
                                 GraphKind::polarSample, GraphKind::vectorscope };

    for (int k = 0; k < NUM_TILE_GRAPH_KINDS; ++k)
        if (std::find (std::begin (wanted), std::end (wanted), static_cast<GraphKind> (k)) == std::end (wanted))
            if (panel.findTile (static_cast<GraphKind> (k)) != nullptr)
                panel.removeGraph (static_cast<GraphKind> (k));

    for (const auto kind : wanted)
        if (panel.findTile (kind) == nullptr)
            panel.addGraph (kind);
}

/** A default processor whose editor was opened at the size and put on the route by the editor's
    own operations, as a user leaves it; the program restores all of it from the state. The
    editor is never shown, but its layout (and so the graph layout it commits) is the one of a
    window of that size. */
int writeScene (const juce::File& file, const juce::String& route, int width, int height)
{
    const bool graphs = route == "graphs";

    if (! graphs && route != "crossfeed")
        return fail ("unknown route " + route + " (graphs or crossfeed)");

    // The editor starts no version check while it has no window; should that change, none goes out.
    VersionCheckService::setBaseAddress ("http://127.0.0.1:9/");
    auto processor = makeProcessor (nullptr);
    processor->parameters.state.setProperty ("ui_editor_main_w", width, nullptr);
    processor->parameters.state.setProperty ("ui_editor_main_h", height, nullptr);

    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
        auto* master = dynamic_cast<MasterEditor*> (editor.get());
        auto* main = master != nullptr ? master->getMainEditor() : nullptr;

        if (main == nullptr)
            return fail ("the processor made no main editor");

        if (editor->getWidth() != width || editor->getHeight() != height)
            return fail ("the editor opened at " + juce::String (editor->getWidth()) + " x "
                         + juce::String (editor->getHeight()) + ", not at the size asked for");

        if (graphs)
        {
            main->setGraphPanelVisible (true);
            auto* panel = main->getGraphPanel();

            if (panel == nullptr)
                return fail ("the editor has no graph panel");

            showFiveViews (*panel);
            GraphLayout::GraphLayoutState saved;

            // A panel that starts with the five already (a layout left in the home's settings file)
            // commits nothing, and the program would then open another home's layout.
            if (! GraphLayout::parse (
                    GraphLayout::Store::loadInstance (processor->parameters, GraphLayout::PanelMode::full)
                        .toStdString(),
                    saved)
                || static_cast<int> (saved.graphs.size()) != SCENE_GRAPH_VIEWS)
                return fail ("the state holds no layout of " + juce::String (SCENE_GRAPH_VIEWS)
                             + " graphs: start from an empty home");
        }
        else
        {
            main->setCrossfeedPanelVisible (true);
        }

        pumpMessages (SCENE_SETTLE_MS);
    }

    pumpMessages (50);
    juce::MemoryBlock state;
    processor->getStateInformation (state);
    processor->releaseResources();

    if (! file.replaceWithData (state.getData(), state.getSize()))
        return fail ("cannot write " + file.getFullPathName());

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
    else if (args.size() == 3 && args[0] == "music")
        result = writeMusic (juce::File (args[1]), args[2].getDoubleValue());
    else if (args.size() == 5 && args[0] == "scene")
        result = writeScene (juce::File (args[1]), args[2], args[3].getIntValue(), args[4].getIntValue());
    else if (args.size() == 4 && args[0] == "sized-state")
        result = writeSizedState (juce::File (args[1]), args[2].getIntValue(), args[3].getIntValue());
    else
        std::cerr << "usage: EndToEndTool signal|state|check-state|compare|resize|music|scene|sized-state ..."
                  << std::endl;

    juce::DeletedAtShutdown::deleteAll();
    return result;
}
