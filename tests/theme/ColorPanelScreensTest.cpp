/*
 * Renders the colour panel and judges it by its pixels, saving each picture as a PNG as well. The
 * first test draws the panel alone in each mix of two themes, two languages, normal or compact
 * layout and cards or plain form, then once per theme with the picker open. The second works in
 * the real editor, where the drawer's host supplies the panel: it opens the drawer, applies a
 * preset, closes the drawer and opens it again at a smaller height. Sliding takes time, so the
 * test pumps messages until the host has stopped before it checks positions.
 */
#include "ColorPanelTestSupport.h"

#include "theme/FactoryThemePresets.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/editor/EditorTestSupport.h"

using Drawer = VESKLimiterAudioProcessorEditorV2::Drawer;

namespace
{
using ColorPanelTest::PanelTest;

class ColorPanelScreens : public PanelTest
{
};

/** Whether the region holds pixels close to the colour. */
bool shows (const juce::Image& image, juce::Rectangle<int> region, juce::Colour colour, int tolerance = 24)
{
    // The pixel's alpha is forced to 255 before the comparison, so for an opaque target the
    // tolerance judges the colour channels alone.
    return ! WidgetTest::findPixels (
                 image, region,
                 [colour, tolerance] (juce::Colour c)
                 { return WidgetTest::nearlyEqual (c.withAlpha ((juce::uint8) 255), colour, tolerance); })
                 .isEmpty();
}

class ColorPanelDrawer : public EditorTest::EditorGuiTest
{
};

TEST_F (ColorPanelScreens, PanelInBothThemesLanguagesAndForms)
{
    const std::pair<Theme::ThemeSeeds, const char*> themes[] = { { Theme::ThemeSeeds::factory(), "dark" },
                                                                 { Theme::FactoryThemePresets::get (7), "light" } };

    for (const auto& [seeds, themeName] : themes)
    {
        // The theme is set before the panels are made, so they are built with these seeds already
        // in force.
        setTheme (seeds);

        for (const auto* language : { "en", "jp" })
        {
            loadLanguage (language);

            for (const bool compact : { false, true })
                for (const bool cards : { false, true })
                {
                    auto& panel = makePanel (cards);
                    panel.compactLayout = compact;
                    // makePanel has already laid the panel out in its default form, so the changed
                    // flag needs a second layout to take effect.
                    panel.resized();
                    const auto image = WidgetTest::render (panel, TemplateConstantsV2::CorePalette::DARK_BG);
                    const auto name = juce::String (themeName) + "-" + language + (compact ? "-compact" : "-normal")
                                      + (cards ? "-cards" : "-plain");
                    WidgetTest::savePng (image, "tessary-colour-panel-" + name + ".png");

                    // Texts in the primary text colour, the swatch in the seed's colour.
                    EXPECT_TRUE (shows (image, panel.systemTitleLabel.getBounds(), TemplateConstantsV2::Text::PRIMARY))
                        << name;
                    // The swatch's bounds are relative to its row, so the row's position is added
                    // to reach image coordinates. The 6 px inset keeps the edge pixels out of the
                    // mean.
                    const auto swatch = panel.backgroundRow.swatchButton.getBounds()
                                            .translated (panel.backgroundRow.getX(), panel.backgroundRow.getY())
                                            .reduced (6);
                    EXPECT_TRUE (
                        WidgetTest::nearlyEqual (WidgetTest::meanColour (image, swatch), seeds.backgroundBase, 6))
                        << name;
                    const auto undo = panel.undoButton->getBounds();
                    EXPECT_FALSE (WidgetTest::findInk (image, undo).isEmpty()) << name;
                    // Destroys the panel and leaves the reference dangling, so this has to stay
                    // the last step of the pass.
                    panels.clear();
                }
        }

        // The picker over the panel.
        auto& panel = makePanel (true);
        panel.primaryAccentRow.swatchButton.onClick();
        // Delivers the selector's opening broadcast before the picture is taken.
        settle();
        const auto image = WidgetTest::render (panel, TemplateConstantsV2::CorePalette::DARK_BG);
        WidgetTest::savePng (image, juce::String ("tessary-colour-panel-picker-") + themeName + ".png");
        // Searches just the top 60 px of the picker, with a tolerance of 8 in place of the default
        // 24.
        EXPECT_TRUE (shows (image, panel.pickerCallout->getBounds().withHeight (60), seeds.accentPrimary, 8))
            << themeName << ": the picked colour at the top";
        panels.clear();
        // The language loop ends on "jp", so the picker's picture has Japanese texts; English
        // comes back after it.
        loadLanguage ("en");
    }
}

TEST_F (ColorPanelDrawer, OpensInTheEditorsDrawerAndFollowsItsHeight)
{
    openEditor();
    editor->setSize (960, 780);
    mainEditor().showColorPanelPopup();
    auto* host = mainEditor().getDrawerHost (Drawer::colour);
    ASSERT_NE (host, nullptr);
    TessaryTest::pumpMessagesUntil ([host] { return ! host->isSliding(); }, 3000);

    auto* panel = dynamic_cast<ColorPanel*> (host->getContentPanel());
    ASSERT_NE (panel, nullptr);
    EXPECT_TRUE (panel->showCards);
    EXPECT_FALSE (panel->compactLayout);
    // The panel fills the host from its origin and is 40 px shorter than the 780 px editor. The
    // offset computed for the title below relies on that origin of 0, 0.
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (0, 0, 420, 740));
    EXPECT_TRUE (panel->viewport.isVerticalScrollBarShown());

    auto image = editor->createComponentSnapshot (editor->getLocalBounds());
    WidgetTest::savePng (image, "tessary-colour-drawer-960x780.png");
    const auto inEditor = host->getBounds().getTopLeft();
    EXPECT_TRUE (shows (image, panel->systemTitleLabel.getBounds().translated (inEditor.x, inEditor.y),
                        TemplateConstantsV2::Text::PRIMARY));

    // A preset in the drawer recolours the editor around it and lands in the processor's tree.
    panel->requestHeroWave = [] (const HeroBackground::Style&) {};
    // With requestHeroWave emptied above, the click builds no wave. Index 7 is the preset that the
    // first test uses as its light theme.
    panel->factoryPresetButtons[7].onClick();
    // Read without pumping messages: the seeds must be in the tree by the time the click returns.
    EXPECT_EQ (Theme::ThemeManager::readSeedsFromValueTree (state()).backgroundBase, juce::Colour (0xfffafafa));
    image = editor->createComponentSnapshot (editor->getLocalBounds());
    WidgetTest::savePng (image, "tessary-colour-drawer-960x780-light.png");

    // The close button hides the drawer.
    panel->closeButton.onClick();
    TessaryTest::pumpMessagesUntil ([host] { return ! host->isSliding(); }, 3000);
    EXPECT_FALSE (host->isShown());

    // A short editor: compact on the next opening.
    editor->setSize (960, 640);
    // The panel pointer from the first opening is used again below, so the host has to keep its
    // content while hidden and not build a new panel.
    mainEditor().showColorPanelPopup();
    TessaryTest::pumpMessagesUntil ([host] { return ! host->isSliding(); }, 3000);
    // The limit applies to the main editor's own height, which is why the expectation is computed
    // from it and not from the 640 set above.
    EXPECT_EQ (panel->compactLayout, mainEditor().getHeight() < 700);
    EXPECT_TRUE (panel->saveButton->isVisible() == panel->compactLayout);
    image = editor->createComponentSnapshot (editor->getLocalBounds());
    WidgetTest::savePng (image, "tessary-colour-drawer-compact.png");
}
} // namespace
