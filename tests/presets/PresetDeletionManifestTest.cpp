/*
 * Checks the log of deleted presets and the reading of a preset's uuid from its XML. Tests write
 * through logDeletion into a log under a temporary home, then compare the file's text with golden
 * files or parse it. They cover repeated and empty uuids, logs with unfamiliar content, logs that
 * cannot be used, and several threads writing at once.
 */
#include "presets/PresetDeletionManifest.h"
#include "presets/PresetTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using PresetDeletionManifestTest = TessaryTest::TemporaryHomeTest;

// JUCE counts months from 0, so month 2 is March. The last argument selects local time, so the ISO
// text depends on the time zone of the machine; the golden files therefore take it through
// placeholders.
const juce::Time FIRST_TIME (2026, 2, 14, 9, 30, 15, 250, true);
const juce::Time SECOND_TIME (2026, 2, 15, 18, 1, 2, 3, true);

juce::String logText()
{
    return PresetDeletionManifest::getLogFile().loadFileAsString();
}
} // namespace

TEST_F (PresetDeletionManifestTest, NewLogShapeAndIdempotence)
{
    EXPECT_TRUE (PresetDeletionManifest::logDeletion ("uuid-one", FIRST_TIME));
    EXPECT_TRUE (PresetDeletionManifest::logDeletion ("uuid-two", SECOND_TIME));
    EXPECT_TRUE (PresetTest::matchesGolden (
        logText(), "deletions_two.json",
        { { "FIRST", FIRST_TIME.toISO8601 (true) }, { "SECOND", SECOND_TIME.toISO8601 (true) } }));

    const auto before = logText();
    // A known uuid with a new time and an empty uuid both report success yet leave the text as it
    // was, so the first recorded time stays.
    EXPECT_TRUE (PresetDeletionManifest::logDeletion ("uuid-one", SECOND_TIME));
    EXPECT_TRUE (PresetDeletionManifest::logDeletion ("", SECOND_TIME));
    EXPECT_EQ (logText(), before);
}

TEST_F (PresetDeletionManifestTest, UnknownMembersStayInTheirPlace)
{
    PresetTest::writeText (
        PresetDeletionManifest::getLogFile(),
        "{\"product\": \"other\", \"deleted_at\": {\"old\": \"then\"}, \"deleted_uuids\": [\"old\"], \"extra\": [1, 2]}");
    EXPECT_TRUE (PresetDeletionManifest::logDeletion ("uuid-one", FIRST_TIME));
    EXPECT_TRUE (
        PresetTest::matchesGolden (logText(), "deletions_foreign.json", { { "FIRST", FIRST_TIME.toISO8601 (true) } }));
}

TEST_F (PresetDeletionManifestTest, UnreadableLogIsMovedAsideNotDestroyed)
{
    const auto log = PresetDeletionManifest::getLogFile();

    // The first text is no JSON and the second is valid JSON but an array, not an object. Both
    // must give way to a new log that holds just the new entry.
    for (const auto* content : { "plain text", "[1, 2, 3]" })
    {
        SCOPED_TRACE (content);
        PresetTest::writeText (log, content);
        EXPECT_TRUE (PresetDeletionManifest::logDeletion ("uuid-one", FIRST_TIME));
        EXPECT_TRUE (
            PresetTest::matchesGolden (logText(), "deletions_one.json", { { "FIRST", FIRST_TIME.toISO8601 (true) } }));
        (void) log.deleteFile();
    }

    const auto aside =
        log.getParentDirectory().findChildFiles (juce::File::findFiles, false, "preset_deletions*unreadable*");
    // Two files show that the second move did not overwrite the first.
    ASSERT_EQ (aside.size(), 2);
    juce::StringArray kept;
    for (const auto& file : aside)
        kept.add (file.loadFileAsString());
    // The order of a directory listing is not guaranteed, so the contents are sorted before they
    // are compared.
    kept.sort (false);
    EXPECT_EQ (kept, juce::StringArray ({ "[1, 2, 3]", "plain text" }));
}

TEST_F (PresetDeletionManifestTest, ConcurrentWritersKeepEveryEntry)
{
    constexpr int WRITERS = 4;
    constexpr int ENTRIES_PER_WRITER = 10;
    std::vector<std::thread> writers;

    // Each entry has its own uuid, such as w3-9, which makes 4 * 10 = 40. The writer number is
    // captured by value because the loop variable changes while the threads run.
    for (int writer = 0; writer < WRITERS; ++writer)
        writers.emplace_back (
            [writer]
            {
                for (int entry = 0; entry < ENTRIES_PER_WRITER; ++entry)
                    EXPECT_TRUE (PresetDeletionManifest::logDeletion (
                        "w" + juce::String (writer) + "-" + juce::String (entry), FIRST_TIME));
            });

    for (auto& thread : writers)
        thread.join();

    // This leaves room for the log and one other file, so a further file left behind by the
    // writers would fail here.
    EXPECT_EQ (PresetDeletionManifest::getLogFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFiles),
               2);
    const auto parsed = juce::JSON::parse (logText());
    ASSERT_TRUE (parsed["deleted_uuids"].isArray());
    EXPECT_EQ (parsed["deleted_uuids"].size(), WRITERS * ENTRIES_PER_WRITER);
    // The list and the times must both reach 40. If two writers read the same old log, the later
    // save would drop the other's entry from both.
    EXPECT_EQ (parsed["deleted_at"].getDynamicObject()->getProperties().size(), WRITERS * ENTRIES_PER_WRITER);
}

TEST_F (PresetDeletionManifestTest, ExtractUuid)
{
    // The attribute is returned as it stands, without a check of its form. A missing attribute,
    // broken XML, a folder and a missing file each give an empty string, which logDeletion accepts
    // without changing the log.
    const auto folder = home().getChildFile ("p");
    EXPECT_EQ (PresetDeletionManifest::extractUuidFromPreset (
                   PresetTest::writeText (folder.getChildFile ("a.xml"), "<P preset_uuid=\"not checked\"/>")),
               "not checked");
    EXPECT_EQ (
        PresetDeletionManifest::extractUuidFromPreset (PresetTest::writeText (folder.getChildFile ("b.xml"), "<P/>")),
        "");
    EXPECT_EQ (
        PresetDeletionManifest::extractUuidFromPreset (PresetTest::writeText (folder.getChildFile ("c.xml"), "<P")),
        "");
    EXPECT_EQ (PresetDeletionManifest::extractUuidFromPreset (folder), "");
    EXPECT_EQ (PresetDeletionManifest::extractUuidFromPreset (folder.getChildFile ("none.xml")), "");
}
