// The editor bars' costs: the top bar's layout pass, the preset pill's text update and stepping
// with 1,000 presets in the category, and painting the bottom bar with both notices at
// 1920 × 40 in software rendering.

#include "presets/PresetWriterService.h"
#include "processor/PathConstants.h"
#include "processor/VESKLimiterAudioProcessor.h"
#include "ui/editor/BottomBarPanel.h"
#include "ui/editor/TopBarPanel.h"
#include "ui/widgets/AppLookAndFeelBase.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace
{
constexpr int PRESET_COUNT = 1000;

/** Keeps benchmark runs out of the real home. */
juce::File useTemporaryHome()
{
    static const auto home = []
    {
        auto folder =
            juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tessary-bars-bench-home");
        (void) folder.deleteRecursively();
        (void) folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        ::setenv ("TESSARY_LOGIN_HOME", folder.getFullPathName().toRawUTF8(), 1);
        return folder;
    }();
    return home;
}

/** JUCE's GUI, the product's look-and-feel and a processor, for one benchmark's life. */
struct Fixture
{
    Fixture()
    {
        useTemporaryHome();
        processor = std::make_unique<VESKLimiterAudioProcessor>();
    }

    /** Fills the user crossfeed folder with copies of one saved preset. */
    void fillPresets()
    {
        const auto folder = TopBarPresetCatalog::folderFor ("CROSSFEED", false);
        if (folder.getNumberOfChildFiles (juce::File::findFiles, "*.xml") >= PRESET_COUNT)
            return;

        PresetWriterService writer (processor->parameters, processor->crossfeedState.get());
        const juce::File first (writer.performParameterGroupSave ("Preset 0000", "CROSSFEED", {}).filePath);
        for (int i = 1; i < PRESET_COUNT; ++i)
            first.copyFileTo (folder.getChildFile ("Preset " + juce::String (i).paddedLeft ('0', 4)
                                                   + " [id=" + juce::String (i) + "].xml"));
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    const AppLookAndFeelBase::ScopedDefault lookAndFeel;
    std::unique_ptr<VESKLimiterAudioProcessor> processor;
};

void BM_TopBarResized (benchmark::State& state)
{
    Fixture fixture;
    TopBarPanel bar (fixture.processor->parameters, *fixture.processor);
    bar.setSize (1200, 40);

    for (auto _ : state)
        bar.resized();
}
BENCHMARK (BM_TopBarResized)->Unit (benchmark::kMicrosecond);

void BM_PillTextUpdate1000Presets (benchmark::State& state)
{
    Fixture fixture;
    fixture.fillPresets();
    TopBarPanel bar (fixture.processor->parameters, *fixture.processor);
    bar.setSize (1200, 40);
    fixture.processor->parameters.state.setProperty ("currentPresetCategory", "CROSSFEED", nullptr);
    fixture.processor->parameters.state.setProperty ("currentPresetName", "Preset 0500", nullptr);

    for (auto _ : state)
        bar.updatePresetButtonText();
}
BENCHMARK (BM_PillTextUpdate1000Presets)->Unit (benchmark::kMicrosecond);

void BM_StepThrough1000Presets (benchmark::State& state)
{
    Fixture fixture;
    fixture.fillPresets();
    TopBarPanel bar (fixture.processor->parameters, *fixture.processor);
    bar.setSize (1200, 40);

    // One step: scan and sort the folder, load the next preset, update the pill.
    for (auto _ : state)
        bar.stepPreset (+1);
}
BENCHMARK (BM_StepThrough1000Presets)->Unit (benchmark::kMillisecond);

void BM_BottomBarPaintBothNotices (benchmark::State& state)
{
    Fixture fixture;
    fixture.processor->peakDetectionForceReason.store (1);
    if (auto* player = fixture.processor->parameters.getParameter ("demoPlayerEnabled"))
        player->setValueNotifyingHost (1.0f);

    BottomBarPanel bar (fixture.processor->parameters, *fixture.processor);
    bar.setSize (1920, 40);
    bar.updateInternalAudioPlayerNotice (true);
    bar.updatePeakDetectionForceNotice();

    juce::Image image (juce::Image::ARGB, 1920, 40, true);
    juce::Graphics g (image);

    for (auto _ : state)
        bar.paintEntireComponent (g, true);
}
BENCHMARK (BM_BottomBarPaintBothNotices)->Unit (benchmark::kMicrosecond);
} // namespace
