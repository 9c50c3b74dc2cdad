/*
 * Checks how presets are gathered from the factory and user folders, named for display and stepped
 * through. The fixture gives the listing tests a processor and crossfeed folder made after the
 * temporary home is set up, and real files are written there before a listing is compared. The
 * naming and stepping tests need no fixture, since they work on paths alone and supply their own
 * load callback.
 */
#include "ui/editor/TopBarPresetCatalog.h"

#include "presets/PresetWriterService.h"
#include "processor/PathConstants.h"
#include "processor/VESKLimiterAudioProcessor.h"
#include "support/TemporaryHomeTest.h"

#include <gtest/gtest.h>

namespace
{
using Entry = TopBarPresetCatalog::PresetEntry;

class TopBarPresetCatalogTest : public TessaryTest::TemporaryHomeTest
{
protected:
    // The base set-up comes first so that the processor and the shared folder are created once the
    // temporary home is in place.
    void SetUp() override
    {
        TemporaryHomeTest::SetUp();
        processor = std::make_unique<VESKLimiterAudioProcessor>();
        PathConstants::ensureSharedCrossfeedDirectoryExists();
    }

    void TearDown() override
    {
        // The processor goes before the base tear-down, the reverse of SetUp, so it does not
        // outlive the home it was created in.
        processor.reset();
        TemporaryHomeTest::TearDown();
    }

    /** Saves the crossfeed group as a user preset, as the preset browser does. */
    juce::File saveUserPreset (const juce::String& name)
    {
        PresetWriterService writer (processor->parameters, processor->crossfeedState.get());
        // EXPECT is used on the result because gtest's ASSERT macros return without a value and so
        // cannot stand in a function that returns a File.
        const auto result = writer.performParameterGroupSave (name, "CROSSFEED", {});
        EXPECT_TRUE (result.success) << result.errorMessage;
        return juce::File (result.filePath);
    }

    static juce::File factoryFolder() { return TopBarPresetCatalog::folderFor ("CROSSFEED", true); }
    static juce::File userFolder() { return TopBarPresetCatalog::folderFor ("CROSSFEED", false); }

    // Folds the origin into the name, so one list comparison checks order, name and source
    // together: a factory "Mid" becomes "Mid (F)".
    static juce::StringArray names (const std::vector<Entry>& entries)
    {
        juce::StringArray list;
        for (const auto& entry : entries)
            list.add (entry.name + (entry.isFactory ? " (F)" : ""));
        return list;
    }

