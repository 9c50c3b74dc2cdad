/*
 * Checks how presets are named and identified: file names with an id token, UUID validity and
 * creation, the next version number, and finding a file by the name stored in its XML. The string
 * and UUID tests work on plain tables of input and expected output. The last test writes small XML
 * files to a temporary folder and adds to them step by step, so the order of its writes and
 * lookups matters.
 */
#include "presets/PresetFilenameUtils.h"
#include "presets/PresetIdentity.h"
#include "presets/PresetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using PresetIdentityTest = TessaryTest::TemporaryHomeTest;
constexpr const char* VALID_UUID = "0f8fad5b-d9cb-469f-a165-70867728950e";
} // namespace

TEST (PresetFilenames, SanitisingAndTheIdToken)
{
    // Each character that is not allowed becomes one underscore, so nine of them give nine
    // underscores. Runs of whitespace, including line breaks and tabs, shrink to one space and the
    // ends are trimmed. If nothing is left, the name becomes "Preset".
    const std::pair<const char*, const char*> rows[] = {
        { "Warm", "Warm [id=T].xml" },
        { "   ", "Preset [id=T].xml" },
        { "", "Preset [id=T].xml" },
        { "a/b:c\"d", "a_b_c_d [id=T].xml" },
        { "\\/:*?\"<>|", "_________ [id=T].xml" },
        { "line\nbreak  and\ttab", "line break and tab [id=T].xml" },
        { "  padded  ", "padded [id=T].xml" },
        { "space /slash", "space _slash [id=T].xml" },
        { "\t\r\n", "Preset [id=T].xml" },
        { "Ünïcode [x] 1.5", "Ünïcode [x] 1.5 [id=T].xml" },
    };

    // The explicit UTF-8 pointers are needed for the row with umlauts, since a juce::String built
    // from a plain char pointer expects ASCII.
    for (const auto& [name, expected] : rows)
        EXPECT_EQ (PresetFilenameUtils::buildPresetXmlFilenameWithIdToken (juce::CharPointer_UTF8 (name), "T"),
                   juce::CharPointer_UTF8 (expected))
            << "name '" << name << "'";

    // An empty id still produces a token, so the file name keeps its usual form.
    EXPECT_EQ (PresetFilenameUtils::buildPresetXmlFilenameWithIdToken ("Warm", ""), "Warm [id=].xml");
}

TEST (PresetFilenames, StripIdToken)
{
    // Only a closed token at the end is removed, together with one space before it and any
    // whitespace after it. "A [id=1] B [id=2]" therefore keeps its first token, and "Name  [id=x]"
    // keeps one of its two spaces.
    const std::pair<const char*, const char*> rows[] = {
        { "Warm [id=abc]", "Warm" },           { "Warm", "Warm" },
        { "Warm [id=abc", "Warm [id=abc" },    { " [id=abc]", "" },
        { "A [id=1] B [id=2]", "A [id=1] B" }, { "Warm [id=abc]  ", "Warm" },
        { "Name  [id=x]", "Name " },           { "[Bracketed] name", "[Bracketed] name" },
    };

    for (const auto& [text, expected] : rows)
        EXPECT_EQ (PresetFilenameUtils::stripIdToken (text), expected) << "text '" << text << "'";
}

TEST (PresetUuids, Validity)
{
    // The check covers length, hyphen positions and hex digits in either case. The fifth row keeps
    // 36 characters but moves the first hyphen from index 8 to 9. The version digit is not
    // checked, as the row of zeros passes.
    const std::pair<const char*, bool> rows[] = {
        { VALID_UUID, true },
        { "0F8FAD5B-D9CB-469F-A165-70867728950E", true },
        { "0f8fad5b-d9cb-469f-a165-70867728950", false },
        { "0f8fad5b-d9cb-469f-a165-70867728950e0", false },
        { "0f8fad5bd-9cb-469f-a165-70867728950e", false },
        { "0f8fad5b-d9cb-469f-a165-70867728950g", false },
        { "00000000-0000-0000-0000-000000000000", true },
        { "", false },
    };

    for (const auto& [uuid, valid] : rows)
        EXPECT_EQ (isValidPresetUuid (uuid), valid) << "uuid '" << uuid << "'";
}

