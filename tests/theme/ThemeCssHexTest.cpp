/*
 * Pins the text form of theme colours in both directions: parsing CSS hex, formatting it, and
 * reading a stored colour property with its fallback. CSS puts the alpha last (RRGGBBAA) while
 * juce::Colour holds it first (AARRGGBB), so several rows use different bytes to expose a wrong
 * order.
 */
#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeCssHex.h"
#include "theme/ThemeManager.h"
#include "theme/ThemeTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Equals none of the accepted results below, so a parser that writes the colour before it rejects
// the text is caught.
constexpr juce::uint32 UNTOUCHED = 0x12345678u;

struct ParseCase
{
    const char* text;
    bool accepted;
    juce::uint32 argb; // expected colour, or UNTOUCHED when rejected
};

// Whitespace is dropped wherever it stands: the last accepted row reads as 12 34 56 AA, and its
// alpha aa moves to the front to give 0xaa123456.
const ParseCase PARSE_CASES[] = {
    { "#ff00ff", true, 0xffff00ffu },
    { "FF00FF", true, 0xffff00ffu },
    { "ff00ff80", true, 0x80ff00ffu },
    { "#11223344", true, 0x44112233u },
    { "0x0A0B0C", true, 0xff0a0b0cu },
    { "0X0a0b0c", true, 0xff0a0b0cu },
    { "0x0a0b0c7f", true, 0x7f0a0b0cu }, // still RRGGBBAA after a 0x prefix
    { "  #12 34\t56\r\n ", true, 0xff123456u },
    { "#12\n34\n56\nAA", true, 0xaa123456u },
    { "#0x123456", false, UNTOUCHED }, // only the # is removed
    { "##123456", false, UNTOUCHED },
    { "#12345", false, UNTOUCHED },
    { "#1234567", false, UNTOUCHED },
    { "#123456789", false, UNTOUCHED },
    { "#12345G", false, UNTOUCHED },
    { "", false, UNTOUCHED },
    { "#", false, UNTOUCHED },
    { "0x", false, UNTOUCHED },
};
} // namespace

TEST (ThemeCssHex, ParsesTheCssFormsAndRejectsEverythingElse)
{
    for (const auto& c : PARSE_CASES)
    {
        SCOPED_TRACE (std::string ("text \"") + c.text + "\"");
        juce::Colour colour { UNTOUCHED };
        EXPECT_EQ (Theme::Detail::parseCssHex (c.text, colour), c.accepted);
        EXPECT_EQ (colour.getARGB(), c.argb);
    }
}

TEST (ThemeCssHex, FormatsRedFirstAlphaLastAndRoundTrips)
{
    const struct
    {
        juce::uint32 argb;
        const char* css;
    } cases[] = {
        { 0xff0a0a0au, "#0A0A0A" },   { 0xffc315ffu, "#C315FF" },   { 0x80ff00ffu, "#FF00FF80" },
        { 0x00000000u, "#00000000" }, { 0x01abcdefu, "#ABCDEF01" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.css);
        const juce::Colour colour { c.argb };
        const auto text = TemplateConstantsV2::toCssHex (colour);
        EXPECT_EQ (text, juce::String (c.css));
        // The # plus six digits for an opaque colour, plus eight otherwise: 0x80ff00ff becomes
        // #FF00FF80, 9 characters.
        EXPECT_EQ (text.length(), colour.isOpaque() ? 7 : 9);

        juce::Colour back;
        ASSERT_TRUE (Theme::Detail::parseCssHex (text, back));
        EXPECT_EQ (back.getARGB(), c.argb);
    }

    // toRgbHex drops the alpha even of a translucent colour, so this text would parse back as
    // opaque.
    EXPECT_EQ (Theme::Detail::toRgbHex (juce::Colour { 0x80ff00ffu }), "#FF00FF");
}

TEST (ThemeCssHex, ReadColourFallsBackOnMissingOrBadText)
{
    const juce::Identifier key ("theme_seed_panel_tint");
    // Its alpha of 0x40 tells the two fallback paths apart: bad text returns the colour as it is,
    // an absent property returns 0xff123456.
    const juce::Colour fallback { 0x40123456u };

    const struct
    {
        const char* stored; // nullptr: property absent
        juce::uint32 expected;
    } cases[] = {
        { "#ff00ff", 0xffff00ffu },        { "ff00ff80", 0x80ff00ffu }, { "#ff00f", fallback.getARGB() },
        { "#ff00fg", fallback.getARGB() }, { nullptr, 0xff123456u }, // a missing property gives the fallback made opaque
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored != nullptr ? c.stored : "(absent)");
        juce::ValueTree state ("State");

        if (c.stored != nullptr)
            state.setProperty (key, c.stored, nullptr);

        EXPECT_EQ (Theme::ThemeManager::readColour (state, key, fallback).getARGB(), c.expected);
    }
}
