/*
 * Maps characters to capitals by code point arithmetic, block by block, with the string version
 * applying the character version throughout. Within a block, exceptions are tested before the
 * general rule that would otherwise catch them.
 */
#include "ui/widgets/TextCase.h"

namespace TextCase
{
namespace
{
bool inRange (juce::juce_wchar c, juce::juce_wchar first, juce::juce_wchar last) noexcept
{
    return c >= first && c <= last;
}

bool isOdd (juce::juce_wchar c) noexcept
{
    return (static_cast<juce::uint32> (c) & 1u) != 0;
}

bool isEven (juce::juce_wchar c) noexcept
{
    return (static_cast<juce::uint32> (c) & 1u) == 0;
}
} // namespace

juce::juce_wchar toUpper (juce::juce_wchar c) noexcept
{
    if (c < 0x80)
        return inRange (c, 'a', 'z') ? c - 0x20 : c;

    // Latin-1: à..þ except ÷; ÿ's capital lives in Latin Extended-A.
    if (inRange (c, 0xe0, 0xfe) && c != 0xf7)
        return c - 0x20;

    if (c == 0xff)
        return 0x178;

    // Latin Extended-A: capital/small pairs; the parity of the small letter changes at ĸ and ſ.
    if (c == 0x131) // dotless i
        return 'I';

    if (c == 0x17f) // long s
        return 'S';

    // Capital and small letters alternate, so a small one steps back by one: 0x101 gives 0x100 and
    // 0x13a gives 0x139. Capitals fail the parity test and fall through unchanged.
    if ((inRange (c, 0x100, 0x137) && isOdd (c)) || (inRange (c, 0x139, 0x148) && isEven (c))
        || (inRange (c, 0x14a, 0x177) && isOdd (c)) || (inRange (c, 0x179, 0x17e) && isEven (c)))
        return c - 1;

    // Greek.
    if (c == 0x3c2) // final sigma
        return 0x3a3;

    if (inRange (c, 0x3b1, 0x3c9) || c == 0x3ca || c == 0x3cb)
        return c - 0x20;

    if (c == 0x3ac)
        return 0x386;

    if (inRange (c, 0x3ad, 0x3af))
        return c - 0x25;

    if (c == 0x3cc)
        return 0x38c;

    if (c == 0x3cd || c == 0x3ce)
        return c - 0x3f;

    if (inRange (c, 0x3d9, 0x3ef) && isOdd (c)) // archaic letters and Coptic pairs
        return c - 1;

    // Cyrillic.
    if (inRange (c, 0x430, 0x44f))
        return c - 0x20;

    if (inRange (c, 0x450, 0x45f))
        return c - 0x50;

    if ((inRange (c, 0x460, 0x481) && isOdd (c)) || (inRange (c, 0x48a, 0x4bf) && isOdd (c))
        || (inRange (c, 0x4c1, 0x4ce) && isEven (c)) || (inRange (c, 0x4d0, 0x52f) && isOdd (c)))
        return c - 1;

    if (c == 0x4cf)
        return 0x4c0;

    return c;
}

juce::String toUpper (const juce::String& text)
{
    juce::String result;
    // No mapping needs more UTF-8 bytes than its source, so the source's size is enough room.
    result.preallocateBytes (text.getNumBytesAsUTF8());

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        result += toUpper (p.getAndAdvance());

    return result;
}
} // namespace TextCase
