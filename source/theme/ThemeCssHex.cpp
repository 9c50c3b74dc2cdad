/*
 * Converts colours to and from CSS-style hex text, red first and alpha last. parseCssHex strips
 * white space and a prefix, checks the length, then decodes digit pairs through hexDigitValue. In
 * the other direction toCssHex extends the text of toRgbHex with an alpha pair when the colour is
 * not opaque.
 */
#include "theme/ThemeCssHex.h"

#include "theme/TemplateConstantsV2.h"

namespace Theme::Detail
{
namespace
{
int hexDigitValue (juce::juce_wchar c) noexcept
{
    if (c >= '0' && c <= '9')
        return (int) (c - '0');
    if (c >= 'a' && c <= 'f')
        return (int) (c - 'a') + 10;
    if (c >= 'A' && c <= 'F')
        return (int) (c - 'A') + 10;
    // Outside the range of a digit, so callers can tell failure from the digit 0.
    return -1;
}

void appendHexByte (juce::String& text, juce::uint8 value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    text << digits[value >> 4] << digits[value & 0x0f];
}
} // namespace

bool parseCssHex (juce::String text, juce::Colour& colour)
{
    text = text.trim().removeCharacters (" \t\r\n");

    if (text.startsWithChar ('#'))
        text = text.substring (1);
    else if (text.startsWithIgnoreCase ("0x"))
        text = text.substring (2);

    const auto length = text.length();

    if (length != 6 && length != 8)
        return false;

    // Alpha starts at 255, so six digits give an opaque colour.
    int bytes[4] = { 0, 0, 0, 255 };

    for (int i = 0; i < length; i += 2)
    {
        const auto high = hexDigitValue (text[i]);
        const auto low = hexDigitValue (text[i + 1]);

        if (high < 0 || low < 0)
            return false;

        // For example, "8F" gives 8 * 16 + 15 = 143.
        bytes[i / 2] = high * 16 + low;
    }

    // Assigned only after all pairs have decoded, so a bad last digit cannot leave a half-read
    // colour.
    colour =
        juce::Colour ((juce::uint8) bytes[0], (juce::uint8) bytes[1], (juce::uint8) bytes[2], (juce::uint8) bytes[3]);
    return true;
}

juce::String toRgbHex (juce::Colour colour)
{
    juce::String text ("#");
    appendHexByte (text, colour.getRed());
    appendHexByte (text, colour.getGreen());
    appendHexByte (text, colour.getBlue());
    return text;
}
} // namespace Theme::Detail

namespace TemplateConstantsV2
{
juce::String toCssHex (const juce::Colour& colour)
{
    auto text = Theme::Detail::toRgbHex (colour);

    if (colour.getAlpha() != 255)
    {
        static constexpr char digits[] = "0123456789ABCDEF";
        text << digits[colour.getAlpha() >> 4] << digits[colour.getAlpha() & 0x0f];
    }

    return text;
}
} // namespace TemplateConstantsV2
