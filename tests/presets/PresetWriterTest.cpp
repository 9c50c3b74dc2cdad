/*
 * Drives the preset writer through saves, resaves and deletions, then checks the XML files on disk
 * and the notices sent back. A test sets parameters on the host, calls the service, and reads the
 * outcome from parsed attributes or whole-file text. The fixture's callbacks cover the return
 * path: they record notices, count list refreshes and answer confirmation questions from a queue
 * the test fills beforehand. These records build up through a test, so expected counts depend on
 * the order of calls. Message checks rely on the English strings loaded during setup.
 */
#include "presets/PresetDeletionManifest.h"
#include "presets/PresetDirectoryManager.h"
#include "presets/PresetIdentity.h"
#include "presets/PresetTestSupport.h"
#include "presets/PresetTestUuids.h"
#include "presets/PresetWriterService.h"
#include "presets/PresetXml.h"
#include "presets/ScopedFailingWriter.h"
#include "processor/PathConstants.h"
#include "ui/graphs/GraphLayoutStore.h"
#include "ui/locale/LocaleManager.h"

#include <gtest/gtest.h>

#include <deque>

namespace
{
using PresetTest::UUID_A;
using PresetTest::UUID_B;

// GoogleTest builds a new fixture object for every test, so the recorded notices, questions,
// queued answers and refresh count start empty each time and no test depends on another having
// run.
class PresetWriterTest : public PresetTest::PresetTreeTest
{
protected:
    void SetUp() override
    {
        // The service built below takes its trees from the host, so the base fixture is set up
        // first.
        PresetTreeTest::SetUp();
        // Titles and messages are compared word for word, and the locale manager is one shared
        // instance, so the language is set here and not left to whatever was loaded earlier.
        LocaleManager::getInstance().loadLocale ("en");
        service = std::make_unique<PresetWriterService> (host->mainTree, host->crossfeedTree.get());
        service->onNotice = [this] (const PresetNotice& notice) { notices.push_back (notice); };
        service->onPresetListChanged = [this] { ++listRefreshes; };
        // The question is answered before this handler returns, without waiting for a dialog. That
        // is why tests can inspect files and notices on the line after a save.
        service->onConfirmationRequested =
            [this] (const PresetConfirmation& question, PresetWriterService::ConfirmationResult answer)
        {
            questions.push_back (question);
            // An empty queue counts as "no". Testing for emptiness first also avoids front() on an
            // empty deque, which is undefined. A test that expects to overwrite must therefore
            // queue true before each save that asks.
            const auto confirm = ! answers.empty() && answers.front();
            if (! answers.empty())
                answers.pop_front();
            // The used entry is already gone when this callback runs, so a further question raised
            // from inside it would take the next answer and not the same one again.
            answer (confirm);
        };
    }

    void TearDown() override
    {
        // The service was built from the host's trees, so it is destroyed before the base fixture
        // tears down.
        service.reset();
        PresetTreeTest::TearDown();
    }

    // Returns an empty string before the first notice, since back() on an empty vector is
    // undefined. A test that wrongly gets no notice then fails on the text comparison instead of
    // crashing.
    juce::String lastMessage() const { return notices.empty() ? juce::String() : notices.back().message; }
    juce::String lastTitle() const { return notices.empty() ? juce::String() : notices.back().title; }

    // Looks at this folder alone, not at its subfolders. The order of the result is not relied on:
    // callers take element 0 only where they expect a single file.
    static juce::Array<juce::File> xmlFilesIn (const juce::File& folder)
    {
        return folder.findChildFiles (juce::File::findFiles, false, "*.xml");
    }

    // Gives null when the folder holds no preset, more than one, or one that does not parse, so a
    // single null check in a test covers both the count and the readability.
    static std::unique_ptr<juce::XmlElement> onlyPresetIn (const juce::File& folder)
    {
        const auto files = xmlFilesIn (folder);
        return files.size() == 1 ? PresetXml::parseFile (files[0]) : nullptr;
    }

    ::testing::AssertionResult matchesGoldenFile (const juce::File& file, const juce::String& golden)
    {
        const auto root = PresetXml::parseFile (file);
        if (root == nullptr)
            return ::testing::AssertionFailure() << "unreadable " << file.getFullPathName();

        // The identity and the timestamp differ from run to run, so they are read from the file
        // under test and handed over as the values for the placeholders. A match therefore says
        // nothing about whether those two are well formed; that needs its own check.
        return PresetTest::matchesGolden (file.loadFileAsString(), golden,
                                          { { "UUID", root->getStringAttribute ("preset_uuid") },
                                            { "TIME", root->getStringAttribute ("client_updated_at") } });
    }

