/*
 * Table-driven checks of two text helpers: one puts values in place of literal placeholders, the
 * other turns integers into plain decimal digits. Placeholders are ordinary strings, so "{count}"
 * and "%d" are handled alike and no printf formatting takes place.
 */
#include "ui/locale/LocaleFormat.h"

#include <gtest/gtest.h>

#include <climits>

namespace LocaleFormatTests
{
TEST (LocaleFormat, FillsPlaceholdersByPlainReplacement)
{
    struct Row
    {
        const char* name;
        juce::String text;
        // An initializer_list only refers to its elements; they live as long as rows because the
        // rows are brace-initialised in place.
        std::initializer_list<LocaleFormat::Replacement> replacements;
        juce::String expected;
    };

    const Row rows[] = {
        { "named count",
          juce::String::fromUTF8 ("MIGRATE \xc2\xb7 {count}"),
          { { "{count}", "3" } },
          juce::String::fromUTF8 ("MIGRATE \xc2\xb7 3") },
        { "no placeholder", "Nothing to migrate.", { { "{count}", "3" } }, "Nothing to migrate." },
        { "every occurrence", "{0} and {0}", { { "{0}", "A" } }, "A and A" },
        { "several names",
          "{migrated} migrated, {skipped} skipped, {failed} failed",
          { { "{migrated}", "1" }, { "{skipped}", "2" }, { "{failed}", "0" } },
          "1 migrated, 2 skipped, 0 failed" },
        { "printf integer field", "Synced %dm ago", { { "%d", "12" } }, "Synced 12m ago" },
        { "printf string field", "Synced %s", { { "%s", "17 Dec" } }, "Synced 17 Dec" },
        { "stray fields stay text", "100% %x %n %s", { { "%d", "1" } }, "100% %x %n %s" },
        { "inserted values are not scanned again",
          "Failed to load preset: {name}",
          { { "{name}", "{name} %d" }, { "%d", "9" } },
          "Failed to load preset: {name} %d" },
        { "longer placeholder wins", "{1}{10}", { { "{1}", "a" }, { "{10}", "b" } }, "ab" },
        { "non-ASCII text around",
          juce::String::fromUTF8 ("\xe5\x90\x8c\xe6\x9c\x9f %d \xe5\x88\x86\xe5\x89\x8d"),
          { { "%d", "5" } },
          juce::String::fromUTF8 ("\xe5\x90\x8c\xe6\x9c\x9f 5 \xe5\x88\x86\xe5\x89\x8d") },
        { "empty placeholder ignored", "abc", { { "", "x" } }, "abc" },
    };

    // In the row about rescanning, {name} becomes "{name} %d", and the inserted %d stays although
    // a replacement for it is listed. In "{1}{10}" the closing brace keeps {1} from matching the
    // start of {10}, giving "ab".
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        EXPECT_EQ (LocaleFormat::fill (row.text, row.replacements), row.expected);
    }
}

TEST (LocaleFormat, FormatsIntegersWithoutTheProcessLocale)
{
    EXPECT_EQ (LocaleFormat::integer (0), "0");
    // No grouping separators may appear, whatever locale the process runs under.
    EXPECT_EQ (LocaleFormat::integer (1234567), "1234567");
    EXPECT_EQ (LocaleFormat::integer (-42), "-42");
    // The smallest value has no positive counterpart in long long, so an implementation that
    // negates first would overflow.
    EXPECT_EQ (LocaleFormat::integer (LLONG_MIN), "-9223372036854775808");
}
} // namespace LocaleFormatTests
