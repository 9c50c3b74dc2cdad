#include "processor/StateBlob.h"
#include "processor/VESKLimiterAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace
{
/** Keeps benchmark runs out of the real home, where the processor's migration store lives. */
void useTemporaryHome()
{
    static const auto home = []
    {
        auto folder =
            juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tessary-state-bench-home");
        (void) folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        ::setenv ("TESSARY_LOGIN_HOME", folder.getFullPathName().toRawUTF8(), 1);
        return folder;
    }();
    juce::ignoreUnused (home);
}

/** Saving the whole state, as a host does with every project save. */
void BM_GetStateInformation (benchmark::State& state)
{
    useTemporaryHome();
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    auto processor = std::make_unique<VESKLimiterAudioProcessor>();

    juce::MemoryBlock blob;
    for (auto _ : state)
    {
        processor->getStateInformation (blob);
        benchmark::DoNotOptimize (blob.getData());
    }
    state.counters["bytes"] = (double) blob.getSize();
}

/** Restoring the whole state on the message thread: trees, migrations, snapshot, history. */
void BM_SetStateInformation (benchmark::State& state)
{
    useTemporaryHome();
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    auto processor = std::make_unique<VESKLimiterAudioProcessor>();

    juce::MemoryBlock blob;
    processor->getStateInformation (blob);

    for (auto _ : state)
        processor->setStateInformation (blob.getData(), (int) blob.getSize());

    // Each restore posts a migration pass; they run, as no-ops, once the processor is gone.
    processor.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}

/** Reading a blob without touching a processor. */
void BM_StateBlobRead (benchmark::State& state)
{
    useTemporaryHome();
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    auto processor = std::make_unique<VESKLimiterAudioProcessor>();

    juce::MemoryBlock blob;
    processor->getStateInformation (blob);

    for (auto _ : state)
        benchmark::DoNotOptimize (StateBlob::read (blob.getData(), (int) blob.getSize()));
}

/** A history commit of an unchanged state: capture and the tree comparison, no new row. */
void BM_CommitUnchangedHistoryRow (benchmark::State& state)
{
    useTemporaryHome();
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    auto processor = std::make_unique<VESKLimiterAudioProcessor>();

    for (auto _ : state)
        processor->commitProductStateHistoryRow ("Bench");
}
} // namespace

BENCHMARK (BM_GetStateInformation)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_SetStateInformation)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_StateBlobRead)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_CommitUnchangedHistoryRow)->Unit (benchmark::kMicrosecond);
