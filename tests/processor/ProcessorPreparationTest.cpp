/*
 * Covers how the processor sizes its buffers and reports its latency when prepared, what a release
 * clears, and how a reset request is carried out. A request is only noted at first; the next block
 * acknowledges it and does the share of its kind. The full kind cannot prepare on the audio
 * thread, so blocks stay silent until the message thread has prepared again or the host steps in
 * with a preparation or release of its own. The latency passes through several fields, from the
 * computed total to the reported one and the host's value, and the tests tell these apart.
 */
#include "processor/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <thread>

namespace ProcessorPreparationTests
{
using namespace TessaryTest;

TEST (ProcessorPreparation, DryDelayLineHoldsTheBaseSpanPlus15MsPlusABlock)
{
    struct Case
    {
        double rate;
        int blockSize;
        int expectedLength;
    };
    // The length is the block, 65572 samples, 15 ms at the given rate and one more sample. At 44.1
    // kHz 15 ms is 661.5 samples, taken as 662, which gives 1 + 65572 + 662 + 1 = 66236.
    const Case cases[] = {
        { 48000.0, 512, 512 + 65572 + 720 + 1 }, // 66,805
        { 44100.0, 0, 1 + 65572 + 662 + 1 },     // a block size of 0 counts as 1
        { 0.0, 256, 256 + 65572 + 1 },           // no rate, no extra
        { 96000.0, 64, 64 + 65572 + 1440 + 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.rate) + " Hz, " + juce::String (c.blockSize));
        auto processor = makeProcessor();
        prepare (*processor, c.rate, c.blockSize);

        EXPECT_EQ (processor->dryDelayLength, c.expectedLength);
        EXPECT_EQ (processor->dryDelayRing.getNumSamples(), c.expectedLength);
        EXPECT_EQ (processor->dryDelayWritePosition, 0);
        // Holds one block of delayed signal, and at least one sample even when the host gives a
        // block size of 0.
        EXPECT_EQ (processor->delayedDryBuffer.getNumSamples(), std::max (1, c.blockSize));
    }
}

