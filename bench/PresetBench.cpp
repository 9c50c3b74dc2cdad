/*
 * Times a scan over temporary folders of 1,000 and 5,000 generated preset files. The files are
 * written before the timed loop and deleted when the function returns. The size of the last list
 * is checked, so an incomplete scan is reported as an error.
 */
#include "PresetBenchFixture.h"
#include "presets/PresetScanner.h"

#include <benchmark/benchmark.h>

#include <juce_core/juce_core.h>

#include <vector>

namespace
{
using PresetBench::PresetFolder;

// The browser's rebuild: every file parsed in full, nothing cached between scans.
void BM_ScanPresetFolder (benchmark::State& state)
{
    const PresetFolder presets (static_cast<int> (state.range (0)));
    std::vector<PresetInfo> list;

    for (auto _ : state)
    {
        list.clear();
        PresetScanner::scanPresetFolder (presets.folder, false, list);
        benchmark::DoNotOptimize (list.data());
    }

    if (list.size() != static_cast<size_t> (state.range (0)))
        state.SkipWithError ("not every preset was listed");

    state.counters["presets"] = static_cast<double> (list.size());
    // Inverting the rate turns it into time per preset: 1,000 presets in a 50 ms pass show as 50
    // microseconds.
    state.counters["per_preset"] =
        benchmark::Counter (static_cast<double> (state.range (0)),
                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK (BM_ScanPresetFolder)->Arg (1000)->Arg (5000)->Unit (benchmark::kMillisecond);
