/*
 * Times the preset browser from a search keystroke to painted rows, its full and first refreshes,
 * a frame of the sliding library panel and the painting of single dialogs. Each benchmark starts
 * JUCE, then builds a fixture that redirects HOME, writes the preset files, creates a processor
 * and opens a panel on them; all of this happens outside the timed loop. Painting goes into
 * software images, and work the browser posts to the message queue is run explicitly, because no
 * ordinary message loop is running.
 */
#include "PresetBenchFixture.h"

#include "processor/PathConstants.h"
#include "processor/VESKLimiterAudioProcessor.h"
#include "ui/presets/CustomConfirmDialog.h"
#include "ui/presets/CustomNoticeDialog.h"
#include "ui/presets/CustomPresetDeleteDialog.h"
#include "ui/presets/CustomPresetResaveDialog.h"
#include "ui/presets/CustomPresetSaveDialog.h"
#include "ui/presets/LibraryPages.h"
#include "ui/presets/LibraryPanel.h"
#include "ui/presets/PresetBrowserModel.h"
#include "ui/presets/PresetPanel.h"
#include "ui/presets/PresetSettingsComponent.h"
#include "ui/widgets/AppLookAndFeelBase.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
constexpr int BROWSER_PRESETS = 5000;

/** A temporary home for the run, so the preset folders and state files are the benchmark's own. */
class TemporaryHomeForRun
{
public:
    TemporaryHomeForRun()
        : home (juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getNonexistentChildFile ("tessary-browser-bench", "", false))
    {
        (void) home.createDirectory();
        // Read before the next line overwrites it, so that the destructor can put it back.
        previous = juce::SystemStats::getEnvironmentVariable ("HOME", {});
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryHomeForRun()
    {
        setenv ("HOME", previous.toRawUTF8(), 1);
        (void) home.deleteRecursively();
    }

    const juce::File home;

private:
    juce::String previous;
};

/** The browser on a real processor with 5,000 user crossfeed presets, open on CROSSFEED. */
struct BrowserFixture
{
    BrowserFixture()
    {
        PathConstants::ensureSharedCrossfeedDirectoryExists();
        // At 250 files per sub-folder this writes 20 of them, group0 to group19. It comes before
        // the processor and panel exist, so the first load below already finds the files.
        presets = std::make_unique<PresetBench::PresetFolder> (
            BROWSER_PRESETS, PathConstants::getSharedCrossfeedPresetDirectory().getChildFile ("USER/CROSSFEED/bench"));
        processor = std::make_unique<VESKLimiterAudioProcessor>();
        host.setSize (PresetPanel::DEFAULT_WIDTH, PresetPanel::DEFAULT_HEIGHT);
        panel = std::make_unique<PresetPanel> (processor->parameters, *processor);
        panel->setEmbeddedMode (true);
        host.addAndMakeVisible (*panel);
        panel->selectedCategory = "CROSSFEED";
        panel->selectedSubcategory = "CROSSFEED";
        panel->loadPresetList();
        panel->buildMasterCategoryRows();
        panel->populateSubcategories();
        panel->populatePresets();
    }

    // The panel holds on to the processor's parameters, so it goes first. The remaining members
    // follow in reverse order: the preset files are deleted next and HOME is restored last.
    ~BrowserFixture()
    {
        panel.reset();
        processor.reset();
    }

    /** Runs queued messages until everything posted before this call has run. */
    static void drainMessages()
    {
        bool done = false;
        // Messages run in the order they were posted, so once this one has set the flag, the
        // earlier ones are done. Capturing a local by reference works because the loop below does
        // not let the function return before then. Call it on the message thread.
        juce::MessageManager::callAsync ([&done] { done = true; });

        while (! done)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (0);
    }