    std::unique_ptr<PresetWriterService> service;
    std::vector<PresetNotice> notices;
    std::vector<PresetConfirmation> questions;
    // Taken from the front, one entry per question. Assigning a new list replaces leftovers from
    // earlier steps.
    std::deque<bool> answers;
    int listRefreshes = 0;
};

// The type is passed in lower case and the last argument selects the first slot, so the preset
// itself belongs in the L1 folder and its mirror in L2.
TEST_F (PresetWriterTest, FirstSaveWritesTheGroupFileAndItsMirror)
{
    host->set ("attackSimpleLimiter1Slot1", 0.25f);
    host->set ("typeLimiter1Slot1", 2.0f);

    service->performSavePreset ("My Preset", "simple", "", true);

    const auto l1 = PresetDirectoryManager::getInstance().userDirs.simpleL1;
    const auto files = xmlFilesIn (l1);
    ASSERT_EQ (files.size(), 1);
    const auto root = PresetXml::parseFile (files[0]);
    // The file name is built from the preset name and the identity stored inside the file, so the
    // two must agree. The next check covers the identity's format, which the golden comparison
    // cannot.
    EXPECT_EQ (files[0].getFileName(), "My Preset [id=" + root->getStringAttribute ("preset_uuid") + "].xml");
    EXPECT_TRUE (isValidPresetUuid (root->getStringAttribute ("preset_uuid")));
    EXPECT_TRUE (matchesGoldenFile (files[0], "group_simple_l1.xml"));

    const auto mirror = onlyPresetIn (PresetDirectoryManager::getInstance().userDirs.simpleL2);
    ASSERT_NE (mirror, nullptr);
    // The mirror records the slot it was copied from, not the slot whose folder it sits in.
    EXPECT_EQ (mirror->getStringAttribute ("syncedFrom"), "SIMPLE_L1");
    EXPECT_EQ (mirror->getStringAttribute ("name"), "My Preset");

    EXPECT_TRUE (questions.empty());
    // Two files were written, yet the list is refreshed once and one notice is sent: a save and
    // its mirror are reported as a single action.
    EXPECT_EQ (listRefreshes, 1);
    EXPECT_EQ (lastTitle(), "Preset Saved");
    EXPECT_EQ (lastMessage(), "Preset 'My Preset' saved successfully\n(5 parameters)");
    EXPECT_EQ (notices.size(), 1u);
}

// Saving with false selects the second slot, so here L2 holds the preset and L1 the mirror, the
// reverse of the test above.
TEST_F (PresetWriterTest, OverwriteAsksAndKeepsIdentity)
{
    service->performSavePreset ("Warm", "SIMPLE", "First", false);
    const auto l2 = PresetDirectoryManager::getInstance().userDirs.simpleL2;
    const auto l1 = PresetDirectoryManager::getInstance().userDirs.simpleL1;
    const auto first = onlyPresetIn (l2);
    ASSERT_NE (first, nullptr);
    // The complete text is kept, not single attributes, so that any rewrite after a declined
    // question would show, even one that changed nothing but the timestamp.
    const auto slotBefore = xmlFilesIn (l2)[0].loadFileAsString();
    const auto mirrorBefore = xmlFilesIn (l1)[0].loadFileAsString();

    answers = { false };
    service->performSavePreset ("Warm", "SIMPLE", "Second", false);
    ASSERT_EQ (questions.size(), 1u);
    EXPECT_EQ (questions[0].title, "Overwrite Preset");
    EXPECT_EQ (questions[0].message, "A preset named 'Warm' already exists. Overwrite it?");
    EXPECT_EQ (questions[0].confirmText, "Overwrite");
    EXPECT_EQ (questions[0].cancelText, "CANCEL");
    EXPECT_EQ (xmlFilesIn (l2)[0].loadFileAsString(), slotBefore);
    EXPECT_EQ (xmlFilesIn (l1)[0].loadFileAsString(), mirrorBefore);
    // The one notice is still that of the first save: declining an overwrite ends without any
    // message.
    EXPECT_EQ (notices.size(), 1u);

    answers = { true };
    service->performSavePreset ("Warm", "SIMPLE", "Second", false);
    const auto second = onlyPresetIn (l2);
    ASSERT_NE (second, nullptr);
    // The first preset was parsed into memory before the overwrite, so it still holds the old
    // values for comparison. The identity stays the same while the version becomes 2; the declined
    // attempt in between did not count.
    EXPECT_EQ (second->getStringAttribute ("preset_uuid"), first->getStringAttribute ("preset_uuid"));
    EXPECT_EQ (second->getStringAttribute ("version"), "2");
    EXPECT_EQ (second->getStringAttribute ("description"), "Second");
    EXPECT_EQ (onlyPresetIn (l1)->getStringAttribute ("version"), "2");
    EXPECT_EQ (lastTitle(), "Preset Saved");

    // The slot a preset is saved in decides its folder; the mirror always names the other slot.
    EXPECT_EQ (second->getStringAttribute ("enabledSimpleLimiter2Slot1"), "1");
    ASSERT_TRUE (service->getLastMirrorResult().has_value());
    EXPECT_TRUE (service->getLastMirrorResult()->success);
}

// The preset in the mirror folder has the same name as the one being saved but its own identity
// and no syncedFrom attribute. The mirror step must leave it alone without making the save itself
// fail.
TEST_F (PresetWriterTest, MirrorNeverReplacesAPresetOfTheUsersOwn)
{
    const auto l2 = PresetTest::limiterUserFolder ("SIMPLE_L2");
    const auto own = PresetTest::writeText (
        l2.getChildFile ("Mine.xml"), juce::String ("<PARAMETERS name=\"Mine\" preset_uuid=\"") + UUID_A + "\"/>");

    service->performSavePreset ("Mine", "SIMPLE", "", true);
    EXPECT_EQ (lastTitle(), "Preset Saved");
    // The save has succeeded and the mirror has not: a refused mirror does not undo the file
    // written for the chosen slot.
    ASSERT_TRUE (service->getLastMirrorResult().has_value());
    EXPECT_FALSE (service->getLastMirrorResult()->success);
    EXPECT_EQ (own.loadFileAsString(), juce::String ("<PARAMETERS name=\"Mine\" preset_uuid=\"") + UUID_A + "\"/>");

    // The refusal is reported with the save, in the one notice it ends with.
    EXPECT_EQ (notices.size(), 1u);
    EXPECT_EQ (notices.back().messageKey, "presetpanel_mirror_refused");
    EXPECT_EQ (lastMessage(), "Preset 'Mine' saved successfully\n(5 parameters)\n\nIts copy for the other limiter "
                              "column was not written: a different preset named 'Mine' is kept there.");

    // Resaving the slot's own preset reports the same refusal.
    const auto saved =
        findPresetFileByXmlNameInDirectory (PresetDirectoryManager::getInstance().userDirs.simpleL1, "Mine");
    // The uuid field stays unset, so the resave has the name, the path and the group to work from.
    PresetInfo info;
    info.name = "Mine";
    info.isFactory = false;
    info.filePath = saved.getFullPathName();
    info.parameterGroup = "SIMPLE_L1";
    service->performResave (info);
    EXPECT_EQ (lastTitle(), "Preset Resaved");
    // The title and the first line differ from those of the save, but the message key is the same,
    // so a refused mirror can be recognised by its key after either action.
    EXPECT_EQ (notices.back().messageKey, "presetpanel_mirror_refused");
    EXPECT_TRUE (lastMessage().startsWith ("'Mine' saved locally\n\n"));
    EXPECT_EQ (own.loadFileAsString(), juce::String ("<PARAMETERS name=\"Mine\" preset_uuid=\"") + UUID_A + "\"/>");
}

// A mirror can itself be saved over, after which the direction of copying turns round. The test
// passes a new value back and forth, 1, 2, 3, 4, and checks after each step that the opposite file
// has received it.
TEST_F (PresetWriterTest, MirroredPairsKeepSyncingFromEitherSide)
{
    const auto& dirs = PresetDirectoryManager::getInstance().userDirs;

    // One limiter column: the slot flag to save with, the id of its attack parameter, and the
    // folder its files go to.
    struct Side
    {
        bool firstColumn;
        const char* attackId;
        juce::File folder;
    };

    const Side first { true, "attackSimpleLimiter1Slot1", dirs.simpleL1 };
    const Side second { false, "attackSimpleLimiter2Slot1", dirs.simpleL2 };

    // The whole sequence runs once from each column, so the result cannot depend on which side was
    // saved first.
    for (const auto& [origin, other] : { std::pair { first, second }, std::pair { second, first } })
    {
        SCOPED_TRACE (origin.firstColumn ? "first column first" : "second column first");
        // Removes the pair left by the previous round. Otherwise the first save below would find
        // "Warm" already there, ask with no answer queued, and be declined.
        for (const auto& folder : { dirs.simpleL1, dirs.simpleL2 })
            for (const auto& file : xmlFilesIn (folder))
                file.deleteFile();

        // Reads the value under the side's own parameter id. A mirror passes only if the id was
        // changed along with the copy: 1.0 set on attackSimpleLimiter1Slot1 has to appear as
        // attackSimpleLimiter2Slot1 in the L2 file. A missing file or attribute gives -1.0, which
        // none of the expected values comes near.
        const auto attackIn = [] (const Side& side)
        {
            const auto file = findPresetFileByXmlNameInDirectory (side.folder, "Warm");
            const auto root = PresetXml::parseFile (file);
            return root != nullptr ? root->getDoubleAttribute (side.attackId, -1.0) : -1.0;
        };

        host->set (origin.attackId, 1.0f);
        service->performSavePreset ("Warm", "SIMPLE", "", origin.firstColumn);
        EXPECT_NEAR (attackIn (other), 1.0, 0.01);

        // Saving the mirror's side over it (confirmed) reaches the side it came from.
        host->set (other.attackId, 2.0f);
        // The mirror made by the first save already carries this name in the target folder, so
        // this save asks and needs a queued yes.
        answers = { true };
        service->performSavePreset ("Warm", "SIMPLE", "", other.firstColumn);
        ASSERT_TRUE (service->getLastMirrorResult().has_value());
        EXPECT_TRUE (service->getLastMirrorResult()->success) << service->getLastMirrorResult()->errorMessage;
        EXPECT_NEAR (attackIn (origin), 2.0, 0.01);
        // The plain success key shows that the mirror was accepted: a refusal would have put its
        // own key on this same notice.
        EXPECT_EQ (notices.back().messageKey, "presetpanel_saved_successfully");

        // And from there on either side still reaches the other, by save and by resave.
        host->set (origin.attackId, 3.0f);
        answers = { true };
        service->performSavePreset ("Warm", "SIMPLE", "", origin.firstColumn);
        EXPECT_NEAR (attackIn (other), 3.0, 0.01);

        PresetInfo resaved;
        resaved.name = "Warm";
        resaved.isFactory = false;
        resaved.filePath = findPresetFileByXmlNameInDirectory (other.folder, "Warm").getFullPathName();
        resaved.parameterGroup = other.firstColumn ? "SIMPLE_L1" : "SIMPLE_L2";
        // No answer is queued for the resave. If it asked, it would be declined and the value 4.0
        // would not reach the other side.
        host->set (other.attackId, 4.0f);
        service->performResave (resaved);
        EXPECT_NEAR (attackIn (origin), 4.0, 0.01);
        EXPECT_EQ (notices.back().messageKey, "presetpanel_resaved_local_suffix");

        // After four writes in each round there is still one file per folder, so syncing replaces
        // the counterpart and does not pile up copies.
        EXPECT_EQ (xmlFilesIn (dirs.simpleL1).size(), 1);
        EXPECT_EQ (xmlFilesIn (dirs.simpleL2).size(), 1);
    }
}

// Covers three situations in which a preset of the saved name already exists in a file without the
// canonical name: the canonical path is free, holds the same identity, or holds a different one.
TEST_F (PresetWriterTest, OlderFileNamesMoveToTheCanonicalName)
{
    const auto folder = PresetTest::limiterUserFolder ("GLOBAL_COLUMN");
    const auto old =
        PresetTest::writeText (folder.getChildFile ("Old.xml"), "<PARAMETERS name=\"Moved\" version=\"6\"/>");

    // The group save is called directly and writes over an existing name with no answer queued, so
    // callers that need a confirmation have to ask before coming here.
    auto result = service->performParameterGroupSave ("Moved", "GLOBAL_COLUMN", "");
    ASSERT_TRUE (result.success);
    EXPECT_FALSE (old.exists());
    const auto written = PresetXml::parseFile (juce::File (result.filePath));
    // The old file's version is carried over and raised, 6 to 7, even though the file moves. It
    // had no identity, so the one in the new name was assigned during this save.
    EXPECT_EQ (written->getStringAttribute ("version"), "7");
    EXPECT_EQ (juce::File (result.filePath).getFileName(),
               "Moved [id=" + written->getStringAttribute ("preset_uuid") + "].xml");

    // The canonical file of the same identity exists beside a same-named file: the other goes.
    const auto same = PresetTest::writeText (
        folder.getChildFile ("Same.xml"), juce::String ("<PARAMETERS name=\"Same\" preset_uuid=\"") + UUID_A + "\"/>");
    // Identity decides here, not the name attribute. This file calls itself "Other" but holds
    // UUID_A, as Same.xml does, so it counts as the same preset and becomes the target, while
    // Same.xml is removed to avoid two files with one identity.
    const auto canonical =
        PresetTest::writeText (folder.getChildFile (juce::String ("Same [id=") + UUID_A + "].xml"),
                               juce::String ("<PARAMETERS name=\"Other\" preset_uuid=\"") + UUID_A + "\"/>");
    result = service->performParameterGroupSave ("Same", "GLOBAL_COLUMN", "");
    EXPECT_EQ (result.filePath, canonical.getFullPathName());
    EXPECT_FALSE (same.exists());

    // A different identity at the canonical name: the same-named file is written in place.
    const auto inPlace = PresetTest::writeText (
        folder.getChildFile ("Kept.xml"), juce::String ("<PARAMETERS name=\"Kept\" preset_uuid=\"") + UUID_A + "\"/>");
    // The file name claims UUID_A but the content holds UUID_B. Writing to the canonical path
    // would destroy an unrelated preset, so the content must be read before the path is used.
    const auto taken =
        PresetTest::writeText (folder.getChildFile (juce::String ("Kept [id=") + UUID_A + "].xml"),
                               juce::String ("<PARAMETERS name=\"Stranger\" preset_uuid=\"") + UUID_B + "\"/>");
    result = service->performParameterGroupSave ("Kept", "GLOBAL_COLUMN", "");
    EXPECT_EQ (result.filePath, inPlace.getFullPathName());
    EXPECT_EQ (PresetXml::parseFile (taken)->getStringAttribute ("name"), "Stranger");
}

TEST_F (PresetWriterTest, NameChecksAndTypeMapping)
{
    // The empty name has a message of its own; each remaining entry holds one forbidden character,
    // so a failure points to the character that slipped through.
    for (const auto* name : { "", "a/b", "a<b", "a>b", "a:b", "a\"b", "a|b", "a?b", "a*b", "a\\b" })
    {
        SCOPED_TRACE (name);
        service->performSavePreset (name, "GLOBAL_COLUMN", "", true);
        EXPECT_EQ (lastTitle(), "Save Error");
        EXPECT_EQ (lastMessage(), juce::String (name).isEmpty() ? "Preset name cannot be empty"
                                                                : "Preset name contains invalid characters");
    }

    // Rejected names must not even create the preset folder. This has to be checked before the
    // valid saves below, which do create it.
    EXPECT_FALSE (home().getChildFile ("Music/brelmont/shared/preset").exists());

    struct Row
    {
        const char* type;
        bool firstSlot;
        const char* folder;
        const char* mirrorFolder; // nullptr: no mirror
    };

    // Types are accepted in either case. Paired groups turn the slot flag into an L1 or L2 suffix
    // and mirror to the other one, while adapt_in, saved with the second slot, still goes to the
    // plain ADAPT_IN folder.
    const Row rows[] = {
        { "simple", false, "SIMPLE_L2", "SIMPLE_L1" },
        { "simple", true, "SIMPLE_L1", "SIMPLE_L2" },
        { "VESK_PASS1", true, "VESK_PASS1_L1", "VESK_PASS1_L2" },
        { "enhanced", false, "ENHANCED_L2", "ENHANCED_L1" },
        { "DRIVE_REDUCTION_EDITOR", true, "DRIVE_REDUCTION", nullptr },
        { "adapt_in", false, "ADAPT_IN", nullptr },
        { "soft_column", true, "SOFT_COLUMN", nullptr },
    };

    const auto& tree = PresetDirectoryManager::getInstance();

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.type) + (row.firstSlot ? " first" : " second"));
        // The slot digit keeps the names apart. Without it the second "simple" row would meet the
        // mirror left by the first, ask for confirmation, and be declined.
        const juce::String name ("Mapped " + juce::String (row.type) + (row.firstSlot ? "1" : "2"));
        service->performSavePreset (name, row.type, "", row.firstSlot);
        EXPECT_TRUE (findPresetFileByXmlNameInDirectory (tree.userRoot.getChildFile (row.folder), name).existsAsFile());

        if (row.mirrorFolder != nullptr)
        {
            EXPECT_TRUE (findPresetFileByXmlNameInDirectory (tree.userRoot.getChildFile (row.mirrorFolder), name)
                             .existsAsFile());
        }
    }

    // The rows above have already added notices, so the check is on the increase. A group without
    // parameters ends in exactly one error notice.
    const auto before = notices.size();
    service->performSavePreset ("Colour", "COLOR", "", true);
    EXPECT_EQ (notices.size(), before + 1);
    EXPECT_EQ (lastMessage(), "No parameters found for group: COLOR");

    // This second service has no crossfeed tree and none of the fixture's callbacks, so its notice
    // is caught in a local variable.
    PresetWriterService withoutCrossfeed (host->mainTree, nullptr);
    juce::String message;
    withoutCrossfeed.onNotice = [&message] (const PresetNotice& notice) { message = notice.message; };
    withoutCrossfeed.performSavePreset ("Room", "crossfeed", "", true);
    EXPECT_EQ (message, "Verevoved preset system is unavailable");
    // The refusal must come before anything is written, so the crossfeed folder stays empty.
    EXPECT_EQ (xmlFilesIn (PathConstants::getSharedCrossfeedPresetDirectory().getChildFile ("USER/CROSSFEED")).size(),
               0);
}