TEST (ProcessorPreparation, ReportsTheCrossfeedLatencyByRateAndSettings)
{
    struct Case
    {
        const char* name;
        double rate;
        bool enabled;
        int targetRate;
        bool crossfeedBypass;
        int expected;
    };
    // 44.1 and 48 kHz give 36 samples, 88.2 and 96 kHz give 14. Other rates, a bypassed crossfeed
    // or target index 0 leave 1, and only a disabled crossfeed gives 0.
    const Case cases[] = {
        { "48 kHz oversampling", 48000.0, true, 1, false, 36 },
        { "44.1 kHz oversampling", 44100.0, true, 1, false, 36 },
        { "96 kHz", 96000.0, true, 1, false, 14 },
        { "88.2 kHz", 88200.0, true, 2, false, 14 },
        { "192 kHz", 192000.0, true, 1, false, 1 },
        { "32 kHz", 32000.0, true, 1, false, 1 },
        { "crossfeed off", 48000.0, false, 1, false, 0 },
        { "crossfeed bypassed at 48 kHz", 48000.0, true, 1, true, 1 },
        { "crossfeed bypassed at 96 kHz", 96000.0, true, 1, true, 1 },
        { "no target rate", 48000.0, true, 0, false, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto processor = makeProcessor();
        // The settings come before the preparation, so the preparation itself must compute the
        // latency from them; no block runs in this test.
        setChoice (*processor, "cf_enabled", c.enabled ? 1 : 0);
        setChoice (*processor, "cf_targetSampleRate", c.targetRate);
        setChoice (*processor, "cf_bypass", c.crossfeedBypass ? 1 : 0);
        prepare (*processor, c.rate, 512);

        // The crossfeed's share, the total, the reported value and the host's value must agree as
        // soon as the preparation returns.
        EXPECT_EQ (processor->crossfeedLatencySamples.load(), c.expected);
        EXPECT_EQ (processor->totalLatencySamples.load(), c.expected);
        EXPECT_EQ (processor->reportedLatencySamples.load(), c.expected);
        EXPECT_EQ (processor->getLatencySamples(), c.expected);
    }
}

TEST (ProcessorPreparation, PreparingOffTheMessageThreadReportsTheLatencyAtOnce)
{
    auto processor = makeProcessor();
    processor->setRateAndBufferSizeDetails (48000.0, 512);

    // As a VST3 host on Linux prepares: on a thread of its own, not the plug-in's message thread.
    std::thread host ([&] { processor->prepareToPlay (48000.0, 512); });
    // No messages are pumped after the join, so the values below cannot come from an update posted
    // to the message thread.
    host.join();

    EXPECT_EQ (processor->totalLatencySamples.load(), 36);
    EXPECT_EQ (processor->reportedLatencySamples.load(), 36);
    EXPECT_EQ (processor->appliedLatencySamples.load(), 36);
    EXPECT_EQ (processor->getLatencySamples(), 36);
    EXPECT_FALSE (processor->isPreparing.load());
}

TEST (ProcessorPreparation, ABlockHandsALatencyChangeToTheMessageThreadWithoutPosting)
{
    auto processor = makeProcessor();
    prepare (*processor, 48000.0, 512);
    ASSERT_EQ (processor->getLatencySamples(), 36);

    // A crossfeed change off the message thread only raises the flag: the block has not
    // computed a new total yet, so nothing changes for the host.
    std::thread automation ([&] { setChoice (*processor, "cf_targetSampleRate", 0); });
    // Joined before the block runs, so the block is certain to see the new setting.
    automation.join();

    BlockRunner runner (*processor);
    runner.run (512);
    EXPECT_EQ (processor->totalLatencySamples.load(), 1);
    // The flag is all the block leaves behind; the message thread picks it up while messages are
    // pumped below.
    EXPECT_TRUE (processor->latencyUpdatePending.load());
    EXPECT_EQ (processor->reportedLatencySamples.load(), 36) << "the dry line keeps its delay until the host is told";
    EXPECT_EQ (processor->getLatencySamples(), 36);

    EXPECT_TRUE (pumpMessagesUntil ([&] { return processor->getLatencySamples() == 1; }));
    EXPECT_EQ (processor->reportedLatencySamples.load(), 1);
    EXPECT_FALSE (processor->latencyUpdatePending.load());
}

TEST (ProcessorPreparation, ACrossfeedChangeOnTheMessageThreadAppliesTheLastComputedTotal)
{
    auto processor = makeProcessor();

    // Before the first preparation nothing is applied.
    processor->totalLatencySamples.store (5);
    setChoice (*processor, "cf_bypass", 1);
    // The stored 5 is not applied, because no preparation has taken place.
    EXPECT_EQ (processor->getLatencySamples(), 0);

    setChoice (*processor, "cf_bypass", 0);
    prepare (*processor, 48000.0, 512);
    processor->totalLatencySamples.store (14);
    setChoice (*processor, "cf_enabled", 1); // the callback runs even when the value stays
    setChoice (*processor, "cf_bypass", 1);
    // The result is the stored 14 and not the 1 that a bypassed crossfeed gives: a setting's
    // callback applies the last total and computes none, which is left to the next block.
    EXPECT_EQ (processor->getLatencySamples(), 14);
}

TEST (ProcessorPreparation, ReleaseZeroesTheCpuStatisticsAndStopsTheRamp)
{
    auto processor = makeProcessor();
    prepare (*processor, 48000.0, 512);

    // No block has run, so the statistics and the ramp get values by hand; otherwise the zeros
    // below would prove nothing.
    processor->cpuLoadPeakPercent.store (50.0);
    processor->cpuLoadAveragePercent.store (20.0);
    processor->cpuOverload.store (true);
    processor->cpuLoadHistory.fill (7.0);
    processor->cpuLoadHistoryIndex.store (42);
    processor->rampPosition = 100;
    processor->holdSamples = 960;
    processor->fadeSamples = 2400;

    processor->releaseResources();

    EXPECT_EQ (processor->cpuLoadPeakPercent.load(), 0.0);
    EXPECT_EQ (processor->cpuLoadAveragePercent.load(), 0.0);
    EXPECT_FALSE (processor->cpuOverload.load());
    // Slot 57 lies beyond the stored index of 42, so the whole history has to be cleared, not just
    // the part up to the index.
    EXPECT_EQ (processor->cpuLoadHistory[57], 0.0);
    EXPECT_EQ (processor->cpuLoadHistoryIndex.load(), 0);
    EXPECT_EQ (processor->rampPosition + processor->holdSamples + processor->fadeSamples, 0);
    // 512 + 65572 + 720 + 1, the length from the preparation: blocks may still arrive after a
    // release.
    EXPECT_EQ (processor->dryDelayLength, 66805) << "the dry line survives a release";
    EXPECT_EQ (processor->inputMomentaryMeter.lastMomentaryLufs.load(), -100.0f);
}

TEST (ProcessorPreparation, ASecondPreparationWithTheSameSizesKeepsTheBuffers)
{
    auto processor = makeProcessor();
    prepare (*processor, 48000.0, 512);
    // The addresses are compared later to show that the second preparation reuses the memory.
    const auto* ring = processor->dryDelayRing.getReadPointer (0);
    const auto* delayed = processor->delayedDryBuffer.getReadPointer (0);

    BlockRunner runner (*processor);
    runner.run (512);
    // Makes sure the block moved the position, so that the 0 after the second preparation shows a
    // real rewind.
    ASSERT_NE (processor->dryDelayWritePosition, 0);

    prepare (*processor, 48000.0, 512);
    EXPECT_EQ (processor->dryDelayRing.getReadPointer (0), ring);
    EXPECT_EQ (processor->delayedDryBuffer.getReadPointer (0), delayed);
    EXPECT_EQ (processor->dryDelayWritePosition, 0);
    // JUCE drops this mark as soon as a write pointer is taken, so it also shows that nothing has
    // touched the ring since it was cleared.
    EXPECT_TRUE (processor->dryDelayRing.hasBeenCleared());
}

//==============================================================================
namespace
{
/** A prepared processor in the middle of an exit ramp, with CPU statistics to clear. */
std::unique_ptr<VESKLimiterAudioProcessor> processorInARamp (BlockRunner*& runnerOut,
                                                             std::unique_ptr<BlockRunner>& runner)
{
    auto processor = makeProcessor();
    setSwitch (*processor, "bypass", true);
    prepare (*processor, 48000.0, 512);
    runner = std::make_unique<BlockRunner> (*processor);
    runner->run (512);
    setSwitch (*processor, "bypass", false);
    runner->run (512);
    processor->cpuLoadPeakPercent.store (33.0);
    runnerOut = runner.get();
    return processor;
}
} // namespace

TEST (ProcessorResetRequests, EachKindDoesItsShareAtTheNextBlock)
{
    struct Case
    {
        int kind;
        bool stopsRamp;
        bool clearsCpu;
        bool prepares;
    };
    // Kind 0 only acknowledges, 1 stops the ramp, 2 and 4 also clear the CPU statistics, and 3
    // does all of this and asks for a new preparation. The unknown -1 is treated like 1.
    const Case cases[] = {
        { 0, false, false, false }, { 1, true, false, false }, { 2, true, true, false },
        { 3, true, true, true },    { 4, true, true, false },  { -1, true, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("kind " + juce::String (c.kind));
        BlockRunner* runner = nullptr;
        std::unique_ptr<BlockRunner> runnerOwner;
        auto processor = processorInARamp (runner, runnerOwner);
        ASSERT_EQ (processor->rampPosition, 512);

        processor->requestReset (c.kind);
        // The request itself changes nothing but the fields that describe it; the work waits for
        // the next block.
        EXPECT_FALSE (processor->resetAcknowledged.load());
        EXPECT_EQ (processor->resetRequestKind.load(), c.kind);

        const auto& block = runner->run (512);
        EXPECT_TRUE (processor->resetAcknowledged.load());
        EXPECT_FALSE (processor->resetRequested.load());
        // A ramp left alone moves on by the block's 512 samples, from 512 to 1024.
        EXPECT_EQ (processor->rampPosition, c.stopsRamp ? 0 : 1024);
        EXPECT_EQ (processor->cpuLoadPeakPercent.load(), c.clearsCpu ? 0.0 : 33.0);
        EXPECT_EQ (processor->isWaitingForReprepare(), c.prepares);

        if (c.prepares)
        {
            EXPECT_EQ (block.getMagnitude (0, 512), 0.0f) << "silent while the message thread prepares";
            // Read after the block that took the request, so that it covers just the suspended
            // block that follows.
            const auto blocksBefore = processor->processedBlockCount.load();
            runner->run (512);
            EXPECT_EQ (processor->processedBlockCount.load(), blocksBefore) << "nothing is processed while suspended";
            {
                juce::AudioBuffer<float> hostBypassed (2, 64);
                hostBypassed.clear();
                // A single sample of 1.0 would show up within the 64 samples whether it were
                // passed straight through or delayed by 36, so an output of zeros proves that
                // neither happened.
                hostBypassed.setSample (0, 0, 1.0f);
                const auto writePosition = processor->dryDelayWritePosition;
                juce::MidiBuffer midi;
                processor->processBlockBypassed (hostBypassed, midi);
                EXPECT_EQ (hostBypassed.getMagnitude (0, 64), 0.0f);
                EXPECT_EQ (processor->dryDelayWritePosition, writePosition)
                    << "the host bypass leaves the dry line alone too";
            }

            // The preparation runs on the message thread, so it can only happen while messages are
            // pumped here.
            ASSERT_TRUE (pumpMessagesUntil ([&] { return ! processor->isWaitingForReprepare(); }));
            EXPECT_EQ (processor->dryDelayWritePosition, 0) << "prepared again";
            EXPECT_EQ (processor->getPreparedBlockSize(), 512);
            EXPECT_EQ (processor->getLatencySamples(), 36);

            runner->run (512);
            // The count carries on across the new preparation, and this is the first block
            // processed since the request.
            EXPECT_EQ (processor->processedBlockCount.load(), blocksBefore + 1);
        }
    }
}

TEST (ProcessorResetRequests, TheHostsOwnPreparationOrReleaseCallsAWaitingReprepareOff)
{
    struct Case
    {
        const char* name;
        std::function<void (VESKLimiterAudioProcessor&)> hostStep;
        double rate;
        int blockSize;
        int latency;
    };

    // 96 kHz brings a latency of 14. A release prepares nothing, so the rate, the size and the
    // latency stay those of the last preparation.
    const Case cases[] = {
        { "the host prepares at another rate", [] (auto& p) { prepare (p, 96000.0, 256); }, 96000.0, 256, 14 },
        { "the host releases", [] (auto& p) { p.releaseResources(); }, 48000.0, 512, 36 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BlockRunner* runner = nullptr;
        std::unique_ptr<BlockRunner> runnerOwner;
        auto processor = processorInARamp (runner, runnerOwner);
        const auto writePosition = processor->dryDelayWritePosition;
        ASSERT_NE (writePosition, 0);

        processor->requestReset (3);
        // This block takes the request and leaves the processor waiting. No messages are pumped
        // before the host's step, so the host is certain to come first.
        runner->run (512);
        ASSERT_TRUE (processor->isWaitingForReprepare());

        c.hostStep (*processor);
        EXPECT_FALSE (processor->isWaitingForReprepare()) << "the host has taken over";
        // Taken after the host's step, since a preparation rewinds the position; a late second
        // preparation after a release would show as a jump back to 0.
        const auto positionAfterHost = processor->dryDelayWritePosition;

        pumpMessages (200); // the poller's turns: nothing is prepared behind the host's back
        EXPECT_EQ (processor->preparedSampleRate.load(), c.rate);
        EXPECT_EQ (processor->getPreparedBlockSize(), c.blockSize);
        EXPECT_EQ (processor->getLatencySamples(), c.latency);
        EXPECT_EQ (processor->dryDelayWritePosition, positionAfterHost);

        const auto blocksBefore = processor->processedBlockCount.load();
        // Blocks must be processed again at once in both cases, even after a mere release.
        runner->run (c.blockSize);
        EXPECT_EQ (processor->processedBlockCount.load(), blocksBefore + 1);
    }
}

TEST (ProcessorResetRequests, WithoutAMessageManagerAFullResetOnlyReleases)
{
    // Nothing can take a preparation over from the audio thread when the processor was made without
    // a message manager: the request releases, and blocks go on with the last preparation's sizes.
    // It runs in a child process of its own, which may do without the message manager.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    // The statement runs in the child process, so deleting the message manager does not affect the
    // other tests, and the exit code is the only result that comes back. The manager is deleted
    // before the processor is made. The count of 3 includes the block that took the request, so
    // that block was processed rather than silenced, and 66549 is 256 + 65572 + 720 + 1.
    // std::_Exit leaves without running destructors or exit handlers.
    EXPECT_EXIT (
        {
            juce::MessageManager::deleteInstance();
            auto processor = makeProcessor();
            prepare (*processor, 48000.0, 256);
            BlockRunner runner (*processor);
            runner.run (256);
            processor->cpuLoadPeakPercent.store (33.0);

            processor->requestReset (3);
            runner.run (256);
            const bool released = processor->cpuLoadPeakPercent.load() == 0.0;
            const bool waiting = processor->isWaitingForReprepare();
            runner.run (256);
            const bool processing = processor->processedBlockCount.load() == 3;
            const bool keptSizes = processor->getPreparedBlockSize() == 256 && processor->dryDelayLength == 66549;
            std::_Exit (released && ! waiting && processing && keptSizes ? 0 : 1);
        },
        ::testing::ExitedWithCode (0), "");
}

TEST (ProcessorResetRequests, AFullReprepareNeedsAPreparedHost)
{
    auto processor = makeProcessor();
    processor->requestReset (3);

    BlockRunner runner (*processor);
    runner.run (64);
    // The request is still answered, so whoever waits for the acknowledgement is not kept waiting,
    // but with no earlier sizes to prepare with nothing is started and the dry line stays empty.
    EXPECT_TRUE (processor->resetAcknowledged.load());
    EXPECT_FALSE (processor->isWaitingForReprepare());
    EXPECT_EQ (processor->dryDelayLength, 0);
}
} // namespace ProcessorPreparationTests
