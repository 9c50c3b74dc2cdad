/*
 * Renders the preset browser inside the library panel once for each pairing of gallery theme and
 * language, and saves the pictures. The fixture's browser is moved into a library panel, which
 * slides open in real time and then lets the browser load its rows. Each picture is checked for a
 * visible selection, a drawn title and captions whose characters the typefaces can show.
 */
#include "PresetPanelTestSupport.h"

#include "support/GalleryLooks.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleManager.h"
#include "ui/presets/LibraryPages.h"
#include "ui/presets/LibraryPanel.h"
#include "ui/widgets/AppTypefaceProvider.h"

namespace PresetBrowserGalleryTests
{
class PresetBrowserGalleryTest : public PresetPanelTest::PanelTest
{
protected:
    void TearDown() override
    {
        // The locale manager is a singleton, so a language left over from the gallery would carry
        // into later tests.
        LocaleManager::getInstance().loadLocale ("en");
        TessaryTest::flushMessages();
        PresetPanelTest::PanelTest::TearDown();
    }
};

TEST_F (PresetBrowserGalleryTest, TheBrowserInTheLibraryPanelInBothThemesAndLanguages)
{
    PresetPanelTest::writeCrossfeedPreset ("Warm Room", false);
    PresetPanelTest::writeCrossfeedPreset (juce::String::fromUTF8 ("温かい部屋"), true);

    juce::Component editor;
    editor.setSize (1000, 700);
    // Declared after the editor and therefore destroyed before it, while its parent still exists.
    LibraryPanel library;
    editor.addChildComponent (library);
    // The browser leaves its old parent before ownership passes to the library. From here on the
    // fixture's pointer is null and the raw page pointer is the way to reach it.
    host.removeChildComponent (panel.get());
    auto* page = panel.release();
    library.addPage (LibraryPages::presets, "presetpanel_title", std::unique_ptr<juce::Component> (page),
                     { [page] { page->show(); }, [page] { page->closePanel(); } });

    library.show();
    // This panel runs on its own clock, so the test waits for the slide. The page's show hook runs
    // only at its end, hence the second wait for the rows.
    TessaryTest::pumpMessagesUntil ([&library] { return library.progress >= 1.0f; }, 3000);
    TessaryTest::pumpMessagesUntil ([page] { return page->presetRows.size() == 3; }, 3000);
    // Two presets plus the factory-defaults row make three. Rows 1 and 2 are both sampled below,
    // so the test stops if they are missing.
    ASSERT_EQ (page->presetRows.size(), 3u);
    page->presetTable->getTableListBox()->selectRow (1);

    juce::Image first;

    for (const auto& theme : TessaryTest::galleryThemes())
        for (const auto& language : TessaryTest::galleryLanguages())
        {
            const auto name = juce::String (theme.name) + "-" + language.code;
            setTheme (theme.seeds);
            TessaryTest::selectLanguage (processor->parameters, language);
            TessaryTest::flushMessages();
            // The editor here is a plain component that passes no theme change on, so both parts
            // are refreshed by hand.
            page->refreshThemeColours();
            library.refreshThemeColours();

            const auto image = WidgetTest::render (editor);
            WidgetTest::savePng (image, "presets-browser-" + name + ".png");

            // The selected row stands out from the rows around it in the theme's selection colour.
            auto* list = page->presetTable->getTableListBox();
            // Row positions are relative to the list box, while the picture has the editor's
            // coordinates.
            const auto selected = editor.getLocalArea (list, list->getRowPosition (1, true));
            const auto other = editor.getLocalArea (list, list->getRowPosition (2, true));
            const auto selectedColour = image.getPixelAt (selected.getRight() - 6, selected.getCentreY());
            const auto otherColour = image.getPixelAt (other.getRight() - 6, other.getCentreY());
            EXPECT_NE (selectedColour, otherColour) << name;
            const auto wanted = TemplateConstantsV2::Browser::ROW_SELECTED;
            // Compares hue only, on a scale from 0 to 1, so a lighter or darker shade passes: 0.60
            // against 0.55 differs by 0.05 and is accepted.
            EXPECT_LT (std::abs (selectedColour.getHue() - wanted.getHue()), 0.08f)
                << name << " " << selectedColour.toDisplayString (true) << " " << wanted.toDisplayString (true);

            const auto title = editor.getLocalArea (page, page->titleLabel.getBounds());
            EXPECT_FALSE (WidgetTest::findInk (image, title, 16).isEmpty()) << name;

            juce::String shown;
            for (auto* button :
                 { page->loadButton.get(), page->saveButton.get(), page->resaveButton.get(), page->deleteButton.get(),
                   page->closeButton.get(), page->keepOpenButton.get(), page->filterButton.get(), page->allButton.get(),
                   page->factoryButton.get(), page->userButton.get() })
                shown << button->getButtonText();
            shown << page->titleLabel.getText() << page->searchLabel.getText() << page->tableTitleLabel.getText();

            EXPECT_FALSE (shown.contains ("[")) << name << ": " << shown;
            EXPECT_TRUE (AppTypefaceProvider::getInstance().findMissingCharacters (shown, true).isEmpty()) << name;

            if (first.isNull())
                first = image;
        }
}
} // namespace PresetBrowserGalleryTests
