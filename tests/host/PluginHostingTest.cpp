#include "../standalone/XErrorTolerance.h"
#include "X11WindowProbe.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int MAIN_PARAMETERS = 261;
constexpr int CROSSFEED_PARAMETERS = 24;
constexpr double SAMPLE_RATE_HZ = 48000.0;
constexpr int BLOCK_SIZE = 512;
constexpr int CROSSFEED_LATENCY_AT_48K = 36;
constexpr const char* LV2_URI = "https://brelmont.com/plugins/tessary2";

/** The plug-in's whole-number parameters with their ranges. */
struct IntegerParameter
{
    const char* id;
    int minimum;
    int maximum;
};
constexpr IntegerParameter INTEGER_PARAMETERS[] = {
    { "inputBlockSize", 16, 4096 },         { "inputOverlap", 16, 2048 },
    { "adaptGrEngagementEvals", 1, 16 },    { "outputBlockSize", 1, 4096 },
    { "outputOverlap", 0, 2048 },           { "softSafetyAlgorithm", 0, 1 },
    { "softSafetyReferenceMode", 0, 2 },    { "veskMaxFilterBufferLength", 8, 512 },
    { "veskMaxFilterHoldSamples", 1, 256 }, { "current_language", 0, 6 },
};

bool isIntegerParameter (const juce::String& id)
{
    return std::any_of (std::begin (INTEGER_PARAMETERS), std::end (INTEGER_PARAMETERS),
                        [&id] (const IntegerParameter& integer) { return id == integer.id; });
}

juce::File vst3Bundle()
{
    // The binary sits in <bundle>.vst3/Contents/<architecture>-linux.
    return juce::File (TESSARY_VST3_BINARY_DIR).getParentDirectory().getParentDirectory();
}

/** Lets queued messages (the plug-in's latency hand-over among them) run. */
void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** Runs the message loop until every call posted before this one has run; false if that takes
    longer than a loaded machine could need. */
bool runCallsPostedSoFar()
{
    auto reached = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([reached] { *reached = true; });

    for (int waited = 0; waited < 20000 && ! *reached; waited += 5)
        pumpMessages (5);

    return *reached;
}

/** A plug-in's editor in a window of the host's, closed as a careful host closes it.

    JUCE's X embedding (the XEmbedComponent of its LV2 and VST3 hosts) answers a configure event
    of an embedded window that it may not resize by posting a call that holds a raw pointer to
    itself. A call still queued when the editor is deleted runs on freed memory: a crash now and
    then, whenever the event came in the last turn of the loop before the close (as when a window
    the plug-in opens takes the focus and the host's windows are restacked). So the host lets
    the embedded windows go first, after which no such call is posted, and runs the calls already
    posted while the embedding still exists; only then does it delete the editor. */
class HostWindow
{
public:
    explicit HostWindow (juce::AudioPluginInstance& instanceToShow)
        : instance (instanceToShow)
        , editor (instance.createEditorIfNeeded())
    {
        if (editor == nullptr)
            return;

        window = std::make_unique<juce::DocumentWindow> ("Host", juce::Colours::black, 0);
        window->setContentNonOwned (editor.get(), true);
        window->setTopLeftPosition (10, 10);
        window->setVisible (true);
    }

    ~HostWindow() { close(); }

    juce::AudioProcessorEditor* getEditor() const noexcept { return editor.get(); }

    /** The window's own X window, 0 once it is closed. */
    unsigned long getNativeWindow() const
    {
        auto* peer = window != nullptr ? window->getPeer() : nullptr;
        return peer != nullptr ? (unsigned long) peer->getNativeHandle() : 0;
    }

    /** Where the window's top left corner is on the screen, as the host last heard. */
    juce::Point<int> getPosition() const
    {
        return window != nullptr ? window->getScreenPosition() : juce::Point<int>();
    }

    void close()
    {
        if (editor == nullptr)
            return;

        detachEmbeddedWindows (*editor);
        EXPECT_TRUE (runCallsPostedSoFar()) << "the message loop stalled";

        window.reset();
        instance.editorBeingDeleted (editor.get());
        editor.reset();
    }

private:
    static void detachEmbeddedWindows (juce::Component& component)
    {
        if (auto* embedding = dynamic_cast<juce::XEmbedComponent*> (&component))
            embedding->removeClient();

        for (auto* child : component.getChildren())
            detachEmbeddedWindows (*child);
    }

