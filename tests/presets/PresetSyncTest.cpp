/*
 * Tests how limiter settings of one slot are saved as a preset for the other slot, a mirror marked
 * by its syncedFrom attribute. The tests set parameters on the fixture's host, call
 * PresetService::saveSyncedLimiterPreset and parse the written file again, so they check what is
 * on disk and not only the returned result. Beyond the renaming of ids by PresetSyncMapper they
 * pin down which existing file a save may replace, and that a failed save changes nothing.
 */
#include "presets/PresetDirectoryManager.h"
#include "presets/PresetService.h"
#include "presets/PresetSyncMapper.h"
#include "presets/PresetTestSupport.h"
#include "presets/PresetTestUuids.h"
#include "presets/PresetXml.h"
#include "presets/ScopedFailingWriter.h"

#include <gtest/gtest.h>

namespace
{
using PresetSyncTest = PresetTest::PresetTreeTest;
using PresetTest::UUID_A;

// Reads the file anew on each call, so a test sees its state after the latest save.
std::unique_ptr<juce::XmlElement> parse (const juce::String& path)
{
    return PresetXml::parseFile (juce::File (path));
}
} // namespace

TEST (PresetSyncMapper, TablesAreInverseWithSecondSlotOnlyIds)
{
    // The sizes differ by the five ids checked below, which have no partner in the first slot: 28
    // + 5 = 33.
    const auto& mapper = PresetSyncMapper::getInstance();
    EXPECT_EQ (mapper.l1ToL2.size(), 28u);
    EXPECT_EQ (mapper.l2ToL1.size(), 33u);

    // Looking up each pair backwards also proves that no two first-slot ids share a target. A
    // missing id makes at() throw, which fails the test.
    for (const auto& [first, second] : mapper.l1ToL2)
        EXPECT_EQ (mapper.l2ToL1.at (second), first) << second;

    // An empty partner marks an id as known but without a place in the first slot.
    for (const auto* id : { "enabledSimpleLimiter2Slot1", "thresholdLimiter2Slot1", "thresholdSimpleLimiter2Slot1",
                            "standardThresholdL2S1", "enhancedThresholdL2S1" })
        EXPECT_EQ (mapper.l2ToL1.at (id), "") << id;
}

// Compares a whole written file with its golden text, after checking the count, folder and file
// name.
TEST_F (PresetSyncTest, FirstSlotToSecondSlotMatchesTheGoldenFile)
{
    host->set ("attackLimiter1Slot1", 0.25f);
    host->set ("maxFilterEnableLimiter1Slot1", 1.0f);
    host->set ("typeLimiter1Slot1", 2.0f);
    host->set ("thresholdLimiter2Slot1", -7.0f);

    // The source group is given in lower case and must still be recognised. The colon in the name
    // becomes an underscore in the file name.
    const auto result =
        PresetService::saveSyncedLimiterPreset ("Warm: loud", "vesk_pass1_l1", "VESK_PASS1_L2", host->mainTree);
    ASSERT_TRUE (result.success) << result.errorMessage;
    EXPECT_EQ (result.parameterCount, 9);

    const juce::File written (result.filePath);
    const auto root = parse (result.filePath);
    ASSERT_NE (root, nullptr);
    // Read from the file because the test cannot know the identity beforehand; it then serves for
    // the file name and the golden text.
    const auto uuid = root->getStringAttribute ("preset_uuid");
    EXPECT_EQ (written.getParentDirectory(), PresetDirectoryManager::getInstance().userDirs.veskPass1L2);
    EXPECT_EQ (written.getFileName(), "Warm_ loud [id=" + uuid + "].xml");

    EXPECT_TRUE (
        PresetTest::matchesGolden (written.loadFileAsString(), "synced_vesk_l2.xml",
                                   { { "UUID", uuid }, { "TIME", root->getStringAttribute ("client_updated_at") } }));
    // The golden comparison takes the time from the file itself and would accept any text, so the
    // format is checked here: fromISO8601 gives zero for text it cannot read.
    EXPECT_TRUE (juce::Time::fromISO8601 (root->getStringAttribute ("client_updated_at")).toMilliseconds() > 0);
}

// The first save renames second-slot ids to first-slot ids; the second has the same group on both
// sides and must keep the ids as they are.
TEST_F (PresetSyncTest, SecondSlotToFirstSlotAndSameSlot)
{
    host->set ("typeLimiter2Slot1", 3.0f);
    host->set ("kneeWidthSimpleLimiter2Slot1", 6.5f);

    auto result = PresetService::saveSyncedLimiterPreset ("Soft", "SIMPLE_L2", "SIMPLE_L1", host->mainTree);
    ASSERT_TRUE (result.success) << result.errorMessage;
    EXPECT_EQ (result.parameterCount, 5);
    auto root = parse (result.filePath);
    EXPECT_EQ (root->getStringAttribute ("typeLimiter1Slot1"), "3");
    EXPECT_EQ (root->getStringAttribute ("kneeWidthSimpleLimiter1Slot1"), "6.5");
    EXPECT_EQ (root->getStringAttribute ("syncedFrom"), "SIMPLE_L2");
    EXPECT_EQ (root->getStringAttribute ("description"), "User SIMPLE_L1 preset (synced)");

    // This id has no first-slot partner, so it would be lost if a save within one slot went
    // through the mapping.
    host->set ("standardThresholdL2S1", -4.0f);
    result = PresetService::saveSyncedLimiterPreset ("Same", "STANDARD_L2", "STANDARD_L2", host->mainTree);
    ASSERT_TRUE (result.success) << result.errorMessage;
    EXPECT_EQ (result.parameterCount, 11);
    root = parse (result.filePath);
    EXPECT_EQ (root->getStringAttribute ("standardThresholdL2S1"), "-4.0");
    EXPECT_EQ (root->getStringAttribute ("enabledSimpleLimiter2Slot1"), "1");
    // Still the 3 set at the start, now under its own id: the host keeps its values between the
    // two saves.
    EXPECT_EQ (root->getStringAttribute ("typeLimiter2Slot1"), "3");
}

