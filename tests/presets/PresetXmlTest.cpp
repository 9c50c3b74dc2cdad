#include "presets/PresetTestSupport.h"
#include "presets/PresetXml.h"

#include <gtest/gtest.h>

namespace
{
using PresetXmlTest = TessaryTest::TemporaryHomeTest;
} // namespace

TEST (PresetXml, RefusesWhatTheParserWouldMishandle)
{
    juce::String deep;
    for (int level = 0; level < PresetXml::MAX_ELEMENT_DEPTH + 1; ++level)
        deep << "<a>";
    for (int level = 0; level < PresetXml::MAX_ELEMENT_DEPTH + 1; ++level)
        deep << "</a>";

    const std::pair<juce::String, bool> rows[] = {
        { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<P a=\"1\"/>", true },
        { "<P a=\"x>y\"><!-- c --><![CDATA[<z>]]>text<Q/></P>", true },
        { "<P name=\"x\"", false }, // truncated start tag
        { "<P><Q></P>", false },    // unbalanced
        { "<P>", false },           // unterminated
        { "", false },
        { "<!DOCTYPE P [<!ENTITY x \"&x;\">]><P a=\"&x;\"/>", false }, // recursive entity
        { "<P>x<?pi y?>text</P>", false },                             // loops the library's parser
        { "<P name=\"F\" <?xml version=\"1.0\"?> b=\"1\"><Q/></P>", false },
        { "<P><!-- unterminated </P>", false },
        { deep, false },
    };

    for (const auto& [text, accepted] : rows)
        EXPECT_EQ (PresetXml::parseText (text) != nullptr, accepted) << text.substring (0, 80);
}

TEST_F (PresetXmlTest, RefusesMalformedUtf8AndOversizedFiles)
{
    const auto file = home().getChildFile ("p.xml");
    const char invalid[] = "<P a=\"\xca\"/>";
    ASSERT_TRUE (file.replaceWithData (invalid, sizeof (invalid) - 1));
    EXPECT_EQ (PresetXml::parseFile (file), nullptr);

    const char utf16[] = "\xff\xfe<\0P\0/\0>\0";
    ASSERT_TRUE (file.replaceWithData (utf16, sizeof (utf16) - 1));
    EXPECT_NE (PresetXml::parseFile (file), nullptr);

    juce::MemoryBlock big (static_cast<size_t> (PresetXml::MAX_PRESET_FILE_BYTES) + 1, true);
    big.copyFrom ("<P/>", 0, 4);
    ASSERT_TRUE (file.replaceWithData (big.getData(), big.getSize()));
    EXPECT_EQ (PresetXml::parseFile (file), nullptr);
}
