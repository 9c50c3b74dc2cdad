// Feeds arbitrary bytes as a preset file to both preset loaders, the browser's graph-layout load,
// the scanner and the identity readers: none may crash, hang or touch memory it does not own,
// whatever the file holds, and no load may leave a parameter whose value is not finite.

#include "dsp/crossfeed/CrossfeedValueTreeState.h"
#include "parameters/ParameterLayout.h"
#include "presets/PresetDeletionManifest.h"
#include "presets/PresetDirectoryManager.h"
#include "presets/PresetIdentity.h"
#include "presets/PresetScanner.h"
#include "presets/PresetService.h"
#include "processor/PathConstants.h"
#include "support/BareAudioProcessor.h"
#include "support/NonFiniteParameters.h"
#include "ui/presets/PresetLoading.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// The input's first byte, modulo the eight entries, picks one, so changing the order or number of
// entries changes which group a saved input reaches. The empty entry covers a load with no group
// named.
constexpr const char* GROUP_IDS[] = { "CROSSFEED", "simple_l1",    "VESK_PASS1_L2", "METER_CONTAINER",
                                      "global",    "GRAPHS_SPLIT", "FULL_STATE",    "" };

// Both trees are built on this one processor, so a single finite check on the host follows the
// preset loads.
class FuzzHost final : public TessaryTest::BareAudioProcessor
{
public:
    FuzzHost()
        : mainTree (*this, nullptr, "Parameters", Parameters::createParameterLayout())
        , crossfeedTree (CrossfeedValueTreeState::create (*this))
    {
    }

    juce::AudioProcessorValueTreeState mainTree;
    std::unique_ptr<juce::AudioProcessorValueTreeState> crossfeedTree;
};

struct FuzzContext
{
    // HOME has to be redirected before the host is made or a preset folder is looked up; otherwise
    // the paths below could resolve to the real user's folders.
    FuzzContext()
    {
        // A private home, so the preset folders the loaders accept are the fuzzer's own.
        const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                              .getChildFile ("tessary-preset-fuzz-" + juce::String (juce::Time::currentTimeMillis()));
        (void) home.createDirectory();
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        ::setenv ("TESSARY_LOGIN_HOME", home.getFullPathName().toRawUTF8(), 1);

        host = std::make_unique<FuzzHost>();
        PathConstants::ensureSharedCrossfeedDirectoryExists();
        PresetDirectoryManager::getInstance().ensureDirectoriesExist();
        limiterFile = PresetDirectoryManager::getInstance().userDirs.fullState.getChildFile ("fuzz [id=x].xml");
        crossfeedFolder = PathConstants::getSharedCrossfeedPresetDirectory().getChildFile ("USER/CROSSFEED");
        crossfeedFile = crossfeedFolder.getChildFile ("fuzz.xml");
        PathConstants::ensureSharedGraphsDirectoryExists();
        graphsFolder = PathConstants::getSharedGraphsUserDirectory ("SPLIT");
        graphsFile = graphsFolder.getChildFile ("fuzz.xml");
    }

    // Declared first so that JUCE is running before the other members are built and is shut down
    // only after they are destroyed.
    juce::ScopedJuceInitialiser_GUI juce;
    // Held by pointer so that the constructor body can create it after the environment is set.
    std::unique_ptr<FuzzHost> host;
    juce::File limiterFile;
    juce::File crossfeedFolder;
    juce::File crossfeedFile;
    juce::File graphsFolder;
    juce::File graphsFile;
    juce::ChangeBroadcaster graphLayoutBroadcaster;
};

FuzzContext& context()
{
    // Built on the first input and kept for the whole process, so folders and parameter trees are
    // set up once.
    static FuzzContext instance;
    return instance;
}

void abortUnlessEveryParameterIsFinite (juce::AudioProcessor& processor)
{
    if (TessaryTest::nonFiniteParameterIds (processor).isNotEmpty())
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& fuzz = context();
    // The byte is only peeked at and stays in the file: one starting with "<" (60) gives 60 % 8 =
    // 4, "global". Empty input takes entry 0 without reading data.
    const auto* groupId = GROUP_IDS[size > 0 ? data[0] % std::size (GROUP_IDS) : 0];

    // A failed write aborts, since the loaders would otherwise read the previous input's bytes.
    // For zero bytes JUCE deletes the file, so empty input tests a missing preset.
    for (const auto& file : { fuzz.limiterFile, fuzz.crossfeedFile, fuzz.graphsFile })
        if (! file.replaceWithData (data, size))
            std::abort();

    (void) PresetService::loadParameterGroupPreset (fuzz.crossfeedFile, groupId, fuzz.host->mainTree,
                                                    fuzz.host->crossfeedTree.get());
    (void) PresetService::loadParameterGroupPreset (fuzz.limiterFile, groupId, fuzz.host->mainTree, nullptr);
    (void) PresetService::loadFullStatePreset (fuzz.limiterFile, fuzz.host->mainTree);
    abortUnlessEveryParameterIsFinite (*fuzz.host);

    PresetInfo graphLayout;
    graphLayout.name = "fuzz";
    graphLayout.filePath = fuzz.graphsFile.getFullPathName();
    // Length parity picks the group independently of the first byte: 10 bytes give GRAPHS_SPLIT,
    // 11 give GRAPHS_FULL. The file stays in the SPLIT folder either way.
    graphLayout.parameterGroup = size % 2 == 0 ? "GRAPHS_SPLIT" : "GRAPHS_FULL";
    (void) PresetLoading::loadListedPreset (graphLayout, fuzz.host->mainTree, fuzz.host->crossfeedTree.get(),
                                            fuzz.graphLayoutBroadcaster);
    abortUnlessEveryParameterIsFinite (*fuzz.host);

    // A fresh list for each input, so scan results do not pile up.
    std::vector<PresetInfo> presets;
    PresetScanner::scanPresetFolder (fuzz.crossfeedFolder, size % 2 == 0, presets);
    (void) getNextPresetVersion (fuzz.limiterFile);
    (void) getPresetUuidForWrite (fuzz.limiterFile, {});
    (void) PresetDeletionManifest::extractUuidFromPreset (fuzz.limiterFile);
    return 0;
}