    juce::AudioPluginInstance& instance;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<juce::DocumentWindow> window;
};

struct Format
{
    const char* name;
    std::function<std::unique_ptr<juce::AudioPluginFormat>()> create;
    /** Finds the bundle with the given format instance (LV2 has to search for it first). */
    std::function<juce::String (juce::AudioPluginFormat&)> identifier;
};

/** CTest lists a parameterised test by what this prints. */
void PrintTo (const Format& format, std::ostream* out)
{
    *out << format.name;
}

Format vst3Format()
{
    return { "VST3", [] { return std::make_unique<juce::VST3PluginFormat>(); },
             [] (juce::AudioPluginFormat&) { return vst3Bundle().getFullPathName(); } };
}

Format lv2Format()
{
    return { "LV2", [] { return std::make_unique<juce::LV2PluginFormat>(); },
             [] (juce::AudioPluginFormat& lv2)
             {
                 // The LV2 host knows plug-ins by URI once it has searched the folder that holds
                 // their bundles.
                 const juce::FileSearchPath path (
                     juce::File (TESSARY_LV2_BUNDLE_DIR).getParentDirectory().getFullPathName());
                 const auto found = lv2.searchPathsForPlugins (path, true, false);
                 EXPECT_TRUE (found.contains (LV2_URI)) << found.joinIntoString (", ");
                 return juce::String (LV2_URI);
             } };
}

/** The bundle of one format as a host finds it; the format outlives every instance made from it. */
struct LoadedBundle
{
    explicit LoadedBundle (const Format& bundle)
        : format (bundle.create())
    {
        const auto identifier = bundle.identifier (*format);
        EXPECT_TRUE (format->fileMightContainThisPluginType (identifier)) << identifier;

        juce::OwnedArray<juce::PluginDescription> found;
        format->findAllTypesForFile (found, identifier);
        EXPECT_EQ (found.size(), 1) << "nothing found in " << identifier;
        if (found.size() == 1)
            description = *found[0];
    }

    bool isFound() const { return description.name.isNotEmpty(); }

    std::unique_ptr<juce::AudioPluginInstance> createInstance()
    {
        juce::String error;
        auto instance = format->createInstanceFromDescription (description, SAMPLE_RATE_HZ, BLOCK_SIZE, error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    std::unique_ptr<juce::AudioPluginFormat> format;
    juce::PluginDescription description;
};

/** Parameter of the instance with the processor's parameter identifier, for one without a name
    such as the processor's own bypass. The LV2 host sees the identifier after the plug-in's URI,
    the VST3 host its hash with the sign bit cleared. */
juce::AudioProcessorParameter* findParameterById (juce::AudioPluginInstance& instance, const juce::String& id)
{
    const auto vst3Id = juce::String ((juce::uint32) id.hashCode() & 0x7fffffffu);
    const auto lv2Id = juce::String (LV2_URI) + ":" + id;

    for (auto* parameter : instance.getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
            if (hosted->getParameterID() == vst3Id || hosted->getParameterID().endsWith (lv2Id))
                return parameter;
    return nullptr;
}

class PluginHosting : public ::testing::TestWithParam<Format>
{
protected:
    void SetUp() override
    {
        bundle = std::make_unique<LoadedBundle> (GetParam());
        ASSERT_TRUE (bundle->isFound());
    }

    std::unique_ptr<juce::AudioPluginInstance> createInstance() { return bundle->createInstance(); }

    /** Runs a few blocks: LV2 hands parameter changes to and from the plug-in only while it
        processes. */
    static void runBlocks (juce::AudioPluginInstance& instance, int count = 4)
    {
        juce::AudioBuffer<float> buffer (2, BLOCK_SIZE);
        juce::MidiBuffer midi;
        for (int block = 0; block < count; ++block)
        {
            buffer.clear();
            instance.processBlock (buffer, midi);
        }
        pumpMessages (50);
    }

    /** Parameter of the instance whose name (as the host shows it) equals the given text. */
    static juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& name)
    {
        for (auto* parameter : instance.getParameters())
            if (parameter->getName (100) == name)
                return parameter;
        return nullptr;
    }

    std::unique_ptr<LoadedBundle> bundle;
};
} // namespace

TEST_P (PluginHosting, DescribesTheProduct)
{
    const auto& description = bundle->description;
    EXPECT_EQ (description.name, "Tessary 2");
    EXPECT_EQ (description.manufacturerName, "Brelmont");
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);
    EXPECT_FALSE (description.isInstrument);
}

