#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/VESKLimiterAudioProcessorEditorV2.h"
#include "ui/graphs/GraphLayoutStore.h"
#include "ui/graphs/GraphLayoutText.h"
#include "ui/graphs/GraphPanel.h"
#include "ui/graphs/GraphSelectorBar.h"
#include "ui/graphs/GraphTileLayout.h"
#include "ui/graphs/TileLayoutCheck.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/RoundedDropDownContainer.h"

#include <array>
#include <set>
#include <tuple>

namespace GraphTileGalleryTests
{
namespace
{
using Kinds = std::vector<GraphKind>;

/** What the tiles of a graph panel show, checked thing by thing (TileLayoutCheck) rather than
    pixel by pixel, in English and in French, whose texts run longer. */
class GraphTileGallery : public EditorTest::EditorGuiTest
{
protected:
    static constexpr int MAX_TILES = 6;
    /** The window sizes a user meets: the smallest, two middle ones of either shape, a large one. */
    static constexpr std::array<juce::Point<int>, 4> WINDOW_SIZES {
        { { 900, 560 }, { 1100, 700 }, { 960, 780 }, { 1880, 1040 } }
    };
    /** The picker's items, in order. */
    static constexpr std::array<const char*, 3> LAYOUT_NAMES { "auto", "column-rows", "full-column" };

    void TearDown() override
    {
        LocaleManager::getInstance().loadLocale ("en");
        EditorGuiTest::TearDown();
    }

    /** A panel of its own, at any size, with the layout store of the fixture's home. */
    std::unique_ptr<GraphPanel> makePanel()
    {
        auto panel = std::make_unique<GraphPanel> (processor->parameters, *processor, "nav1_button",
                                                   GraphLayout::PanelMode::full);
        panel->windowOpener = [] (GraphKind) -> juce::Component* { return nullptr; };
        parent.setSize (2000, 1200);
        parent.addAndMakeVisible (*panel);
        return panel;
    }

    void setLayout (GraphPanel& panel, const Kinds& kinds)
    {
        GraphLayout::GraphLayoutState layout;
        for (const auto kind : kinds)
            layout.graphs.push_back ({ kind, GraphLayout::RegionId::hero, false, false, 1.0f, 0 });
        state().setProperty (GraphLayout::Store::keyFor (GraphLayout::PanelMode::full),
                             juce::String (GraphLayout::serialize (layout)), nullptr);
        panel.reloadLayoutFromProperty();
    }

    /** Every set of one to six of the eight graphs, in graph order. */
    static std::vector<Kinds> graphSets()
    {
        std::vector<Kinds> sets;
        for (juce::uint32 mask = 1; mask < (1u << NUM_TILE_GRAPH_KINDS); ++mask)
        {
            if (juce::countNumberOfBits (mask) > MAX_TILES)
                continue;

            Kinds kinds;
            for (int k = 0; k < NUM_TILE_GRAPH_KINDS; ++k)
                if ((mask & (1u << k)) != 0)
                    kinds.push_back (static_cast<GraphKind> (k));
            sets.push_back (kinds);
        }
        return sets;
    }

    static std::string nameOf (const Kinds& kinds)
    {
        std::string name;
        for (const auto kind : kinds)
            name += (name.empty() ? "" : "+") + std::to_string (static_cast<int> (kind));
        return name;
    }

    /** The editor at each window size: the panel size it gives, and pictures of a few layouts
        (five and six views, four with the loudness panel) in /tmp/tiles-gallery-*.png. */
    std::vector<std::pair<std::string, juce::Rectangle<int>>> panelSizesAndPictures (const juce::String& language)
    {
        const std::vector<std::pair<Kinds, int>> pictured {
            { { GraphKind::vectorscope, GraphKind::polarSample, GraphKind::polarLevel, GraphKind::spectrum,
                GraphKind::waveform },
              0 },
            { { GraphKind::polarSample, GraphKind::spectrum, GraphKind::waveform, GraphKind::loudness }, 0 },
            { { GraphKind::vectorscope, GraphKind::polarSample, GraphKind::polarLevel, GraphKind::spectrum,
                GraphKind::waveform, GraphKind::loudness },
              2 },
        };

        openEditor();
        LocaleManager::getInstance().loadLocale (language);
        auto& main = mainEditor();
        main.setGraphPanelVisible (true);
        auto& shown = *main.getGraphPanel();

        std::vector<std::pair<std::string, juce::Rectangle<int>>> sizes;
        for (const auto window : WINDOW_SIZES)
        {
            editor->setSize (window.x, window.y);
            TessaryTest::pumpMessages (3);
            const auto name = std::to_string (window.x) + "x" + std::to_string (window.y);
            sizes.emplace_back (name, shown.getBounds());

            for (const auto& [kinds, item] : pictured)
            {
                setLayout (shown, kinds);
                shown.getMacroPicker()->getComboBox().setSelectedItemIndex (item, juce::sendNotificationSync);
                const auto area = editor->getLocalArea (&shown, shown.getLocalBounds());
                WidgetTest::savePng (editor->createComponentSnapshot (area, true, 1.0f),
                                     "tiles-gallery-" + language + "-" + name + "-" + juce::String ((int) kinds.size())
                                         + "-" + LAYOUT_NAMES[(size_t) item] + ".png");
            }
        }
        return sizes;
    }

