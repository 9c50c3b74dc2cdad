#include "presets/PresetScanCache.h"
#include "presets/PresetScanner.h"
#include "presets/PresetTestSupport.h"
#include "presets/PresetTestUuids.h"
#include "processor/PathConstants.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using PresetScannerTest = TessaryTest::TemporaryHomeTest;

using PresetTest::UUID_A;
constexpr const char* UPPER_CASE_UUID = "7C9E6679-7425-40DE-944B-E07FC1F90AE7";

const PresetInfo* findByPath (const std::vector<PresetInfo>& presets, const juce::File& file)
{
    const auto found =
        std::find_if (presets.begin(), presets.end(),
                      [&file] (const PresetInfo& info) { return info.filePath == file.getFullPathName(); });
    return found != presets.end() ? &*found : nullptr;
}
} // namespace

TEST_F (PresetScannerTest, ListsFactoryAndUserPresetsOfTheThreeTrees)
{
    PathConstants::ensureSharedCrossfeedDirectoryExists();
    const auto crossfeed = PathConstants::getSharedCrossfeedPresetDirectory();
    const auto userCrossfeed = crossfeed.getChildFile ("USER/CROSSFEED");
    const auto factoryCrossfeed = crossfeed.getChildFile ("FACTORY/CROSSFEED");

    using PresetTest::writeText;
    const auto named = writeText (userCrossfeed.getChildFile ("Room [id=x].xml"),
                                  juce::String ("<PARAMETERS name=\"Room [id=") + UUID_A + "]\" preset_uuid=\"" + UUID_A
                                      + "\" client_updated_at=\"2026-03-05T10:00:00.000Z\"/>");
    const auto unnamed = writeText (userCrossfeed.getChildFile (juce::String ("Hall [id=") + UPPER_CASE_UUID + "].xml"),
                                    juce::String ("<PARAMETERS preset_uuid=\"") + UPPER_CASE_UUID + "\"/>");
    const auto bracketed =
        writeText (userCrossfeed.getChildFile ("[Live] set.xml"),
                   juce::String ("<PARAMETERS name=\"[Live] set\" category=\"\" preset_uuid=\"") + UUID_A + "\"/>");
    const auto nested = writeText (userCrossfeed.getChildFile ("deeper/.hidden/Deep.XML"),
                                   juce::String ("<X description=\"Mine\" preset_uuid=\"") + UUID_A
                                       + "\" client_updated_at=\"not a date\"/>");
    const auto badUser = writeText (userCrossfeed.getChildFile ("Bad.xml"),
                                    "<PARAMETERS name=\"Bad\" preset_uuid=\"0f8fad5b-d9cb-469f-a165-70867728950g\"/>");
    writeText (userCrossfeed.getChildFile ("Short.xml"),
               "<PARAMETERS preset_uuid=\"0f8fad5b-d9cb-469f-a165-70867728950\"/>");
    writeText (userCrossfeed.getChildFile ("Missing.xml"), "<PARAMETERS name=\"Missing\"/>");
    writeText (userCrossfeed.getChildFile ("Malformed.xml"),
               juce::String ("<PARAMETERS preset_uuid=\"") + UUID_A + "\"");
    writeText (userCrossfeed.getChildFile ("notes.txt"), juce::String ("<PARAMETERS preset_uuid=\"") + UUID_A + "\"/>");
    const auto badFactory =
        writeText (factoryCrossfeed.getChildFile ("Bad.xml"), "<PARAMETERS name=\"Bad\" preset_uuid=\"nope\"/>");

    PathConstants::ensureSharedGraphsDirectoryExists();
    const auto split = writeText (PathConstants::getSharedGraphsFactoryDirectory ("SPLIT").getChildFile ("S.xml"),
                                  "<GRAPHS_PRESET name=\"S\"/>");
    const auto eq =
        writeText (PathConstants::getSharedColorUserDirectory().getChildFile ("C.xml"),
                   juce::String ("<P name=\"C\" preset_uuid=\"") + UUID_A
                       + "\"><eq_params htProfile0Name=\" \" htProfile0Path=\"/x/Profile [id=9].xml\"/></P>");

    // A link back up the tree must not loop, and a link to another folder is followed once.
    ASSERT_TRUE (userCrossfeed.createSymbolicLink (userCrossfeed.getChildFile ("deeper/loop"), true));

    std::vector<PresetInfo> presets { PresetInfo() };
    PresetScanner::loadPresetList (presets);

    const auto* room = findByPath (presets, named);
    ASSERT_NE (room, nullptr);
    EXPECT_EQ (room->name, "Room");
    EXPECT_EQ (room->category, "CROSSFEED");
    EXPECT_EQ (room->parameterGroup, "CROSSFEED");
    EXPECT_EQ (room->description, "User CROSSFEED preset");
    EXPECT_FALSE (room->isFactory);
    EXPECT_EQ (room->dateText, juce::Time::fromISO8601 ("2026-03-05T10:00:00.000Z").formatted ("%d %b"));

    const auto* hall = findByPath (presets, unnamed);
    ASSERT_NE (hall, nullptr);
    EXPECT_EQ (hall->name, "Hall");
    EXPECT_EQ (hall->uuid, UPPER_CASE_UUID);
    EXPECT_EQ (hall->dateText, unnamed.getLastModificationTime().formatted ("%d %b"));

    const auto* live = findByPath (presets, bracketed);
    ASSERT_NE (live, nullptr);
    EXPECT_EQ (live->name, "[Live] set");
    EXPECT_EQ (live->category, "");
    EXPECT_EQ (live->description, "User  preset");

    const auto* deep = findByPath (presets, nested);
    ASSERT_NE (deep, nullptr);
    EXPECT_EQ (deep->name, "Deep");
    EXPECT_EQ (deep->description, "Mine");
    EXPECT_EQ (deep->dateText, "");

    EXPECT_EQ (findByPath (presets, badUser), nullptr);
    const auto* factoryBad = findByPath (presets, badFactory);
    ASSERT_NE (factoryBad, nullptr);
    EXPECT_TRUE (factoryBad->isFactory);
    EXPECT_EQ (factoryBad->uuid, "nope");
    EXPECT_EQ (factoryBad->description, "Factory CROSSFEED preset");

    const auto* graph = findByPath (presets, split);
    ASSERT_NE (graph, nullptr);
    EXPECT_EQ (graph->parameterGroup, "GRAPHS_SPLIT");
    EXPECT_EQ (graph->description, "Factory GRAPHS_SPLIT preset");

    const auto* colour = findByPath (presets, eq);
    ASSERT_NE (colour, nullptr);
    EXPECT_EQ (colour->parameterGroup, "COLOR");
    EXPECT_EQ (colour->htProfileName, "Profile");

    // Room, Hall, [Live] set, Deep, the factory Bad, S and C; the link adds nothing twice.
    EXPECT_EQ (presets.size(), 7u);
}