TEST_P (PluginHosting, ShowsBothParameterTreesAndTheWrappersBypass)
{
    auto instance = createInstance();
    ASSERT_NE (instance, nullptr);

    const auto& parameters = instance->getParameters();
    EXPECT_EQ (parameters.size(), MAIN_PARAMETERS + CROSSFEED_PARAMETERS + 1);

    // The processor names no bypass parameter, so each wrapper adds one of its own (VST3 at the
    // end of the list, LV2 as its "enabled" port at the start).
    auto* bypass = instance->getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    const auto bypassIndex = bypass->getParameterIndex();
    EXPECT_TRUE (bypassIndex == 0 || bypassIndex == parameters.size() - 1) << bypassIndex;
}

TEST_P (PluginHosting, ProcessesAudioWithTheReportedLatency)
{
    auto instance = createInstance();
    ASSERT_NE (instance, nullptr);

    instance->enableAllBuses();
    instance->prepareToPlay (SAMPLE_RATE_HZ, BLOCK_SIZE);
    pumpMessages (200);

    juce::AudioBuffer<float> buffer (2, BLOCK_SIZE);
    juce::MidiBuffer midi;
    double inputEnergy = 0.0;
    double outputEnergy = 0.0;
    bool allFinite = true;

    for (int block = 0; block < 40; ++block)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < BLOCK_SIZE; ++i)
            {
                const auto x = 0.25f * (float) std::sin ((double) (block * BLOCK_SIZE + i) * (c == 0 ? 0.02 : 0.05));
                buffer.setSample (c, i, x);
                inputEnergy += (double) x * x;
            }

        instance->processBlock (buffer, midi);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < BLOCK_SIZE; ++i)
            {
                const auto y = buffer.getSample (c, i);
                allFinite = allFinite && std::isfinite (y);
                outputEnergy += (double) y * y;
            }
    }

    EXPECT_TRUE (allFinite);
    EXPECT_GT (outputEnergy, 0.1 * inputEnergy) << "the crossfed signal comes out";

    pumpMessages (200);
    EXPECT_EQ (instance->getLatencySamples(), CROSSFEED_LATENCY_AT_48K);
    instance->releaseResources();
}

TEST_P (PluginHosting, BypassedFromTheFirstBlockTheDrySignalIsDelayedByTheLatencyFromSampleZero)
{
    // The host prepares on its thread, which for the VST3 is not the plug-in's message thread, turns
    // a bypass on and renders a second (at 48 kHz) faster than real time, or at about real time with
    // its loop running between the blocks. The dry signal comes out delayed by the latency from the
    // first sample on.
    struct Case
    {
        const char* name;
        bool hostBypass;
        bool paced;
    };
    const Case cases[] = {
        { "host bypass, unpaced", true, false },
        { "host bypass, paced", true, true },
        { "bypass parameter out, unpaced", false, false },
        { "bypass parameter out, paced", false, true },
    };
    constexpr int BLOCKS = 94;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto instance = createInstance();
        ASSERT_NE (instance, nullptr);
        instance->enableAllBuses();

        auto* bypass = c.hostBypass ? instance->getBypassParameter() : findParameterById (*instance, "bypass");
        ASSERT_NE (bypass, nullptr);
        instance->prepareToPlay (SAMPLE_RATE_HZ, BLOCK_SIZE);
        bypass->setValueNotifyingHost (1.0f);

        juce::AudioBuffer<float> buffer (2, BLOCK_SIZE);
        juce::MidiBuffer midi;
        std::vector<float> input, output;
        for (int block = 0; block < BLOCKS; ++block)
        {
            for (int i = 0; i < BLOCK_SIZE; ++i)
            {
                input.push_back (0.5f * (float) std::sin ((double) input.size() * 0.05));
                buffer.setSample (0, i, input.back());
                buffer.setSample (1, i, input.back());
            }

            instance->processBlock (buffer, midi);

            for (int i = 0; i < BLOCK_SIZE; ++i)
                output.push_back (buffer.getSample (0, i));

            if (c.paced)
                pumpMessages (10);
        }

        for (size_t k = 0; k < output.size(); ++k)
            ASSERT_EQ (output[k], k < (size_t) CROSSFEED_LATENCY_AT_48K ? 0.0f : input[k - CROSSFEED_LATENCY_AT_48K])
                << "sample " << k;

        // The VST3 host hears of the latency through its message loop (it asks before it activates
        // the plug-in, and the plug-in reports while it is activated); the LV2 host reads it after
        // every block.
        for (int waited = 0; waited < 20000 && instance->getLatencySamples() != CROSSFEED_LATENCY_AT_48K; waited += 10)
            pumpMessages (10);
        EXPECT_EQ (instance->getLatencySamples(), CROSSFEED_LATENCY_AT_48K);
        instance->releaseResources();
    }
}