TEST_F (PresetWriterTest, CrossfeedAndFullStateFiles)
{
    service->performSavePreset ("Room", "CROSSFEED", "", true);
    const auto crossfeed =
        xmlFilesIn (PathConstants::getSharedCrossfeedPresetDirectory().getChildFile ("USER/CROSSFEED"));
    ASSERT_EQ (crossfeed.size(), 1);
    EXPECT_TRUE (matchesGoldenFile (crossfeed[0], "group_crossfeed.xml"));

    host->set ("tone", 1.0f);
    host->set ("typeLimiter1Slot1", 2.0f);
    host->set ("input", -6.0f);
    service->performSavePreset ("Whole", "full_state", "", true);
    const auto full = xmlFilesIn (PresetDirectoryManager::getInstance().userDirs.fullState);
    ASSERT_EQ (full.size(), 1);
    EXPECT_TRUE (matchesGoldenFile (full[0], "full_state.xml"));
    EXPECT_EQ (lastMessage(), "Full state preset 'Whole' saved successfully\n(150 parameters)");

    // The first save used the type in lower case and this one uses upper case. Both reach the same
    // folder, so the existing preset is found and one question is asked.
    answers = { true };
    service->performSavePreset ("Whole", "FULL_STATE", "", true);
    EXPECT_EQ (questions.size(), 1u);
    // The path collected before the overwrite is still valid, because the identity in the file
    // name is kept.
    EXPECT_EQ (PresetXml::parseFile (full[0])->getStringAttribute ("version"), "2");
}