TEST (PresetUuids, NewUuidsAreLowerCaseVersionFour)
{
    // The digits are random, so a single round could meet the conditions by chance.
    for (int round = 0; round < 200; ++round)
    {
        const auto uuid = createPresetUuid();
        ASSERT_TRUE (isValidPresetUuid (uuid)) << uuid;
        EXPECT_EQ (uuid, uuid.toLowerCase());
        // Index 14 holds the version digit. Index 19 starts with the variant bits 10, which leaves
        // 8, 9, a or b.
        EXPECT_EQ (uuid[14], '4') << uuid;
        EXPECT_TRUE (juce::String ("89ab").containsChar (uuid[19])) << uuid;
    }
}

TEST_F (PresetIdentityTest, UuidForWriteVersionAndLookupByName)
{
    const auto folder = home().getChildFile ("presets");
    const auto existing = PresetTest::writeText (
        folder.getChildFile ("Warm [id=x].xml"),
        juce::String ("<PARAMETERS name=\"Warm\" version=\"12\" preset_uuid=\"") + VALID_UUID + "\"/>");

    // A valid id from the caller wins over the one in the file and keeps its upper case.
    EXPECT_EQ (getPresetUuidForWrite (existing, "0F8FAD5B-D9CB-469F-A165-70867728950E"),
               "0F8FAD5B-D9CB-469F-A165-70867728950E");
    EXPECT_EQ (getPresetUuidForWrite (existing, "0f8fad5b-d9cb-469f-a165-70867728950g"), VALID_UUID);
    // This id has the right length of 36, but its last hyphen is in the wrong place, so the file's
    // id is used.
    EXPECT_EQ (getPresetUuidForWrite (existing, "0f8fad5b-d9cb-469f-a16570867728950e-"), VALID_UUID);
    EXPECT_EQ (getPresetUuidFromXmlIfValid (existing), VALID_UUID);
    // With no valid id from the caller or the file, a new one is made. A folder passed as the file
    // is handled the same way.
    EXPECT_NE (getPresetUuidForWrite (folder.getChildFile ("missing.xml"), {}), VALID_UUID);
    EXPECT_TRUE (isValidPresetUuid (getPresetUuidForWrite (folder, {})));
    EXPECT_EQ (getPresetUuidFromXmlIfValid (folder), "");

    EXPECT_EQ (getNextPresetVersion (existing), 13);
    EXPECT_EQ (getNextPresetVersion (folder.getChildFile ("missing.xml")), 1);

    // The leading number is read and 1 is added: " -3x" gives -3 and so -2, while text without a
    // number counts as 0 and gives 1.
    const std::pair<const char*, int> versions[] = { { "abc", 1 }, { "7", 8 }, { " -3x", -2 }, { "", 1 } };
    for (const auto& [text, expected] : versions)
    {
        const auto file =
            PresetTest::writeText (folder.getChildFile ("v.xml"), juce::String ("<P version=\"") + text + "\"/>");
        EXPECT_EQ (getNextPresetVersion (file), expected) << "version '" << text << "'";
    }

    // Three near misses: a wrong extension, a file in a subfolder and XML that does not parse.
    // None of them may be found.
    PresetTest::writeText (folder.getChildFile ("notes.txt"), "<P name=\"Cold\"/>");
    PresetTest::writeText (folder.getChildFile ("sub/Cold.xml"), "<P name=\"Cold\"/>");
    PresetTest::writeText (folder.getChildFile ("broken.xml"), "<P name=\"Cold\"");
    EXPECT_EQ (findPresetFileByXmlNameInDirectory (folder, "Cold"), juce::File());

    // The extension matches in any case, but the stored name must match exactly, so "cold" finds
    // nothing.
    const auto upper = PresetTest::writeText (folder.getChildFile ("COLD.XML"), "<P name=\"Cold\"/>");
    EXPECT_EQ (findPresetFileByXmlNameInDirectory (folder, "Cold"), upper);
    EXPECT_EQ (findPresetFileByXmlNameInDirectory (folder, "cold"), juce::File());
    EXPECT_EQ (findPresetFileByXmlNameInDirectory (folder, "Warm"), existing);
    EXPECT_EQ (findPresetFileByXmlNameInDirectory (folder.getChildFile ("none"), "Warm"), juce::File());
}
