/*
 * Probes the limits of the preset XML reader, where a refusal shows as a null result. Text input
 * covers shared guard samples and nesting depth; file input covers encoding and size.
 */
#include "presets/PresetTestSupport.h"
#include "presets/PresetXml.h"
#include "support/XmlGuardCases.h"

#include <gtest/gtest.h>

namespace
{
using PresetXmlTest = TessaryTest::TemporaryHomeTest;
} // namespace

TEST (PresetXml, RefusesWhatTheParserWouldMishandle)
{
    juce::String deep;
    // One level beyond the limit, with matching closing tags, so depth is the only reason to
    // refuse.
    for (int level = 0; level < PresetXml::MAX_ELEMENT_DEPTH + 1; ++level)
        deep << "<a>";
    for (int level = 0; level < PresetXml::MAX_ELEMENT_DEPTH + 1; ++level)
        deep << "</a>";

    for (const auto& c : TessaryTest::XML_GUARD_CASES)
        EXPECT_EQ (PresetXml::parseText (juce::String::fromUTF8 (c.text)) != nullptr, c.accepted) << c.name;

    EXPECT_EQ (PresetXml::parseText (deep), nullptr);
}

TEST_F (PresetXmlTest, RefusesMalformedUtf8AndOversizedFiles)
{
    const auto file = home().getChildFile ("p.xml");
    const char invalid[] = "<P a=\"\xca\"/>";
    ASSERT_TRUE (file.replaceWithData (invalid, sizeof (invalid) - 1));
    EXPECT_EQ (PresetXml::parseFile (file), nullptr);

    // UTF-16 with a byte order mark stays readable; the encoding check must not reject it.
    const char utf16[] = "\xff\xfe<\0P\0/\0>\0";
    ASSERT_TRUE (file.replaceWithData (utf16, sizeof (utf16) - 1));
    EXPECT_NE (PresetXml::parseFile (file), nullptr);

    // One byte over the limit, starting with a valid element.
    juce::MemoryBlock big (static_cast<size_t> (PresetXml::MAX_PRESET_FILE_BYTES) + 1, true);
    big.copyFrom ("<P/>", 0, 4);
    ASSERT_TRUE (file.replaceWithData (big.getData(), big.getSize()));
    EXPECT_EQ (PresetXml::parseFile (file), nullptr);
}
