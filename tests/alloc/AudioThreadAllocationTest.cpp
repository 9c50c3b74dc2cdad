#include "CountingAllocator.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace
{
constexpr double SAMPLE_RATE_HZ = 48000.0;
constexpr int PREPARED_BLOCK_SIZE = 512;
constexpr int LONGEST_BLOCK = 3 * PREPARED_BLOCK_SIZE + 77;
constexpr int NUM_BLOCKS = 3000;

/** Moves every parameter of both trees to a random value, as automation would between blocks. */
void moveEveryParameter (VESKLimiterAudioProcessor& processor, std::mt19937& random)
{
    std::uniform_real_distribution<float> value (0.0f, 1.0f);
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (value (random));
}

void setSwitch (VESKLimiterAudioProcessor& processor, const char* id, bool on)
{
    if (auto* parameter = processor.parameters.getParameter (id))
        parameter->setValueNotifyingHost (on ? 1.0f : 0.0f);
}
} // namespace

// Counts the heap allocations and locks of processBlock after preparation, over blocks of many
// sizes (longer than prepared ones too), with every parameter moving between blocks and reset
// requests of the kinds the audio thread serves alone, and loudness resets. The one lock allowed is the CPU-load
// history's, taken once per measured block while the performance view is on and once by a
// release request.
TEST (AudioThreadAllocation, ProcessBlockNeitherAllocatesNorLocksBeyondTheCpuHistory)
{
    auto processor = std::make_unique<VESKLimiterAudioProcessor>();
    processor->setRateAndBufferSizeDetails (SAMPLE_RATE_HZ, PREPARED_BLOCK_SIZE);
    processor->prepareToPlay (SAMPLE_RATE_HZ, PREPARED_BLOCK_SIZE);

    std::mt19937 random (20261217);
    std::uniform_int_distribution<int> blockSize (0, LONGEST_BLOCK);
    std::uniform_int_distribution<int> resetKind (-1, 8);
    std::normal_distribution<float> noise (0.0f, 0.3f);

    juce::AudioBuffer<float> buffer (2, LONGEST_BLOCK);
    juce::MidiBuffer midi;

    std::int64_t allocations = 0;
    std::int64_t unexpectedLocks = 0;
    int longerThanPrepared = 0;

    for (int block = 0; block < NUM_BLOCKS; ++block)
    {
        moveEveryParameter (*processor, random);
        if (block % 3 == 0) // keep the metering paths busy as well
        {
            setSwitch (*processor, "loudnessMeterEnabled", block % 2 == 0);
            setSwitch (*processor, "inputLevelingEnabled", true);
        }
        bool releaseRequested = false;
        if (block % 7 == 0)
        {
            const int kind = resetKind (random) % 3; // kinds -1 to 2
            processor->requestReset (kind);
            releaseRequested = kind >= VESKLimiterAudioProcessor::RESET_RELEASE; // clears the CPU history
        }
        if (block % 50 == 0)
            processor->requestSettleWindow();
        if (block % 11 == 0)
            processor->requestLoudnessReset();

        const int n = blockSize (random);
        longerThanPrepared += n > PREPARED_BLOCK_SIZE ? 1 : 0;
        buffer.setSize (2, n, false, false, true);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                buffer.setSample (c, i, noise (random));

        const bool performanceView = processor->liveParameterSnapshot.nav4_button.load();
        const auto blocksBefore = processor->processedBlockCount.load();

        CountingAllocator::Counts counts;
        {
            CountingAllocator::ScopedCount scope;
            processor->processBlock (buffer, midi);
            counts = scope.getCounts();
        }

        const auto measuredBlocks = performanceView && n > 0 ? processor->processedBlockCount.load() - blocksBefore : 0;
        const auto allowedLocks = measuredBlocks + (releaseRequested ? 1 : 0);
        allocations += counts.allocations;
        unexpectedLocks += counts.locks - allowedLocks;
        ASSERT_EQ (counts.allocations, 0) << "block " << block << " of " << n << " samples";
        ASSERT_EQ (counts.locks, allowedLocks) << "block " << block << " of " << n << " samples";
    }

    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (unexpectedLocks, 0);
    EXPECT_GT (longerThanPrepared, NUM_BLOCKS / 4) << "the sizes must cover blocks longer than prepared";
    processor->releaseResources();
}

// The audio thread's share of a kind-3 reset: it only hands the preparation over.
TEST (AudioThreadAllocation, ServingAFullResetLeavesThePreparationToTheMessageThread)
{
    auto processor = std::make_unique<VESKLimiterAudioProcessor>();
    processor->setRateAndBufferSizeDetails (SAMPLE_RATE_HZ, PREPARED_BLOCK_SIZE);
    processor->prepareToPlay (SAMPLE_RATE_HZ, PREPARED_BLOCK_SIZE);

    juce::AudioBuffer<float> buffer (2, PREPARED_BLOCK_SIZE);
    juce::MidiBuffer midi;
    processor->requestReset (VESKLimiterAudioProcessor::RESET_RELEASE_PREPARE);

    CountingAllocator::Counts counts;
    {
        CountingAllocator::ScopedCount scope;
        processor->processBlock (buffer, midi);
        processor->processBlock (buffer, midi);
        counts = scope.getCounts();
    }

    EXPECT_EQ (counts.allocations, 0);
    EXPECT_EQ (counts.locks, 1) << "only the CPU history's, for the release";
    EXPECT_TRUE (processor->isWaitingForReprepare());
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return ! processor->isWaitingForReprepare(); }));
}

// The counters themselves: without this the tests above could pass by counting nothing.
TEST (AudioThreadAllocation, TheCountersSeeAllocationsAndLocksOfThisThreadOnly)
{
    juce::HeapBlock<float> heapBlock;
    std::mutex mutex;
    juce::CriticalSection criticalSection;

    CountingAllocator::Counts counts;
    {
        CountingAllocator::ScopedCount scope;
        auto vector = std::make_unique<std::vector<int>> (10);
        heapBlock.allocate (64, true);
        {
            const std::lock_guard<std::mutex> lock (mutex);
        }
        {
            const juce::ScopedLock lock (criticalSection);
        }
        std::thread other ([] { std::vector<int> elsewhere (10); });
        other.join();
        counts = scope.getCounts();
    }

    EXPECT_GE (counts.allocations, 3);
    EXPECT_LE (counts.allocations, 6) << "the other thread's vector is not counted";
    EXPECT_GE (counts.locks, 2);
}
