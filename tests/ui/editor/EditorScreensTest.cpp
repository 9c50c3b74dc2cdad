/*
 * Renders the whole editor and checks it by its texts and by single pixels, in each language and
 * with the colour drawer sliding in under each gallery theme. Each round opens an editor, inspects
 * it and destroys it, so the next starts with new components. Texts are gathered by walking the
 * component tree; painted areas are judged against a separate snapshot of the background, which
 * shares the editor's coordinates. The images are also saved as PNG files.
 */
#include "ui/editor/EditorTestSupport.h"

#include "support/GalleryLooks.h"
#include "support/ImageDifference.h"
#include "ui/backgrounds/DynamicBackgroundContainer.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/AppTypefaceProvider.h"

using ScreenDrawer = VESKLimiterAudioProcessorEditorV2::Drawer;

namespace
{
/** Every text a user can read in the tree: labels, buttons, text editors and tooltips. */
void collectTexts (juce::Component& component, juce::StringArray& texts)
{
    // The checks are independent rather than exclusive because one component can match several: a
    // juce::Button is also a TooltipClient and adds both its caption and its tooltip.
    if (auto* label = dynamic_cast<juce::Label*> (&component))
        texts.add (label->getText());

    if (auto* button = dynamic_cast<juce::Button*> (&component))
        texts.add (button->getButtonText());

    if (auto* editor = dynamic_cast<juce::TextEditor*> (&component))
        texts.add (editor->getText());

    if (auto* client = dynamic_cast<juce::TooltipClient*> (&component))
        texts.add (client->getTooltip());

    // Hidden children are visited too, so a text that is not on screen at the moment is checked as
    // well.
    for (auto* child : component.getChildren())
        collectTexts (*child, texts);
}

/** Whether the text holds a "[key]" placeholder of a missing locale entry. */
bool holdsMissingKey (const juce::String& text)
{
    // Each opening bracket is tried in turn, so "[[abc]" is still found from its second bracket.
    for (auto start = text.indexOfChar ('['); start >= 0; start = text.indexOfChar (start + 1, '['))
    {
        const auto end = text.indexOfChar (start + 1, ']');

        // The inner text must be non-empty and hold only lower-case letters, digits, underscores
        // and dots: "[menu.title]" counts, "[OK]" and "[]" do not. Without a closing bracket end
        // is -1 and the condition is false.
        if (end > start + 1 && text.substring (start + 1, end).containsOnly ("abcdefghijklmnopqrstuvwxyz0123456789_."))
            return true;
    }

    return false;
}

class EditorScreensTest : public EditorTest::EditorGuiTest
{
protected:
    juce::Image snapshot() { return editor->createComponentSnapshot (editor->getLocalBounds()); }

    /** What the main view's background alone paints (it lies at the editor's origin). */
    juce::Image backgroundSnapshot()
    {
        auto* background = mainEditor().getBackground();
        return background->createComponentSnapshot (background->getLocalBounds());
    }