// A scan with a cache lists what a scan without one lists, and reads a file again only when its
// size or modification time moved.
TEST_F (PresetScannerTest, ACacheKeepsRecordsUntilTheFileChanges)
{
    PathConstants::ensureSharedCrossfeedDirectoryExists();
    const auto user = PathConstants::getSharedCrossfeedPresetDirectory().getChildFile ("USER/CROSSFEED");
    const auto preset = [] (const char* name, const char* uuid)
    { return juce::String ("<PARAMETERS name=\"") + name + "\" preset_uuid=\"" + uuid + "\"/>"; };

    using PresetTest::writeText;
    const auto room = writeText (user.getChildFile ("Room.xml"), preset ("Room", UUID_A));
    const auto hall = writeText (user.getChildFile ("Hall.xml"), preset ("Hall", UPPER_CASE_UUID));
    const auto bad = writeText (user.getChildFile ("Bad.xml"), preset ("Bad", "nope"));

    PresetScanCache cache;
    const auto names = [&cache] (bool cached)
    {
        std::vector<PresetInfo> presets;
        PresetScanner::loadPresetList (presets, cached ? &cache : nullptr);
        juce::StringArray result;
        for (const auto& info : presets)
            result.add (info.name);
        result.sort (false);
        return result.joinIntoString (",");
    };

    EXPECT_EQ (names (true), "Hall,Room");
    EXPECT_EQ (cache.size(), 3u); // the left-out file is kept as left out

    // Same size and time: the kept record stands, though the text changed.
    const auto roomTime = room.getLastModificationTime();
    writeText (room, preset ("Rome", UUID_A));
    ASSERT_TRUE (room.setLastModificationTime (roomTime));
    EXPECT_EQ (names (true), "Hall,Room");

    // A new time, a new size, a deletion and a new file are all seen, as without a cache.
    ASSERT_TRUE (room.setLastModificationTime (roomTime + juce::RelativeTime::seconds (2)));
    writeText (bad, preset ("Good", UUID_A));
    ASSERT_TRUE (hall.deleteFile());
    writeText (user.getChildFile ("New.xml"), preset ("New", UPPER_CASE_UUID));
    EXPECT_EQ (names (true), names (false));
    EXPECT_EQ (names (true), "Good,New,Rome");
    EXPECT_EQ (cache.size(), 3u);
}

TEST (PresetGroupDetection, FromPathAndName)
{
    const std::pair<const char*, const char*> rows[] = {
        { "/s/preset/Verevoved/USER/CROSSFEED/a.xml", "CROSSFEED" },
        { "/s/preset/Verevoved/USER/a.xml", "FULL_STATE" },
        { "/s/preset/Color/USER/COLOR/simple l1.xml", "COLOR" },
        { "/s/Graphs/USER/FULL/a.xml", "GRAPHS_FULL" },
        { "/s/GRAPHS/USER/SPLIT/a.xml", "GRAPHS_SPLIT" },
        { "/s/Graphs/USER/drive.xml", "DRIVE_REDUCTION" },
        { "C:\\s\\Limiter\\USER\\SIMPLE_L2\\x.xml", "SIMPLE_L2" },
        { "/s/VeskOne/MOBILE/x.xml", "MOOD_PRESET" },
        { "/s/VeskOne/META/FULL/x.xml", "META_PRESET" },
        { "/s/VeskOne/other/x.xml", "FULL_STATE" },
        { "/s/CorrectiveEq/POSTDSPEQ/x.xml", "POSTDSPEQ" },
        { "/s/EQ/MBE_MS/x.xml", "MBE_MS" },
        { "/s/Eq/MBE_MSS/x.xml", "MBE_MSS" },
        { "/s/EQ/BASE/x.xml", "HC_BASE" },
        { "/x/My Vesk L2.xml", "VESK_PASS1_L2" },
        { "/x/vesk l1 l2.xml", "VESK_PASS1_L1" },
        { "/x/Simple.xml", "FULL_STATE" },
        { "/x/Enhanced Output.xml", "SOFT_COLUMN" },
        { "/x/adapt.xml", "ADAPT_IN" },
        { "/x/Crossfeed warm.xml", "CROSSFEED" },
        { "/x/meter.xml", "METER_CONTAINER" },
    };

    for (const auto& [path, group] : rows)
        EXPECT_EQ (PresetScanner::detectParameterGroupFromPath (juce::File::createFileWithoutCheckingPath (path)),
                   group)
            << path;
}
