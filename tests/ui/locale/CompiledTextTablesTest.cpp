/*
 * Checks the label and tooltip tables compiled into the program: which language a lookup picks,
 * what it falls back to, and whether the texts agree with the locale resources and name lists. A
 * lookup takes either a language index or a parameter state from which the index is read. Tests of
 * the second kind build a small parameter host, set its language and compare the result. The index
 * order is en, ru, jp, pt, de, es, fr, and tables, parameter values and resource codes all have to
 * share it.
 */
#include "ui/locale/LocaleStrings.h"
#include "ui/locale/TooltipStrings.h"

#include "parameters/ParameterLayout.h"
#include "ui/locale/LocaleTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace CompiledTextTablesTests
{
using LocaleTest::makeLanguageHost;
using LocaleTest::setLanguage;

// Labels are compared with the resource file of the language. Tooltips are compared with their own
// table entry at that index, so this proves the choice of language, not the wording.
TEST (CompiledTextTables, FollowTheLanguageParameter)
{
    auto host = makeLanguageHost();
    const auto japanese = LocaleTest::loadResourceTable ("jp");

    setLanguage (*host, 2);
    EXPECT_EQ (LocaleStrings::getCurrentLanguageIndex (host->parameters), 2);
    EXPECT_EQ (LocaleStrings::getLocalizedText (LocaleStrings::presetpanel_title, host->parameters),
               japanese.at ("presetpanel_title"));
    EXPECT_EQ (TooltipStrings::getTooltipText (TooltipStrings::meter_input, host->parameters),
               juce::String::fromUTF8 (TooltipStrings::meter_input[2]));

    setLanguage (*host, 0);
    EXPECT_EQ (LocaleStrings::getLocalizedText (LocaleStrings::presetpanel_title, host->parameters), "PRESETS");
    EXPECT_EQ (TooltipStrings::getTooltipText (TooltipStrings::topbar_product_state_undo, host->parameters),
               "Undo the last captured product-state edit.");
}

TEST (CompiledTextTables, FollowTheLanguageOfTheMainParameterLayout)
{
    // Uses the layout the plugin itself is built with, so a change to the id or type of its
    // language parameter shows up here, which the small test host could not reveal.
    LocaleTest::ParameterHost host (Parameters::createParameterLayout());

    for (int language = 0; language < LocaleStrings::NUM_LANGUAGES; ++language)
    {
        SCOPED_TRACE (language);
        setLanguage (host, language);
        // The code comes from the manager's list at the same index, which ties the parameter value
        // to the right resource file.
        const auto resource = LocaleTest::loadResourceTable (LocaleManager::getLanguageCodes()[language]);

        EXPECT_EQ (LocaleStrings::getCurrentLanguageIndex (host.parameters), language);
        EXPECT_EQ (LocaleStrings::getLocalizedText (LocaleStrings::topbarpanel_bypass_name, host.parameters),
                   resource.at ("topbarpanel_bypass_name"));
        EXPECT_EQ (TooltipStrings::getTooltipText (TooltipStrings::language_dropdown, host.parameters),
                   juce::String::fromUTF8 (TooltipStrings::language_dropdown[language]));
    }
}

TEST (CompiledTextTables, FallBackToEnglishForMissingOrOutOfRangeLanguages)
{
    struct Row
    {
        const char* name;
        std::function<std::unique_ptr<LocaleTest::ParameterHost>()> makeHost;
        // The index alone does not decide the text: 7 is reported unchanged, yet lies outside 0 to
        // 6, so the lookups still give English.
        int expectedIndex;
    };

    const Row rows[] = {
        { "value 7 of a wider integer parameter",
          []
          {
              // The wider range lets the parameter hold 7, one past the last language.
              auto host = makeLanguageHost (10);
              setLanguage (*host, 7);
              return host;
          },
          7 },
        { "no language parameter",
          []
          {
              juce::AudioProcessorValueTreeState::ParameterLayout layout;
              layout.add (
                  std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "bypass", 1 }, "Bypass", false));
              return std::make_unique<LocaleTest::ParameterHost> (std::move (layout));
          },
          0 },
        { "language parameter of another type",
          []
          {
              juce::AudioProcessorValueTreeState::ParameterLayout layout;
              // The id matches, but this is a choice parameter resting on entry 4, "de". The
              // expected index 0 shows that such a parameter is not read as a language.
              layout.add (std::make_unique<juce::AudioParameterChoice> (
                  juce::ParameterID { "current_language", 1 }, "Current Language",
                  juce::StringArray { "en", "ru", "jp", "pt", "de", "es", "fr" }, 4));
              return std::make_unique<LocaleTest::ParameterHost> (std::move (layout));
          },
          0 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        auto host = row.makeHost();
        EXPECT_EQ (LocaleStrings::getCurrentLanguageIndex (host->parameters), row.expectedIndex);
        EXPECT_EQ (LocaleStrings::getLocalizedText (LocaleStrings::presetpanel_title, host->parameters), "PRESETS");
        EXPECT_EQ (TooltipStrings::getTooltipText (TooltipStrings::preset_type_factory, host->parameters),
                   juce::String::fromUTF8 ("Show only Factory presets (built\xe2\x80\x91in)."));
    }
}