TEST_F (PresetWriterTest, GraphLayoutFiles)
{
    service->performSavePreset ("Wide", "GRAPHS_FULL", "", true);
    const auto fullFolder = PathConstants::getSharedGraphsUserDirectory ("FULL");
    const auto files = xmlFilesIn (fullFolder);
    ASSERT_EQ (files.size(), 1);
    EXPECT_TRUE (matchesGoldenFile (files[0], "graphs_full_empty.xml"));
    EXPECT_EQ (lastMessage(), "Graph layout preset 'Wide' saved successfully");

    // The panel's layout is taken from this state property, which holds XML as text. The full
    // panel above had none set, which is the empty case of its golden file.
    host->mainTree.state.setProperty (
        GraphLayout::Store::keyFor (GraphLayout::PanelMode::split),
        "<GraphLayout version=\"1\" mode=\"split\" pinned=\"false\" macro=\"hero-column-bands\">\n"
        "  <Graph kind=\"spectrum\"/>\n</GraphLayout>",
        nullptr);
    service->performSavePreset ("Wide", "GRAPHS_SPLIT", "Mine", true);
    EXPECT_EQ (questions.size(), 0u); // the two panels are separate name spaces
    const auto split = onlyPresetIn (PathConstants::getSharedGraphsUserDirectory ("SPLIT"));
    ASSERT_NE (split, nullptr);
    EXPECT_EQ (split->getStringAttribute ("panel"), "split");
    EXPECT_EQ (split->getNumChildElements(), 1);
    // The stored text is parsed and nested in the preset, not kept as a string: the first child is
    // the layout element and its first child the graph.
    EXPECT_EQ (split->getChildElement (0)->getChildElement (0)->getStringAttribute ("kind"), "spectrum");

    answers = { true };
    service->performSavePreset ("Wide", "GRAPHS_FULL", "", true);
    // The count of one includes the earlier saves, so only this repeat within the same panel has
    // asked.
    ASSERT_EQ (questions.size(), 1u);
    EXPECT_EQ (questions[0].message, "A graph layout preset named 'Wide' already exists. Overwrite it?");
    EXPECT_EQ (onlyPresetIn (fullFolder)->getStringAttribute ("version"), "2");
}

