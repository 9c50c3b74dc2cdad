#include "ui/editor/EditorTestSupport.h"

#include "support/GalleryLooks.h"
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
    for (const auto& theme : TessaryTest::galleryThemes())
        for (const auto& language : TessaryTest::galleryLanguages())
        {
            setTheme (theme.seeds);
            openEditorIn (language, 960, 780);
            TessaryTest::pumpMessages (30);

            auto* panel = mainEditor().getCrossfeedPanel();
            ASSERT_NE (panel, nullptr);

            for (const bool visuals : { false, true })
            {
                mainEditor().setCrossfeedVisualsVisible (visuals);
                TessaryTest::pumpMessages (30);
                const auto where = juce::String (theme.name) + " " + language.code + (visuals ? " visuals" : " card");
                ASSERT_TRUE (panel->isVisible()) << where;
                EXPECT_EQ (panel->getVisualsHost().isVisible(), visuals) << where;

                const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
                WidgetTest::savePng (image, "tessary-crossfeed-" + juce::String (theme.name) + "-" + language.code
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