    std::unique_ptr<VESKLimiterAudioProcessor> processor;
};

// Builds user entries whose files need not exist: "a" gets the path /presets/a.xml.
std::vector<Entry> entriesNamed (std::initializer_list<const char*> list)
{
    std::vector<Entry> entries;
    for (const auto* name : list)
        entries.push_back ({ name, juce::File ("/presets/" + juce::String (name) + ".xml"), false });
    return entries;
}

TEST_F (TopBarPresetCatalogTest, ListsFactoryAndUserPresetsByNameIgnoringCase)
{
    saveUserPreset ("b");
    saveUserPreset ("A");
    // The user file stays where it is, so "Mid" exists in both sources and the listing has to
    // order equal names, factory first.
    saveUserPreset ("Mid").copyFileTo (factoryFolder().getChildFile ("Mid [id=f1].xml"));

    // Names the browser did not write: an id with trailing blanks, an unclosed id, only an id.
    for (const auto* fileName : { "Spaced [id=abc]  .xml", "Open [id=abc.xml", " [id=zzz].xml", "notes.txt" })
        userFolder().getChildFile (fileName).replaceWithText ("<x/>");

    // The empty name comes from " [id=zzz].xml", which is listed although nothing is left once the
    // id is cut. The text file is absent.
    EXPECT_EQ (names (TopBarPresetCatalog::collect ("CROSSFEED", TopBarPresetCatalog::allSources)),
               (juce::StringArray { "", "A", "b", "Mid (F)", "Mid", "Open [id=abc", "Spaced" }));
    // The lower-case key has to find the same folder contents as the upper-case one.
    EXPECT_EQ (names (TopBarPresetCatalog::collect ("crossfeed", TopBarPresetCatalog::userOnly)),
               (juce::StringArray { "", "A", "b", "Mid", "Open [id=abc", "Spaced" }));
    EXPECT_EQ (names (TopBarPresetCatalog::collect ("CROSSFEED", TopBarPresetCatalog::factoryOnly)),
               (juce::StringArray { "Mid (F)" }));
}

TEST_F (TopBarPresetCatalogTest, AnyPresetAgreesWithTheFullListForEveryCategoryAndFilter)
{
    saveUserPreset ("Only user");

    for (const auto* key : { "CROSSFEED", "GRAPHS_FULL", "GRAPHS_SPLIT", "UNKNOWN" })
        for (const int filter : { 0, 1, 2 })
            EXPECT_EQ (TopBarPresetCatalog::hasAnyPreset (key, filter),
                       ! TopBarPresetCatalog::collect (key, filter).empty())
                << key << " " << filter;

    EXPECT_TRUE (PathConstants::getSharedGraphsUserDirectory ("FULL").isDirectory())
        << "scanning a graph category creates its folders";
}

TEST (TopBarPresetCatalogName, DisplayNameCases)
{
    // Only a closed id at the end is cut, and just the last one: "A [id=1] B [id=2]" keeps its
    // first id.
    const std::pair<const char*, const char*> cases[] = {
        { "Warm Room [id=1234].xml", "Warm Room" },         { "Warm Room [id=1234]   .xml", "Warm Room" },
        { "Warm Room [id=1234.xml", "Warm Room [id=1234" }, { " [id=1234].xml", "" },
        { "A [id=1] B [id=2].xml", "A [id=1] B" },          { "Plain.xml", "Plain" },
    };

    for (const auto& [fileName, expected] : cases)
        EXPECT_EQ (TopBarPresetCatalog::displayNameForFile (juce::File ("/p").getChildFile (fileName)),
                   juce::String::fromUTF8 (expected))
            << fileName;
}

TEST (TopBarPresetCatalogStep, WrapsSkipsFailuresAndStartsFromTheLoadedPreset)
{
    const auto four = entriesNamed ({ "a", "b", "c", "d" });
    const auto path = [&four] (int i) { return four[(size_t) i].file.getFullPathName(); };

    // The failing set holds indices into the entries, and an expected index of -1 means that
    // nothing was loaded.
    struct Row
    {
        const char* name;
        std::vector<Entry> entries;
        juce::String currentName, currentPath;
        int delta;
        std::set<int> failing;
        int expectedLoaded;
        int expectedAttempts;
    };

    // An unlisted preset steps as if from index 0: next gives 1, previous wraps to 3. With all
    // four failing from "a", indices 1, 2 and 3 are tried and the current one is not.
    const Row rows[] = {
        { "next from the last wraps to the first", four, "d", path (3), +1, {}, 0, 1 },
        { "previous from the first wraps to the last", four, "a", path (0), -1, {}, 3, 1 },
        { "not in the list: next loads the second", four, "zz", "/elsewhere/zz.xml", +1, {}, 1, 1 },
        { "not in the list: previous loads the last", four, "zz", "/elsewhere/zz.xml", -1, {}, 3, 1 },
        { "found by name under another path: stepped from its place", four, "c", "/moved/c.xml", +1, {}, 3, 1 },
        { "a failing preset is skipped in the same direction", four, "a", path (0), +1, { 1 }, 2, 2 },
        { "all failing: nothing loads after one try each", four, "a", path (0), +1, { 0, 1, 2, 3 }, -1, 3 },
        { "a single loaded preset loads again", entriesNamed ({ "solo" }), "solo", "/presets/solo.xml", +1, {}, 0, 1 },
        { "empty: nothing", {}, "a", "", +1, {}, -1, 0 },
    };

    for (const auto& row : rows)
    {
        int attempts = 0;
        const auto loaded = TopBarPresetCatalog::step (row.entries, row.currentName, row.currentPath, row.delta,
                                                       [&] (const Entry& entry)
                                                       {
                                                           ++attempts;
                                                           // The index is taken from the entry's address, so
                                                           // step must pass the callback a reference into the
                                                           // given vector; a copy would give a meaningless
                                                           // difference.
                                                           const auto index = (int) (&entry - row.entries.data());
                                                           return row.failing.count (index) == 0;
                                                       });
        EXPECT_EQ (loaded, row.expectedLoaded) << row.name;
        EXPECT_EQ (attempts, row.expectedAttempts) << row.name;
    }
}
} // namespace
