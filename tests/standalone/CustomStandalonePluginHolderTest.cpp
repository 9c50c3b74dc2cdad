/*
 * Takes the standalone holder through start, audio, mute and quit with a fake device in place of
 * the machine's own. An audio test creates the holder, hands it a fake device with startDevice()
 * and then calls the audio callback itself, mostly through runSine(), on its own thread. The mute
 * is set as a Value and followed by an atomic flag, so messages have to be pumped before the next
 * blocks run. State tests put a file in place before createHolder(), or read what a save or a
 * holder.reset() left behind. The last tests cover the box that reports failed saves and loads.
 */
#include "processor/VESKLimiterAudioProcessor.h"
#include "services/XmlGuard.h"
#include "standalone/CustomStandalonePluginHolder.h"
#include "standalone/StandaloneStateFiles.h"
#include "support/MessageLoop.h"
#include "support/TemporaryHomeTest.h"
#include "standalone/FakeAudioIODevice.h"
#include "standalone/XErrorTolerance.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
constexpr double RATE_HZ = 48000.0;
constexpr int BLOCK_SAMPLES = 256;

/** A holder detached from whatever device the machine has, driven by a fake device instead. */
class CustomStandalonePluginHolderTest : public TessaryTest::TemporaryHomeTest
{
protected:
    void createHolder()
    {
        // A test that restarts calls holder.reset() first: assigning over a live holder would
        // build the new one, and let it read the state files, before the old one had finished.
        holder = std::make_unique<CustomStandalonePluginHolder>();
        // Keeps the machine's audio thread out, so the blocks the processor sees are those the
        // test sends and its block counts can be compared exactly.
        holder->deviceManager.closeAudioDevice();
    }

    void TearDown() override
    {
        // The holder can write the device state while it is destroyed, so it goes before the base
        // class's TearDown().
        holder.reset();
        TemporaryHomeTest::TearDown();
    }

    void startDevice (TessaryTest::FakeAudioIODevice& device) { holder->audioDeviceAboutToStart (&device); }

    void setBypass (bool bypassed)
    {
        auto* parameter = holder->processor->parameters.getParameter ("bypass");
        ASSERT_NE (parameter, nullptr);
        parameter->setValueNotifyingHost (bypassed ? 1.0f : 0.0f);
    }

    /** Runs blocks of a sine through the callback and returns the device's output channels. */
    std::vector<std::vector<float>> runSine (int numInputs, int numOutputs, int numBlocks)
    {
        std::vector<std::vector<float>> inputs (static_cast<size_t> (numInputs), std::vector<float> (BLOCK_SAMPLES));
        std::vector<std::vector<float>> outputs (static_cast<size_t> (numOutputs));
        // One buffer holds the channels end to end: with three outputs it has 768 samples and
        // channel 2 starts at 512.
        std::vector<float> outputBlock (static_cast<size_t> (numOutputs * BLOCK_SAMPLES));
        std::vector<const float*> inputPointers;
        std::vector<float*> outputPointers;

        for (auto& input : inputs)
            inputPointers.push_back (input.data());
        for (int channel = 0; channel < numOutputs; ++channel)
            outputPointers.push_back (outputBlock.data() + channel * BLOCK_SAMPLES);

        for (int block = 0; block < numBlocks; ++block)
        {
            // Channel c carries 0.5 * sin(0.01 * n * (c + 1)), a different frequency per channel,
            // so a swapped or mixed channel shows up. n runs on across blocks, block 2 and i 3
            // giving 515, and starts from 0 again with the next call.
            for (size_t i = 0; i < BLOCK_SAMPLES; ++i)
                for (size_t channel = 0; channel < inputs.size(); ++channel)
                    inputs[channel][i] =
                        0.5f
                        * std::sin (0.01f * static_cast<float> (static_cast<size_t> (block * BLOCK_SAMPLES) + i)
                                    * static_cast<float> (channel + 1));

            // Filling with 1.0 first means that silence in the result was written by the callback
            // and is not left over from the buffer.
            std::fill (outputBlock.begin(), outputBlock.end(), 1.0f);
            holder->audioDeviceIOCallbackWithContext (inputPointers.data(), numInputs, outputPointers.data(),
                                                      numOutputs, BLOCK_SAMPLES, {});

            for (size_t channel = 0; channel < outputs.size(); ++channel)
                outputs[channel].insert (outputs[channel].end(), outputPointers[channel],
                                         outputPointers[channel] + BLOCK_SAMPLES);
        }

        return outputs;
    }

