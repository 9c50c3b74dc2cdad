/*
 * Checks that StateBlob writes plugin state in JUCE's binary XML layout, reads it and the other
 * accepted forms back, and refuses damaged input. The tests build two sample trees, let
 * createStateXml join them under one root, frame the result with write and hand the bytes to read,
 * which reports a form, an error text and up to two trees. Small helpers spoil those bytes or
 * frame raw text by hand, so input the writer would not produce still reaches the reader.
 */
#include "processor/StateBlob.h"
#include "processor/ValueTreeStream.h"
#include "support/XmlGuardCases.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// The preset name holds quotes, an ampersand and angle brackets, which must be escaped in an XML
// attribute, and the sync time 1790000000000 does not fit in 32 bits. Missing escapes or a
// narrowed number would fail the round trip.
juce::ValueTree sampleMainTree()
{
    juce::ValueTree main ("Parameters");
    main.setProperty ("currentPresetName", "Room \"A\" & <B>", nullptr);
    main.setProperty ("player_position_seconds", 12.5, nullptr);
    main.setProperty ("profile_sync_last_success_ms", (juce::int64) 1790000000000, nullptr);
    for (const auto* id : { "input", "output" })
    {
        juce::ValueTree param ("PARAM");
        param.setProperty ("id", id, nullptr);
        param.setProperty ("value", -3.25, nullptr);
        main.appendChild (param, nullptr);
    }
    return main;
}

juce::ValueTree sampleCrossfeedTree()
{
    juce::ValueTree crossfeed ("CrossfeedVTS");
    juce::ValueTree param ("PARAM");
    param.setProperty ("id", "cf_bypass", nullptr);
    param.setProperty ("value", 1.0, nullptr);
    crossfeed.appendChild (param, nullptr);
    return crossfeed;
}

juce::MemoryBlock writtenBlobOf (const juce::XmlElement& xml)
{
    juce::MemoryBlock blob;
    StateBlob::write (xml, blob);
    return blob;
}

juce::MemoryBlock currentBlob()
{
    return writtenBlobOf (*StateBlob::createStateXml (sampleMainTree(), sampleCrossfeedTree()));
}

juce::MemoryBlock bytesOf (const std::vector<unsigned char>& bytes)
{
    return juce::MemoryBlock (bytes.data(), bytes.size());
}

juce::MemoryBlock textOf (const char* text)
{
    return juce::MemoryBlock (text, std::strlen (text));
}

// Overwrites bytes 4 to 7, lowest byte first, so the blob must hold at least eight bytes. It is
// taken by value, so the caller's blob stays intact. A length of 0xffffffff puts 0xff in all four
// bytes, which is -1 as a signed int.
juce::MemoryBlock withLengthField (juce::MemoryBlock blob, std::uint32_t length)
{
    auto* bytes = static_cast<std::uint8_t*> (blob.getData());
    for (int k = 0; k < 4; ++k)
        bytes[4 + k] = (std::uint8_t) (length >> (8 * k));
    return blob;
}

// Lays out magic, length, text and a zero byte without StateBlob::write, so malformed XML can sit
// in a correct frame and a refusal comes from the text alone. The length counts UTF-8 bytes
// without the zero: a four-byte text gives 4 in a blob of 13 bytes.
juce::MemoryBlock binaryXmlOf (const juce::String& text)
{
    juce::MemoryBlock blob;
    juce::MemoryOutputStream out (blob, false);
    out.writeInt ((int) StateBlob::MAGIC);
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out << text;
    out.writeByte (0);
    // The stream may grow its block beyond what was written; flushing trims it to the exact size
    // before the blob is returned.
    out.flush();
    return blob;
}

juce::String nestedText (int levels)
{
    return juce::String::repeatedString ("<Parameters>", levels)
           + juce::String::repeatedString ("</Parameters>", levels);
}

juce::MemoryBlock withByte (juce::MemoryBlock blob, size_t index, std::uint8_t value)
{
    static_cast<std::uint8_t*> (blob.getData())[index] = value;
    return blob;
}

juce::MemoryBlock prefixOf (const juce::MemoryBlock& blob, size_t size)
{
    return juce::MemoryBlock (blob.getData(), size);
}

StateBlob::Contents readBlob (const juce::MemoryBlock& blob)
{
    return StateBlob::read (blob.getData(), (int) blob.getSize());
}
} // namespace