    void expectReadableTexts (const juce::String& where)
    {
        juce::StringArray texts;
        collectTexts (*editor, texts);

        for (const auto& text : texts)
        {
            EXPECT_FALSE (holdsMissingKey (text)) << where << ": " << text;

            for (const auto bold : { false, true })
                EXPECT_TRUE (AppTypefaceProvider::getInstance().findMissingCharacters (text, bold).isEmpty())
                    << where << ": " << text;
        }
    }
};

TEST_F (EditorScreensTest, EveryLanguageShowsItsTextsWhole)
{
    const auto languages = TessaryTest::everyLanguage();
    ASSERT_EQ (languages.size(), 7u);

    for (const auto& language : languages)
    {
        const auto& code = language.code;
        openEditorIn (language, 960, 780);
        TessaryTest::pumpMessages (30);

        // Where no panel stands the background shows: here in the crossfeed card (which draws only its
        // border) under its third column and left of its graphs.
        auto image = snapshot();
        const auto background = backgroundSnapshot();
        EXPECT_TRUE (WidgetTest::nearlyEqual (image.getPixelAt (450, 600), background.getPixelAt (450, 600), 2))
            << code;
        EXPECT_EQ (image.getPixelAt (450, 600).getAlpha(), 255) << code;
        expectReadableTexts (code);
        WidgetTest::savePng (image, "tessary-editor-" + code + ".png");

        // The background belongs to the main view, which blackout removes, so the pixel checks
        // come before the switch.
        editor->switchToBlackout();
        expectReadableTexts (code + " blackout");
        editor.reset();
    }

    LocaleManager::getInstance().loadLocale ("en");
}

TEST_F (EditorScreensTest, DrawerHalfAndFullyInInBothThemes)
{
    for (const auto& [name, seeds] : TessaryTest::galleryThemes())
    {
        setTheme (seeds);
        openEditor();
        editor->setSize (960, 780);
        mainEditor().drawerPanelFactory = [] (ScreenDrawer) { return std::make_unique<juce::Component>(); };
        mainEditor().showColorPanelPopup();
        auto* host = mainEditor().getDrawerHost (ScreenDrawer::colour);
        ASSERT_NE (host, nullptr);

        TessaryTest::pumpMessagesUntil ([host] { return host->getSlideProgress() >= 0.5f; }, 2000);
        const auto half = snapshot();
        const auto halfX = host->getX();
        WidgetTest::savePng (half, juce::String ("tessary-editor-drawer-half-") + name + ".png");

        // Mid-slide the editor skips what the drawer hides, and the frame is the same as when it
        // paints everything under the drawer.
        const auto covered = host->getOpaqueAreaInParent();
        EXPECT_FALSE (covered.isEmpty()) << name;
        // The cover is the sibling directly behind the host. If the host were the first child the
        // index would be -1 and getChildComponent would return null, hence the assertion.
        auto* cover = mainEditor().getChildComponent (mainEditor().getIndexOfChildComponent (host) - 1);
        ASSERT_NE (cover, nullptr);
        EXPECT_TRUE (cover->isOpaque() && cover->isVisible() && cover->getBounds() == covered) << name;
        const auto withCover = snapshot();
        // Hiding the cover makes the editor paint what lies under the drawer. No messages are
        // pumped between the two snapshots, so the slide stands still and a differing pixel would
        // come from the cover.
        cover->setVisible (false);
        const auto withoutCover = snapshot();
        EXPECT_EQ (TessaryTest::compareImages (withCover, withoutCover).differing, 0) << name;

        TessaryTest::pumpMessagesUntil ([host] { return ! host->isSliding(); }, 2000);
        const auto full = snapshot();
        const auto background = backgroundSnapshot();
        WidgetTest::savePng (full, juce::String ("tessary-editor-drawer-in-") + name + ".png");

        // The drawer covers the right edge below the top inset, the editor shows beside it.
        EXPECT_EQ (host->getBounds(), juce::Rectangle<int> (540, 40, 420, 740)) << name;
        // At rest the 420-px drawer starts at 960 - 420 = 540; a position strictly between that
        // and the right edge shows that the first image caught the slide under way.
        EXPECT_LT (halfX, 960) << name;
        EXPECT_GT (halfX, 540) << name;
        EXPECT_FALSE (WidgetTest::nearlyEqual (full.getPixelAt (750, 400), background.getPixelAt (750, 400), 4))
            << name;
        EXPECT_TRUE (WidgetTest::nearlyEqual (full.getPixelAt (450, 600), background.getPixelAt (450, 600), 2))
            << name << ": beside the drawer the background shows";
        EXPECT_TRUE (WidgetTest::nearlyEqual (full.getPixelAt (900, 20), background.getPixelAt (900, 20), 2))
            << name << ": the top strip stays uncovered";
        editor.reset();
    }
}
} // namespace