TEST_P (PluginHosting, RestoresASavedState)
{
    juce::MemoryBlock saved;
    float savedInput = 0.0f;
    float savedWidth = 0.0f;
    {
        auto original = createInstance();
        ASSERT_NE (original, nullptr);
        original->enableAllBuses();
        original->prepareToPlay (SAMPLE_RATE_HZ, BLOCK_SIZE);

        auto* input = findParameter (*original, "Input");
        auto* width = findParameter (*original, "Verevoved Width");
        ASSERT_NE (input, nullptr);
        ASSERT_NE (width, nullptr);
        input->setValueNotifyingHost (0.8f);
        width->setValueNotifyingHost (0.3f);
        runBlocks (*original);
        savedInput = input->getValue();
        savedWidth = width->getValue();
        original->getStateInformation (saved);
        original->releaseResources();
    }
    ASSERT_GT (saved.getSize(), 0u);

    auto restored = createInstance();
    ASSERT_NE (restored, nullptr);
    restored->enableAllBuses();
    restored->prepareToPlay (SAMPLE_RATE_HZ, BLOCK_SIZE);
    auto* input = findParameter (*restored, "Input");
    auto* width = findParameter (*restored, "Verevoved Width");
    ASSERT_NE (input, nullptr);
    ASSERT_NE (width, nullptr);
    ASSERT_NE (input->getValue(), savedInput) << "the fresh instance starts elsewhere";

    restored->setStateInformation (saved.getData(), (int) saved.getSize());
    runBlocks (*restored);

    EXPECT_NEAR (input->getValue(), savedInput, 1.0e-6f);
    EXPECT_NEAR (width->getValue(), savedWidth, 1.0e-6f);
    restored->releaseResources();
}

// A host may write any normalised value to a stepped parameter (all of ours are). What it reads
// once a restore has synced it must be what the next restore of the same state gives back, as a
// validator that writes random values and restores in between checks.
TEST_P (PluginHosting, RandomWritesComeBackFromARestoreAsTheHostReadThem)
{
    // An LV2 host reads back the value it wrote until the plug-in sends a change, and a restore
    // that changes nothing sends nothing, whatever the kind of parameter.
    if (std::string (GetParam().name) == "LV2")
        GTEST_SKIP() << "VST3 only: an LV2 host reads its own writes back";

    auto instance = createInstance();
    ASSERT_NE (instance, nullptr);
    instance->enableAllBuses();
    instance->prepareToPlay (SAMPLE_RATE_HZ, BLOCK_SIZE);

    std::vector<juce::AudioProcessorParameter*> automatable;
    for (auto* parameter : instance->getParameters())
        if (parameter != instance->getBypassParameter() && parameter->isAutomatable())
            automatable.push_back (parameter);
    ASSERT_FALSE (automatable.empty());

    juce::Random random (2087);
    const auto writeRandomValues = [&]
    {
        for (auto* parameter : automatable)
            parameter->setValue (random.nextFloat());
        runBlocks (*instance);
    };
    const auto restore = [&] (const juce::MemoryBlock& state)
    {
        instance->setStateInformation (state.getData(), (int) state.getSize());
        runBlocks (*instance);
    };

    writeRandomValues();
    juce::MemoryBlock saved;
    instance->getStateInformation (saved);
    restore (saved);

    std::vector<float> read;
    for (auto* parameter : automatable)
        read.push_back (parameter->getValue());

    writeRandomValues();
    restore (saved);

    for (size_t i = 0; i < automatable.size(); ++i)
        EXPECT_NEAR (automatable[i]->getValue(), read[i], 1.0e-6f) << automatable[i]->getName (100);

    instance->releaseResources();
}

