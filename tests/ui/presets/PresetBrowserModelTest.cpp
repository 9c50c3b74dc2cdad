/*
 * Tests the logic behind the preset browser without any window: sorting, filtering, row building,
 * display names and the decisions behind the buttons. The model takes a preset list through
 * setPresets(), and populatePresets() turns it into visible rows according to the selected
 * sub-category, search text and filters. Tests set those fields directly and then populate again,
 * because the rows are a result of that call. Row 0 is the factory-defaults row whenever a
 * sub-category is selected, so presets start at row 1.
 */
#include "ui/presets/PresetBrowserModel.h"

#include "support/TemporaryHomeTest.h"
#include "ui/locale/LocaleManager.h"

#include <gtest/gtest.h>

namespace PresetBrowserModelTests
{
using Model = PresetBrowserModel;
using Row = PresetBrowserModel::TableRow;

// Builds a record without creating a file. An empty category falls back to the group, and the
// folder follows the factory flag: preset ("Warm") gets /presets/USER/CROSSFEED/Warm.xml.
PresetInfo preset (const juce::String& name, const juce::String& group = "CROSSFEED", bool isFactory = false,
                   const juce::String& category = {})
{
    PresetInfo info;
    info.name = name;
    info.parameterGroup = group;
    info.category = category.isEmpty() ? group : category;
    info.isFactory = isFactory;
    info.filePath = "/presets/" + juce::String (isFactory ? "FACTORY" : "USER") + "/" + group + "/" + name + ".xml";
    return info;
}

// Names of the visible preset rows in order, leaving out the factory-defaults row.
juce::StringArray presetNames (const Model& model)
{
    juce::StringArray names;

    for (const auto& row : model.presetRows)
        if (row.kind == Row::Preset)
            names.add (row.info.name);

    return names;
}

// Names from the sorted list that lies before the sub-category, search and filters are applied.
juce::StringArray listedNames (const Model& model)
{
    juce::StringArray names;

    for (const auto& info : model.listedPresets)
        names.add (info.name);

    return names;
}

/** A model showing the crossfeed sub-category of a small list. */
class BrowserModelTest : public TessaryTest::TemporaryHomeTest
{
protected:
    void SetUp() override
    {
        TessaryTest::TemporaryHomeTest::SetUp();
        // Labels and messages are compared with their English texts, so the language is fixed
        // here.
        LocaleManager::getInstance().loadLocale ("en");
    }

    // The sub-category has to be set before populatePresets(), which reads it while building the
    // rows.
    void show (std::vector<PresetInfo> presets, const juce::String& subcategory = "CROSSFEED")
    {
        model.setPresets (std::move (presets));
        model.selectedSubcategory = subcategory;
        model.populatePresets();
    }

