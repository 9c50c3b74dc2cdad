/*
 * Checks which XML the guard turns into an element tree and which it refuses by returning null,
 * through its string, UTF-8 and file entry points. Tables pair each input with its expected
 * outcome, and the limits on depth and file size are tried at the last accepted value and one step
 * past it.
 */
#include "services/XmlGuard.h"

#include "support/TemporaryHomeTest.h"
#include "support/XmlGuardCases.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using XmlGuardFileTest = TessaryTest::TemporaryHomeTest;

// Builds one element inside another: nested (2) gives <a><a></a></a>, a depth of 2.
juce::String nested (int levels)
{
    return juce::String::repeatedString ("<a>", levels) + juce::String::repeatedString ("</a>", levels);
}
} // namespace

TEST (XmlGuard, LetsThroughOnlyWhatOurWritersProduce)
{
    for (const auto& c : TessaryTest::XML_GUARD_CASES)
    {
        SCOPED_TRACE (c.name);
        // The same bytes go through both entry points, which must agree on each case.
        const std::string text (c.text);
        EXPECT_EQ (XmlGuard::parse (juce::String::fromUTF8 (c.text)) != nullptr, c.accepted);
        EXPECT_EQ (XmlGuard::parseUtf8 (text.data(), text.size()) != nullptr, c.accepted);
    }
}

TEST (XmlGuard, RefusesNestingBeyondTheCallersLimit)
{
    // The limit itself is still allowed: depth 3 passes with a limit of 3, depth 4 does not.
    EXPECT_NE (XmlGuard::parse (nested (XmlGuard::DEFAULT_MAX_DEPTH)), nullptr);
    EXPECT_EQ (XmlGuard::parse (nested (XmlGuard::DEFAULT_MAX_DEPTH + 1)), nullptr);
    EXPECT_NE (XmlGuard::parse (nested (3), 3), nullptr);
    EXPECT_EQ (XmlGuard::parse (nested (4), 3), nullptr);

    // Self-closing elements and end tags do not deepen the nesting.
    EXPECT_NE (XmlGuard::parse ("<a><b/><b/><c><d/></c></a>", 2), nullptr);
}

TEST (XmlGuard, TakesWellFormedUtf8Only)
{
    const std::pair<std::string, bool> rows[] = {
        { "<P a=\"\xc3\xa9\xe3\x81\x82\xf0\x9f\x8e\xa7\"/>", true }, // two-, three- and four-byte forms
        { "<P a=\"\xca\"/>", false },                                // lead byte without its continuation
        { "<P a=\"\x80\"/>", false },                                // stray continuation byte
        { "<P a=\"\xc0\xbc\"/>", false },                            // overlong '<'
        { "<P a=\"\xed\xa0\x80\"/>", false },                        // surrogate
        { "<P a=\"\xf4\x90\x80\x80\"/>", false },                    // above U+10FFFF
        { "<P a=\"\xf0\x9f\x8e\"/>", false },                        // cut-off four-byte form
    };

    for (const auto& [text, accepted] : rows)
    {
        // Labels a failure with the bytes in hex, since malformed text may not print legibly.
        SCOPED_TRACE (juce::String::toHexString (text.data(), (int) text.size()));
        EXPECT_EQ (XmlGuard::isWellFormedUtf8 (text.data(), text.size()), accepted);
        EXPECT_EQ (XmlGuard::parseUtf8 (text.data(), text.size()) != nullptr, accepted);
    }
}

TEST (XmlGuard, TextEndsAtItsFirstZeroByte)
{
    // What follows a zero byte never reaches the parser, so it is neither checked nor counted.
    const char complete[] = "<P/>\0<?x?>";
    const char cutOff[] = "<P>\0</P>";

    // Subtracting 1 drops the terminator that the compiler adds but keeps the zero in the middle,
    // so 10 bytes are passed here. Just the first four, <P/>, count as text. In the second array
    // the text ends after <P>, which leaves the element unclosed.
    EXPECT_NE (XmlGuard::parseUtf8 (complete, sizeof (complete) - 1), nullptr);
    EXPECT_EQ (XmlGuard::parseUtf8 (cutOff, sizeof (cutOff) - 1), nullptr);
}

TEST_F (XmlGuardFileTest, ReadsFilesWithinTheirSizeInEitherUnicodeForm)
{
    const auto file = home().getChildFile ("f.xml");
    EXPECT_EQ (XmlGuard::parseFile (file), nullptr) << "missing";
    EXPECT_EQ (XmlGuard::parseFile (home()), nullptr) << "a folder";

    // Little-endian UTF-16: the mark, then four characters of two bytes each. The length is passed
    // explicitly because the data is full of zero bytes.
    const char utf16[] = "\xff\xfe<\0P\0/\0>\0";
    ASSERT_TRUE (file.replaceWithData (utf16, sizeof (utf16) - 1));
    EXPECT_NE (XmlGuard::parseFile (file), nullptr) << "UTF-16 with its byte-order mark";

    const char utf8WithMark[] = "\xef\xbb\xbf<?xml version=\"1.0\"?><P/>";
    ASSERT_TRUE (file.replaceWithData (utf8WithMark, sizeof (utf8WithMark) - 1));
    EXPECT_NE (XmlGuard::parseFile (file), nullptr) << "UTF-8 with a byte-order mark";

    ASSERT_TRUE (file.replaceWithText ("<P a=\"12345\"/>"));
    // The file is 14 bytes long, so a limit of 14 accepts it and 13 refuses it.
    EXPECT_NE (XmlGuard::parseFile (file, XmlGuard::DEFAULT_MAX_DEPTH, file.getSize()), nullptr);
    EXPECT_EQ (XmlGuard::parseFile (file, XmlGuard::DEFAULT_MAX_DEPTH, file.getSize() - 1), nullptr) << "too large";

    // A processing instruction inside an element is refused on the file route too, although the
    // XML declaration at the start was accepted above.
    ASSERT_TRUE (file.replaceWithText ("<WindowState><?x?>a</WindowState>"));
    EXPECT_EQ (XmlGuard::parseFile (file), nullptr);
}
