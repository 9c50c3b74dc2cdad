/*
 * Exercises the JSON theme file on disk: where it lives, what a save writes, how seeds and the
 * four user slots are read back, and what becomes of a file that cannot be used. A save merges
 * into the existing object, so unknown keys survive, and puts the new file in place by a rename;
 * an unreadable old file is moved aside first. Reads are lenient: numbers are clamped, a bad
 * colour falls back on its own, and an unusable file gives empty slots or false. The file's path
 * lies below the fixture's home().
 */
#include "services/XmlGuard.h"
#include "theme/FactoryThemePresets.h"
#include "theme/ThemeFile.h"
#include "theme/ThemeTestSupport.h"
#include "theme/ThemeUtf8.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
using ThemeFileTest = TessaryTest::TemporaryHomeTest;

// A failed parse gives a void var, so a caller's isObject check covers broken JSON as well.
juce::var parseFile (const juce::File& file)
{
    return juce::JSON::parse (file.loadFileAsString());
}

// Does not descend into subfolders and skips hidden files; the tests that must notice a hidden
// leftover call findChildFiles themselves.
juce::Array<juce::File> filesIn (const juce::File& folder)
{
    return folder.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, false, "*",
                                  juce::File::FollowSymlinks::no);
}
} // namespace

TEST_F (ThemeFileTest, LivesInTheProductStateFolderOfTheHome)
{
    EXPECT_EQ (Theme::ThemeFile::getThemeFile(),
               home().getChildFile ("Music/brelmont/product/TESSARY_V2/state/color_theme.json"));
    // Asking for the path creates nothing on disk; the folder appears with the first save.
    EXPECT_FALSE (Theme::ThemeFile::getThemeFile().getParentDirectory().exists());
}

TEST_F (ThemeFileTest, FirstSaveCreatesTheFolderAndFourEmptySlots)
{
    const auto file = Theme::ThemeFile::getThemeFile();
    ASSERT_TRUE (Theme::ThemeFile::saveToFile (file, Theme::ThemeSeeds::factory(), {}).wasOk());

    const auto text = file.loadFileAsString();
    EXPECT_FALSE (text.containsChar ('\n'));
    EXPECT_FALSE (text.startsWith ("\xef\xbb\xbf"));

    const auto root = parseFile (file);
    ASSERT_TRUE (root.isObject());
    EXPECT_EQ ((int) root["version"], 2);
    const auto* slots = root["userSlots"].getArray();
    ASSERT_NE (slots, nullptr);
    ASSERT_EQ (slots->size(), 4);

    // A JSON null parses to a void var. Empty slots keep their place in the array, so the index
    // stays the slot number.
    for (const auto& slot : *slots)
        EXPECT_TRUE (slot.isVoid());

    // The parsed object keeps its keys in the order of the text, so these indices pin the order in
    // which a new file is written.
    EXPECT_EQ (root.getDynamicObject()->getProperties().getName (0).toString(), "version");
    EXPECT_EQ (root.getDynamicObject()->getProperties().getName (2).toString(), "userSlots");
    EXPECT_EQ (filesIn (file.getParentDirectory()).size(), 1); // no temporary left behind
    // Counts hidden files too, which filesIn leaves out, so a temporary with a dot name would show
    // up here.
    EXPECT_EQ (file.getParentDirectory().findChildFiles (juce::File::findFiles, false).size(), 1);
}

TEST_F (ThemeFileTest, SeedsObjectKeysAndValues)
{
    const auto value = Theme::ThemeFile::seedsToVar (Theme::ThemeSeeds::factory());
    const char* keys[] = { "backgroundBase", "panelTint",          "accentPrimary",         "accentSecondary",
                           "pastelAmount",   "sunlightBasePastel", "sunlightStackedPastel", "sunlightPanelBacking" };
    const auto& properties = value.getDynamicObject()->getProperties();
    ASSERT_EQ (properties.size(), 8);

    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (properties.getName (i).toString(), juce::String (keys[i]));

    EXPECT_EQ (value["backgroundBase"].toString(), "#0A0A0A");
    EXPECT_EQ (value["panelTint"].toString(), "#4E198E");
    EXPECT_EQ (value["accentPrimary"].toString(), "#C315FF");
    EXPECT_EQ (value["accentSecondary"].toString(), "#511CE3");
    EXPECT_EQ ((double) value["pastelAmount"], 0.0);
    // The type is pinned as well as the value: a stored 0 would also convert to false and pass the
    // next check.
    EXPECT_TRUE (value["sunlightPanelBacking"].isBool());
    EXPECT_FALSE ((bool) value["sunlightPanelBacking"]);
}