// A host steps a whole-number parameter (and automates it) only if the plug-in declares it
// discrete. One that writes between the steps all the same must show the step the plug-in keeps,
// which is the step a saved state brings back.
TEST_P (PluginHosting, WholeNumberParametersComeInStepsAndAHostShowsTheStepThePluginKeeps)
{
    constexpr float BETWEEN_STEPS = 0.428f;
    constexpr float ON_A_STEP = 0.01f;

    juce::MemoryBlock saved;
    std::map<std::string, juce::String> shown;
    {
        auto original = createInstance();
        ASSERT_NE (original, nullptr);
        original->enableAllBuses();
        original->prepareToPlay (SAMPLE_RATE_HZ, BLOCK_SIZE);

        for (const auto& integer : INTEGER_PARAMETERS)
        {
            SCOPED_TRACE (integer.id);
            auto* parameter = findParameterById (*original, integer.id);
            ASSERT_NE (parameter, nullptr);
            EXPECT_TRUE (parameter->isDiscrete());
            EXPECT_EQ (parameter->getNumSteps(), integer.maximum - integer.minimum + 1);

            parameter->setValueNotifyingHost (BETWEEN_STEPS);
            shown[integer.id] = parameter->getText (BETWEEN_STEPS, 100);
        }

        runBlocks (*original);
        original->getStateInformation (saved);
        original->releaseResources();
    }

    auto restored = createInstance();
    ASSERT_NE (restored, nullptr);
    restored->enableAllBuses();
    restored->prepareToPlay (SAMPLE_RATE_HZ, BLOCK_SIZE);
    restored->setStateInformation (saved.getData(), (int) saved.getSize());
    runBlocks (*restored);

    for (const auto& integer : INTEGER_PARAMETERS)
    {
        SCOPED_TRACE (integer.id);
        auto* parameter = findParameterById (*restored, integer.id);
        ASSERT_NE (parameter, nullptr);

        const auto step = parameter->getValue() * (float) (integer.maximum - integer.minimum);
        EXPECT_NEAR (step, std::round (step), ON_A_STEP) << "not a step";
        EXPECT_EQ (juce::String (integer.minimum + juce::roundToInt (step)), shown[integer.id]);
    }

    restored->releaseResources();
}

TEST_P (PluginHosting, OpensAndClosesTheEditor)
{
    TessaryTest::tolerateXErrors();
    auto instance = createInstance();
    ASSERT_NE (instance, nullptr);
    instance->enableAllBuses();
    instance->prepareToPlay (SAMPLE_RATE_HZ, BLOCK_SIZE);
    ASSERT_TRUE (instance->hasEditor());

    // Opened twice: the second editor is built after the first is gone, as a host reopens it.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        HostWindow host (*instance);
        auto* editor = host.getEditor();
        ASSERT_NE (editor, nullptr);
        pumpMessages (400);
        runBlocks (*instance);

        // The plug-in's editor opens at its default size (or the size saved in its state).
        EXPECT_GE (editor->getWidth(), 900);
        EXPECT_GE (editor->getHeight(), 560);

        host.close();
        pumpMessages (100);
    }

    instance->releaseResources();
}

TEST_P (PluginHosting, AHostsResizeStopsAtTheEditorsMinimum)
{
    // A VST3 host asks the plug-in's view which size it takes; JUCE's LV2 UI takes the host's size
    // and lays the editor out in it, so nothing of the editor's own size comes back to the host.
    if (juce::String (GetParam().name) != "VST3")
        GTEST_SKIP() << "the host learns no size back from an LV2 UI";

    TessaryTest::tolerateXErrors();
    auto instance = createInstance();
    ASSERT_NE (instance, nullptr);
    HostWindow host (*instance);
    auto* editor = host.getEditor();
    ASSERT_NE (editor, nullptr);
    pumpMessages (400);

    editor->setSize (300, 200);
    pumpMessages (100);
    EXPECT_EQ (editor->getWidth(), 900);
    EXPECT_EQ (editor->getHeight(), 560);
}

