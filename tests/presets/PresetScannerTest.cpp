/*
 * Runs PresetScanner on real files in a temporary home and checks the records it lists. The scan
 * tests write presets below the folders PathConstants names, call loadPresetList and look up the
 * records by path or by name. The cache test keeps one PresetScanCache across several scans and
 * changes files between them, so its steps depend on what earlier steps left on disk and in the
 * cache. Group detection is tested on path text alone and needs no files.
 */
#include "presets/PresetScanCache.h"
#include "presets/PresetScanner.h"
#include "presets/PresetTestSupport.h"
#include "presets/PresetTestUuids.h"
#include "processor/PathConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace
{
using PresetScannerTest = TessaryTest::TemporaryHomeTest;

using PresetTest::UUID_A;
// The digits of UUID_B in capitals. A user preset with such an identity must be listed, its
// letters kept as written.
constexpr const char* UPPER_CASE_UUID = "7C9E6679-7425-40DE-944B-E07FC1F90AE7";

/** A whole second (2025-03-01 12:00:00 UTC) that the cache tests give their files' times. */
constexpr time_t SAME_SECOND = 1740830400;

// Finds the first record with the file's full path, or nullptr, which the tests take as "left
// out". The pointer goes into the vector, so it holds only until the list changes. A second record
// of the same file would go unnoticed here; the size check that ends the listing test covers that.
const PresetInfo* findByPath (const std::vector<PresetInfo>& presets, const juce::File& file)
{
    const auto found =
        std::find_if (presets.begin(), presets.end(),
                      [&file] (const PresetInfo& info) { return info.filePath == file.getFullPathName(); });
    return found != presets.end() ? &*found : nullptr;
}
} // namespace