TEST_F (ThemeFileTest, ReadingClampsAndFallsBack)
{
    // Mixes bad and unusual values: text that is no colour, a 0x prefix, numbers out of range, a
    // number given as text and a 1 in place of true.
    const auto parsed = juce::JSON::parse (R"({"backgroundBase": "not hex", "panelTint": "0x102030",
        "accentPrimary": "#a0b0c0d0", "pastelAmount": 7, "sunlightBasePastel": -3,
        "sunlightStackedPastel": "0.25", "sunlightPanelBacking": 1})");

    Theme::ThemeSeeds seeds;
    seeds.accentSecondary = juce::Colour { 0xff010101u }; // absent key: back to the factory colour
    ASSERT_TRUE (Theme::ThemeFile::varToSeeds (parsed, seeds));
    EXPECT_EQ (seeds.backgroundBase.getARGB(), 0xff0a0a0au);
    EXPECT_EQ (seeds.panelTint.getARGB(), 0xff102030u);
    // The text ends with its alpha, so the d0 of #a0b0c0d0 moves to the front.
    EXPECT_EQ (seeds.accentPrimary.getARGB(), 0xd0a0b0c0u);
    EXPECT_EQ (seeds.accentSecondary.getARGB(), 0xff511ce3u);
    // The limits differ: 7 is cut to 1 for the pastel amount, while a sunlight number may be
    // negative and -3 stops at -1.
    EXPECT_EQ (seeds.pastelAmount, 1.0f);
    EXPECT_EQ (seeds.sunlightBasePastel, -1.0f);
    EXPECT_EQ (seeds.sunlightStackedPastel, 0.25f);
    EXPECT_TRUE (seeds.sunlightPanelBacking);

    // Not an object: false and untouched.
    for (const auto& notObject : { juce::var(), juce::var (3), juce::var ("x"), juce::JSON::parse ("[1]") })
    {
        auto untouched = Theme::FactoryThemePresets::get (3);
        EXPECT_FALSE (Theme::ThemeFile::varToSeeds (notObject, untouched));
        EXPECT_TRUE (untouched.matches (Theme::FactoryThemePresets::get (3)));
    }
}

TEST_F (ThemeFileTest, RoundTripKeepsUnknownKeysAndAllFourSlots)
{
    const auto file = Theme::ThemeFile::getThemeFile();
    ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
    // The old version number stands between two unknown keys. Saving must raise it from 1 to 2 in
    // its place and append current and userSlots behind them.
    ASSERT_TRUE (file.replaceWithText (R"({"extra": {"keep": [1, 2]}, "version": 1, "later": "yes"})"));

    Theme::ThemeFile::UserSlots slots;
    // Slots 0 and 2 stay empty between filled ones, so a writer that packs the filled slots
    // together would be noticed.
    slots[1] = Theme::ThemeSeeds::factory();
    slots[3] = Theme::FactoryThemePresets::get (7);
    const auto current = Theme::FactoryThemePresets::get (5);
    ASSERT_TRUE (Theme::ThemeFile::saveToFile (file, current, slots).wasOk());

    const auto root = parseFile (file);
    const auto& properties = root.getDynamicObject()->getProperties();
    const char* order[] = { "extra", "version", "later", "current", "userSlots" };
    ASSERT_EQ (properties.size(), 5);

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (properties.getName (i).toString(), juce::String (order[i]));

    EXPECT_EQ (juce::JSON::toString (root["extra"], true), R"({"keep": [1, 2]})");
    EXPECT_EQ (root["later"].toString(), "yes");
    EXPECT_EQ ((int) root["version"], 2);

    const auto& second = root["userSlots"][1];
    EXPECT_EQ (second["backgroundBase"].toString(), "#0A0A0A");
    EXPECT_EQ (second["panelTint"].toString(), "#4E198E");
    EXPECT_EQ (second["accentPrimary"].toString(), "#C315FF");
    EXPECT_EQ (second["accentSecondary"].toString(), "#511CE3");

    const auto back = Theme::ThemeFile::readUserSlots (file);
    EXPECT_FALSE (back[0].has_value());
    ASSERT_TRUE (back[1].has_value());
    EXPECT_TRUE (back[1]->matches (Theme::ThemeSeeds::factory()));
    EXPECT_FALSE (back[2].has_value());
    ASSERT_TRUE (back[3].has_value());
    EXPECT_TRUE (back[3]->matches (Theme::FactoryThemePresets::get (7)));

    // Starts as the factory seeds, from which preset 5 differs, so the match below can come only
    // from the file.
    Theme::ThemeSeeds restored;
    ASSERT_TRUE (Theme::ThemeFile::readCurrentSeeds (file, restored));
    EXPECT_TRUE (restored.matches (current));
}