    // Declared first so that HOME is redirected before any other member is built and stays so
    // until they are gone.
    TemporaryHomeForRun home;
    std::unique_ptr<PresetBench::PresetFolder> presets;
    std::unique_ptr<VESKLimiterAudioProcessor> processor;
    juce::Component host;
    std::unique_ptr<PresetPanel> panel;
};

juce::Image renderInSoftware (juce::Component& component)
{
    // A new image for every call, so its allocation and clearing count towards the timings of the
    // callers.
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

// A keystroke in the search field: the posted rebuild of the rows, the table told, and the
// browser (with its preset table) painted in software at 942 x 600.
void BM_KeystrokeToList (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const AppLookAndFeelBase::ScopedDefault lookAndFeel;
    BrowserFixture fixture;
    const juce::StringArray typed { "p", "pr", "pre", "pres", "preset 4", "preset 49", "" };
    int keystroke = 0;

    for (auto _ : state)
    {
        // The index wraps after the seven texts: pass 7 gives 7 % 7 = 0 and types "p" again.
        fixture.panel->filterPresets (typed[keystroke++ % typed.size()]);
        // Without this the rebuild posted by the filter would still be queued, and the paint would
        // show the previous rows.
        BrowserFixture::drainMessages();
        auto image = renderInSoftware (*fixture.panel);
        benchmark::DoNotOptimize (image.getPixelAt (400, 300));
    }

    // Counts the rows left by the last text typed, so it depends on the number of iterations.
    state.counters["rows"] = static_cast<double> (fixture.panel->presetRows.size());
}

// A full refresh: scan every file (parsing those that changed since the browser's previous scan),
// sort, rows of all three tables.
void BM_FullRefresh (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const AppLookAndFeelBase::ScopedDefault lookAndFeel;
    BrowserFixture fixture;

    for (auto _ : state)
    {
        fixture.panel->loadPresetList();
        fixture.panel->buildMasterCategoryRows();
        fixture.panel->populateSubcategories();
        fixture.panel->populatePresets();
        benchmark::DoNotOptimize (fixture.panel->presetRows.data());
    }

    // More than 5,000 is accepted, since the list may hold presets other than the fixture's; fewer
    // means files were missed.
    if (fixture.panel->listedPresets.size() < static_cast<size_t> (BROWSER_PRESETS))
        state.SkipWithError ("not every preset was listed");

    state.counters["presets"] = static_cast<double> (fixture.panel->listedPresets.size());
}

// The first refresh of a browser: every file read and parsed (later refreshes read only the files
// that changed), sorted, rows of all three tables.
void BM_FirstRefresh (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const AppLookAndFeelBase::ScopedDefault lookAndFeel;
    BrowserFixture fixture;

    for (auto _ : state)
    {
        // A new model for each pass, so no earlier scan of the fixture's panel is reused; its
        // construction and destruction are timed too.
        PresetBrowserModel model (&fixture.processor->parameters);
        model.selectedCategory = "CROSSFEED";
        model.selectedSubcategory = "CROSSFEED";
        model.loadPresetList();
        model.buildMasterCategoryRows();
        model.populateSubcategories();
        model.populatePresets();
        benchmark::DoNotOptimize (model.presetRows.data());
    }
}

// One frame of the library panel's slide at 1000 x 660 over a 1000 x 700 editor: moved and
// painted (its frosted snapshot and the browser page) in software.
void BM_LibrarySlideFrame (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const AppLookAndFeelBase::ScopedDefault lookAndFeel;
    BrowserFixture fixture;
    juce::Component editor;
    editor.setSize (1000, 700);
    // A hand-driven clock for the panel, which moves only when the code below adds to it, so the
    // slide's progress does not depend on how long painting takes. It is declared before the
    // library because the callback refers to it.
    juce::int64 now = 0;
    LibraryPanel library ([&now] { return now; });
    editor.addChildComponent (library);
    fixture.host.removeChildComponent (fixture.panel.get());
    // Ownership passes from the fixture to the library, leaving the fixture's pointer null, so its
    // destructor has no panel to delete. The library is declared after the fixture and is
    // therefore destroyed first, taking the page with it while the processor still exists.
    auto* page = fixture.panel.release();
    library.addPage (LibraryPages::presets, "presetpanel_title", std::unique_ptr<juce::Component> (page), {});
    library.show();
    library.timerCallback();

    for (auto _ : state)
    {
        now += 8;
        // Called directly because no message loop runs here to deliver timer ticks; each pass
        // advances the clock by 8 and takes one step.
        library.timerCallback();

        // A stopped timer means the slide has ended. Showing the panel again and taking one more
        // step lets the benchmark run for any number of passes.
        if (! library.isTimerRunning())
        {
            library.show();
            now += 1;
            library.timerCallback();
        }

        auto image = renderInSoftware (library);
        benchmark::DoNotOptimize (image.getPixelAt (500, 300));
    }
}

// One card painted in software at its own size.
void BM_CardPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const AppLookAndFeelBase::ScopedDefault lookAndFeel;
    BrowserFixture fixture;
    // Declared after the fixture so that the settings card is destroyed before the processor whose
    // parameters it was given.
    std::unique_ptr<juce::Component> card;

    switch (state.range (0))
    {
        case 0: card = std::make_unique<CustomNoticeDialog> ("Preset Saved", "Preset 'Warm' saved successfully"); break;
        case 1:
            card = std::make_unique<CustomConfirmDialog> ("Restore Factory Defaults", "Reset?", "Reset", "Cancel");
            break;
        case 2: card = std::make_unique<CustomPresetDeleteDialog> ("Warm"); break;
        case 3: card = std::make_unique<CustomPresetResaveDialog> ("Resave [CROSSFEED] + [Warm]?"); break;
        case 4: card = std::make_unique<CustomPresetSaveDialog> ("Save Preset"); break;
        default: card = std::make_unique<PresetSettingsComponent> (fixture.processor->parameters); break;
    }

    static const char* const names[] = { "notice", "confirm", "delete", "resave", "save", "settings" };
    // The names follow the order of the cases above, with 5 reaching the default. A new card needs
    // a case, a name, a higher limit here and a wider range at the registration.
    state.SetLabel (names[juce::jlimit<int64_t> (0, 5, state.range (0))]);

    for (auto _ : state)
    {
        card->repaint();
        auto image = renderInSoftware (*card);
        benchmark::DoNotOptimize (image.getPixelAt (10, 10));
    }
}
} // namespace

BENCHMARK (BM_KeystrokeToList)->Unit (benchmark::kMillisecond);
// A fixed count spares the library its trial runs to find one, each of which would write the 5,000
// files again.
BENCHMARK (BM_FullRefresh)->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK (BM_FirstRefresh)->Unit (benchmark::kMillisecond)->Iterations (3);
BENCHMARK (BM_LibrarySlideFrame)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_CardPaint)->DenseRange (0, 5)->Unit (benchmark::kMillisecond);