    Model model;
};

TEST_F (BrowserModelTest, SortsByCategoryThenNameByCodePoint)
{
    struct Case
    {
        std::vector<PresetInfo> presets;
        juce::StringArray expected;
    };

    // Capital letters come before small ones by code point, so "Zeta" precedes "alpha", which an
    // order that ignores case would reverse.
    const Case cases[] = {
        { { preset ("beta"), preset ("Alpha") }, { "Alpha", "beta" } },
        { { preset ("alpha"), preset ("Zeta") }, { "Zeta", "alpha" } },
        // The category decides before the name.
        { { preset ("A", "X", false, "ZZZ"), preset ("Z", "X", false, "AAA") }, { "Z", "A" } },
    };

    for (const auto& c : cases)
    {
        // setPresets() sorts by itself; no rows need to be populated for this check.
        model.setPresets (c.presets);
        EXPECT_EQ (listedNames (model), c.expected) << c.expected.joinIntoString (",");
        EXPECT_EQ (model.allPresets.size(), model.listedPresets.size());
    }
}

TEST_F (BrowserModelTest, PresetRowsStartWithTheFactoryDefaultsRowAndHideBracketNames)
{
    show ({ preset ("[hidden]"), preset ("Open"), preset ("Other", "COLOR") });

    // Of the three presets one is hidden for its bracket and one belongs to another group, which
    // leaves "Open" below the factory-defaults row.
    ASSERT_EQ (model.presetRows.size(), 2u);
    EXPECT_EQ (model.presetRows[0].kind, Row::FactoryDefaults);
    EXPECT_EQ (model.presetRows[0].label, "Restore Factory Defaults");
    EXPECT_EQ (presetNames (model), juce::StringArray ({ "Open" }));

    model.selectedSubcategory = "GRAPHS_FULL";
    model.populatePresets();
    EXPECT_EQ (model.presetRows.size(), 1u) << "nothing matching leaves only the factory-defaults row";

    model.selectedSubcategory = {};
    model.populatePresets();
    EXPECT_TRUE (model.presetRows.empty()) << "no sub-category, no rows at all";
}

TEST_F (BrowserModelTest, SearchIsTrimmedAndIgnoresLetterCaseAlsoInCyrillic)
{
    struct Case
    {
        const char* search;
        std::vector<const char*> expected;
    };

    // "Other" is not found by "cross" although its group is CROSSFEED, so the group takes no part
    // in the search. Blanks alone trim to an empty text, which restricts nothing and shows the
    // full order: capitals, small letters, then Cyrillic.
    const Case cases[] = {
        { " cross ", { "Big CROSS", "crossfeed warm" } },
        { "   ", { "Big CROSS", "Other", "crossfeed warm", "\xd0\xa2\xd1\x91\xd0\xbf\xd0\xbb\xd1\x8b\xd0\xb9" } },
        { "\xd1\x82\xd1\x91\xd0\xbf", { "\xd0\xa2\xd1\x91\xd0\xbf\xd0\xbb\xd1\x8b\xd0\xb9" } },
        { "warm", { "crossfeed warm" } },
        { "zzz", {} },
    };

    show ({ preset ("crossfeed warm"), preset ("Big CROSS"), preset ("Other"),
            preset (juce::String::fromUTF8 ("\xd0\xa2\xd1\x91\xd0\xbf\xd0\xbb\xd1\x8b\xd0\xb9")) });

    for (const auto& c : cases)
    {
        // The escaped bytes are UTF-8 and have to be decoded as such, or the comparison would work
        // on the wrong characters.
        model.searchText = juce::String::fromUTF8 (c.search);
        model.populatePresets();

        juce::StringArray expected;
        for (const auto* name : c.expected)
            expected.add (juce::String::fromUTF8 (name));

        EXPECT_EQ (presetNames (model), expected) << c.search;
    }
}

TEST_F (BrowserModelTest, SourceAndCategoryFiltersRestrictTheRows)
{
    struct Case
    {
        Model::SourceFilter source;
        juce::StringArray ticked;
        juce::StringArray expected;
    };

    // Source and ticks both have to match, in addition to the sub-category that show() selected.
    const Case cases[] = {
        { Model::SourceFilter::All, {}, { "Factory one", "User one" } },
        { Model::SourceFilter::Factory, {}, { "Factory one" } },
        { Model::SourceFilter::User, {}, { "User one" } },
        { Model::SourceFilter::All, { "CROSSFEED" }, { "Factory one", "User one" } },
        // A tick on another group filters this one out; no ticks means no restriction.
        { Model::SourceFilter::All, { "COLOR" }, {} },
        { Model::SourceFilter::User, { "COLOR", "CROSSFEED" }, { "User one" } },
    };

    show ({ preset ("Factory one", "CROSSFEED", true), preset ("User one") });

    for (const auto& c : cases)
    {
        model.sourceFilter = c.source;
        model.categoryFilter = c.ticked;
        model.populatePresets();
        EXPECT_EQ (presetNames (model), c.expected) << (int) c.source << " " << c.ticked.joinIntoString (",");
        // The filters do not apply to the first row: it stays even where no preset is left.
        EXPECT_EQ (model.presetRows.front().kind, Row::FactoryDefaults);
    }
}

TEST_F (BrowserModelTest, FilterMenuListsGroupsInOrderWithTheirIds)
{
    model.categoryFilter = { "SIMPLE_L1", "COLOR" };
    const auto entries = model.buildCategoryFilterMenu();

    std::vector<int> ids;
    juce::StringArray ticked;

    for (const auto& entry : entries)
    {
        // Separators are written as -1 so that their positions can be compared along with the ids.
        ids.push_back (entry.kind == Model::FilterMenuEntry::Separator ? -1 : entry.id);
        if (entry.ticked)
            ticked.add (entry.text);
    }

    // Two commands come first, then a separator, a header and the groups. Group ids run on from 1
    // to 20 across the sections, while headers use large numbers that cannot collide with them.
    std::vector<int> expected { 10000, 10001, -1, 99999 };
    for (int id = 1; id <= 17; ++id)
        expected.push_back (id);
    for (int id : { -1, 99995, 18, 19, 99994, 20 })
        expected.push_back (id);

    EXPECT_EQ (ids, expected);
    EXPECT_EQ (ticked, juce::StringArray ({ "Simple Pass 1", "Colour Theme" }));
    EXPECT_EQ (entries[3].kind, Model::FilterMenuEntry::Header);
    EXPECT_EQ (entries[3].text, "-- LIMITER --");
}

TEST_F (BrowserModelTest, FilterMenuResultsEditTheTickedSet)
{
    // A group's menu id is its position in this list plus one, so id 20 stands for the last group,
    // COLOR.
    const auto groups = Model::getFilterGroups();
    ASSERT_EQ (groups.size(), 20);

    struct Step
    {
        int result;
        bool refilters;
        int tickedAfter;
    };

    // The ticked set carries over from step to step. Id 5 therefore removes a tick after "select
    // all" and puts it back later, and 21, one past the last group, leaves the count at 1. Only a
    // result of 0 reports that no new filtering is needed.
    const Step steps[] = {
        { 10000, true, 20 }, // select all
        { 5, true, 19 },     // untick one
        { 0, false, 19 },    // dismissed: nothing
        { 12345, true, 19 }, // unknown id: no change, still re-filters
        { 5, true, 20 },     // tick again
        { 10001, true, 0 },  // clear all
        { 20, true, 1 },     { 21, true, 1 },
    };

    for (const auto& step : steps)
    {
        EXPECT_EQ (model.applyCategoryFilterResult (step.result, groups), step.refilters) << step.result;
        EXPECT_EQ (model.categoryFilter.size(), step.tickedAfter) << step.result;
    }

    EXPECT_EQ (model.categoryFilter, juce::StringArray ({ "COLOR" }));
}

TEST_F (BrowserModelTest, DisplayNamesComeFromTheTablesThenTheRegistry)
{
    // Two ids can share one display name, and the lookup ignores letter case, as the lower-case
    // "crossfeed" shows.
    EXPECT_EQ (model.getDisplayNameForParameterGroup ("output_column"),
               model.getDisplayNameForParameterGroup ("SOFT_COLUMN"));
    EXPECT_EQ (model.getDisplayNameForParameterGroup ("output_column"), "Soft Safety");
    EXPECT_EQ (model.getDisplayNameForParameterGroup ("crossfeed"), "Verevoved Preset");
    EXPECT_EQ (model.getDisplayNameForParameterGroup ("GRAPHS_SPLIT"),
               juce::String::fromUTF8 ("Graphs \xc2\xb7 Split Panel"));
    // Unknown ids get the registry's full-state record.
    EXPECT_EQ (model.getDisplayNameForParameterGroup ("NO_SUCH_GROUP"), "Full State");
    // Without a name the id itself is shown, with underscores turned into blanks and its letter
    // case kept. A given name wins over the id.
    EXPECT_EQ (Model::displayNameFromRegistry ("my_Custom_id", {}), "my Custom id");
    EXPECT_EQ (Model::displayNameFromRegistry ("X_Y", "Named"), "Named");
}

TEST_F (BrowserModelTest, CategoryClickSelectsItsDefaultSubcategory)
{
    struct Case
    {
        int row;
        juce::StringArray subcategories;
        juce::String selected;
        int selectedRow;
    };

    // COLOR is offered although none of the presets below belongs to it, so the categories do not
    // depend on the loaded list.
    const Case cases[] = {
        { 0, { "CROSSFEED" }, "CROSSFEED", 0 },
        { 1, { "GRAPHS_FULL", "GRAPHS_SPLIT" }, "GRAPHS_FULL", 0 },
        { 2, { "COLOR" }, "COLOR", 0 },
    };

    model.setPresets ({ preset ("Wide", "GRAPHS_FULL"), preset ("Narrow", "GRAPHS_SPLIT"), preset ("Warm") });
    // categoryClicked() takes an index into these rows, so they are built before the first click.
    model.buildMasterCategoryRows();

    for (const auto& c : cases)
    {
        // The return value is the sub-category row to highlight, which is the first one in all
        // three cases.
        EXPECT_EQ (model.categoryClicked (c.row), c.selectedRow);
        juce::StringArray labels;
        for (const auto& row : model.subcategoryRows)
            labels.add (row.label);
        EXPECT_EQ (labels, c.subcategories);
        EXPECT_EQ (model.selectedSubcategory, c.selected);
    }

    // The click selects GRAPHS_FULL and repopulates, so only "Wide" shows until the second
    // sub-category is clicked. Rows that do not exist give false or -1.
    model.categoryClicked (1);
    EXPECT_EQ (presetNames (model), juce::StringArray ({ "Wide" }));
    EXPECT_TRUE (model.subcategoryClicked (1));
    EXPECT_EQ (presetNames (model), juce::StringArray ({ "Narrow" }));
    EXPECT_FALSE (model.subcategoryClicked (7));
    EXPECT_EQ (model.categoryClicked (9), -1);
}

TEST_F (BrowserModelTest, NameCellTellsSharedUserNamesApartByProfileAndDate)
{
    // Presets made here share a name and a date, so the profile is what separates the two user
    // entries.
    auto twin = [] (const juce::String& profile, bool isFactory)
    {
        auto info = preset ("Same", "CROSSFEED", isFactory);
        info.htProfileName = profile;
        info.dateText = "05 Mar";
        return info;
    };

    show ({ twin ("Alice", false), twin ("Bob", false), twin ("Carol", true), twin ("Carol", true),
            [&]
            {
                auto single = twin ("Dave", false);
                single.name = "Unique";
                return single;
            }() });

    juce::StringArray cells;
    for (const auto& row : model.presetRows)
        if (row.kind == Row::Preset)
            cells.add (Model::nameCellText (row));

    const auto dot = juce::String::fromUTF8 ("\xc2\xb7");
    EXPECT_TRUE (cells.contains ("Same  " + dot + "  Alice " + dot + " 05 Mar"));
    EXPECT_TRUE (cells.contains ("Same  " + dot + "  Bob " + dot + " 05 Mar"));
    EXPECT_EQ (std::count (cells.begin(), cells.end(), juce::String ("Same")), 2) << "factory twins show the bare name";
    // This one has a profile and a date as well, but with a name of its own it needs neither.
    EXPECT_TRUE (cells.contains ("Unique"));
}

TEST_F (BrowserModelTest, DeletedPathsLeaveBothListsIgnoringCase)
{
    show ({ preset ("Keep"), preset ("Gone") });
    model.selectedCategory = "CROSSFEED";
    // Sorted, "Gone" is row 1 and "Keep" row 2. Removing "Gone" leaves rows 0 and 1, so the old
    // index would point past the end; the selection is dropped although the selected preset itself
    // survives.
    model.selectedPresetRow = 2;

    // The path is lowered to show that matching ignores letter case.
    model.removePresetPaths ({ preset ("Gone").filePath.toLowerCase() });

    EXPECT_EQ (listedNames (model), juce::StringArray ({ "Keep" }));
    EXPECT_EQ (model.allPresets.size(), 1u);
    EXPECT_EQ (presetNames (model), juce::StringArray ({ "Keep" }));
    EXPECT_EQ (model.selectedPresetRow, -1);
}

TEST_F (BrowserModelTest, DeletionRulesRefuseInOrder)
{
    const auto userFile = home().getChildFile ("USER/CROSSFEED/Mine.xml");
    // One case needs a file that exists on disk; create() also makes the missing parent folders.
    ASSERT_TRUE (userFile.create().wasOk());

    auto info = [] (const juce::String& path, bool isFactory)
    {
        PresetInfo result;
        result.name = "P";
        result.filePath = path;
        result.isFactory = isFactory;
        return result;
    };

    struct Case
    {
        PresetInfo preset;
        Model::DeleteDecision::Kind kind;
        const char* titleKey;
    };

    // The order of the rules shows in cases that break more than one. An existing file in USER is
    // still refused as factory when its flag says so, and a FACTORY folder is enough without the
    // flag, with either kind of slash. A path outside both folders gets the user-only message even
    // though its file is missing too. The path ending in a slash names a folder, not a preset
    // file, and is refused like a missing one.
    const Case cases[] = {
        { info (userFile.getFullPathName(), true), Model::DeleteDecision::Refuse, "presetdialog_error_factory_title" },
        { info ("/x/FACTORY/CROSSFEED/P.xml", false), Model::DeleteDecision::Refuse,
          "presetdialog_error_factory_title" },
        { info ("C:\\x\\FACTORY\\P.xml", false), Model::DeleteDecision::Refuse, "presetdialog_error_factory_title" },
        { info ("/x/USER/CROSSFEED/Missing.xml", false), Model::DeleteDecision::Refuse,
          "presetdialog_error_delete_title" },
        { info ("C:\\x\\USER\\Missing.xml", false), Model::DeleteDecision::Refuse, "presetdialog_error_delete_title" },
        { info (userFile.getParentDirectory().getFullPathName() + "/", false), Model::DeleteDecision::Refuse,
          "presetdialog_error_delete_title" },
        { info (userFile.getFullPathName(), false), Model::DeleteDecision::Confirm, "" },
        { info ("/x/elsewhere/P.xml", false), Model::DeleteDecision::Refuse, "presetdialog_error_user_only_title" },
        // The factory-defaults row carries a default record, which counts as factory.
        { PresetInfo(), Model::DeleteDecision::Refuse, "presetdialog_error_factory_title" },
    };

    for (const auto& c : cases)
    {
        const auto decision = Model::decideDeletion (c.preset, 3);
        EXPECT_EQ (decision.kind, c.kind) << c.preset.filePath;
        EXPECT_EQ (decision.titleKey, juce::String (c.titleKey)) << c.preset.filePath;
        // The row index is handed through unchanged, also when the deletion is refused.
        EXPECT_EQ (decision.rowIndex, 3);
    }
}

TEST_F (BrowserModelTest, LoadResaveAndDeleteDoNothingWithoutASelection)
{
    const auto existing = home().getChildFile ("USER/CROSSFEED/There.xml");
    ASSERT_TRUE (existing.create().wasOk());
    auto there = preset ("There");
    // Points the record at the file just created; "Missing" keeps its made-up path, so the two
    // differ in whether the file exists.
    there.filePath = existing.getFullPathName();
    show ({ there, preset ("Missing") });

    struct Case
    {
        int selected;
        Model::LoadAction load;
        bool resaves;
        Model::DeleteDecision::Kind deletion;
    };

    // By name "Missing" is row 1 and "There" row 2. Selections of -1 and 7 lie outside the rows
    // and lead to nothing. A missing file stops loading and deleting but not resaving, which
    // writes the file anew.
    const Case cases[] = {
        { -1, Model::LoadAction::None, false, Model::DeleteDecision::None },
        { 7, Model::LoadAction::None, false, Model::DeleteDecision::None },
        { 0, Model::LoadAction::FactoryResetConfirmation, false, Model::DeleteDecision::Refuse },
        { 1, Model::LoadAction::MissingFileWarning, true, Model::DeleteDecision::Refuse },
        { 2, Model::LoadAction::Load, true, Model::DeleteDecision::Confirm },
    };

    for (const auto& c : cases)
    {
        model.selectedPresetRow = c.selected;
        EXPECT_EQ (model.loadButtonAction(), c.load) << c.selected;
        EXPECT_EQ (model.resaveRequest().has_value(), c.resaves) << c.selected;
        EXPECT_EQ (model.deleteButtonDecision().kind, c.deletion) << c.selected;
    }

    model.selectedPresetRow = 2;
    // The second half of the request is the question put to the user, with the group first and the
    // preset name after it.
    EXPECT_EQ (model.resaveRequest()->second, "Resave [CROSSFEED] + [There]?\nThis will overwrite the existing file.");
}

TEST_F (BrowserModelTest, ClicksOnPresetRowsSelectAndReportTheGroup)
{
    show ({ preset ("Warm", "crossfeed") }, "crossfeed");

    // The group is stored in small letters but reported in capitals.
    EXPECT_EQ (model.presetClicked (1), "CROSSFEED");
    EXPECT_EQ (model.selectedPresetRow, 1);
    EXPECT_EQ (model.presetClicked (0), "") << "the factory-defaults row only selects";
    EXPECT_EQ (model.selectedPresetRow, 0);
    // A double click selects its row as well: the call for row 1 moves the selection there, and
    // the one for row 5, which does not exist, leaves it alone.
    EXPECT_EQ (model.presetDoubleClicked (0), Model::DoubleClickAction::FactoryResetConfirmation);
    EXPECT_EQ (model.presetDoubleClicked (1), Model::DoubleClickAction::Load);
    EXPECT_EQ (model.presetDoubleClicked (5), Model::DoubleClickAction::None);
    EXPECT_EQ (model.selectedPresetRow, 1);
}
} // namespace PresetBrowserModelTests
