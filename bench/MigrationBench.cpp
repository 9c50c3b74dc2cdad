// The migration dialog with ten pending definitions of thirty items each, inside a 1200 x 800
// editor: painting it (software rendering, children included) and rebuilding it as a registry
// notification does.

#include "migrations/MigrationDialog.h"
#include "ui/widgets/AppLookAndFeelBase.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr int CARDS = 10;
constexpr int ROWS = 30;

/** Keeps benchmark runs out of the real home. */
void useTemporaryHome()
{
    // The initialiser of a function-local static runs once per process, so the first benchmark to
    // get here sets both variables and later calls change nothing. The call has to come before
    // Fixture is built, or code that looks up the home folder during construction would still see
    // the real one.
    static const auto home = []
    {
        auto folder =
            juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tessary-migration-bench-home");
        (void) folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        ::setenv ("TESSARY_LOGIN_HOME", folder.getFullPathName().toRawUTF8(), 1);
        return folder;
    }();
    juce::ignoreUnused (home);
}

struct Fixture
{
    Fixture()
    {
        for (int c = 0; c < CARDS; ++c)
        {
            Migration::Definition d;
            d.id = "definition-" + std::to_string (c);
            d.titleKey = "migration_settings_button";
            d.descriptionKey = "migration_settings_description";
            d.runMode = 2;
            d.detect = [] { return ROWS; };
            d.run = [] (Migration::RunProgress&) { return Migration::Result {}; };
            // The index is captured by value because the callback is stored in the registry and
            // outlives the loop variable.
            d.listItems = [c]
            {
                std::vector<Migration::Item> items;

                for (int i = 0; i < ROWS; ++i)
                {
                    Migration::Item item;
                    item.id = std::to_string (c) + "-" + std::to_string (i);
                    item.label = "Preset " + std::to_string (i);
                    // Integer division gives three groups of ten per definition: items 0 to 9 fall
                    // in group-0, 10 to 19 in group-1 and 20 to 29 in group-2.
                    item.groupKey = "group-" + std::to_string (i / 10);
                    item.groupTitle = "Library " + std::to_string (i / 10);
                    item.selectedByDefault = true;
                    // Mixes the row variants: the 15 even items offer a copy and the 10 multiples
                    // of three carry a subtitle, so item 6 has both and item 7 neither.
                    item.offersCopy = i % 2 == 0;
                    item.subtitleKey = i % 3 == 0 ? "migration_ready" : nullptr;
                    items.push_back (item);
                }

                return items;
            };
            registry.definitions.push_back (d);
        }

        registry.refreshDetection();
        editor.setSize (1200, 800);
        dialog = std::make_unique<MigrationDialog> (registry, juce::String(), juce::String());
        editor.addAndMakeVisible (*dialog);
        dialog->rebuild();
    }

    // Members are destroyed in reverse order, so the dialog goes before the editor it sits in, the
    // registry it was given, the look-and-feel and JUCE itself.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    AppLookAndFeelBase::ScopedDefault lookAndFeel;
    Migration::Registry registry;
    juce::Component editor;
    std::unique_ptr<MigrationDialog> dialog;
};

void BM_PaintMigrationDialog (benchmark::State& state)
{
    useTemporaryHome();
    Fixture f;
    // One image serves the whole run and is cleared only here, so each frame is painted over the
    // one before.
    juce::Image image (juce::Image::ARGB, f.dialog->getWidth(), f.dialog->getHeight(), true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (image);
        f.dialog->paintEntireComponent (g, true);
    }

    state.counters["width"] = f.dialog->getWidth();
    state.counters["height"] = f.dialog->getHeight();
}

void BM_RebuildMigrationDialog (benchmark::State& state)
{
    useTemporaryHome();
    Fixture f;

    // The fixture has already rebuilt once, so even the first timed pass replaces existing
    // content.
    for (auto _ : state)
        f.dialog->rebuild();

    state.counters["cards"] = static_cast<double> (f.dialog->getCards().size());
}
} // namespace

BENCHMARK (BM_PaintMigrationDialog)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RebuildMigrationDialog)->Unit (benchmark::kMillisecond);
