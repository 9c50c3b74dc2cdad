/*
 * Checks the built-in locale JSON resources from the raw bytes up: encoding and leading members
 * first, then the presence of each key listed in locale/looked_up_keys.txt, then the placeholders
 * of each translation against English. Languages are addressed by index, with English at 0, so the
 * loops that compare with English start at 1. For that comparison a text is reduced to a map of
 * placeholder counts, and the map to a string. The same comparison runs over the compiled tables
 * of LocaleStrings and TooltipStrings.
 */
#include "ui/locale/LocaleStrings.h"
#include "ui/locale/TooltipStrings.h"

#include "ui/locale/LocaleTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace LocaleResourcesTests
{
// Read by language index, so the order must follow getLanguageCodes() and there must be a name for
// each index below NUM_LANGUAGES. The name becomes part of the expected "_comment" member.
const char* const LANGUAGE_NAMES[] = { "English", "Russian", "Japanese", "Portuguese", "German", "Spanish", "French" };

/** Every placeholder of a text with its count: braces ("{count}", "{0}") and printf fields ("%d"). */
std::map<juce::String, int> placeholdersOf (const juce::String& text)
{
    std::map<juce::String, int> found;

    for (int i = 0; i < text.length(); ++i)
    {
        if (text[i] == '{')
        {
            const auto close = text.indexOfChar (i, '}');

            // A missing brace gives close = -1 and "{}" gives close = i + 1, so both fail the
            // first condition. Capitals and spaces inside the braces also rule a placeholder out:
            // "{count}" counts, "{Count}" does not.
            if (close > i + 1 && text.substring (i + 1, close).containsOnly ("abcdefghijklmnopqrstuvwxyz0123456789_"))
                ++found[text.substring (i, close + 1)];
        }
        else if (text[i] == '%' && i + 1 < text.length())
        {
            // The key is the percent sign with the one character after it, so "%d dB" yields "%d".
            // A percent sign that ends the text yields nothing.
            ++found[text.substring (i, i + 2)];
        }
    }

    return found;
}

// The map iterates in sorted order, so a translation may move its placeholders about: "{count} of
// {0}" and "{0}: {count}" both give "{{0} x1, {count} x1}". Comparing strings also makes a failure
// print both sides.
juce::String describe (const std::map<juce::String, int>& placeholders)
{
    juce::StringArray parts;

    for (const auto& [placeholder, count] : placeholders)
        parts.add (placeholder + " x" + juce::String (count));

    return "{" + parts.joinIntoString (", ") + "}";
}

TEST (LocaleResources, AreUtf8JsonObjectsWithoutBomAndWithLfLineEnds)
{
    for (int language = 0; language < LocaleStrings::NUM_LANGUAGES; ++language)
    {
        const auto code = LocaleManager::getLanguageCodes()[language];
        SCOPED_TRACE (code);

        int size = 0;
        const auto* data = BinaryData::getNamedResource ((code + "_json").toRawUTF8(), size);
        ASSERT_NE (data, nullptr);
        // The byte-order mark check reads bytes 0 to 2, so the test has to stop here on anything
        // shorter.
        ASSERT_GT (size, 3);

        // Plain char may be signed, and a negative value would never equal 0xef.
        const auto* bytes = reinterpret_cast<const unsigned char*> (data);
        EXPECT_FALSE (bytes[0] == 0xef && bytes[1] == 0xbb && bytes[2] == 0xbf) << "byte-order mark";
        EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (data, size)) << "invalid UTF-8";
        EXPECT_EQ (std::count (data, data + size, '\r'), 0) << "CR line ends";
        EXPECT_EQ (data[size - 1], '\n') << "no final line end";

        juce::var parsed;
        const auto text = juce::String::fromUTF8 (data, size);
        ASSERT_TRUE (juce::JSON::parse (text, parsed).wasOk());
        ASSERT_TRUE (parsed.isObject());

        // The property set keeps the order of insertion, so names 0 and 1 are the first two
        // members of the file.
        const auto& members = parsed.getDynamicObject()->getProperties();
        ASSERT_GE (members.size(), 2);
        EXPECT_EQ (members.getName (0).toString(), "_comment");
        EXPECT_EQ (members.getName (1).toString(), "_version");
        EXPECT_EQ (members.getValueAt (0).toString(),
                   "Tessary 2 - " + juce::String (LANGUAGE_NAMES[language]) + " Locale");
        EXPECT_EQ (members.getValueAt (1).toString(), "1.0.0");

        for (const auto& member : members)
            EXPECT_TRUE (member.value.isString()) << member.name.toString();

        // The reader keeps the last of two equal names, so a repeated key would hide a text.
        int memberLines = 0;

        // Counts on one member per line, indented by two spaces. A key written twice gives two
        // lines but one parsed member, and the counts differ.
        for (const auto& line : juce::StringArray::fromLines (text))
            if (line.startsWith ("  \""))
                ++memberLines;

        EXPECT_EQ (memberLines, members.size()) << "a repeated key";
    }
}

TEST (LocaleResources, HoldEveryLookedUpKeyWithATextInEveryLanguage)
{
    const auto keys = LocaleTest::readDataLines ("locale/looked_up_keys.txt");
    // A data file that cannot be read gives no lines, and the loops below would then pass without
    // looking up a key. The exact count has to change along with the list.
    ASSERT_EQ (keys.size(), 394);

    for (int language = 0; language < LocaleStrings::NUM_LANGUAGES; ++language)
    {
        const auto code = LocaleManager::getLanguageCodes()[language];
        SCOPED_TRACE (code);
        const auto table = LocaleTest::loadResourceTable (code);
        ASSERT_FALSE (table.empty());

        for (const auto& key : keys)
        {
            const auto found = table.find (key);
            ASSERT_NE (found, table.end()) << key;
            EXPECT_TRUE (found->second.trim().isNotEmpty()) << key;
        }

        for (const auto& [key, text] : table)
            EXPECT_TRUE (text.trim().isNotEmpty()) << key;
    }
}

TEST (LocaleResources, TranslationsKeepThePlaceholdersOfTheEnglishTexts)
{
    const auto english = LocaleTest::loadResourceTable ("en");
    ASSERT_FALSE (english.empty());

    for (int language = 1; language < LocaleStrings::NUM_LANGUAGES; ++language)
    {
        const auto code = LocaleManager::getLanguageCodes()[language];
        SCOPED_TRACE (code);
        const auto table = LocaleTest::loadResourceTable (code);

        // Equal sizes, together with the lookup of each English key below, mean that neither side
        // has a key the other lacks.
        EXPECT_EQ (table.size(), english.size()) << "same key set as English";

        for (const auto& [key, englishText] : english)
        {
            const auto found = table.find (key);
            ASSERT_NE (found, table.end()) << key;
            EXPECT_EQ (describe (placeholdersOf (found->second)), describe (placeholdersOf (englishText))) << key;
        }
    }

    auto checkTables = [] (auto tables)
    {
        for (const auto& entry : tables)
            for (int language = 1; language < LocaleStrings::NUM_LANGUAGES; ++language)
                EXPECT_EQ (describe (placeholdersOf (juce::String::fromUTF8 (entry.table[language]))),
                           describe (placeholdersOf (juce::String::fromUTF8 (entry.table[0]))))
                    << entry.name << " language " << language;
    };

    checkTables (LocaleStrings::getAllTables());
    checkTables (TooltipStrings::getAllTables());
}
} // namespace LocaleResourcesTests