TEST (StateBlob, WritesTheSameBytesAsJuce)
{
    const auto xml = StateBlob::createStateXml (sampleMainTree(), sampleCrossfeedTree());
    const auto ours = writtenBlobOf (*xml);

    juce::MemoryBlock theirs;
    juce::AudioProcessor::copyXmlToBinary (*xml, theirs);
    EXPECT_EQ (ours, theirs);

    const auto* bytes = static_cast<const char*> (ours.getData());
    const auto size = ours.getSize();
    // Stops on a short blob, since size is unsigned and size - 9 below could wrap round to a huge
    // number.
    ASSERT_GT (size, (size_t) StateBlob::FRAMING_BYTES);
    EXPECT_EQ (juce::String (bytes, 4), "VC2!");
    // The nine bytes are four of magic, four of length and the closing zero, so a blob of 109
    // bytes must state a length of 100.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) (size - 9));
    EXPECT_EQ (bytes[size - 1], 0);

    const auto text = juce::String::fromUTF8 (bytes + 8, (int) size - 9);
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <VESKLimiterState>")) << text;
}

TEST (StateBlob, PutsTheMainTreeFirstAndRetagsTheCrossfeedTree)
{
    const auto xml = StateBlob::createStateXml (sampleMainTree(), sampleCrossfeedTree());

    ASSERT_EQ (xml->getNumChildElements(), 2);
    EXPECT_EQ (xml->getChildElement (0)->getTagName(), "Parameters");
    EXPECT_EQ (xml->getChildElement (1)->getTagName(), "CrossfeedState");
    EXPECT_EQ (xml->getNumAttributes(), 0);

    // An invalid tree is left out.
    const auto mainOnly = StateBlob::createStateXml (sampleMainTree(), {});
    ASSERT_EQ (mainOnly->getNumChildElements(), 1);
    EXPECT_EQ (mainOnly->getChildElement (0)->getTagName(), "Parameters");
}