    static float peak (const std::vector<float>& samples)
    {
        float result = 0.0f;
        for (auto sample : samples)
            result = std::max (result, std::abs (sample));
        return result;
    }

    void setMuteAndDeliver (bool mute)
    {
        // A juce::Value tells its listeners through a posted message, so inputMuteFlag changes
        // while messages are pumped, not on this assignment.
        holder->shouldMuteInput = mute;
        TessaryTest::pumpMessagesUntil ([this, mute] { return holder->inputMuteFlag.load() == mute; });
    }

    std::unique_ptr<CustomStandalonePluginHolder> holder;
};

TEST_F (CustomStandalonePluginHolderTest, StartsMutedWithTheStateFolderAndADefaultProcessor)
{
    createHolder();

    EXPECT_TRUE (StandaloneStateFiles::getPluginStateFile().getParentDirectory().isDirectory());
    EXPECT_TRUE (static_cast<bool> (holder->shouldMuteInput.getValue()));
    // No messages have been pumped yet, so the flag has to be right from the constructor on,
    // before the first audio block.
    EXPECT_TRUE (holder->inputMuteFlag.load());
    ASSERT_NE (holder->processor, nullptr);
    EXPECT_EQ (holder->processor->wrapperType, juce::AudioProcessor::wrapperType_Standalone)
        << "the editor's standalone-only parts depend on it";
    EXPECT_TRUE (holder->feedbackLoopPossible);
}

TEST_F (CustomStandalonePluginHolderTest, MonoDeviceFeedsBothChannelsAndMuteGivesSilence)
{
    createHolder();
    TessaryTest::FakeAudioIODevice device (RATE_HZ, BLOCK_SAMPLES, 1, 3);
    startDevice (device);
    ASSERT_TRUE (holder->isProcessorPrepared());
    // Bypass makes the output predictable to the sample, which is what the comparison with the
    // sine below needs.
    setBypass (true);
    setMuteAndDeliver (false);

    const auto outputs = runSine (1, 3, 8);
    const auto latency = holder->processor->getLatencySamples();

    // Bypassed, each output is the input delayed by the reported latency.
    for (size_t channel = 0; channel < 2; ++channel)
    {
        SCOPED_TRACE ("output channel " + std::to_string (channel));
        // The first 100 samples after the latency are left out. A step of 97 shares no factor with
        // 256, so the checks fall at changing places within a block.
        for (size_t i = static_cast<size_t> (latency) + 100; i < outputs[channel].size(); i += 97)
        {
            const auto source = i - static_cast<size_t> (latency);
            // Both output channels are held against the sine of input 0, the device's one input.
            EXPECT_NEAR (outputs[channel][i], 0.5f * std::sin (0.01f * static_cast<float> (source)), 1.0e-5f)
                << "sample " << i;
        }
    }

    EXPECT_EQ (peak (outputs[2]), 0.0f) << "a device channel beyond the processor's stays silent";

    setMuteAndDeliver (true);
    const auto blocksBefore = holder->processor->processedBlockCount.load();
    const auto muted = runSine (1, 2, 8);

    EXPECT_EQ (holder->processor->processedBlockCount.load(), blocksBefore + 8)
        << "muted blocks still run the processor";
    // The mute takes effect before the processor: it runs, but on zeros.
    EXPECT_EQ (holder->processor->lastInputPeak.load(), 0.0f);

    // The delay line drains within the first block; everything after is silence.
    const std::vector<float> tail (muted[0].begin() + BLOCK_SAMPLES, muted[0].end());
    EXPECT_EQ (peak (tail), 0.0f);
}