TEST_F (PresetWriterTest, FailedWritesKeepThePreviousFileAndReport)
{
    // The writer is replaced by one that fails: the tests run as root, for whom a read-only folder
    // is still writable.
    service->performSavePreset ("Keep", "GLOBAL_COLUMN", "v1", true);
    const auto folder = PresetDirectoryManager::getInstance().userDirs.globalColumn;
    const auto file = xmlFilesIn (folder)[0];
    const auto before = file.loadFileAsString();
    // This file does not have the canonical name, so a successful save would write a new file and
    // remove this one. That makes it the case where removing too early would lose the preset.
    const auto old =
        PresetTest::writeText (folder.getChildFile ("Older name.xml"), "<PARAMETERS name=\"Older\" version=\"2\"/>");

    {
        // The block limits the replacement to these calls; the blocked-folder case further down
        // has to run against the regular writer.
        const PresetTest::ScopedFailingWriter failing;
        answers = { true };
        auto result = service->performParameterGroupSave ("Keep", "GLOBAL_COLUMN", "v2");
        EXPECT_FALSE (result.success);
        EXPECT_EQ (lastMessage(), "Failed to write preset file. Keep");

        // The write has to succeed before the older file is removed. Here it fails, so the old
        // file must still be there.
        result = service->performParameterGroupSave ("Older", "GLOBAL_COLUMN", "");
        EXPECT_FALSE (result.success);
        EXPECT_TRUE (old.existsAsFile()) << "the older file must survive a failed write";

        EXPECT_FALSE (service->performFullStateSave ("Whole", "").success);
        EXPECT_EQ (lastMessage(), "Failed to write preset file.");

        EXPECT_FALSE (service->performGraphsSave ("Wide", "", GraphLayout::PanelMode::full).success);
        EXPECT_TRUE (lastMessage().startsWith ("Failed to write graph layout preset file.\n\nFile: "));
        // The graph message adds the state of the folder. It exists and is writable here, since
        // the writer is what fails.
        EXPECT_TRUE (lastMessage().endsWith ("\nDir exists: Yes\nDir writable: Yes"));
    }

    EXPECT_EQ (file.loadFileAsString(), before);
    EXPECT_EQ (old.loadFileAsString(), "<PARAMETERS name=\"Older\" version=\"2\"/>");

    // A real failure: the target path is taken by a folder, so the temporary file cannot replace it.
    const auto blocked =
        PresetTest::limiterUserFolder ("SAFETY_COLUMN").getChildFile (juce::String ("Blocked [id=") + UUID_A + "].xml");
    // A folder that is not empty cannot be replaced by a file, whoever runs the tests, so the
    // failure happens without the substitute writer.
    ASSERT_TRUE (blocked.getChildFile ("inside").createDirectory());
    PresetInfo info;
    info.name = "Blocked";
    info.filePath = blocked.getFullPathName();
    info.uuid = UUID_A;
    info.isFactory = false;
    info.parameterGroup = "SAFETY_COLUMN";
    service->performResave (info);
    EXPECT_EQ (lastTitle(), "Resave Error");
    EXPECT_EQ (lastMessage(), "Failed to write preset file.");
    EXPECT_TRUE (blocked.getChildFile ("inside").isDirectory());
}

