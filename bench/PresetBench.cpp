#include "presets/PresetScanner.h"

#include <benchmark/benchmark.h>

#include <juce_core/juce_core.h>

#include <vector>

namespace
{
constexpr int PRESETS_PER_SUBFOLDER = 250;

// A crossfeed preset as the writers produce it: identity attributes and twenty values.
juce::String presetText (int index)
{
    juce::String uuid =
        juce::String::toHexString (0x10000000 + index).paddedLeft ('0', 8) + "-d9cb-469f-a165-70867728950e";
    juce::String text;
    text
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PARAMETERS name=\"Preset " << index
        << "\" description=\"\" category=\"CROSSFEED\" parameterGroupId=\"CROSSFEED\" isFactory=\"0\" version=\"3\"\r\n"
        << "            client_updated_at=\"2026-03-05T10:00:00.000Z\" preset_uuid=\"" << uuid << "\"\r\n";

    for (int value = 0; value < 20; ++value)
        text << "            cf_param_" << value << "=\"" << (value * 0.37) << "\"\r\n";

    text << "/>\r\n";
    return text;
}

/** A folder of preset files spread over sub-folders, deleted at the end. */
class PresetFolder
{
public:
    explicit PresetFolder (int count)
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getNonexistentChildFile ("tessary-preset-bench", "", false))
    {
        for (int index = 0; index < count; ++index)
        {
            const auto file = folder.getChildFile ("group" + juce::String (index / PRESETS_PER_SUBFOLDER))
                                  .getChildFile ("Preset " + juce::String (index) + ".xml");
            (void) file.getParentDirectory().createDirectory();
            (void) file.replaceWithText (presetText (index));
        }
    }

    ~PresetFolder() { (void) folder.deleteRecursively(); }

    const juce::File folder;
};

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
    state.counters["per_preset"] =
        benchmark::Counter (static_cast<double> (state.range (0)),
                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK (BM_ScanPresetFolder)->Arg (1000)->Arg (5000)->Unit (benchmark::kMillisecond);
