#include "processor/MultibandParameterSnapshot.h"
#include "processor/ParameterUpdateManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
std::vector<juce::String> allFieldIdentifiers()
{
    std::vector<juce::String> identifiers;

    for (const auto& field : MultibandParameterSnapshot::getFields())
        identifiers.emplace_back (field.name);

    return identifiers;
}

// Cycles through every mirrored identifier, so the figure is the average over the whole table
// rather than the cost of one lucky slot.
void BM_UpdateParameterEveryField (benchmark::State& state)
{
    ParameterUpdateManager manager;
    const auto identifiers = allFieldIdentifiers();
    size_t next = 0;

    for (auto _ : state)
    {
        manager.updateParameter (identifiers[next], 0.75f);
        next = next + 1 == identifiers.size() ? 0 : next + 1;
    }

    benchmark::DoNotOptimize (manager.liveParameterSnapshot.bypass.load());
}

// The last field: a linear search would compare against every other identifier first.
void BM_UpdateParameterLastField (benchmark::State& state)
{
    ParameterUpdateManager manager;
    const juce::String identifier ("reset_level");

    for (auto _ : state)
        manager.updateParameter (identifier, 2.0f);

    benchmark::DoNotOptimize (manager.liveParameterSnapshot.reset_level.load());
}

// The crossfeed parameters reach updateParameter in the full refresh walk and have no field.
void BM_UpdateParameterUnknownIdentifier (benchmark::State& state)
{
    ParameterUpdateManager manager;
    const juce::String identifier ("cf_targetSampleRate");

    for (auto _ : state)
        manager.updateParameter (identifier, 1.0f);
}

void BM_SnapshotCopyTo (benchmark::State& state)
{
    MultibandParameterSnapshot live;
    MultibandParameterSnapshot blockCopy;

    for (auto _ : state)
    {
        live.copyTo (blockCopy);
        benchmark::ClobberMemory();
    }
}
} // namespace

BENCHMARK (BM_UpdateParameterEveryField);
BENCHMARK (BM_UpdateParameterLastField);
BENCHMARK (BM_UpdateParameterUnknownIdentifier);
BENCHMARK (BM_SnapshotCopyTo);
