#include "support/GuiTest.h"
#include "ui/backgrounds/BackgroundTestSupport.h"
#include "ui/backgrounds/DeriravuvUzizeVuzuvedeze.h"
#include "ui/backgrounds/PlenaraHeroBackground.h"
#include "ui/widgets/AppFont.h"

#include <gtest/gtest.h>

// Draws every style at 640 × 400, at phases 0 and 1.3, in the factory theme and another one (and a
// light one when writing), into
// contact sheets of nine styles each: BACKGROUND_CONTACT_SHEET=<folder> writes them there as PNG
// files to look at. Without it the test only checks that every tile has ink.

namespace
{
constexpr int TILE_W = 640;
constexpr int TILE_H = 400;
constexpr int PER_SHEET = 9;

const char* const STYLE_NAMES[] = { "Orbs",          "Diamonds",     "Scanlines",  "Starburst",   "Aurora",
                                    "Matrix",        "Rings",        "Hexagons",   "Stripes",     "Bokeh",
                                    "Grain",         "Orbs B",       "Diamonds B", "Scanlines B", "Starburst B",
                                    "Aurora B",      "Matrix B",     "Rings B",    "Hexagons B",  "Stripes B",
                                    "Bokeh B",       "Grain B",      "Verevoved",  "Plenara",     "Sound Ripples",
                                    "Synth Terrain", "Zephrin Pulse" };

/** A style laid out in a parent of the tile's size, its wave or recolouring settled. */
struct Tile
{
    explicit Tile (int index)
    {
        style = BackgroundStyles::create (static_cast<BackgroundStyle> (index), true);
        parent.setSize (TILE_W, TILE_H);
        parent.addAndMakeVisible (*style);
        style->setBounds (parent.getLocalBounds());

        // The image picture recolours once it hears of a theme; a paint starts that work, or the
        // hero's wave build. Let it land.
        auto* verevoved = dynamic_cast<DeriravuvUzizeVuzuvedeze*> (style.get());

        if (verevoved != nullptr && ! Theme::ThemeManager::getInstance().getSeeds().isFactory())
            verevoved->changeListenerCallback (&Theme::ThemeManager::getInstance());

        BackgroundTest::render (*style);

        if (auto* hero = dynamic_cast<PlenaraHeroBackground*> (style.get()))
            TessaryTest::pumpMessagesUntil ([hero] { return hero->painter.waveReady; }, 20000);

        if (verevoved != nullptr && verevoved->isRemapEnabled())
            TessaryTest::pumpMessagesUntil ([verevoved] { return verevoved->hasRemappedLayers(); }, 20000);
    }

    juce::Component parent;
    std::unique_ptr<juce::Component> style;
};
} // namespace

class BackgroundContactSheet : public TessaryTest::GuiTest
{
};

TEST_F (BackgroundContactSheet, EveryStyleDrawsInBothThemesAtTwoPhases)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("BACKGROUND_CONTACT_SHEET", {});

    // A light theme too, when the sheets are written to be looked at.
    auto light = Theme::ThemeSeeds::factory();
    light.backgroundBase = juce::Colour (0xffeeeef2);
    light.panelTint = juce::Colour (0xffd8d4e8);
    std::vector<std::pair<juce::String, Theme::ThemeSeeds>> themes { { "factory", Theme::ThemeSeeds::factory() },
                                                                     { "other", BackgroundTest::otherSeeds() } };
    if (folder.isNotEmpty())
        themes.emplace_back ("light", light);

    for (const auto& [themeName, seeds] : themes)
    {
        const BackgroundTest::ScopedTheme theme (seeds);

        for (const float phase : { 0.0f, 1.3f })
        {
            for (int first = 0; first < BackgroundStyles::NUM_STYLES; first += PER_SHEET)
            {
                juce::Image sheet (juce::Image::ARGB, 3 * TILE_W, 3 * TILE_H, true);
                juce::Graphics g (sheet);
                g.fillAll (juce::Colour (0xff808080));

                for (int index = first; index < juce::jmin (first + PER_SHEET, BackgroundStyles::NUM_STYLES); ++index)
                {
                    SCOPED_TRACE (STYLE_NAMES[index]);
                    Tile tile (index);
                    BackgroundTest::setPhase (*tile.style, phase);
                    const auto image = BackgroundTest::render (*tile.style);

                    // Every tile has ink at its centre ("Aurora" and "Bokeh" wash towards a
                    // translucent end, so not all are opaque there).
                    EXPECT_GT (image.getPixelAt (TILE_W / 2, TILE_H / 2).getAlpha(), 100);

                    const auto x = ((index - first) % 3) * TILE_W;
                    const auto y = ((index - first) / 3) * TILE_H;
                    g.drawImageAt (image, x, y);
                    g.setColour (juce::Colours::white);
                    g.setFont (AppFont::bold (22.0f));
                    g.drawText (juce::String (index) + " " + STYLE_NAMES[index], x + 12, y + 8, TILE_W - 24, 30,
                                juce::Justification::topLeft);
                }

                if (folder.isNotEmpty())
                {
                    const auto file =
                        juce::File (folder).getChildFile (themeName + "_phase" + juce::String (phase, 1) + "_"
                                                          + juce::String (first / PER_SHEET) + ".png");
                    file.deleteFile();
                    juce::FileOutputStream out (file);
                    juce::PNGImageFormat().writeImageToStream (sheet, out);
                }
            }
        }
    }
}
