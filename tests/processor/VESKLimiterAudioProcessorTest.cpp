#include "processor/MeterResetTarget.h"
#include "processor/ProcessorTestSupport.h"
#include "services/TaskManager.h"

#include <gtest/gtest.h>

namespace VESKLimiterAudioProcessorTests
{
using namespace TessaryTest;

TEST (VESKLimiterAudioProcessor, DeclaresOneStereoInputAndOutputBus)
{
    auto processor = makeProcessor();

    ASSERT_EQ (processor->getBusCount (true), 1);
    ASSERT_EQ (processor->getBusCount (false), 1);
    EXPECT_EQ (processor->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor->getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor->getTotalNumOutputChannels(), 2);
}

TEST (VESKLimiterAudioProcessor, AnswersTheHostLikeTheProductItIs)
{
    auto processor = makeProcessor();

    EXPECT_EQ (processor->getName(), "Brelmont Tessary 2");
    EXPECT_DOUBLE_EQ (processor->getTailLengthSeconds(), 0.02);
    EXPECT_FALSE (processor->acceptsMidi());
    EXPECT_FALSE (processor->producesMidi());
    EXPECT_FALSE (processor->isMidiEffect());
    EXPECT_TRUE (processor->hasEditor());
    EXPECT_EQ (processor->getBypassParameter(), nullptr);

    EXPECT_EQ (processor->getNumPrograms(), 1);
    processor->setCurrentProgram (5);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    // The one program carries the product's name (hosts list it as a preset); there is no other.
    EXPECT_EQ (processor->getProgramName (0), "Brelmont Tessary 2");
    EXPECT_TRUE (processor->getProgramName (3).isEmpty());
    processor->changeProgramName (0, "renamed");
    EXPECT_EQ (processor->getProgramName (0), "Brelmont Tessary 2");

    // The tail does not depend on the rate or the crossfeed settings.
    prepare (*processor, 96000.0, 256);
    setSwitch (*processor, "cf_bypass", true);
    EXPECT_DOUBLE_EQ (processor->getTailLengthSeconds(), 0.02);
}

TEST (VESKLimiterAudioProcessor, AFreshProcessorPublishesNothingYet)
{
    auto processor = makeProcessor();

    const float expectedLoudness[] = { -100, -100, -100, 0, -100, -100, -100, -100, -100, 0, -100, -100 };
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ (processor->publishedLoudness[i].load(), expectedLoudness[i]) << "index " << i;

    EXPECT_DOUBLE_EQ (processor->lastOutputRms, 0.001);
    EXPECT_EQ (processor->processedBlockCount.load(), 0);
    EXPECT_EQ (processor->analysisSampleCounter.load(), 0);
    EXPECT_FALSE (processor->glitchDetected.load());
    EXPECT_EQ (processor->cpuLoadAveragePercent.load(), 0.0);
    EXPECT_FALSE (processor->resetRequested.load());
    EXPECT_EQ (processor->resetRequestKind.load(), 3);
    EXPECT_TRUE (processor->resetAcknowledged.load());
    EXPECT_EQ (processor->dryDelayLength, 0);
    EXPECT_EQ (processor->getLatencySamples(), 0);

    // Every ring starts with complete records of silence and nothing to read.
    auto checkFresh = [] (auto& ring, const char* name)
    {
        SCOPED_TRACE (name);
        EXPECT_EQ (ring.getWriteIndex(), 0);
        for (int slot : { 0, 1, ring.CAPACITY / 2, ring.CAPACITY - 1 })
        {
            typename std::remove_reference_t<decltype (ring)>::RecordType record;
            ASSERT_TRUE (ring.peek (slot, record));
            EXPECT_EQ (record.sequence, 2) << "slot " << slot;
        }
        for (int cursor = 0; cursor < ring.NUM_CURSORS; ++cursor)
            EXPECT_EQ (ring.getNumAvailable (cursor), 0);
    };
    checkFresh (processor->levelFifo, "levelFifo");
    checkFresh (processor->waveformRing, "waveformRing");
    checkFresh (processor->vectorscopeBuffer, "vectorscopeBuffer");
    checkFresh (processor->fftBuffer, "fftBuffer");
    checkFresh (processor->polarSampleBuffer, "polarSampleBuffer");
    checkFresh (processor->polarLevelBuffer, "polarLevelBuffer");

    WaveformFrame frame;
    ASSERT_TRUE (processor->waveformRing.peek (WaveformRing::CAPACITY - 1, frame));
    EXPECT_EQ (frame.sequence, 2);
    EXPECT_EQ (frame.sampleIndex, 0);
}

TEST (VESKLimiterAudioProcessor, WritesTheDefaultApplicationProperties)
{
    auto processor = makeProcessor();
    const auto& state = processor->parameters.state;

    EXPECT_EQ (state.getType().toString(), "Parameters");
    EXPECT_EQ ((juce::int64) state["profile_sync_last_success_ms"], 0);
    EXPECT_EQ (state["graph_layout_defaults_revision"].toString(), "2026-09-30-split-column-width-600-v1");
    EXPECT_EQ (state["background_default_revision"].toString(), "2026-10-default-background-v1");
    EXPECT_EQ (state["background_style_slot_revision"].toString(), "2026-10-24-crossfeed-image-slot-22-v1");
    EXPECT_EQ (state["forced_state_defaults_revision"].toString(), "2026-07-03-factory-drive-mode-default-v1");
    EXPECT_TRUE ((bool) state["cloud_sync_mode"]);
    EXPECT_EQ ((int) state["player_selected_index"], -1);
    EXPECT_TRUE ((bool) state["player_panel_collapsed"]);
    EXPECT_FALSE ((bool) state["player_expanded"]);
}

TEST (VESKLimiterAudioProcessor, SavedStateRestoresBothTrees)
{
    auto source = makeProcessor();
    setSwitch (*source, "bypass", true);
    setSwitch (*source, "cf_bypass", true);
    juce::MemoryBlock blob;
    source->getStateInformation (blob);

    auto restored = makeProcessor();
    restored->setStateInformation (blob.getData(), (int) blob.getSize());

    EXPECT_GT (restored->parameters.getRawParameterValue ("bypass")->load(), 0.5f);
    EXPECT_GT (restored->crossfeedState->getRawParameterValue ("cf_bypass")->load(), 0.5f);
    EXPECT_TRUE (restored->liveParameterSnapshot.bypass.load());
    EXPECT_EQ (restored->crossfeedParameterManager->liveSnapshot.cf_bypass.load(), 1);
}

TEST (VESKLimiterAudioProcessor, CreatesAnEditorTheCallerOwns)
{
    auto processor = makeProcessor();
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
    ASSERT_NE (editor, nullptr);
    editor.reset();
    std::unique_ptr<juce::AudioProcessorEditor> second (processor->createEditor());
    EXPECT_NE (second, nullptr);
}

TEST (VESKLimiterAudioProcessor, TheLastProcessorShutsTheTaskPoolsDownAndTheNextBringsThemBack)
{
    auto& tasks = TaskManager::getInstance();
    auto first = makeProcessor();
    auto second = makeProcessor();
    EXPECT_TRUE (tasks.hasDispatchers());

    first.reset();
    EXPECT_TRUE (tasks.hasDispatchers()) << "another processor still uses them";
    second.reset();
    EXPECT_TRUE (tasks.hasShutDown());

    auto third = makeProcessor();
    EXPECT_TRUE (tasks.hasDispatchers());
    EXPECT_FALSE (tasks.hasShutDown());
}

namespace
{
class FakeMeter final : public juce::Component, public MeterResetTarget
{
public:
    void resetMeteringState() override { ++resets; }
    int resets = 0;
};
} // namespace

TEST (VESKLimiterAudioProcessor, AFullReleaseResetsTheRegisteredMetersThatAreStillShown)
{
    auto processor = makeProcessor();
    juce::Component parent;
    auto column = std::make_unique<FakeMeter>();
    auto row = std::make_unique<FakeMeter>();
    FakeMeter detached;
    parent.addAndMakeVisible (*column);
    parent.addAndMakeVisible (*row);

    processor->registeredMeterContainer = column.get();
    processor->registeredMeterRow = &detached; // no parent: left alone
    processor->releaseResources();
    pumpMessages (50);
    EXPECT_EQ (column->resets, 1);
    EXPECT_EQ (detached.resets, 0);

    // A meter deleted before the posted reset runs is skipped.
    processor->registeredMeterRow = row.get();
    processor->releaseResources();
    row.reset();
    processor->registeredMeterRow = nullptr;
    pumpMessages (50);
    EXPECT_EQ (column->resets, 2);

    // The non-full release of a reset request does not touch the meters.
    processor->releaseResources (false, false);
    pumpMessages (50);
    EXPECT_EQ (column->resets, 2);
    processor->registeredMeterContainer = nullptr;
}
} // namespace VESKLimiterAudioProcessorTests