TEST (CompiledTextTables, NullEntriesFallBackToEnglishThenToFixedTexts)
{
    // Only indices 0 and 2 have texts. Index 2 gives its own entry, 1 and 6 are null and give
    // entry 0, and -1 is out of range and gives entry 0 too.
    const char* const partial[LocaleStrings::NUM_LANGUAGES] = { "English", nullptr, "Japanese", nullptr,
                                                                nullptr,   nullptr, nullptr };
    const char* const empty[LocaleStrings::NUM_LANGUAGES] = {};

    EXPECT_EQ (LocaleStrings::getLocalizedText (partial, 1), "English");
    EXPECT_EQ (LocaleStrings::getLocalizedText (partial, 2), "Japanese");
    EXPECT_EQ (LocaleStrings::getLocalizedText (partial, -1), "English");
    EXPECT_EQ (TooltipStrings::getTooltipText (partial, 6), "English");
    // With entry 0 null as well, each family ends at its own fixed text.
    EXPECT_EQ (LocaleStrings::getLocalizedText (empty, 3), "FALLBACK");
    EXPECT_EQ (TooltipStrings::getTooltipText (empty, 3), "No tooltip available");

    // The same two fallbacks must hold when the index, here 5, is read from the parameter.
    auto host = makeLanguageHost();
    setLanguage (*host, 5);
    EXPECT_EQ (LocaleStrings::getLocalizedText (partial, host->parameters), "English");
    EXPECT_EQ (TooltipStrings::getTooltipText (empty, host->parameters), "No tooltip available");
}

TEST (CompiledTextTables, HoldEveryTableWithSevenNonEmptyTexts)
{
    const auto labelNames = LocaleTest::readDataLines ("locale/label_tables.txt");
    const auto tooltipNames = LocaleTest::readDataLines ("locale/tooltip_tables.txt");

    // The tables parameter is generic so one check serves both families. A failed ASSERT leaves
    // only this lambda, so tooltips are still checked after a fault in the labels.
    auto checkFamily = [] (const char* family, const juce::StringArray& expectedNames, auto tables)
    {
        SCOPED_TRACE (family);
        std::set<juce::String> names;

        for (const auto& entry : tables)
        {
            names.insert (entry.name);

            for (int language = 0; language < LocaleStrings::NUM_LANGUAGES; ++language)
            {
                // Stops before a null pointer is turned into a string below; the trim there makes
                // a text of blanks count as empty.
                ASSERT_NE (entry.table[language], nullptr) << entry.name << " language " << language;
                EXPECT_TRUE (juce::String::fromUTF8 (entry.table[language]).trim().isNotEmpty())
                    << entry.name << " language " << language;
            }
        }

        // Comparing sets reports both a missing and an unexpected table, whatever their order. A
        // name that occurs twice would not show.
        EXPECT_EQ (names, std::set<juce::String> (expectedNames.begin(), expectedNames.end()));
    };

    checkFamily ("labels", labelNames, LocaleStrings::getAllTables());
    checkFamily ("tooltips", tooltipNames, TooltipStrings::getAllTables());
}

// The feedback knob sets how far the crossed path is attenuated: turned up, less of each channel
// reaches the other. Every language says so where it speaks of higher values.
TEST (CompiledTextTables, FeedbackTooltipSaysHigherValuesAttenuateTheCrossedSignal)
{
    // Rows follow the language index. The second column holds word stems, so "attenuat" matches
    // both "attenuate" and "attenuated". The first is matched with case, hence "Valores altos" in
    // one row and "valores altos" in another.
    const struct
    {
        const char* higherValues;
        const char* attenuate;
    } rows[LocaleStrings::NUM_LANGUAGES] = {
        { "Higher values", "attenuat" }, { "Большие значения", "ослабля" }, { "高い値", "減衰" },
        { "Valores altos", "atenua" },   { "Höhere Werte", "dämpf" },       { "valores altos", "atenú" },
        { "valeurs hautes", "atténu" },
    };

    for (int language = 0; language < LocaleStrings::NUM_LANGUAGES; ++language)
    {
        const auto text = TooltipStrings::getTooltipText (TooltipStrings::crossfeed_feedback, language);
        const auto& row = rows[language];
        SCOPED_TRACE (text);

        // From the words for "higher values" to the end of their clause.
        const auto clause = text.fromFirstOccurrenceOf (juce::String::fromUTF8 (row.higherValues), true, false)
                                .upToFirstOccurrenceOf (";", false, false)
                                .upToFirstOccurrenceOf (juce::String::fromUTF8 ("低い値"), false, false);
        // The clause is empty when the words for higher values are absent, so this catches a
        // reworded tooltip. The cut at a semicolon, or at the Japanese words for low values, keeps
        // a stem found in the part about lower values from passing the test.
        ASSERT_TRUE (clause.isNotEmpty());
        EXPECT_TRUE (clause.containsIgnoreCase (juce::String::fromUTF8 (row.attenuate)));
    }
}

TEST (CompiledTextTables, LabelTablesCarryTheTextsOfTheirResourceKeys)
{
    // Names of label tables that have no entry in the resource files; they are skipped below.
    const auto withoutKey = LocaleTest::readDataLines ("locale/label_tables_without_resource_key.txt");

    for (int language = 0; language < LocaleStrings::NUM_LANGUAGES; ++language)
    {
        const auto code = LocaleManager::getLanguageCodes()[language];
        SCOPED_TRACE (code);
        const auto resource = LocaleTest::loadResourceTable (code);
        // An empty resource table would otherwise be reported as one missing key after another.
        ASSERT_FALSE (resource.empty());

        for (const auto& entry : LocaleStrings::getAllTables())
        {
            if (withoutKey.contains (entry.name))
                continue;

            const auto found = resource.find (entry.name);
            // Must be an ASSERT, because the next line dereferences the iterator.
            ASSERT_NE (found, resource.end()) << entry.name;
            EXPECT_EQ (LocaleStrings::getLocalizedText (entry.table, language), found->second) << entry.name;
        }
    }
}
} // namespace CompiledTextTablesTests