TEST_P (PluginHosting, ClosesTheEditorAtOnceAfterItsViewWasConfigured)
{
    TessaryTest::tolerateXErrors();
    auto instance = createInstance();
    ASSERT_NE (instance, nullptr);
    instance->enableAllBuses();
    instance->prepareToPlay (SAMPLE_RATE_HZ, BLOCK_SIZE);

    HostWindow host (*instance);
    ASSERT_NE (host.getEditor(), nullptr);
    pumpMessages (400);
    const auto nativeWindow = host.getNativeWindow();
    ASSERT_NE (nativeWindow, 0u);

    // The embedded view's configure events and the move of the window arrive together and are
    // handled in one turn of the loop; the host closes the editor right after that turn, as a host
    // that closes its window from the event loop does. (A window that is still being placed by
    // the host's toolkit may be put back: then the move is sent again.)
    const juce::Point<int> moved (37, 41);
    X11WindowProbe probe;

    for (int attempt = 0; attempt < 20 && host.getPosition() != moved; ++attempt)
    {
        probe.configureChildrenThenMove (nativeWindow, moved.x, moved.y);

        for (int turn = 0; turn < 2000 && host.getPosition() != moved; ++turn)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (0);
    }

    ASSERT_EQ (host.getPosition(), moved);
    host.close();

    // What the closing left queued runs now: nothing may touch the deleted editor.
    pumpMessages (300);
    runBlocks (*instance);
    instance->releaseResources();
}

TEST_P (PluginHosting, ADetachedWindowKeepsUpdatingAfterTheEditorThatOpenedItCloses)
{
    TessaryTest::tolerateXErrors();
    auto instance = createInstance();
    ASSERT_NE (instance, nullptr);
    instance->enableAllBuses();
    instance->prepareToPlay (SAMPLE_RATE_HZ, BLOCK_SIZE);

    auto* spectrumButton = findParameter (*instance, "Spectrum Button");
    ASSERT_NE (spectrumButton, nullptr);

    // The plug-in keeps its own copy of the GUI library: the host sees its windows only on the
    // X server, by title (and by this process, as other tests may share the server).
    X11WindowProbe probe;
    const auto spectrumWindows = [&probe] { return probe.findViewableWindows ("FFTWindow"); };
    const auto waitFor = [] (const std::function<bool()>& condition, int milliseconds)
    {
        for (int waited = 0; waited < milliseconds && ! condition(); waited += 20)
            pumpMessages (20);
        return condition();
    };

    {
        HostWindow host (*instance);
        ASSERT_NE (host.getEditor(), nullptr);
        pumpMessages (400);

        // The editor's window buttons open the processor's window from the parameter.
        spectrumButton->setValueNotifyingHost (1.0f);
        runBlocks (*instance);
        EXPECT_TRUE (waitFor ([&] { return ! spectrumWindows().empty(); }, 5000)) << "no spectrum window opened";
    }

    pumpMessages (300);

    const auto windows = spectrumWindows();
    ASSERT_EQ (windows.size(), 1u) << "the spectrum window outlives the editor";
    EXPECT_GT (spectrumButton->getValue(), 0.5f);
    probe.watch (windows.front());

    // Half a second of a tone at the host's pace, the host's loop running between the blocks.
    juce::AudioBuffer<float> buffer (2, BLOCK_SIZE);
    juce::MidiBuffer midi;
    double phase = 0.0;
    const auto play = [&] (double frequency)
    {
        for (int block = 0; block < 48; ++block)
        {
            for (int i = 0; i < BLOCK_SIZE; ++i, phase += frequency / SAMPLE_RATE_HZ)
            {
                const auto sample = (float) (0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * phase));
                buffer.setSample (0, i, sample);
                buffer.setSample (1, i, sample);
            }

            instance->processBlock (buffer, midi);
            pumpMessages (10);
        }
        pumpMessages (200);
        return probe.contentHash (windows.front());
    };

    const auto silence = play (0.0);
    const auto moreSilence = play (0.0);
    const auto lowTone = play (200.0);
    const auto highTone = play (6000.0);

    EXPECT_NE (silence, 0u) << "the window's pixels can be read";
    EXPECT_EQ (moreSilence, silence) << "nothing changes the picture but the audio";
    EXPECT_NE (lowTone, silence) << "the window shows the audio that came after the editor closed";
    EXPECT_NE (highTone, lowTone) << "and keeps following it";

    instance->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (Bundles, PluginHosting, ::testing::Values (vst3Format(), lv2Format()),
                          [] (const ::testing::TestParamInfo<Format>& paramInfo)
                          { return std::string (paramInfo.param.name); });