// Resaves one preset of each kind from a hand-written file. Most records are copied from the first
// one, so each case sets only the fields in which it differs.
TEST_F (PresetWriterTest, ResaveByKind)
{
    const auto crossfeedFile = PresetTest::writeText (
        PresetTest::crossfeedUserFolder().getChildFile ("Room.xml"),
        juce::String ("<PARAMETERS name=\"Room\" version=\"3\" old=\"x\" preset_uuid=\"") + UUID_A + "\"/>");
    PresetInfo room;
    room.name = "Room";
    room.filePath = crossfeedFile.getFullPathName();
    room.uuid = UUID_A;
    room.isFactory = false;
    room.parameterGroup = "CROSSFEED";

    service->performResave (room);
    // The same path is read again: a resave writes to the given file and does not move it to the
    // canonical name, as a group save would.
    auto root = PresetXml::parseFile (crossfeedFile);
    EXPECT_EQ (root->getStringAttribute ("version"), "4");
    EXPECT_EQ (root->getStringAttribute ("preset_uuid"), UUID_A);
    EXPECT_EQ (root->getStringAttribute ("lookupId"), "CROSSFEED");
    EXPECT_EQ (root->getStringAttribute ("description"), "User CROSSFEED preset");
    // The unknown attribute is gone, so the file is built anew from current values and not edited
    // in place. The total below is 29; one leftover attribute would make it 30.
    EXPECT_FALSE (root->hasAttribute ("old"));
    EXPECT_EQ (root->getNumAttributes(), 9 + 24 - 4); // identity attributes and the group's 20 values
    EXPECT_EQ (lastTitle(), "Preset Resaved");
    EXPECT_EQ (lastMessage(), "'Room' saved locally");

    // The path still points into the user folder, so it is the factory flag alone that stops this
    // resave.
    auto factory = room;
    factory.isFactory = true;
    const auto before = crossfeedFile.loadFileAsString();
    service->performResave (factory);
    EXPECT_EQ (lastTitle(), "Resave Not Allowed");
    EXPECT_EQ (crossfeedFile.loadFileAsString(), before);

    const auto fullFile = PresetTest::writeText (PresetTest::limiterUserFolder ("FULL_STATE").getChildFile ("F.xml"),
                                                 "<Parameters name=\"F\" version=\"1\"/>");
    PresetInfo full = room;
    full.name = "F";
    full.filePath = fullFile.getFullPathName();
    full.parameterGroup = "FULL_STATE";
    service->performResave (full);
    EXPECT_EQ (lastMessage(), "'F' saved locally (v2)");
    // Full-state presets store each parameter as a child element, whereas group presets store them
    // as attributes, so the count is taken differently here.
    EXPECT_EQ (PresetXml::parseFile (fullFile)->getNumChildElements(), 150); // the full-state ids the main tree holds

    const auto slotFile = PresetTest::writeText (PresetTest::limiterUserFolder ("SIMPLE_L2").getChildFile ("S.xml"),
                                                 "<PARAMETERS name=\"S\"/>");
    PresetInfo slot = room;
    slot.name = "S";
    slot.uuid = "";
    slot.filePath = slotFile.getFullPathName();
    slot.parameterGroup = "SIMPLE_L2";
    // The limiter is switched off in the host, yet the file must say "1": a slot preset stores its
    // own slot as enabled whatever the live value is.
    host->set ("enabledSimpleLimiter2Slot1", 0.0f);
    service->performResave (slot);
    root = PresetXml::parseFile (slotFile);
    EXPECT_EQ (root->getStringAttribute ("enabledSimpleLimiter2Slot1"), "1");
    EXPECT_EQ (root->getStringAttribute ("lookupId"), "SIMPLE_L2");
    EXPECT_TRUE (isValidPresetUuid (root->getStringAttribute ("preset_uuid")));
    // Resaving a slot preset also creates the mirror when the other column has none yet.
    EXPECT_TRUE (findPresetFileByXmlNameInDirectory (PresetDirectoryManager::getInstance().userDirs.simpleL1, "S")
                     .existsAsFile());

    PresetTest::writeText (PathConstants::getSharedGraphsUserDirectory ("SPLIT").getChildFile ("G.xml"),
                           juce::String ("<GRAPHS_PRESET name=\"G\" version=\"1\" preset_uuid=\"") + UUID_B + "\"/>");
    PresetInfo graphs = room;
    graphs.name = "G";
    graphs.filePath = PathConstants::getSharedGraphsUserDirectory ("SPLIT").getChildFile ("G.xml").getFullPathName();
    graphs.uuid = UUID_B;
    graphs.parameterGroup = "GRAPHS_SPLIT";
    service->performResave (graphs);
    // Graph layouts report a resave with the title of an ordinary save, unlike the other kinds
    // above.
    EXPECT_EQ (lastTitle(), "Preset Saved");
    EXPECT_EQ (onlyPresetIn (PathConstants::getSharedGraphsUserDirectory ("SPLIT"))->getStringAttribute ("version"),
               "2");

    const auto colourFile =
        PresetTest::writeText (PathConstants::getSharedColorUserDirectory().getChildFile ("C.xml"), "<P name=\"C\"/>");
    PresetInfo colour = room;
    colour.filePath = colourFile.getFullPathName();
    colour.parameterGroup = "COLOR";
    const auto noticesBefore = notices.size();
    const auto refreshesBefore = listRefreshes;
    // Resaving a colour preset does nothing at all: no notice, no list refresh and no change to
    // the file. Saving one, by contrast, reports an error.
    service->performResave (colour);
    EXPECT_EQ (notices.size(), noticesBefore);
    EXPECT_EQ (listRefreshes, refreshesBefore);
    EXPECT_EQ (colourFile.loadFileAsString(), "<P name=\"C\"/>");

    // A path from outside the preset folders is never written.
    const auto outside = PresetTest::writeText (home().getChildFile ("elsewhere/Room.xml"), "<P/>");
    // Everything but the path equals the record that was resaved successfully at the start, so the
    // location alone causes the refusal.
    PresetInfo stray = room;
    stray.filePath = outside.getFullPathName();
    service->performResave (stray);
    EXPECT_EQ (lastTitle(), "Resave Error");
    EXPECT_EQ (outside.loadFileAsString(), "<P/>");
}