TEST_F (CustomStandalonePluginHolderTest, WideDeviceOnlyPassesTheFirstTwoInputs)
{
    createHolder();
    TessaryTest::FakeAudioIODevice device (RATE_HZ, BLOCK_SAMPLES, 4, 2);
    startDevice (device);
    setBypass (true);
    setMuteAndDeliver (false);

    const auto outputs = runSine (4, 2, 6);
    const auto latency = static_cast<size_t> (holder->processor->getLatencySamples());

    // The factor 0.02 is 0.01 * (1 + 1), the sine of input 1. A mix with inputs 2 or 3, at 0.03
    // and 0.04, would push the samples out of tolerance.
    for (size_t i = latency + 300; i < outputs[1].size(); i += 101)
        EXPECT_NEAR (outputs[1][i], 0.5f * std::sin (0.02f * static_cast<float> (i - latency)), 1.0e-5f)
            << "sample " << i;
}

TEST_F (CustomStandalonePluginHolderTest, ZeroSamplesOrNoOutputsNeverReachTheProcessor)
{
    createHolder();
    TessaryTest::FakeAudioIODevice device (RATE_HZ, BLOCK_SAMPLES, 2, 2);
    startDevice (device);

    const auto before = holder->processor->processedBlockCount.load();
    std::vector<float> left (BLOCK_SAMPLES, 0.25f), right (BLOCK_SAMPLES, 0.25f);
    const float* inputs[] = { left.data(), right.data() };
    // Input and output pointers name the same buffers, so the callback has to cope with working in
    // place.
    float* outputs[] = { left.data(), right.data() };

    holder->audioDeviceIOCallbackWithContext (inputs, 2, outputs, 2, 0, {});
    holder->audioDeviceIOCallbackWithContext (inputs, 2, nullptr, 0, BLOCK_SAMPLES, {});
    EXPECT_EQ (holder->processor->processedBlockCount.load(), before);

    // The control case: with samples and outputs both present the count goes up by one, so it was
    // the missing part that held it back before.
    holder->audioDeviceIOCallbackWithContext (inputs, 2, outputs, 2, BLOCK_SAMPLES, {});
    EXPECT_EQ (holder->processor->processedBlockCount.load(), before + 1);

    holder->releaseProcessor();
    holder->audioDeviceIOCallbackWithContext (inputs, 2, outputs, 2, BLOCK_SAMPLES, {});
    EXPECT_EQ (holder->processor->processedBlockCount.load(), before + 1) << "a released processor is left alone";
    EXPECT_EQ (left[10], 0.0f) << "and the outputs are silent";
}

TEST_F (CustomStandalonePluginHolderTest, RestartKeepsThePreparationOnlyForTheSameBlockSizeAndARateWithinOneHertz)
{
    struct Row
    {
        const char* name;
        double rate;
        int blockSize;
        // When set, the values from the first start stay, so the holder reports 48000 even for a
        // device at 48000.5.
        bool keepsPreparation;
    };

    // The tolerance includes its end: 47999 is exactly 1 Hz away and keeps the preparation,
    // 48001.5 is 1.5 Hz away and does not.
    const Row rows[] = {
        { "same device", RATE_HZ, BLOCK_SAMPLES, true },
        { "rate 0.5 Hz higher", RATE_HZ + 0.5, BLOCK_SAMPLES, true },
        { "rate exactly 1 Hz lower", RATE_HZ - 1.0, BLOCK_SAMPLES, true },
        { "rate 1.5 Hz higher", RATE_HZ + 1.5, BLOCK_SAMPLES, false },
        { "other block size", RATE_HZ, BLOCK_SAMPLES * 2, false },
        { "other rate", 44100.0, BLOCK_SAMPLES, false },
    };

    createHolder();

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        TessaryTest::FakeAudioIODevice first (RATE_HZ, BLOCK_SAMPLES, 2, 2);
        // Releases the processor, so the first start of a row prepares afresh at 48000 and is not
        // measured against the row before.
        holder->audioDeviceStopped();
        startDevice (first);
        ASSERT_EQ (holder->getPreparedSampleRate(), RATE_HZ);

        TessaryTest::FakeAudioIODevice restarted (row.rate, row.blockSize, 2, 2);
        // No stop comes in between: the second start meets a processor that is still prepared,
        // which is the case under test.
        startDevice (restarted);

        EXPECT_TRUE (holder->isProcessorPrepared());
        EXPECT_EQ (holder->getPreparedSampleRate(), row.keepsPreparation ? RATE_HZ : row.rate);
        EXPECT_EQ (holder->getPreparedBlockSize(), row.keepsPreparation ? BLOCK_SAMPLES : row.blockSize);
    }
}

