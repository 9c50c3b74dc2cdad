/*
 * Checks the declared palette constants against data tables keyed by group and member name. The
 * table readers build maps, the two mismatch functions compare those with the catalogue's entries
 * and return readable problems, and the tests turn problems into failures. Live constants are
 * shared by the whole process and change with the theme, so their start-up values are checked in a
 * separate process, while fixed constants and defaults are checked again after each preset. The
 * last test checks the tracked list's order by address.
 */
#include "theme/FactoryThemePresets.h"
#include "theme/PaletteCatalogue.h"
#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeManager.h"
#include "theme/ThemeTestSupport.h"
#include "theme/TrackedPaletteConstants.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

// The expected values come from data files extracted mechanically from the palette tables, so a
// slip in the code's tables shows up as a difference here.

namespace
{
struct ExpectedConstant
{
    juce::String storage;
    juce::String value; // "#AARRGGBB", or "-" where the start-up value is open
};

using Key = std::pair<juce::String, juce::String>;

std::map<Key, ExpectedConstant> expectedConstants()
{
    std::map<Key, ExpectedConstant> expected;

    // A repeated group and name overwrites the earlier row, so a duplicate shows up as a map
    // smaller than the expected size.
    for (const auto& row : TessaryTest::readDataRows ("theme/palette_constants.tsv"))
        expected[{ row[0], row[1] }] = { row[2], row[3] };

    return expected;
}

std::map<Key, juce::String> expectedDefaults()
{
    std::map<Key, juce::String> expected;

    for (const auto& row : TessaryTest::readDataRows ("theme/palette_defaults.tsv"))
        expected[{ row[0], row[1] }] = row[2];

    return expected;
}

/** Mismatches between the declared constants (their current values) and the tables. */
std::vector<std::string> constantMismatches (bool includeLive)
{
    std::vector<std::string> problems;
    const auto expected = expectedConstants();

    for (const auto& e : TessaryTest::paletteEntries())
    {
        const auto name = juce::String (e.group) + "::" + e.name;
        const auto found = expected.find ({ e.group, e.name });

        if (found == expected.end())
        {
            problems.push_back ("not in the tables: " + name.toStdString());
            continue;
        }

        if ((found->second.storage == "live") != e.live)
            problems.push_back ("storage differs: " + name.toStdString());

        // Live constants are compared only on request, because a theme applied earlier in the
        // process may have changed them. A value of "-" skips the comparison, though the name and
        // storage are still checked.
        if ((includeLive || ! e.live) && found->second.value != "-"
            && TessaryTest::argbText (*e.colour) != found->second.value.toStdString())
            problems.push_back (name.toStdString() + " is " + TessaryTest::argbText (*e.colour) + ", expected "
                                + found->second.value.toStdString());
    }

    return problems;
}

std::vector<std::string> defaultMismatches()
{
    std::vector<std::string> problems;
    const auto expected = expectedDefaults();

    for (const auto& e : TessaryTest::defaultEntries())
    {
        const auto found = expected.find ({ e.group, e.name });

        if (found == expected.end())
            problems.push_back (std::string ("not in the tables: ") + e.group + "::" + e.name);
        else if (TessaryTest::argbText (*e.colour) != found->second.toStdString())
            problems.push_back (std::string (e.group) + "::" + e.name + " is " + TessaryTest::argbText (*e.colour));
    }

    return problems;
}

// Runs in a fresh process, before anything has used the theme manager.
[[noreturn]] void exitWithStartUpMismatches()
{
    auto problems = constantMismatches (true);

    // The flag is a bool, so the colour catalogue leaves it out and it needs its own check.
    if (TemplateConstantsV2::RoundedPanel::MOBILE_BACKING_ENABLED)
        problems.push_back ("the backing flag starts set");

    for (const auto& p : problems)
        std::fprintf (stderr, "%s\n", p.c_str());

    // _Exit below runs no destructors or exit handlers and need not flush stdio, so the messages
    // are flushed here first.
    std::fflush (stderr);
    std::_Exit (problems.empty() ? 0 : 1);
}
} // namespace

TEST (PaletteConstants, TablesHaveTheDocumentedShape)
{
    const auto expected = expectedConstants();
    EXPECT_EQ (expected.size(), 526u);

    std::set<juce::String> groups;
    int live = 0, fixed = 0;

    for (const auto& [key, constant] : expected)
    {
        groups.insert (key.first);
        (constant.storage == "live" ? live : fixed)++;
    }

    EXPECT_EQ (groups.size(), 38u);
    EXPECT_EQ (live, 430);
    EXPECT_EQ (fixed, 96);
    EXPECT_EQ (expectedDefaults().size(), 73u);

    // Every colour of the tables is declared, and nothing else (the one flag aside).
    EXPECT_EQ (TessaryTest::paletteEntries().size(), 525u);
    EXPECT_EQ (TessaryTest::defaultEntries().size(), 73u);
}

TEST (PaletteConstantsDeathTest, StartUpValuesMatchTheTables)
{
    // A fresh process: other tests in this one may already have applied a theme.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    // The threadsafe style starts the test binary again for the child, which runs this test up to
    // here and then calls the function. Exit code 0 means that the problem list was empty.
    EXPECT_EXIT (exitWithStartUpMismatches(), ::testing::ExitedWithCode (0), "");
}

TEST (PaletteConstants, FixedConstantsAndDefaultsNeverChange)
{
    auto& manager = Theme::ThemeManager::getInstance();

    for (int preset = 0; preset < Theme::FactoryThemePresets::COUNT; ++preset)
    {
        SCOPED_TRACE ("preset " + std::to_string (preset + 1));
        manager.setSeeds (Theme::FactoryThemePresets::get (preset));

        // Passing false leaves out the live values, which the preset has just changed; storage is
        // still compared.
        for (const auto& problem : constantMismatches (false))
            ADD_FAILURE() << problem;

        for (const auto& problem : defaultMismatches())
            ADD_FAILURE() << problem;
    }

    EXPECT_EQ (TemplateConstantsV2::DialogOverlay::COMBO_ARROW.getARGB(), 0xffc315ffu);
    EXPECT_EQ (TemplateConstantsV2::Meter::LOUDNESS_LABEL.getARGB(), 0xff808080u);

    // The manager is a singleton, so the last preset would otherwise stay in force for later tests
    // in this process.
    manager.setSeeds (Theme::ThemeSeeds::factory());
    TessaryTest::flushMessages();
}

TEST (PaletteConstants, TrackedListMatchesTheTable)
{
    std::map<juce::String, const juce::Colour*> byName;

    for (const auto& e : TessaryTest::paletteEntries())
        byName[juce::String (e.group) + "::" + e.name] = e.colour;

    const auto rows = TessaryTest::readDataRows ("theme/tracked_constants.tsv");
    const auto& tracked = Theme::TrackedPaletteConstants::getAll();
    // These stop the test on a wrong count, because the loop below uses the row index on both
    // lists.
    ASSERT_EQ (rows.size(), 373u);
    ASSERT_EQ (tracked.size(), 373u);

    // Compares addresses, so two constants of equal colour are still told apart and the order
    // matters. A row with an unknown name makes operator[] insert a null pointer, which is then
    // what the tracked entry is compared with.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ (tracked[i], byName[rows[i][0] + "::" + rows[i][1]]) << "entry " << i << " " << rows[i][1];

    EXPECT_EQ (Theme::TrackedPaletteConstants::snapshot().size(), 373u);
}
