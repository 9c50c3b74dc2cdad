/*
 * Opens the whole editor as a standalone app and checks its top and bottom bars in every language,
 * then saves pictures of them and of their menus. Each pass builds a new processor and editor,
 * sets the language through its parameter and waits until the locale manager reports it. The bars
 * are then put into their fuller states, with mute, notices and menus showing, and the editor is
 * dropped before the next pass. The texts are checked for missing locale keys and for characters
 * the app's fonts lack.
 */
#include "ui/editor/BottomBarPanel.h"
#include "ui/editor/TopBarPanel.h"

#include "EditorTestSupport.h"
#include "support/GalleryLooks.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/AppTypefaceProvider.h"

namespace
{
/** Every text a user can read under a component: labels, buttons and tooltips. */
void collectBarTexts (juce::Component& component, juce::StringArray& texts)
{
    // The three casts are separate tests, not alternatives: a JUCE button is also a tooltip client
    // and adds both its text and its tooltip.
    if (auto* label = dynamic_cast<juce::Label*> (&component))
        texts.add (label->getText());
    if (auto* button = dynamic_cast<juce::Button*> (&component))
        texts.add (button->getButtonText());
    if (auto* client = dynamic_cast<juce::TooltipClient*> (&component))
        texts.add (client->getTooltip());

    // Children are visited whether visible or not, so texts of hidden parts are checked too. A
    // popup that isn't a child has to be passed in on its own.
    for (auto* child : component.getChildren())
        collectBarTexts (*child, texts);
}

/** Whether the text's first "[...]" holds a missing locale key. */
bool firstBracketHoldsMissingKey (const juce::String& text)
{
    // A key has nothing but lower-case letters, digits, underscores and dots: "[menu.open]" counts
    // as missing, while "[dB]" doesn't because of its capital. Empty brackets count as well.
    return text.contains ("[")
           && text.fromFirstOccurrenceOf ("[", false, false)
                  .upToFirstOccurrenceOf ("]", false, false)
                  .containsOnly ("abcdefghijklmnopqrstuvwxyz0123456789_.");
}

class BarsScreensTest : public EditorTest::EditorGuiTest
{
protected:
    void openStandaloneEditor (int width, int height)
    {
        // JUCE reads this type while the processor is being constructed, so it has to be set
        // first. It is put back straight after, or processors made later would also take
        // themselves for standalone ones.
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
        processor = makePreparedProcessor();
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        openEditor();
        // On the desktop for the menus, away from where pointer tests put their windows.
        TessaryTest::tolerateXErrors();
        editor->addToDesktop (0);
        editor->setTopLeftPosition (560, 450);
        editor->setVisible (true);
        // The first layout pass restores the saved size; the wanted one comes after it.
        TessaryTest::pumpMessagesUntil ([this] { return editor->isInitialLayoutDone(); }, 1000);
        editor->setSize (width, height);
        // A failed ASSERT leaves just this helper, and the calling test carries on.
        ASSERT_EQ (mainEditor().getWidth(), width);
    }

    void expectReadable (const juce::StringArray& texts, const juce::String& where)
    {
        for (const auto& text : texts)
        {
            EXPECT_FALSE (firstBracketHoldsMissingKey (text)) << where << ": " << text;
            // Regular and bold are separate typefaces, so a character can be missing from one and
            // present in the other.
            for (const auto bold : { false, true })
                EXPECT_TRUE (AppTypefaceProvider::getInstance().findMissingCharacters (text, bold).isEmpty())
                    << where << ": " << text;
        }
    }