TEST_F (CustomStandalonePluginHolderTest, StoppedDeviceReleasesTheProcessor)
{
    createHolder();
    TessaryTest::FakeAudioIODevice device (RATE_HZ, BLOCK_SAMPLES, 2, 2);
    startDevice (device);
    holder->audioDeviceStopped();

    EXPECT_FALSE (holder->isProcessorPrepared());
    EXPECT_EQ (holder->getPreparedSampleRate(), 0.0);
    EXPECT_EQ (holder->getPreparedBlockSize(), 0);
}

TEST_F (CustomStandalonePluginHolderTest, AFullResetPreparesAgainUnderTheAudioLock)
{
    createHolder();
    TessaryTest::FakeAudioIODevice device (RATE_HZ, BLOCK_SAMPLES, 2, 2);
    startDevice (device);

    holder->processor->requestReset (VESKLimiterAudioProcessor::RESET_RELEASE_PREPARE);
    // One block lets the audio side pick up the request; from then on the processor waits for the
    // message thread to prepare it.
    runSine (2, 2, 1);
    ASSERT_TRUE (holder->processor->isWaitingForReprepare());

    // Another thread holds the audio lock, as the device callback does for a whole block: the
    // message thread's re-preparation must wait for it.
    std::atomic<bool> locked { false };
    // Set while the lock is still held, so a thread that gets the lock afterwards is sure to see
    // true.
    std::atomic<bool> letGo { false };
    std::thread other (
        [&]
        {
            const std::scoped_lock lock (holder->audioLock);
            locked = true;
            // Long enough that a preparation which skipped the lock would finish first and find
            // letGo still false.
            std::this_thread::sleep_for (std::chrono::milliseconds (500));
            letGo = true;
        });

    // Without this wait the message thread could prepare before the other thread had taken the
    // lock, and the test would show nothing.
    while (! locked.load())
        std::this_thread::yield();

    // These checks are EXPECT and not ASSERT because an early return would destroy a thread not
    // yet joined, which ends the program.
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return ! holder->processor->isWaitingForReprepare(); }));
    EXPECT_TRUE (letGo.load()) << "prepared while another thread held the audio lock";
    other.join();

    EXPECT_EQ (holder->processor->getPreparedBlockSize(), BLOCK_SAMPLES);
    const auto blocksBefore = holder->processor->processedBlockCount.load();
    runSine (2, 2, 2);
    EXPECT_EQ (holder->processor->processedBlockCount.load(), blocksBefore + 2) << "blocks run again";
}

TEST_F (CustomStandalonePluginHolderTest, ProcessorStateIsWrittenAndReadBack)
{
    createHolder();
    auto* gain = holder->processor->parameters.getParameter ("input");
    ASSERT_NE (gain, nullptr);
    gain->setValueNotifyingHost (0.8f);
    // Read back instead of assuming 0.8, since a parameter may snap to its own steps.
    const auto stored = gain->getValue();
    holder->savePluginState();

    juce::MemoryBlock expected;
    holder->processor->getStateInformation (expected);
    juce::MemoryBlock written;
    ASSERT_TRUE (StandaloneStateFiles::getPluginStateFile().loadFileAsData (written));
    EXPECT_EQ (written, expected) << "the file holds exactly the processor's state";

    holder.reset();
    createHolder();
    EXPECT_FLOAT_EQ (holder->processor->parameters.getParameter ("input")->getValue(), stored);
}

TEST_F (CustomStandalonePluginHolderTest, UnusablePluginStateFilesLeaveTheDefaults)
{
    const auto file = StandaloneStateFiles::getPluginStateFile();

    for (const auto kind : { "empty", "garbage", "folder" })
    {
        SCOPED_TRACE (kind);
        // The order matters: the old holder goes before the file is cleared, so nothing it writes
        // on the way out can end up in this row's start.
        holder.reset();
        file.deleteRecursively();
        file.getParentDirectory().createDirectory();

        if (juce::String (kind) == "empty")
            file.create();
        else if (juce::String (kind) == "garbage")
            file.replaceWithText ("not a state");
        else
            file.createDirectory();

        createHolder();
        auto* gain = holder->processor->parameters.getParameter ("input");
        EXPECT_FLOAT_EQ (gain->getValue(), gain->getDefaultValue());
    }

    holder.reset();
    file.deleteRecursively();
}