// A missing key has to act like false: the two selected_device attributes are saved only if
// persist_device_selection is present and true.
TEST (StateBlob, KeepsTheDeviceChoiceOnlyWhenAskedTo)
{
    struct Case
    {
        const char* name;
        juce::var persist; // void: the key is missing
        bool kept;
    };
    const Case cases[] = { { "missing", {}, false }, { "false", false, false }, { "true", true, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto main = sampleMainTree();
        main.setProperty ("selected_device_uuid", "uuid-1", nullptr);
        main.setProperty ("selected_device_name", "Desk DAC", nullptr);
        // Setting a void value would still create the property, so the missing case must skip the
        // call.
        if (! c.persist.isVoid())
            main.setProperty ("persist_device_selection", c.persist, nullptr);

        const auto xml = StateBlob::createStateXml (main, {});
        const auto* saved = xml->getChildByName ("Parameters");
        ASSERT_NE (saved, nullptr);
        EXPECT_EQ (saved->hasAttribute ("selected_device_uuid"), c.kept);
        EXPECT_EQ (saved->hasAttribute ("selected_device_name"), c.kept);
        EXPECT_TRUE (saved->hasAttribute ("currentPresetName"));
    }
}

// Each row pairs a blob with the form, trees and error that read must report. The markers tell
// which element became which tree, since elements can be renamed on the way in.
TEST (StateBlob, ReadsEveryFormAndRejectsTheRest)
{
    using Form = StateBlob::Form;

    const auto current = currentBlob();

    juce::XmlElement mainAlone ("Parameters");
    mainAlone.setAttribute ("marker", "alone");
    juce::XmlElement otherRoot ("LegacyRoot");
    otherRoot.setAttribute ("marker", "legacy");
    // The root's name must match in case, so this root is read as a lone main tree even though it
    // holds a Parameters child.
    juce::XmlElement caseDiffersRoot ("veskLimiterState");
    caseDiffersRoot.createNewChildElement ("Parameters")->setAttribute ("marker", "inner");

    // Child names, unlike the root's, match in any case, and the first match wins: PARAMETERS with
    // marker upper is taken, the later Parameters with marker second is ignored, and Other is
    // skipped.
    juce::XmlElement caseDiffersChildren ("VESKLimiterState");
    caseDiffersChildren.createNewChildElement ("Other");
    caseDiffersChildren.createNewChildElement ("PARAMETERS")->setAttribute ("marker", "upper");
    caseDiffersChildren.createNewChildElement ("crossfeedstate")->setAttribute ("marker", "lower");
    caseDiffersChildren.createNewChildElement ("Parameters")->setAttribute ("marker", "second");

    juce::XmlElement crossfeedOnly ("VESKLimiterState");
    crossfeedOnly.createNewChildElement ("CrossfeedState")->setAttribute ("marker", "cf");
    const juce::XmlElement emptyRoot ("VESKLimiterState");

    juce::ValueTree otherTypeTree ("Other");
    otherTypeTree.setProperty ("marker", "other", nullptr);

    struct Case
    {
        const char* name;
        juce::MemoryBlock blob;
        Form form;
        // An empty string asks only for a valid main tree and leaves its marker unchecked.
        const char* mainMarker;      // nullptr: no main tree
        const char* crossfeedMarker; // nullptr: no crossfeed tree; "" : any crossfeed tree
        bool failed;
    };

    // A missing closing zero is tolerated, missing text is not. Byte 60 is text offset 52, as the
    // header takes eight bytes, and falls inside the root's name; 0xbc there is a UTF-8
    // continuation byte with no lead byte. The nesting limit lies somewhere between 30 levels,
    // which pass, and 40, which fail. A quoted '>' and CDATA holding markup are accepted, so
    // merely counting angle brackets would not do.
    const Case cases[] = {
        { "current form", current, Form::stateRoot, "", "", false },
        { "current form without its zero byte", prefixOf (current, current.getSize() - 1), Form::stateRoot, "", "",
          false },
        { "main tree alone", writtenBlobOf (mainAlone), Form::mainTreeAlone, "alone", nullptr, false },
        { "any other root", writtenBlobOf (otherRoot), Form::mainTreeAlone, "legacy", nullptr, false },
        { "root differing in case", writtenBlobOf (caseDiffersRoot), Form::mainTreeAlone, "", nullptr, false },
        { "children differing in case", writtenBlobOf (caseDiffersChildren), Form::stateRoot, "upper", "lower", false },
        { "crossfeed tree only", writtenBlobOf (crossfeedOnly), Form::stateRoot, nullptr, "cf", false },
        { "root without children", writtenBlobOf (emptyRoot), Form::stateRoot, nullptr, nullptr, true },
        { "legacy value-tree stream", TessaryTest::streamOf (sampleMainTree()), Form::legacyValueTree, "", nullptr,
          false },
        { "value-tree stream of another type", TessaryTest::streamOf (otherTypeTree), Form::unreadable, nullptr,
          nullptr, true },
        { "empty", juce::MemoryBlock(), Form::unreadable, nullptr, nullptr, true },
        { "header only", prefixOf (current, 8), Form::unreadable, nullptr, nullptr, true },
        { "cut in half", prefixOf (current, current.getSize() / 2), Form::unreadable, nullptr, nullptr, true },
        { "length zero", withLengthField (current, 0), Form::unreadable, nullptr, nullptr, true },
        { "negative length", withLengthField (current, 0xffffffffu), Form::unreadable, nullptr, nullptr, true },
        { "plain XML text", textOf ("<?xml version=\"1.0\"?><Parameters marker=\"text\"/>"), Form::unreadable, nullptr,
          nullptr, true },
        { "garbage", bytesOf ({ 0x13, 0x37, 0x00, 0xff, 0x80, 0x7f, 0x01 }), Form::unreadable, nullptr, nullptr, true },
        { "text that is not UTF-8", withByte (current, 60, 0xbc), Form::unreadable, nullptr, nullptr, true },
        { "processing instruction inside", binaryXmlOf ("<Parameters>x<?pi y?>text</Parameters>"), Form::unreadable,
          nullptr, nullptr, true },
        { "document type", binaryXmlOf ("<!DOCTYPE P [<!ENTITY x \"&x;\">]><Parameters a=\"&x;\"/>"), Form::unreadable,
          nullptr, nullptr, true },
        { "markup inside quotes", binaryXmlOf ("<Parameters a=\"A\" b=0\" c<?xml version=\"1.0\"?><x/>\"/>"),
          Form::unreadable, nullptr, nullptr, true },
        { "unbalanced tags", binaryXmlOf ("<Parameters><PARAM></Parameters>"), Form::unreadable, nullptr, nullptr,
          true },
        { "nested 40 levels", binaryXmlOf (nestedText (40)), Form::unreadable, nullptr, nullptr, true },
        { "nested 30 levels", binaryXmlOf (nestedText (30)), Form::mainTreeAlone, "", nullptr, false },
        { "comment, CDATA and quoted '>'",
          binaryXmlOf ("<?xml version=\"1.0\"?><!-- saved --><Parameters marker=\"a>b\"><![CDATA[<x>]]></Parameters>"),
          Form::mainTreeAlone, "a>b", nullptr, false },
        { "magic and garbage", bytesOf ({ 'V', 'C', '2', '!', 5, 0, 0, 0, 0xff, 0xfe, '<', '>', 0 }), Form::unreadable,
          nullptr, nullptr, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto contents = readBlob (c.blob);

        EXPECT_EQ (contents.form, c.form);
        // Compared apart from the form, because a state root without children keeps the form
        // stateRoot and still reports an error.
        EXPECT_EQ (contents.error.isNotEmpty(), c.failed) << contents.error;

        EXPECT_EQ (contents.mainTree.isValid(), c.mainMarker != nullptr);
        if (c.mainMarker != nullptr)
        {
            // The type is Parameters whatever the element was called: LegacyRoot, veskLimiterState
            // and PARAMETERS all end up under this name.
            EXPECT_EQ (contents.mainTree.getType().toString(), "Parameters");
            if (*c.mainMarker != 0)
            {
                EXPECT_EQ (contents.mainTree["marker"].toString(), c.mainMarker);
            }
        }

        EXPECT_EQ (contents.crossfeedTree.isValid(), c.crossfeedMarker != nullptr);
        if (c.crossfeedMarker != nullptr)
        {
            EXPECT_EQ (contents.crossfeedTree.getType().toString(), "CrossfeedVTS");
            if (*c.crossfeedMarker != 0)
            {
                EXPECT_EQ (contents.crossfeedTree["marker"].toString(), c.crossfeedMarker);
            }
        }
    }
}

// Runs the shared guard table through the whole blob path, so the reader must accept and refuse
// the same texts as the table says. An unreadable form and an error text have to go together here.
TEST (StateBlob, ReadsOnlyTheXmlTextsTheGuardLetsThrough)
{
    for (const auto& c : TessaryTest::XML_GUARD_CASES)
    {
        SCOPED_TRACE (c.name);
        const auto contents = readBlob (binaryXmlOf (juce::String::fromUTF8 (c.text)));
        EXPECT_EQ (contents.form != StateBlob::Form::unreadable, c.accepted);
        EXPECT_EQ (contents.error.isEmpty(), c.accepted) << contents.error;
    }
}

TEST (StateBlob, ReadsBackWhatItWrote)
{
    const auto contents = readBlob (currentBlob());

    // XML stores numbers as text, but juce::var converts types when it compares, so a value of
    // -3.25 matches the text "-3.25".
    EXPECT_TRUE (contents.mainTree.isEquivalentTo (sampleMainTree()));
    EXPECT_TRUE (contents.crossfeedTree.isEquivalentTo (sampleCrossfeedTree()));
}

// Mixes numbers, booleans, text, a nested array and raw bytes in one tree, because a checker that
// misjudges the size of one value loses its place for the rest of the stream.
TEST (StateBlob, AcceptsAWellFormedValueTreeStreamButNoPrefixOfIt)
{
    auto tree = sampleMainTree();
    // The length is passed explicitly because the third byte is zero, which must not end the data.
    juce::MemoryBlock binary ("\x01\x02\x00\x03", 4);
    juce::Array<juce::var> list { 1, "two", 3.0, juce::var (juce::Array<juce::var> { true, false }) };
    tree.setProperty ("anInt", 7, nullptr);
    tree.setProperty ("anInt64", (juce::int64) 1 << 40, nullptr);
    tree.setProperty ("aBool", false, nullptr);
    tree.setProperty ("aDouble", 0.125, nullptr);
    tree.setProperty ("aText", juce::String (juce::CharPointer_UTF8 ("K\xc3\xa4se \xe2\x82\xac \xf0\x9f\x8e\xa7")),
                      nullptr);
    tree.setProperty ("aList", list, nullptr);
    tree.setProperty ("someBytes", binary, nullptr);

    const auto stream = TessaryTest::streamOf (tree);
    ASSERT_TRUE (StateBlob::isWellFormedValueTreeStream (stream.getData(), stream.getSize()));
    EXPECT_TRUE (readBlob (stream).mainTree.isEquivalentTo (tree));

    for (size_t size = 0; size < stream.getSize(); ++size)
        EXPECT_FALSE (StateBlob::isWellFormedValueTreeStream (stream.getData(), size))
            << "prefix of " << size << " bytes";
}

TEST (StateBlob, RejectsStreamsWhoseCountsTheDataCannotHold)
{
    // "Parameters", then a property count, ... as JUCE's reader would take them.
    auto streamWith = [] (const std::vector<unsigned char>& afterType)
    {
        std::vector<unsigned char> bytes { 'P', 'a', 'r', 'a', 'm', 'e', 't', 'e', 'r', 's', 0 };
        bytes.insert (bytes.end(), afterType.begin(), afterType.end());
        return bytesOf (bytes);
    };

    struct Case
    {
        const char* name;
        juce::MemoryBlock stream;
        bool wellFormed;
    };

    // A count is a size byte, then that many bytes, lowest first: 4, 0xff, 0xff, 0xff, 0x7f is
    // 2147483647. The top bit of the size byte means negative, so 0x81, 1 is -1, and 0x84, 0, 0,
    // 0, 0x80 is -2147483648. The last row reads as one property, the name x, a value size of 3,
    // the text marker 5 with h and i, then no children.
    const Case cases[] = {
        { "no properties, no children", streamWith ({ 0, 0 }), true },
        { "two billion properties", streamWith ({ 4, 0xff, 0xff, 0xff, 0x7f, 0 }), false },
        { "two billion children", streamWith ({ 0, 4, 0xff, 0xff, 0xff, 0x7f }), false },
        { "negative property count", streamWith ({ 0x81, 1, 0 }), false },
        { "count of the most negative int", streamWith ({ 0x84, 0, 0, 0, 0x80, 0 }), false },
        { "five-byte count", streamWith ({ 5, 1, 0, 0, 0, 0, 0 }), false },
        { "binary value of two gigabytes", streamWith ({ 1, 1, 'x', 0, 4, 0xff, 0xff, 0xff, 0x7f, 8, 0 }), false },
        { "array of a billion values", streamWith ({ 1, 1, 'x', 0, 1, 2, 7, 4, 0, 0, 0, 0x40, 0 }), false },
        { "text that is not UTF-8", streamWith ({ 1, 1, 'x', 0, 1, 3, 5, 0xc3, 0x28, 0 }), false },
        { "property without a name", streamWith ({ 1, 1, 0, 1, 2, 2, 0 }), false },
        { "one text property", streamWith ({ 1, 1, 'x', 0, 1, 3, 5, 'h', 'i', 0 }), true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (StateBlob::isWellFormedValueTreeStream (c.stream.getData(), c.stream.getSize()), c.wellFormed);
        EXPECT_EQ (readBlob (c.stream).form == StateBlob::Form::legacyValueTree, c.wellFormed);
    }

    // Well formed, but with names that JUCE's XML parser would not read back from the next save.
    // A name holding markup would even inject elements into the saved state.
    std::vector<unsigned char> markup { 1, 1 };
    for (const char* c = "x=\"1\"/><CrossfeedState a"; *c != 0; ++c)
        markup.push_back ((unsigned char) *c);
    markup.insert (markup.end(), { 0, 1, 2, 2, 0 });

    for (const auto& badName : { streamWith ({ 1, 1, 'a', ' ', 'b', 0, 1, 2, 2, 0 }),
                                 streamWith ({ 1, 1, 'v', 0xc8, 0xa6, 0, 1, 2, 2, 0 }), streamWith (markup) })
    {
        // The structure is sound, so only a separate look at the names inside read can turn these
        // down.
        EXPECT_TRUE (StateBlob::isWellFormedValueTreeStream (badName.getData(), badName.getSize()));
        EXPECT_EQ (readBlob (badName).form, StateBlob::Form::unreadable);
    }

    // Complete, but nested a hundred levels deep.
    std::vector<unsigned char> nested;
    for (int level = 0; level < 100; ++level)
    {
        // Each level is a type name, its zero and a property count of zero. The branch below adds
        // a child count of one, or of zero at the innermost level, so the stream ends complete and
        // depth is the sole reason to refuse it.
        nested.insert (nested.end(), { 'P', 'a', 'r', 'a', 'm', 'e', 't', 'e', 'r', 's', 0, 0 });
        if (level < 99)
            nested.insert (nested.end(), { 1, 1 });
        else
            nested.push_back (0);
    }
    EXPECT_FALSE (StateBlob::isWellFormedValueTreeStream (nested.data(), nested.size()));
}
