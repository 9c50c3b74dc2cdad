/*
 * Checks the help strip: a title column at the left and a text area that shows either a tooltip or
 * a default message. The tests change its size, language and theme, then read the text area or
 * look for text-coloured pixels in a rendered image. Language and theme changes are passed on by
 * calling localeChanged and refreshThemeColours directly. The two differ in effect: a language
 * change drops the shown tooltip, a theme change keeps it.
 */
#include "theme/FactoryThemePresets.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/navigation/HelpPanel.h"
#include "ui/navigation/NavigationTestSupport.h"
#include "ui/widgets/WidgetTestSupport.h"

namespace HelpPanelTests
{
class HelpPanelTest : public NavigationTest::NavigationGuiTest
{
};

TEST_F (HelpPanelTest, TextAreaTakesWhatIsLeftOfTheTitleColumnAndMargins)
{
    HelpPanel panel (processor->parameters, *processor);

    // The text starts at 95, or at the panel's right edge if that comes first, and is max (0,
    // width - 105) wide: 1200 gives 1095, 106 gives 1 and 105 gives 0. Its height is max (0,
    // height - 6), and its top is 3 unless the panel itself is lower than that.
    const struct
    {
        int width, height;
        juce::Rectangle<int> text;
    } cases[] = {
        { 1200, 60, { 95, 3, 1095, 54 } }, { 80, 60, { 80, 3, 0, 54 } },  // the title column is the whole panel
        { 60, 60, { 60, 3, 0, 54 } },      { 105, 60, { 95, 3, 0, 54 } }, // up to 105 px the text area is zero wide
        { 106, 60, { 95, 3, 1, 54 } },     { 300, 6, { 95, 3, 195, 0 } }, // up to 6 px high it is zero high
        { 300, 2, { 95, 2, 195, 0 } },
    };

    for (const auto& c : cases)
    {
        panel.setSize (c.width, c.height);
        EXPECT_EQ (panel.getTextArea().getBounds(), c.text) << c.width << " x " << c.height;
    }
}

TEST_F (HelpPanelTest, TitleAndDefaultMessageFollowTheLanguageParameter)
{
    // The order is that of the language parameter's values, as the loop index picks both. The
    // literals hold UTF-8 bytes, which is why they're converted with fromUTF8 before comparing.
    const struct
    {
        const char* title;
        const char* message;
    } texts[] = {
        { "HELP", "Hover over any parameter to see detailed information." },
        { "ПОМОЩЬ", "Наведите курсор на любой параметр, чтобы увидеть подробную информацию." },
        { "ヘルプ", "パラメータにマウスを重ねると詳細情報が表示されます。" },
        { "AJUDA", "Passe o mouse sobre qualquer parâmetro para ver informações detalhadas." },
        { "HILFE", "Bewegen Sie die Maus über einen Parameter, um detaillierte Informationen zu sehen." },
        { "AYUDA", "Pase el ratón sobre cualquier parámetro para ver información detallada." },
        { "AIDE", "Survolez n'importe quel paramètre pour voir des informations détaillées." },
    };

    HelpPanel panel (processor->parameters, *processor);
    // Shown once, so only the first pass of the loop has a tooltip to replace; the later ones go
    // from one default message to the next.
    panel.showTooltipText ("Crossfeed amount");

    for (int index = 0; index < 7; ++index)
    {
        setLanguageIndex (index);
        panel.localeChanged();

        // The language change puts the default message back even while a tooltip was shown.
        EXPECT_EQ (panel.getTitleText(), juce::String::fromUTF8 (texts[index].title)) << index;
        EXPECT_EQ (panel.getTextArea().getText(), juce::String::fromUTF8 (texts[index].message)) << index;
    }
}

TEST_F (HelpPanelTest, TooltipTextSurvivesAThemeChangeAndTakesTheNewTextColour)
{
    HelpPanel panel (processor->parameters, *processor);
    panel.setSize (900, 60);
    panel.showTooltipText ("Crossfeed amount");
    const auto darkText = TemplateConstantsV2::Text::PRIMARY;

    Theme::ThemeManager::getInstance().setSeeds (Theme::FactoryThemePresets::get (7)); // a light theme
    TessaryTest::flushMessages();

    // Guards the colour check below: if both themes had the same text colour, that check would
    // pass without any refresh.
    ASSERT_NE (TemplateConstantsV2::Text::PRIMARY, darkText);
    panel.refreshThemeColours();
    EXPECT_EQ (panel.getTextArea().getText(), "Crossfeed amount");
    EXPECT_EQ (panel.getTextArea().findColour (juce::TextEditor::textColourId), TemplateConstantsV2::Text::PRIMARY);

    panel.clearTooltip();
    EXPECT_EQ (panel.getTextArea().getText(), "Hover over any parameter to see detailed information.");
}

TEST_F (HelpPanelTest, SnapshotShowsTheTitleAndTheMessageInJapaneseAndRussian)
{
    HelpPanel panel (processor->parameters, *processor);
    panel.setSize (1200, 60);

    for (int index : { 0, 1, 2 })
    {
        setLanguageIndex (index);
        panel.localeChanged();
        const auto image = WidgetTest::render (panel, TemplateConstantsV2::CorePalette::DARK_BG);
        WidgetTest::savePng (image, "help-panel-" + juce::String (index) + ".png");

        // The tolerance of 40 also accepts pixels that smoothing has blended slightly with the
        // background.
        const auto isText = [] (juce::Colour c)
        { return WidgetTest::nearlyEqual (c, TemplateConstantsV2::Text::PRIMARY, 40); };
        const auto title = WidgetTest::findPixels (image, { 0, 0, 80, 60 }, isText);
        const auto message = WidgetTest::findPixels (image, { 95, 0, 1095, 60 }, isText);
        EXPECT_FALSE (title.isEmpty()) << index;
        EXPECT_FALSE (message.isEmpty()) << index;
        // Ink 80 px wide would touch both edges of the title column, a sign that the title may be
        // cut off.
        EXPECT_LT (title.getWidth(), 80) << index;
    }
}
} // namespace HelpPanelTests