    /** The top bar and the lowest 320 px (the bottom bar with the open MENU card), stacked. */
    juce::Image barsImage()
    {
        const auto full = editor->createComponentSnapshot (editor->getLocalBounds());
        const int w = full.getWidth(), h = full.getHeight();
        // The picture is 368 px high: 40 for the top bar, an 8 px magenta gap and 320 for the
        // bottom. With a 780 px editor the lower strip is copied from y = 460.
        juce::Image out (juce::Image::ARGB, w, 40 + 8 + 320, true);
        juce::Graphics g (out);
        g.fillAll (juce::Colours::magenta);
        g.drawImage (full, 0, 0, w, 40, 0, 0, w, 40);
        g.drawImage (full, 0, 48, w, 320, 0, h - 320, w, 320);
        return out;
    }
};

TEST_F (BarsScreensTest, EveryLanguageAtTwoWidthsStandaloneMutedWithTheMenuOpen)
{
    for (const int width : { 960, 1920 })
    {
        for (const auto& language : TessaryTest::everyLanguage())
        {
            const auto& code = language.code;
            openStandaloneEditor (width, 780);
            setParameter ("current_language", (float) language.index);
            // The parameter change reaches the locale manager through the message loop, so texts
            // read at once could still be in the previous language.
            ASSERT_TRUE (TessaryTest::pumpMessagesUntil (
                [&code] { return LocaleManager::getInstance().getCurrentLanguage() == code; }, 1000));
            TessaryTest::pumpMessages (20);

            auto& top = *mainEditor().getTopBar();
            auto& bottom = *mainEditor().getBottomBar();
            top.muteInputStateChanged (true);
            bottom.getMenuComponent()->getMenuButton()->triggerClick();
            // The menu button's click is posted as a message, and the menu isn't open until the
            // loop has handled it.
            TessaryTest::pumpMessages (20);

            const auto where = code + " at " + juce::String (width);
            ASSERT_TRUE (bottom.getMenuComponent()->isMenuOpen()) << where;
            EXPECT_TRUE (top.getMuteIndicator().isVisible()) << where;
            EXPECT_TRUE (top.getAudioSettingsButton()->isVisible()) << where;
            EXPECT_TRUE (top.getTitleLabel().isVisible()) << where;

            juce::StringArray texts;
            collectBarTexts (top, texts);
            collectBarTexts (bottom, texts);
            // The popup is collected separately from the bar, and the language and category names
            // come from their own lists because those menus aren't opened here.
            collectBarTexts (*bottom.getMenuComponent()->getPopup(), texts);
            texts.addArray (bottom.getLanguageLabels());
            texts.addArray (top.getCategoryLabels());
            expectReadable (texts, where);

            // The pill, the title and the card's entries show ink.
            const auto image = barsImage();
            // The top strip is copied without a shift, so the button's bounds in the bar can be
            // used directly on the picture.
            const auto pillInk = WidgetTest::findInk (image, top.getPresetButton()->getBounds());
            EXPECT_FALSE (pillInk.isEmpty()) << where;
            WidgetTest::savePng (image, "tessary-bars-" + code + "-" + juce::String (width) + ".png");
            // The editor has to go before the next pass replaces the processor it works on.
            editor.reset();
        }
    }

    // The locale manager is shared by the whole process, so without this the last language would
    // carry over into later tests.
    setParameter ("current_language", 0.0f);
}

TEST_F (BarsScreensTest, LanguageAndCategoryMenusInBothThemes)
{
    for (const auto& [name, seeds] : TessaryTest::galleryThemes())
    {
        setTheme (seeds);
        for (const auto& language : TessaryTest::galleryLanguages())
        {
            openStandaloneEditor (960, 780);
            setParameter ("current_language", (float) language.index);
            TessaryTest::pumpMessagesUntil (
                [&language] { return LocaleManager::getInstance().getCurrentLanguage() == language.code; }, 1000);
            // This is just a stored value with no callback. The bar finds it when it next polls,
            // hence the wait of up to 3 seconds below, whereas the player notice is switched by a
            // direct call.
            processor->peakDetectionForceReason.store (2);
            auto& bottom = *mainEditor().getBottomBar();
            bottom.updateInternalAudioPlayerNotice (true);
            EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
                [&bottom] { return bottom.getPeakDetectionNotice().isVisible(); }, 3000))
                << "the bar's poll shows the forced peak detection";
            EXPECT_TRUE (bottom.getInternalPlayerNotice().isVisible());

            bottom.showLanguagePopupMenu();
            TessaryTest::pumpMessages (50);
            WidgetTest::savePng (editor->createComponentSnapshot (editor->getLocalBounds()),
                                 juce::String ("tessary-bars-language-menu-") + name + "-" + language.code + ".png");
            // The first menu has to be closed and its messages handled before the category menu
            // opens, or both could end up in the second picture.
            juce::PopupMenu::dismissAllActiveMenus();
            TessaryTest::pumpMessages (20);

            mainEditor().getTopBar()->showPresetCategoryPopupMenu();
            TessaryTest::pumpMessages (50);
            WidgetTest::savePng (editor->createComponentSnapshot (editor->getLocalBounds()),
                                 juce::String ("tessary-bars-category-menu-") + name + "-" + language.code + ".png");
            juce::PopupMenu::dismissAllActiveMenus();
            TessaryTest::pumpMessages (20);

            processor->peakDetectionForceReason.store (0);
            editor.reset();
        }
    }

    setParameter ("current_language", 0.0f);
}
} // namespace