// Writes seven files that must be listed among others that must not, scans once, then checks the
// records. A user file needs a well-formed preset_uuid to be listed; a factory file does not.
TEST_F (PresetScannerTest, ListsFactoryAndUserPresetsOfTheThreeTrees)
{
    PathConstants::ensureSharedCrossfeedDirectoryExists();
    const auto crossfeed = PathConstants::getSharedCrossfeedPresetDirectory();
    const auto userCrossfeed = crossfeed.getChildFile ("USER/CROSSFEED");
    const auto factoryCrossfeed = crossfeed.getChildFile ("FACTORY/CROSSFEED");

    using PresetTest::writeText;
    // Both the file name and the name attribute carry an [id=...] tag, and neither tag may reach
    // the listed name. There is no category attribute, so the category falls back to CROSSFEED.
    const auto named = writeText (userCrossfeed.getChildFile ("Room [id=x].xml"),
                                  juce::String ("<PARAMETERS name=\"Room [id=") + UUID_A + "]\" preset_uuid=\"" + UUID_A
                                      + "\" client_updated_at=\"2026-03-05T10:00:00.000Z\"/>");
    // Without a name attribute the name comes from the file name, less its tag: "Hall". Without
    // client_updated_at the date comes from the file's modification time.
    const auto unnamed = writeText (userCrossfeed.getChildFile (juce::String ("Hall [id=") + UPPER_CASE_UUID + "].xml"),
                                    juce::String ("<PARAMETERS preset_uuid=\"") + UPPER_CASE_UUID + "\"/>");
    // Brackets that are no id tag stay in the name. A category that is present but empty stays
    // empty too, which leaves two spaces in the description "User  preset".
    const auto bracketed =
        writeText (userCrossfeed.getChildFile ("[Live] set.xml"),
                   juce::String ("<PARAMETERS name=\"[Live] set\" category=\"\" preset_uuid=\"") + UUID_A + "\"/>");
    // Still listed although it lies two folders down, one of them hidden, with a capital extension
    // and another root tag. An unreadable date gives an empty text, not the modification time.
    const auto nested = writeText (userCrossfeed.getChildFile ("deeper/.hidden/Deep.XML"),
                                   juce::String ("<X description=\"Mine\" preset_uuid=\"") + UUID_A
                                       + "\" client_updated_at=\"not a date\"/>");
    // Right length, but the last character, g, is no hex digit.
    const auto badUser = writeText (userCrossfeed.getChildFile ("Bad.xml"),
                                    "<PARAMETERS name=\"Bad\" preset_uuid=\"0f8fad5b-d9cb-469f-a165-70867728950g\"/>");
    // One digit short in the last group.
    writeText (userCrossfeed.getChildFile ("Short.xml"),
               "<PARAMETERS preset_uuid=\"0f8fad5b-d9cb-469f-a165-70867728950\"/>");
    writeText (userCrossfeed.getChildFile ("Missing.xml"), "<PARAMETERS name=\"Missing\"/>");
    // The identity is good but the tag is never closed, so the XML does not parse.
    writeText (userCrossfeed.getChildFile ("Malformed.xml"),
               juce::String ("<PARAMETERS preset_uuid=\"") + UUID_A + "\"");
    // Good content under an extension that is not scanned.
    writeText (userCrossfeed.getChildFile ("notes.txt"), juce::String ("<PARAMETERS preset_uuid=\"") + UUID_A + "\"/>");
    // The same kind of bad identity that drops a user file is kept as it stands for a factory
    // file.
    const auto badFactory =
        writeText (factoryCrossfeed.getChildFile ("Bad.xml"), "<PARAMETERS name=\"Bad\" preset_uuid=\"nope\"/>");

    PathConstants::ensureSharedGraphsDirectoryExists();
    // A factory graph with no preset_uuid at all; its group is the folder name with GRAPHS_ in
    // front.
    const auto split = writeText (PathConstants::getSharedGraphsFactoryDirectory ("SPLIT").getChildFile ("S.xml"),
                                  "<GRAPHS_PRESET name=\"S\"/>");
    // The profile name is blank, so it is taken from the file name in the path: "/x/Profile
    // [id=9].xml" gives "Profile".
    const auto eq =
        writeText (PathConstants::getSharedColorUserDirectory().getChildFile ("C.xml"),
                   juce::String ("<P name=\"C\" preset_uuid=\"") + UUID_A
                       + "\"><eq_params htProfile0Name=\" \" htProfile0Path=\"/x/Profile [id=9].xml\"/></P>");

    // A link back up the tree must not loop, and a link to another folder is followed once.
    ASSERT_TRUE (userCrossfeed.createSymbolicLink (userCrossfeed.getChildFile ("deeper/loop"), true));

    // Starts with one stale record, so the final count of seven also proves that a scan replaces
    // the list instead of adding to it.
    std::vector<PresetInfo> presets { PresetInfo() };
    PresetScanner::loadPresetList (presets);

    const auto* room = findByPath (presets, named);
    ASSERT_NE (room, nullptr);
    EXPECT_EQ (room->name, "Room");
    EXPECT_EQ (room->category, "CROSSFEED");
    EXPECT_EQ (room->parameterGroup, "CROSSFEED");
    EXPECT_EQ (room->description, "User CROSSFEED preset");
    EXPECT_FALSE (room->isFactory);
    // Built through juce::Time instead of written out, because the formatted day follows the
    // machine's local time zone.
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

    // Looked up by path because a factory preset is also named "Bad". The other files left out are
    // covered by the final count only.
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

// A scan with a cache lists what a scan without one lists: it keeps the record of a file nobody
// touched, and reads a file again once anything about it moved, also within one second.
TEST_F (PresetScannerTest, ACacheKeepsRecordsUntilTheFileChanges)
{
    PathConstants::ensureSharedCrossfeedDirectoryExists();
    const auto user = PathConstants::getSharedCrossfeedPresetDirectory().getChildFile ("USER/CROSSFEED");
    // Names of equal length give texts of equal size, which the rewrites further down rely on.
    const auto preset = [] (const char* name, const char* uuid)
    { return juce::String ("<PARAMETERS name=\"") + name + "\" preset_uuid=\"" + uuid + "\"/>"; };

    using PresetTest::writeText;
    const auto room = writeText (user.getChildFile ("Room.xml"), preset ("Room", UUID_A));
    const auto hall = writeText (user.getChildFile ("Hall.xml"), preset ("Hall", UPPER_CASE_UUID));
    const auto bad = writeText (user.getChildFile ("Bad.xml"), preset ("Bad", "nope"));

    PresetScanCache cache;
    // Scans into a fresh list and returns the names sorted and joined, so the order in which
    // folders are read does not matter. With false the scan gets no cache and serves as the
    // reference.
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

    const auto hallStamp = PresetScanCache::stampOf (hall);
    ASSERT_TRUE (hallStamp.has_value());
    EXPECT_NE (cache.find (hall.getFullPathName(), false, *hallStamp), nullptr) << "kept while untouched";
    // The flag is part of the lookup: Hall was scanned as a user preset, so the same path and
    // stamp find nothing when it is true.
    EXPECT_EQ (cache.find (hall.getFullPathName(), true, *hallStamp), nullptr) << "kept for its own tree only";

    // The same name length keeps the size; both times lie in one second, as a quick second save
    // by the user (or another program) leaves them.
    const auto setModified = [] (const juce::File& file, long nanoseconds)
    {
        // The first entry is the access time, the second the modification time. Only the
        // nanoseconds can tell two calls apart.
        const timespec times[2] = { { SAME_SECOND, nanoseconds }, { SAME_SECOND, nanoseconds } };
        return ::utimensat (AT_FDCWD, file.getFullPathName().toRawUTF8(), times, 0) == 0;
    };

    const auto rewriteInPlace = [&] (const juce::File& file, const juce::String& text)
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement.
        // Were it still open, a later flush would move the modification time set next.
        std::ofstream (file.getFullPathName().toStdString(), std::ios::trunc) << text;
        return setModified (file, 600000000);
    };

    // Written beside it and renamed over it, its modification time copied over (as "cp -p" does).
    const auto replaceKeepingTimes = [&] (const juce::File& file, const juce::String& text)
    {
        // A sibling lies in the same folder, so the rename replaces the target in one step and
        // carries the time set on fresh along. Size and modification time then equal those of the
        // old file, and a stamp made of these two alone would bring back the old record.
        const auto fresh = file.getSiblingFile ("fresh.tmp");
        return fresh.replaceWithText (text) && setModified (fresh, 100000000)
               && std::rename (fresh.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()) == 0;
    };

    struct Row
    {
        const char* what;
        std::function<bool (const juce::File&, const juce::String&)> rewrite;
    };

    const Row rows[] = {
        { "rewritten in place within the same second", rewriteInPlace },
        { "replaced with its modification time kept", replaceKeepingTimes },
    };

    for (const auto& row : rows)
    {
        // Puts "Room" back, since the round before left "Rome" in the file.
        writeText (room, preset ("Room", UUID_A));
        ASSERT_TRUE (setModified (room, 100000000)) << row.what;
        // Also fills the cache with the record that the rewrite must make stale.
        ASSERT_EQ (names (true), "Hall,Room") << row.what;

        ASSERT_TRUE (row.rewrite (room, preset ("Rome", UUID_A))) << row.what;
        // Guards the setup: "Rome" must take as many bytes as "Room", or the change of size alone
        // would give the rewrite away.
        ASSERT_EQ (room.getSize(), static_cast<juce::int64> (preset ("Room", UUID_A).length())) << row.what;
        EXPECT_EQ (names (true), "Hall,Rome") << row.what;
    }

    // A new time, a new size, a deletion and a new file are all seen, as without a cache.
    ASSERT_TRUE (room.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (2)));
    // Bad.xml was cached as left out; with a valid identity it has to turn up in the list.
    writeText (bad, preset ("Good", UUID_A));
    ASSERT_TRUE (hall.deleteFile());
    writeText (user.getChildFile ("New.xml"), preset ("New", UPPER_CASE_UUID));
    EXPECT_EQ (names (true), names (false));
    EXPECT_EQ (names (true), "Good,New,Rome");
    // Room.xml, Bad.xml and New.xml. The record of the deleted Hall.xml must be gone, or there
    // would be four.
    EXPECT_EQ (cache.size(), 3u);
}

// A known folder name in the path settles the group before the file name is looked at; failing
// both, the group is FULL_STATE. Upper and lower case count as the same, and separators may be
// slashes or backslashes.
TEST (PresetGroupDetection, FromPathAndName)
{
    // Some rows guard close calls: MBE_MSS must not be taken for its prefix MBE_MS, "vesk l1 l2"
    // goes to L1 although both slots are named, and "Simple" without a slot stays FULL_STATE.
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

    // The unchecked factory function keeps the text as given, so the Windows path can be tested on
    // other platforms as well.
    for (const auto& [path, group] : rows)
        EXPECT_EQ (PresetScanner::detectParameterGroupFromPath (juce::File::createFileWithoutCheckingPath (path)),
                   group)
            << path;
}
