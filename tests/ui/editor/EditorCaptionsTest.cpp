#include "ui/editor/EditorTestSupport.h"

#include "ui/graphs/GraphPanel.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/locale/LocaleTestSupport.h"
#include "ui/widgets/CaptionCheck.h"

namespace
{
using Route = VESKLimiterAudioProcessorEditorV2::MainRoute;

class EditorCaptionsTest : public EditorTest::EditorGuiTest
{
protected:
    /** Every text of a language's tables, in capitals. */
    static CaptionCheck::KnownTexts knownTexts (int language)
    {
        CaptionCheck::KnownTexts texts;
        for (const auto& [key, text] : LocaleTest::loadResourceTable (LocaleManager::getLanguageCodes()[language]))
            texts.insert (TextCase::toUpper (text));
        for (const auto& named : LocaleStrings::getAllTables())
            texts.insert (TextCase::toUpper (LocaleStrings::getLocalizedText (named.table, language)));
        return texts;
    }
};

// Every caption of the main editor, in every language, at the size the editor opens in most hosts:
// no word broken over two lines, no text outside its box, none left out.
TEST_F (EditorCaptionsTest, EveryCaptionIsReadWholeInEveryLanguage)
{
    TessaryTest::tolerateXErrors(); // a graph may open its own window on a display without a window manager
    const auto languages = TessaryTest::everyLanguage();
    ASSERT_EQ (languages.size(), 7u);

    for (const auto& language : languages)
    {
        const auto& [code, index] = language;
        openEditorIn (language, 960, 780);
        TessaryTest::pumpMessages (30);

        for (const auto route : { Route::crossfeed, Route::graphs })
        {
            mainEditor().setActiveMainRoute (route);
            TessaryTest::pumpMessages (10);

            // The graphs route with every graph that fits turned on.
            if (auto* graphs = mainEditor().getGraphPanel(); graphs != nullptr && route == Route::graphs)
            {
                for (int kind = 0; kind <= static_cast<int> (GraphKind::loudness); ++kind)
                    if (auto& button = graphs->getGraphButton (static_cast<GraphKind> (kind));
                        ! button.getToggleState())
                        button.triggerClick();
                TessaryTest::pumpMessages (20);
            }

            const auto where = code + " " + mainEditorRouteName (route);
            WidgetTest::savePng (editor->createComponentSnapshot (editor->getLocalBounds()),
                                 "tessary-captions-" + code + "-" + mainEditorRouteName (route) + ".png");

            for (const auto& finding : CaptionCheck::checkAllLabels (*editor, knownTexts (index)))
                ADD_FAILURE() << where << ": " << finding;
        }

        editor.reset();
    }

    LocaleManager::getInstance().loadLocale ("en");
}
} // namespace