TEST_F (PresetSyncTest, RewritesKeepIdentityAndRaiseTheVersion)
{
    const auto first = PresetService::saveSyncedLimiterPreset ("Keep", "SIMPLE_L1", "SIMPLE_L2", host->mainTree);
    ASSERT_TRUE (first.success);
    const auto second = PresetService::saveSyncedLimiterPreset ("Keep", "SIMPLE_L1", "SIMPLE_L2", host->mainTree);
    ASSERT_TRUE (second.success);
    // The file name contains the identity, so equal paths already show that it was kept.
    EXPECT_EQ (second.filePath, first.filePath);
    EXPECT_EQ (parse (second.filePath)->getStringAttribute ("version"), "2");
    EXPECT_EQ (parse (second.filePath)->getStringAttribute ("preset_uuid"),
               parse (first.filePath)->getStringAttribute ("preset_uuid"));

    // A mirror under an older file name moves to the canonical name.
    const auto folder = PresetTest::limiterUserFolder ("SIMPLE_L2");
    // The mirror is found by its name and syncedFrom attributes, not by its file name. Its
    // identity goes into the new file name, and its version rises from 4 to 5.
    const auto old = PresetTest::writeText (
        folder.getChildFile ("Old name.xml"),
        juce::String ("<PARAMETERS name=\"Moved\" syncedFrom=\"SIMPLE_L1\" version=\"4\" preset_uuid=\"") + UUID_A
            + "\"/>");
    const auto moved = PresetService::saveSyncedLimiterPreset ("Moved", "SIMPLE_L1", "SIMPLE_L2", host->mainTree);
    ASSERT_TRUE (moved.success);
    EXPECT_FALSE (old.exists());
    EXPECT_EQ (juce::File (moved.filePath).getFileName(), juce::String ("Moved [id=") + UUID_A + "].xml");
    EXPECT_EQ (parse (moved.filePath)->getStringAttribute ("version"), "5");
}

TEST_F (PresetSyncTest, RefusesToReplaceAPresetThatIsNoMirror)
{
    const auto folder = PresetTest::limiterUserFolder ("SIMPLE_L2");
    // No syncedFrom attribute, so this is the user's own preset, and a save under its name must be
    // refused.
    const auto own =
        PresetTest::writeText (folder.getChildFile ("Mine.xml"), "<PARAMETERS name=\"Mine\" version=\"3\"/>");
    const auto before = own.loadFileAsString();

    const auto result = PresetService::saveSyncedLimiterPreset ("Mine", "SIMPLE_L1", "SIMPLE_L2", host->mainTree);
    EXPECT_FALSE (result.success);
    EXPECT_EQ (result.errorMessage,
               "A preset of the same name that is not a mirrored copy exists: " + own.getFullPathName());
    EXPECT_EQ (own.loadFileAsString(), before);
    // A single file shows that the refused save did not put a copy beside it under the canonical
    // name either.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 1);
}

TEST_F (PresetSyncTest, FailuresLeaveFilesAsTheyWere)
{
    auto result = PresetService::saveSyncedLimiterPreset ("G", "GRAPHS_FULL", "GRAPHS_FULL", host->mainTree);
    EXPECT_FALSE (result.success);
    EXPECT_EQ (result.errorMessage, "No parameters found for target group: GRAPHS_FULL");
    // Checked before limiterUserFolder is called, since that helper creates folders itself.
    EXPECT_FALSE (home().getChildFile ("Music/brelmont/shared/preset").exists());

    const auto folder = PresetTest::limiterUserFolder ("SIMPLE_L2");
    // A mirror under an old file name, so a successful save would move it. The failure must strike
    // before the old file is given up.
    const auto old = PresetTest::writeText (
        folder.getChildFile ("Old name.xml"),
        juce::String ("<PARAMETERS name=\"Kept\" syncedFrom=\"SIMPLE_L1\" preset_uuid=\"") + UUID_A + "\"/>");
    const auto before = old.loadFileAsString();

    {
        // Writes fail only until the end of this block, so the checks after it run with the normal
        // writer.
        const PresetTest::ScopedFailingWriter failing;
        result = PresetService::saveSyncedLimiterPreset ("Kept", "SIMPLE_L1", "SIMPLE_L2", host->mainTree);
    }

    EXPECT_FALSE (result.success);
    EXPECT_TRUE (result.errorMessage.startsWith ("Failed to write synced preset file: "));
    EXPECT_EQ (old.loadFileAsString(), before);
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 1);
}