TEST_F (ThemeFileTest, SlotArraysOfOtherSizesAndKinds)
{
    const auto file = Theme::ThemeFile::getThemeFile();
    ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
    const auto object = juce::JSON::toString (Theme::ThemeFile::seedsToVar (Theme::FactoryThemePresets::get (2)), true);

    // Entries beyond the fourth are ignored and missing ones read as empty. A slot is filled by an
    // object: null, a number, a string and a nested array do not count, while {} does, although it
    // has no keys. A userSlots value that is no array gives four empty slots.
    const struct
    {
        juce::String slotsJson;
        std::array<bool, 4> filled;
    } cases[] = {
        { "[" + object + "," + object + "," + object + "," + object + "," + object + "," + object + "]",
          { true, true, true, true } },
        { "[" + object + "," + object + "]", { true, true, false, false } },
        { "[null, 3, \"x\", [" + object + "]]", { false, false, false, false } },
        { "[{}, null]", { true, false, false, false } },
        { "{}", { false, false, false, false } },
        { "[]", { false, false, false, false } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.slotsJson.substring (0, 40).toStdString());
        ASSERT_TRUE (file.replaceWithText ("{\"userSlots\": " + c.slotsJson + "}"));
        const auto slots = Theme::ThemeFile::readUserSlots (file);

        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ (slots[i].has_value(), c.filled[i]) << "slot " << i;
    }
}

TEST_F (ThemeFileTest, UnreadableFileIsMovedAsideNotReplaced)
{
    const auto file = Theme::ThemeFile::getThemeFile();
    const auto folder = file.getParentDirectory();
    ASSERT_TRUE (folder.createDirectory().wasOk());

    // The last two are valid JSON but must be treated like the broken ones, because a save that
    // cannot read the old file cannot carry its slots over. The padding alone is as long as the
    // size limit, so the text around it pushes the file past it.
    const std::string contents[] = {
        // A crash mid-write of an in-place writer: half of a file with the user's slots.
        R"({"version": 2, "userSlots": [{"backgroundBase": "#123456"}, null, nu)",
        "[1, 2, 3]",
        "",
        // Malformed UTF-8 around otherwise valid JSON.
        "{\"userSlots\": [{\"panelTint\": \"\xed\x66#\xed\"}]}",
        // A number JUCE's parser cannot read without overflowing.
        R"({"userSlots": [{"pastelAmount": 12345678901234567890}]})",
        // Valid, but larger than any file of the state folder is read.
        R"({"userSlots": [{"backgroundBase": "#123456"}], "pad": ")"
            + std::string ((size_t) XmlGuard::DEFAULT_MAX_FILE_BYTES, ' ') + "\"}",
    };

    for (const auto& content : contents)
    {
        SCOPED_TRACE (content.substr (0, 80));
        // Each round needs an empty folder: a file kept aside by the round before would still hold
        // the fixed name, and the checks below would then read the wrong bytes.
        for (const auto& f : folder.findChildFiles (juce::File::findFiles, false))
            f.deleteFile();

        ASSERT_TRUE (file.create().wasOk()); // replaceWithData would delete the file for no bytes
        ASSERT_TRUE (file.appendData (content.data(), content.size()));
        // Nothing is salvaged from a broken file: the first text holds a complete first slot
        // before it breaks off, yet that slot reads as empty.
        EXPECT_FALSE (Theme::ThemeFile::readUserSlots (file)[0].has_value());

        Theme::ThemeFile::UserSlots slots;
        slots[0] = Theme::FactoryThemePresets::get (1);
        // The save itself succeeds: the old file gives up its name and a new one with the given
        // slots takes it.
        ASSERT_TRUE (Theme::ThemeFile::saveToFile (file, Theme::ThemeSeeds::factory(), slots).wasOk());

        const auto aside = folder.getChildFile ("color_theme.unreadable.json");
        ASSERT_TRUE (aside.existsAsFile());
        juce::MemoryBlock kept;
        ASSERT_TRUE (aside.loadFileAsData (kept));
        // An empty MemoryBlock may have a null data pointer, from which no std::string should be
        // built, so the empty case is handled apart.
        const auto keptBytes = kept.getSize() == 0
                                   ? std::string()
                                   : std::string (static_cast<const char*> (kept.getData()), kept.getSize());
        // Compared byte for byte, since a comparison as text could hide changes to the malformed
        // UTF-8.
        EXPECT_EQ (keptBytes, content);
        EXPECT_TRUE (Theme::ThemeFile::readUserSlots (file)[0].has_value());

        // A second unreadable file does not overwrite the first one kept aside.
        ASSERT_TRUE (file.replaceWithText ("garbage"));
        ASSERT_TRUE (Theme::ThemeFile::saveToFile (file, Theme::ThemeSeeds::factory(), slots).wasOk());
        EXPECT_EQ (aside.getSize(), (juce::int64) content.size());
        // The new theme file, the first file kept aside, and the garbage under a further name.
        EXPECT_EQ (filesIn (folder).size(), 3);
    }
}

