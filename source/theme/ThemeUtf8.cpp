/*
 * Loads text files strictly: the bytes are read whole, a leading byte-order mark is stepped over,
 * and the rest is checked before a juce::String is made from it. One malformed byte rejects the
 * whole file instead of being replaced.
 */
#include "theme/ThemeUtf8.h"

namespace Theme::Detail
{
bool isWellFormedUtf8 (const char* data, size_t size) noexcept
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (data);
    size_t i = 0;

    while (i < size)
    {
        const auto lead = bytes[i];

        if (lead == 0)
            return false;

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        size_t extra = 0;
        unsigned char low = 0x80, high = 0xbf; // allowed range of the first continuation byte

        // Leads 0x80 to 0xc1 and above 0xf4 match no branch and are rejected: stray continuation
        // bytes, overlong two-byte forms and values past Unicode.
        if (lead >= 0xc2 && lead <= 0xdf)
            extra = 1;
        else if (lead >= 0xe0 && lead <= 0xef)
        {
            extra = 2;
            if (lead == 0xe0)
                low = 0xa0; // no overlong forms
            if (lead == 0xed)
                high = 0x9f; // no surrogates
        }
        else if (lead >= 0xf0 && lead <= 0xf4)
        {
            extra = 3;
            if (lead == 0xf0)
                low = 0x90;
            if (lead == 0xf4)
                high = 0x8f; // nothing above U+10FFFF
        }
        else
            return false;

        // The sequence needs extra + 1 bytes. With size 5, i 3 and lead 0xe2, 2 bytes remain and
        // extra is 2, so the cut-off character is rejected before bytes[5] is read.
        if (size - i <= extra)
            return false;

        for (size_t k = 1; k <= extra; ++k)
        {
            const auto byte = bytes[i + k];
            const auto min = k == 1 ? low : (unsigned char) 0x80;
            const auto max = k == 1 ? high : (unsigned char) 0xbf;

            if (byte < min || byte > max)
                return false;
        }

        i += extra + 1;
    }

    return true;
}

std::optional<juce::String> loadUtf8File (const juce::File& file)
{
    juce::MemoryBlock block;

    if (! file.loadFileAsData (block))
        return std::nullopt;

    const auto* data = static_cast<const char*> (block.getData());
    auto size = block.getSize();

    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (data))
    {
        data += 3;
        size -= 3;
    }

    if (! isWellFormedUtf8 (data, size))
        return std::nullopt;

    return juce::String::fromUTF8 (data, (int) size);
}
} // namespace Theme::Detail