TEST_F (PresetWriterTest, DeleteWithTwinAndLog)
{
    const auto l1 = PresetTest::limiterUserFolder ("SIMPLE_L1");
    const auto l2 = PresetTest::limiterUserFolder ("SIMPLE_L2");
    const auto preset =
        PresetTest::writeText (l1.getChildFile ("Warm [id=a].xml"),
                               juce::String ("<PARAMETERS name=\"Warm\" preset_uuid=\"") + UUID_A + "\"/>");
    // A neighbour with another name in the twin's folder, to show that the twin is picked by name
    // and not simply as the first file found.
    PresetTest::writeText (l2.getChildFile ("Other.xml"), "<PARAMETERS name=\"Cold\" preset_uuid=\"x\"/>");
    // The twin's identity differs from that of the preset, so the match can only come from the
    // name.
    const auto twin =
        PresetTest::writeText (l2.getChildFile ("Warm [id=b].xml"),
                               juce::String ("<PARAMETERS name=\"Warm\" preset_uuid=\"") + UUID_B + "\"/>");

    PresetInfo info;
    info.name = "Warm";
    info.filePath = preset.getFullPathName();
    info.isFactory = false;
    info.parameterGroup = "SIMPLE_L1";
    // An empty result means the preset may be deleted; otherwise the value is the notice
    // explaining why not.
    EXPECT_FALSE (service->checkDeletable (info).has_value());

    const auto outcome = service->executePresetDeletion (info);
    EXPECT_TRUE (outcome.deleted);
    // Fatal on purpose, because the next lines index the list. The chosen preset comes first and
    // its twin second.
    ASSERT_EQ (outcome.removedPaths.size(), 2);
    EXPECT_EQ (outcome.removedPaths[0], preset.getFullPathName());
    EXPECT_EQ (outcome.removedPaths[1], twin.getFullPathName());
    EXPECT_FALSE (preset.exists());
    EXPECT_FALSE (twin.exists());
    EXPECT_EQ (listRefreshes, 1);

    const auto log = juce::JSON::parse (PresetDeletionManifest::getLogFile().loadFileAsString());
    ASSERT_TRUE (log["deleted_uuids"].isArray());
    EXPECT_EQ (log["deleted_uuids"].size(), 2);
    // The record passed in had no uuid and the file names say "a" and "b", so the logged
    // identities come from the file contents. They must therefore be read before the files are
    // deleted.
    EXPECT_EQ (log["deleted_uuids"][0].toString(), UUID_A);
    EXPECT_EQ (log["deleted_uuids"][1].toString(), UUID_B);

    // A graph-layout preset has no twin.
    const auto graph =
        PresetTest::writeText (PathConstants::getSharedGraphsUserDirectory ("FULL").getChildFile ("Warm.xml"),
                               "<GRAPHS_PRESET name=\"Warm\"/>");
    PresetInfo graphInfo = info;
    graphInfo.filePath = graph.getFullPathName();
    graphInfo.parameterGroup = "GRAPHS_FULL";
    EXPECT_EQ (service->executePresetDeletion (graphInfo).removedPaths.size(), 1);
}