TEST_F (CustomStandalonePluginHolderTest, AStateFileLargerThanXmlGuardReadsIsKeptAsideUnread)
{
    createHolder();
    // Away from the default, so that a file that was read after all would show in the check below.
    holder->processor->parameters.getParameter ("input")->setValueNotifyingHost (0.8f);
    ASSERT_TRUE (holder->savePluginState().wasOk());
    holder.reset();

    // The state itself is intact: only the bytes after it make the file too large to read.
    const auto file = StandaloneStateFiles::getPluginStateFile();
    const auto size = XmlGuard::DEFAULT_MAX_FILE_BYTES + 1;
    // truncate() can also lengthen a file: it adds zero bytes up to the new size, one byte over
    // the limit.
    ASSERT_EQ (::truncate (file.getFullPathName().toRawUTF8(), (off_t) size), 0);

    createHolder();
    auto* gain = holder->processor->parameters.getParameter ("input");
    EXPECT_FLOAT_EQ (gain->getValue(), gain->getDefaultValue());
    EXPECT_EQ (file.getSiblingFile ("plugin_state.bin.unreadable").getSize(), size);
}

TEST_F (CustomStandalonePluginHolderTest, AudioDeviceStateCarriesTheInputMute)
{
    // A saved setup naming a device type this machine lacks still supplies the mute.
    const auto file = StandaloneStateFiles::getAudioDeviceStateFile();
    file.getParentDirectory().createDirectory();
    // The holder starts muted by default, so shouldMuteInput 0 is the value that shows the file
    // was read.
    file.replaceWithText ("<?xml version=\"1.0\"?>\n<DEVICESETUP deviceType=\"NoSuchType\" shouldMuteInput=\"0\"/>\n");

    createHolder();
    EXPECT_FALSE (static_cast<bool> (holder->shouldMuteInput.getValue()));
    holder.reset();

    file.replaceWithText ("<OTHER shouldMuteInput=\"0\"/>");
    createHolder();
    EXPECT_FALSE (static_cast<bool> (holder->shouldMuteInput.getValue())) << "another root tag still gives the mute";
    holder.reset();

    // Both leave the default in force. The second has a readable mute in its root tag, yet the
    // processing instruction makes the whole file unusable.
    for (const auto* unusable : { "not xml at all", "<DEVICESETUP shouldMuteInput=\"0\"><?x?>a</DEVICESETUP>" })
    {
        SCOPED_TRACE (unusable);
        holder.reset();
        file.replaceWithText (unusable);
        createHolder();
        EXPECT_TRUE (static_cast<bool> (holder->shouldMuteInput.getValue()));
    }
}

TEST_F (CustomStandalonePluginHolderTest, QuitWritesTheDeviceSetupWithTheMuteOnlyWhenOneWasChosen)
{
    const auto file = StandaloneStateFiles::getAudioDeviceStateFile();

    createHolder();
    holder.reset();
    EXPECT_FALSE (file.exists()) << "without a chosen setup the file is left alone";

    createHolder();
    juce::AudioDeviceManager::AudioDeviceSetup setup;
    // The true marks the setup as chosen, which is what lets createStateXml() return something.
    holder->deviceManager.setAudioDeviceSetup (setup, true);
    holder->shouldMuteInput = false;
    const auto hasState = holder->deviceManager.createStateXml() != nullptr;
    holder.reset();

    if (! hasState)
        GTEST_SKIP() << "this machine has no audio device type to choose";

    const auto root = StandaloneStateFiles::readRootElement (file);
    ASSERT_NE (root, nullptr);
    EXPECT_TRUE (root->hasTagName ("DEVICESETUP"));
    EXPECT_EQ (root->getStringAttribute ("shouldMuteInput"), "0");
}

