/*
 * Runs UserFileWriter against real files in a temporary home and checks that a replacement either
 * happens in full or leaves the previous file as it was. The first test puts each form of write
 * (data, text, XML) through a simulated disk with varying room, then reads the file and its folder
 * back. The second gives the writer targets that cannot be replaced and checks that it fails
 * without changing what is around them. Expected bytes are worked out before any write, so each
 * round compares the disk with a fixed value.
 */
#include "services/UserFileWriter.h"
#include "support/TemporaryHomeTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>

namespace
{
class UserFileWriterTest : public TessaryTest::TemporaryHomeTest
{
protected:
    juce::File target() const { return home().getChildFile ("folder/target.xml"); }

    // Hidden files are listed too, because findFiles is passed without ignoreHiddenFiles, so a
    // leftover temporary file with a dot name would also show up.
    juce::StringArray filesInFolder() const
    {
        juce::StringArray names;

        for (const auto& file : target().getParentDirectory().findChildFiles (juce::File::findFiles, false))
            names.add (file.getFileName());

        names.sort (false);
        return names;
    }
};

TEST_F (UserFileWriterTest, ReplacesTheFileWholeOrLeavesItAsItWas)
{
    juce::MemoryBlock binary;
    // Appends the first byte of i in memory. On a little-endian machine that cycles through 0 to
    // 255, so the data holds zero, CR and LF bytes that must reach the disk unchanged.
    for (int i = 0; i < 10000; ++i)
        binary.append (&i, 1);

    juce::XmlElement element ("ROOT");
    element.setAttribute ("text", juce::String::repeatedString ("wide ", 300));
    element.createNewChildElement ("CHILD")->setAttribute ("n", 1);

    const juce::String text ("first line\nsecond line\n");

    struct Form
    {
        const char* name;
        std::function<juce::Result (const juce::File&)> write;
        // The exact bytes the file must hold after a successful write; their count also sets the
        // disk room tried below.
        juce::MemoryBlock expected;
    };

    const auto textBytes = [] (const char* utf8) { return juce::MemoryBlock (utf8, std::strlen (utf8)); };

    const Form forms[] = {
        { "data",
          [&] (const juce::File& f) { return UserFileWriter::replaceWithData (f, binary.getData(), binary.getSize()); },
          binary },
        { "empty data", [] (const juce::File& f) { return UserFileWriter::replaceWithData (f, "", 0); }, {} },
        { "text with CR LF", [&] (const juce::File& f) { return UserFileWriter::replaceWithText (f, text, "\r\n"); },
          textBytes ("first line\r\nsecond line\r\n") },
        { "text as it is", [&] (const juce::File& f) { return UserFileWriter::replaceWithText (f, text); },
          textBytes ("first line\nsecond line\n") },
        { "XML", [&] (const juce::File& f) { return UserFileWriter::replaceWithXml (f, element); },
          textBytes (element.toString().toRawUTF8()) },
    };

    const juce::String old ("the old content, which must survive");

    for (const auto& form : forms)
    {
        const auto size = form.expected.getSize();

        // The disk's last room: none, one byte, half, all but one byte, and exactly enough.
        for (const std::optional<size_t> fits :
             { std::optional<size_t> (0), std::optional<size_t> (1), std::optional<size_t> (size / 2),
               std::optional<size_t> (size > 0 ? size - 1 : 0), std::optional<size_t> (size), std::optional<size_t>() })
        {
            SCOPED_TRACE (juce::String (form.name) + ", room for "
                          + (fits.has_value() ? juce::String ((int) *fits) + " bytes" : juce::String ("everything")));
            ASSERT_TRUE (target().getParentDirectory().createDirectory());
            // Uses JUCE's own writer to put the old content back, since an earlier round may have
            // replaced it.
            ASSERT_TRUE (target().replaceWithText (old));

            // The CR LF text is 25 bytes, so room for 0, 1, 12 or 24 must fail, while 25 or no
            // limit must succeed. Empty data has size 0, so each of its rounds must succeed.
            const auto shouldFit = ! fits.has_value() || *fits >= size;
            juce::Result result = juce::Result::ok();

            if (fits.has_value())
            {
                // The limit lasts until this block closes, so reading the file back and preparing
                // the next round are not affected by it.
                const UserFileWriter::ScopedDiskFullForTesting disk (*fits);
                result = form.write (target());
            }
            else
            {
                result = form.write (target());
            }

            juce::MemoryBlock written;
            ASSERT_TRUE (target().loadFileAsData (written));
            EXPECT_EQ (filesInFolder(), juce::StringArray ("target.xml")) << "no temporary file is left";

            if (shouldFit)
            {
                EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
                EXPECT_TRUE (written == form.expected);
            }
            else
            {
                EXPECT_TRUE (result.failed());
                EXPECT_TRUE (result.getErrorMessage().contains (target().getFullPathName()));
                EXPECT_EQ (written.toString(), old);
            }
        }
    }
}

TEST_F (UserFileWriterTest, RefusesWhatItCannotReplace)
{
    const auto folderInPlace = home().getChildFile ("taken");
    // A folder with something in it, so the check at the end can tell whether the refused write
    // removed its contents.
    ASSERT_TRUE (folderInPlace.getChildFile ("inside").createDirectory());

    const struct
    {
        const char* name;
        juce::File target;
    } rows[] = {
        { "a folder in the file's place", folderInPlace },
        { "a missing folder", home().getChildFile ("missing/file.txt") },
        { "no file", juce::File() },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        EXPECT_TRUE (UserFileWriter::replaceWithText (row.target, "content").failed());
    }

    EXPECT_TRUE (folderInPlace.getChildFile ("inside").isDirectory());
    // A refused write must not create the missing parent folder either.
    EXPECT_FALSE (home().getChildFile ("missing").exists());
}
} // namespace
