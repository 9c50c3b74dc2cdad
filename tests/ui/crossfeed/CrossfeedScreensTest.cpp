#include "ui/editor/EditorTestSupport.h"

#include "theme/FactoryThemePresets.h"
#include "ui/crossfeed/CrossfeedPanel.h"
#include "ui/locale/LocaleManager.h"

namespace
{
class CrossfeedScreensTest : public EditorTest::EditorGuiTest
{
};

// The crossfeed card in the editor, with its controls and with its visuals, in both themes and in
// English and Japanese (saved under /tmp to be looked at).
TEST_F (CrossfeedScreensTest, CardAndVisualsInBothThemesAndTwoLanguages)
{
    for (const auto& [seeds, theme] : { std::pair { Theme::ThemeSeeds::factory(), "dark" },
                                        std::pair { Theme::FactoryThemePresets::get (7), "light" } })
        for (const auto* code : { "en", "jp" })
        {
            setTheme (seeds);
            setParameter ("current_language", juce::String (code) == "jp" ? 2.0f : 0.0f);
            openEditor();
            editor->setSize (960, 780);
            LocaleManager::getInstance().loadLocale (code);
            TessaryTest::pumpMessages (30);

            auto* panel = mainEditor().getCrossfeedPanel();
            ASSERT_NE (panel, nullptr);

            for (const bool visuals : { false, true })
            {
                mainEditor().setCrossfeedVisualsVisible (visuals);
                TessaryTest::pumpMessages (30);
                const auto where = juce::String (theme) + " " + code + (visuals ? " visuals" : " card");
                ASSERT_TRUE (panel->isVisible()) << where;
                EXPECT_EQ (panel->getVisualsHost().isVisible(), visuals) << where;

                const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
                WidgetTest::savePng (image, "tessary-crossfeed-" + juce::String (theme) + "-" + code
                                                + (visuals ? "-visuals" : "-card") + ".png");

                // The shown view button's pill is filled: its centre differs from the card's corner.
                if (visuals)
                {
                    auto& button = panel->getVisualsHost().getViewButton (0);
                    const auto centre = editor->getLocalArea (&button, button.getLocalBounds()).getCentre();
                    EXPECT_NE (image.getPixelAt (centre.x, centre.y), image.getPixelAt (centre.x, centre.y - 25))
                        << where;
                }
            }

            editor.reset();
        }

    LocaleManager::getInstance().loadLocale ("en");
}
} // namespace