TEST_F (CustomStandalonePluginHolderTest, LastStateFileKeepsTheWindowAttributes)
{
    const auto file = StandaloneStateFiles::getWindowStateFile();
    file.getParentDirectory().createDirectory();
    file.replaceWithText ("<MyWindow windowX=\"12\" windowY=\"34\" colour=\"blue\"/>");

    createHolder();
    // No lastStateFile attribute yet, so the documents folder is the answer.
    EXPECT_EQ (holder->getLastFile(), juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));

    const auto chosen = home().getChildFile ("saved.state");
    holder->setLastFile (chosen);

    const auto root = StandaloneStateFiles::readRootElement (file);
    ASSERT_NE (root, nullptr);
    EXPECT_TRUE (root->hasTagName ("MyWindow"));
    // The window keeps its position in this same file, so writing the last file must leave those
    // attributes alone.
    EXPECT_EQ (root->getStringAttribute ("windowX"), "12");
    EXPECT_EQ (root->getStringAttribute ("colour"), "blue");
    EXPECT_EQ (root->getStringAttribute ("lastStateFile"), chosen.getFullPathName());
    EXPECT_EQ (holder->getLastFile(), chosen);
}
TEST_F (CustomStandalonePluginHolderTest, StateFilesFromTheOptionsMenuAreWrittenReadAndReportedWhenTheyFail)
{
    TessaryTest::tolerateXErrors();
    createHolder();
    auto* gain = holder->processor->parameters.getParameter ("input");
    gain->setValueNotifyingHost (0.7f);
    const auto stored = gain->getValue();

    const auto chosen = home().getChildFile ("my.state");
    holder->saveStateToFile (chosen);
    EXPECT_EQ (holder->getErrorBox(), nullptr);
    EXPECT_EQ (holder->getLastFile(), chosen);

    // Back to the default, so that the load has something to change.
    gain->setValueNotifyingHost (gain->getDefaultValue());
    holder->loadStateFromFile (chosen);
    EXPECT_FLOAT_EQ (gain->getValue(), stored);

    // An empty file reaches the processor as an empty state, which changes nothing.
    const auto empty = home().getChildFile ("empty.state");
    ASSERT_TRUE (empty.create());
    holder->loadStateFromFile (empty);
    EXPECT_EQ (holder->getErrorBox(), nullptr);
    EXPECT_FLOAT_EQ (gain->getValue(), stored);

    holder->saveStateToFile (home().getChildFile ("no such folder").getChildFile ("x.state"));
    ASSERT_NE (holder->getErrorBox(), nullptr);
    EXPECT_EQ (holder->getErrorBox()->getName(), "Error whilst saving");
    EXPECT_TRUE (holder->getErrorBox()->isCurrentlyModal());

    holder->loadStateFromFile (home().getChildFile ("missing.state"));
    ASSERT_NE (holder->getErrorBox(), nullptr);
    EXPECT_EQ (holder->getErrorBox()->getName(), "Error whilst loading");
    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 1) << "the new box replaced the old one";
    EXPECT_FLOAT_EQ (gain->getValue(), stored) << "a failed load leaves the processor as it was";

    holder.reset();
    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0) << "the holder's end closes its box";
}

TEST_F (CustomStandalonePluginHolderTest, DismissingTheErrorBoxClosesAndDeletesIt)
{
    TessaryTest::tolerateXErrors();
    createHolder();
    const auto unwritable = home().getChildFile ("no such folder").getChildFile ("x.state");
    // A starting count, as other components may already be on the desktop.
    const auto windowsBefore = juce::Desktop::getInstance().getNumComponents();

    const struct
    {
        const char* name;
        // The Escape lambda takes a Component&, which std::function accepts for an AlertWindow;
        // keyPressed() is virtual, so the box's own handling still runs.
        std::function<void (juce::AlertWindow&)> dismiss;
    } ways[] = {
        { "OK",
          [] (juce::AlertWindow& box)
          {
              for (auto* child : box.getChildren())
                  if (auto* button = dynamic_cast<juce::Button*> (child))
                      button->triggerClick();
          } },
        { "Escape", [] (juce::Component& box) { box.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)); } },
    };

    for (const auto& way : ways)
    {
        SCOPED_TRACE (way.name);
        holder->saveStateToFile (unwritable);
        auto* box = holder->getErrorBox();
        ASSERT_NE (box, nullptr);
        EXPECT_TRUE (box->isOnDesktop());
        EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windowsBefore + 1);

        way.dismiss (*box);
        // The box is deleted while messages run, so box must not be used from here on. The second
        // way starts from a holder that has already closed one box.
        EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([this] { return holder->getErrorBox() == nullptr; }));
        EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windowsBefore);
        EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);
    }
}
} // namespace