    /** Every set of graphs in every arrangement at every window size: nothing a tile shows meets
        another thing, leaves its tile or lies under the picker, which keeps to the selector bar. */
    void checkEveryLayout (const juce::String& language)
    {
        // The editor gives the panel its size; the layouts are then checked on a panel of its own,
        // which lays out again much faster than the whole editor.
        const auto panelSizes = panelSizesAndPictures (language);
        const auto panel = makePanel();
        auto& picker = *panel->getMacroPicker();

        std::set<std::tuple<GraphKind, int, int>> checked;
        std::vector<std::string> problems;
        for (const auto& kinds : graphSets())
        {
            setLayout (*panel, kinds);
            ASSERT_EQ (panel->getTiles().size(), kinds.size());

            for (const auto& [windowName, bounds] : panelSizes)
            {
                panel->setBounds (bounds);
                for (size_t item = 0; item < LAYOUT_NAMES.size(); ++item)
                {
                    picker.getComboBox().setSelectedItemIndex ((int) item, juce::sendNotificationSync);
                    const auto where =
                        language.toStdString() + " " + windowName + " " + nameOf (kinds) + " " + LAYOUT_NAMES[item];

                    ASSERT_TRUE (picker.isVisible()) << where;
                    if (! panel->getSelectorBar()->getBounds().contains (picker.getBounds()))
                        problems.push_back (where + ": the picker leaves the selector bar");

                    for (const auto& tile : panel->getTiles())
                    {
                        if (tile->getBounds().intersects (picker.getBounds()))
                            problems.push_back (where + ": the picker lies over tile "
                                                + std::to_string ((int) tile->kind));

                        // A tile shows the same at the same size: each size is checked once.
                        if (checked.insert ({ tile->kind, tile->getWidth(), tile->getHeight() }).second)
                            for (const auto& p : TileLayoutCheck::problems (*tile))
                                problems.push_back (where + " tile " + std::to_string ((int) tile->kind) + " "
                                                    + tile->getBounds().toString().toStdString() + ": " + p);
                    }
                }
            }
        }

        EXPECT_GT (checked.size(), 100u);
        for (const auto& p : problems)
            ADD_FAILURE() << p;
    }

    juce::Component parent;
};

TEST_F (GraphTileGallery, EveryLayoutAtEveryWindowSizeInEnglish)
{
    checkEveryLayout ("en");
}

TEST_F (GraphTileGallery, EveryLayoutAtEveryWindowSizeInFrench)
{
    checkEveryLayout ("fr");
}

// Tiles of any size, whatever window and arrangement give them: from the size at which a view
// shows up, everything in it keeps apart; below it the tile is its title row alone.
TEST_F (GraphTileGallery, EveryTileSizeFromTheSmallestUp)
{
    constexpr int STEP_PX = 13;
    const auto panel = makePanel();
    panel->setBounds (0, 0, 1800, 1100);

    std::vector<std::string> problems;
    for (const auto* language : { "en", "fr" })
    {
        LocaleManager::getInstance().loadLocale (language);
        for (int k = 0; k < NUM_TILE_GRAPH_KINDS; ++k)
        {
            const auto kind = static_cast<GraphKind> (k);
            setLayout (*panel, { kind });
            auto& tile = *panel->getTiles().front();

            // A grid of sizes, and either side of where the view shows up.
            const auto chrome = GraphTileLayout::compute (1000, 1000);
            const auto smallest =
                tile.getContentMinimum()
                + juce::Point<int> (1000 - chrome.content.getWidth(), 1000 - chrome.content.getHeight());
            std::vector<juce::Point<int>> sizes { smallest, smallest - juce::Point<int> (1, 0),
                                                  smallest - juce::Point<int> (0, 1) };
            for (int w = 60; w <= 1700; w += STEP_PX)
                for (int h = 30; h <= 1000; h += STEP_PX)
                    sizes.emplace_back (w, h);

            for (const auto size : sizes)
            {
                tile.setBounds (8, 62, size.x, size.y);
                const auto shown = tile.content->isVisible();
                if (shown != (size.x >= smallest.x && size.y >= smallest.y))
                    problems.push_back (std::string (language) + " " + std::to_string (k) + " at "
                                        + size.toString().toStdString() + ": view shown " + std::to_string (shown));

                for (const auto& p : TileLayoutCheck::problems (tile))
                    problems.push_back (std::string (language) + " " + std::to_string (k) + " at "
                                        + size.toString().toStdString() + ": " + p);
            }
        }
    }

    for (const auto& p : problems)
        ADD_FAILURE() << p;
}
} // namespace
} // namespace GraphTileGalleryTests