TEST (ThemeUtf8, OnlyWellFormedUtf8IsAccepted)
{
    const struct
    {
        // A std::string carries its length, which the last row needs: its NUL stands in the middle
        // and would end a plain C string early. That row is rejected even though UTF-8 itself
        // allows the NUL character.
        std::string bytes;
        bool valid;
    } cases[] = {
        { "plain {\"a\": 1}", true },
        { "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", true },
        { "", true },
        { "\xed\x66", false },         // lead byte without its continuation
        { "\xc0\x80", false },         // overlong NUL
        { "\xed\xa0\x80", false },     // surrogate
        { "\xe2\x82", false },         // cut short
        { "\xf5\x80\x80\x80", false }, // beyond U+10FFFF
        { std::string ("a\0b", 3), false },
    };

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        SCOPED_TRACE ("case " + std::to_string (i));
        EXPECT_EQ (Theme::Detail::isWellFormedUtf8 (cases[i].bytes.data(), cases[i].bytes.size()), cases[i].valid);
    }
}

TEST_F (ThemeFileTest, ReplacesTheFileInOneRename)
{
    const auto file = Theme::ThemeFile::getThemeFile();
    ASSERT_TRUE (Theme::ThemeFile::saveToFile (file, Theme::ThemeSeeds::factory(), {}).wasOk());

    // A rename gives the path a new inode; an in-place rewrite would keep the old one. A reader
    // holding the old file therefore never sees a half-written one.
    const auto inodeOf = [] (const juce::File& f)
    {
        struct stat info
        {
        };
        return ::stat (f.getFullPathName().toRawUTF8(), &info) == 0 ? info.st_ino : ino_t {};
    };

    const auto before = inodeOf (file);
    ASSERT_TRUE (Theme::ThemeFile::saveToFile (file, Theme::FactoryThemePresets::get (2), {}).wasOk());
    EXPECT_NE (inodeOf (file), before);
    // A readable old file is not kept aside, and the temporary is gone after the rename, so one
    // file remains even when hidden ones are counted.
    EXPECT_EQ (file.getParentDirectory().findChildFiles (juce::File::findFiles, false).size(), 1);
}

TEST_F (ThemeFileTest, FailuresAreReportedAndChangeNothing)
{
    const auto file = Theme::ThemeFile::getThemeFile();
    ASSERT_TRUE (file.createDirectory().wasOk()); // a folder where the file should be
    EXPECT_TRUE (Theme::ThemeFile::saveToFile (file, Theme::ThemeSeeds::factory(), {}).failed());
    // A folder at this path is not moved aside like an unreadable file: the save fails and leaves
    // it where it is.
    EXPECT_TRUE (file.isDirectory());
    EXPECT_FALSE (Theme::ThemeFile::readUserSlots (file)[0].has_value());

    // The same variable goes through both failing reads, the folder and the missing path, so a
    // write by either would show in the final match.
    Theme::ThemeSeeds seeds = Theme::FactoryThemePresets::get (4);
    EXPECT_FALSE (Theme::ThemeFile::readCurrentSeeds (file, seeds));
    EXPECT_FALSE (Theme::ThemeFile::readCurrentSeeds (file.getSiblingFile ("missing.json"), seeds));
    EXPECT_TRUE (seeds.matches (Theme::FactoryThemePresets::get (4)));
}