TEST (LV2Description, NamesTheMakersEmailAsAMailtoAddress)
{
    // An address that is no IRI reads as a path relative to the description file itself.
    const auto description = juce::File (TESSARY_LV2_BUNDLE_DIR).getChildFile ("dsp.ttl").loadFileAsString();
    ASSERT_TRUE (description.isNotEmpty());
    EXPECT_TRUE (description.contains ("foaf:mbox <mailto:" TESSARY_CONTACT_EMAIL ">"));
    EXPECT_FALSE (description.contains ("foaf:mbox <>"));
}

TEST (LV2Description, DescribesWholeNumberParametersAsIntegers)
{
    const auto description = juce::File (TESSARY_LV2_BUNDLE_DIR).getChildFile ("dsp.ttl").loadFileAsString();
    ASSERT_TRUE (description.isNotEmpty());

    for (const auto& integer : INTEGER_PARAMETERS)
    {
        SCOPED_TRACE (integer.id);
        const auto start = description.indexOf ("plug:" + juce::String (integer.id) + "\n");
        ASSERT_GE (start, 0);
        const auto statement = description.substring (start, description.indexOf (start, " .\n") + 2);

        EXPECT_TRUE (statement.contains ("rdfs:range atom:Int ;")) << statement;
        EXPECT_TRUE (statement.contains ("lv2:portProperty lv2:integer")) << statement;
        EXPECT_TRUE (statement.contains ("lv2:minimum " + juce::String (integer.minimum) + " ;")) << statement;
        EXPECT_TRUE (statement.contains ("lv2:maximum " + juce::String (integer.maximum) + " ;")) << statement;
    }
}

// The VST3 host hears of every parameter from the plug-in itself; the LV2 host reads the bundle's
// description. Both must step the same parameters by the same steps, and name each step alike.
TEST (BothHosts, StepEveryParameterAlikeAndNameItsStepsAlike)
{
    LoadedBundle vst3Bundle (vst3Format());
    LoadedBundle lv2Bundle (lv2Format());
    ASSERT_TRUE (vst3Bundle.isFound());
    ASSERT_TRUE (lv2Bundle.isFound());
    auto vst3 = vst3Bundle.createInstance();
    auto lv2 = lv2Bundle.createInstance();
    ASSERT_NE (vst3, nullptr);
    ASSERT_NE (lv2, nullptr);

    constexpr float NORMALISED_TOLERANCE = 1.0e-6f;
    const auto lv2Prefix = juce::String (LV2_URI) + ":";
    int compared = 0;

    for (auto* lv2Parameter : lv2->getParameters())
    {
        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (lv2Parameter);
        if (hosted == nullptr || lv2Parameter == lv2->getBypassParameter())
            continue;

        const auto id = hosted->getParameterID().fromLastOccurrenceOf (lv2Prefix, false, false);
        SCOPED_TRACE (id);
        auto* vst3Parameter = findParameterById (*vst3, id);
        ASSERT_NE (vst3Parameter, nullptr);
        ++compared;

        ASSERT_EQ (lv2Parameter->isDiscrete(), vst3Parameter->isDiscrete());
        ASSERT_EQ (lv2Parameter->getNumSteps(), vst3Parameter->getNumSteps());

        // JUCE's LV2 host makes a whole number's text itself, truncating its own float arithmetic
        // (which may land just below a step); the other steps are named by the description.
        if (! lv2Parameter->isDiscrete() || isIntegerParameter (id))
            continue;

        const auto lastStep = lv2Parameter->getNumSteps() - 1;
        for (int step = 0; step <= lastStep; ++step)
        {
            const auto value = (float) step / (float) lastStep;
            const auto text = vst3Parameter->getText (value, 100);
            EXPECT_EQ (lv2Parameter->getText (value, 100), text) << "step " << step;
            EXPECT_NEAR (lv2Parameter->getValueForText (text), value, NORMALISED_TOLERANCE) << text;
        }
    }

    EXPECT_EQ (compared, MAIN_PARAMETERS + CROSSFEED_PARAMETERS);
}

TEST (PluginHostingNames, NameEachBundleByItsFormat)
{
    EXPECT_EQ (::testing::PrintToString (vst3Format()), "VST3");
    EXPECT_EQ (::testing::PrintToString (lv2Format()), "LV2");
}