TEST_F (PresetWriterTest, DeleteRefusalsAndFailures)
{
    PresetInfo info;
    info.name = "Gone";
    info.isFactory = false;
    info.parameterGroup = "CROSSFEED";

    const auto factory = PathConstants::getSharedCrossfeedPresetDirectory().getChildFile ("FACTORY/CROSSFEED/F.xml");
    const auto user = PresetTest::crossfeedUserFolder().getChildFile ("Missing.xml");
    // A folder called USER is not enough: this one lies directly under the home folder, outside
    // the preset folders.
    const auto outside = home().getChildFile ("USER/Out.xml");

    // The test creates none of these files, which reveals the order of the checks. The first and
    // third are refused for their location, and only the second gets as far as being reported
    // missing.
    const std::pair<juce::File, const char*> rows[] = {
        { factory, "Factory presets cannot be deleted.\n\nPreset: Gone" },
        { user, "Preset file not found: Gone" },
        { outside, "Only user presets can be deleted.\n\nPreset: Gone" },
    };

    for (const auto& [file, message] : rows)
    {
        info.filePath = file.getFullPathName();
        const auto refusal = service->checkDeletable (info);
        ASSERT_TRUE (refusal.has_value()) << message;
        EXPECT_EQ (refusal->message, message);
    }

    // The path is still the outside one from the last row, yet the mood title comes back, so the
    // group is checked before the location.
    info.parameterGroup = "mood_preset";
    EXPECT_EQ (service->checkDeletable (info)->title, "Cannot Delete Mood Preset");

    // A deletion that fails logs nothing: the target is a folder holding a file.
    const auto stuck = PresetTest::crossfeedUserFolder().getChildFile (juce::String ("Stuck [id=") + UUID_A + "].xml");
    // Writing a file inside makes the preset path itself a folder that is not empty, which a plain
    // delete cannot remove.
    PresetTest::writeText (stuck.getChildFile ("inside.xml"), "<P/>");
    info.parameterGroup = "CROSSFEED";
    info.name = "Stuck";
    info.filePath = stuck.getFullPathName();
    const auto outcome = service->executePresetDeletion (info);
    EXPECT_FALSE (outcome.deleted);
    EXPECT_EQ (lastTitle(), "Delete Error");
    EXPECT_EQ (lastMessage(), "Could not delete preset file: Stuck");
    // Identities are logged only once the deletion has worked; otherwise a preset still on disk
    // would be listed as deleted.
    EXPECT_FALSE (PresetDeletionManifest::getLogFile().exists());

    // A path outside the preset folders is never deleted.
    const auto stray = PresetTest::writeText (home().getChildFile ("USER/Stray.xml"),
                                              juce::String ("<P preset_uuid=\"") + UUID_A + "\"/>");
    // The deletion is called without checkDeletable beforehand, so it has to enforce the location
    // rule itself.
    info.filePath = stray.getFullPathName();
    EXPECT_FALSE (service->executePresetDeletion (info).deleted);
    EXPECT_TRUE (stray.existsAsFile());
}
} // namespace
