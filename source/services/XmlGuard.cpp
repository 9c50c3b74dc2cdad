#include "services/XmlGuard.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
// Enough for every code point: U+10FFFF is 1114111.
constexpr size_t MAX_DECIMAL_REFERENCE_DIGITS = 7;
constexpr size_t MAX_HEXADECIMAL_REFERENCE_DIGITS = 6;

bool startsWithAt (const std::uint8_t* bytes, size_t length, size_t index, const char* prefix) noexcept
{
    const auto prefixLength = std::strlen (prefix);
    return length - index >= prefixLength && std::memcmp (bytes + index, prefix, prefixLength) == 0;
}

/** The index of the first occurrence of needle at or after start, or length when there is none. */
size_t findFrom (const std::uint8_t* bytes, size_t length, size_t start, const char* needle) noexcept
{
    for (size_t index = start; index < length; ++index)
        if (startsWithAt (bytes, length, index, needle))
            return index;

    return length;
}

bool isXmlWhitespace (std::uint8_t character) noexcept
{
    return character == ' ' || character == '\t' || character == '\r' || character == '\n';
}

/** The length of the text up to its first zero byte: all that JUCE's parser ever sees of it. */
size_t textLength (const char* text, size_t numBytes) noexcept
{
    const auto* terminator = static_cast<const char*> (std::memchr (text, 0, numBytes));
    return terminator != nullptr ? (size_t) (terminator - text) : numBytes;
}

/** The length of the reference that starts at index (at an '&'), or 0 when it is not one of the
    five named references or a character reference of a code point. JUCE's parser takes any other
    name up to the next ';', wherever that is, so past such an '&' it no longer sees the document
    this check sees; and it adds up a numeric reference's digits without an overflow check. */
size_t referenceLength (const std::uint8_t* bytes, size_t length, size_t index) noexcept
{
    for (const auto* named : { "&amp;", "&quot;", "&apos;", "&lt;", "&gt;" })
        if (startsWithAt (bytes, length, index, named))
            return std::strlen (named);

    if (! startsWithAt (bytes, length, index, "&#"))
        return 0;

    auto position = index + 2;
    const bool hexadecimal = position < length && (bytes[position] == 'x' || bytes[position] == 'X');
    const auto maxDigits = hexadecimal ? MAX_HEXADECIMAL_REFERENCE_DIGITS : MAX_DECIMAL_REFERENCE_DIGITS;
    std::uint32_t codePoint = 0;

    if (hexadecimal)
        ++position;

    const auto firstDigit = position;

    for (; position < length && position - firstDigit < maxDigits; ++position)
    {
        const auto c = bytes[position];
        int digit = -1;

        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hexadecimal && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hexadecimal && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;

        if (digit < 0)
            break;

        codePoint = codePoint * (hexadecimal ? 16u : 10u) + (std::uint32_t) digit;
    }

    if (position == firstDigit || position == length || bytes[position] != ';')
        return 0;

    if (codePoint == 0 || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
        return 0;

    return position + 1 - index;
}

/** Skips one tag that starts at index ('<' followed by neither '!' nor '?'); returns the index of
    its closing '>', or length when it is cut off or holds a '<'. Our writers escape '<' in
    values, and JUCE's parser does not always see the quotes that this scan sees, so markup is
    refused inside quotes too. */
size_t skipTag (const std::uint8_t* bytes, size_t length, size_t index, bool isEndTag) noexcept
{
    std::uint8_t quote = 0;

    for (size_t end = index + 1; end < length; ++end)
    {
        const auto character = bytes[end];

        if (character == '<' || (character == '&' && referenceLength (bytes, length, end) == 0))
            return length;

        if (quote != 0)
        {
            if (character == quote)
                quote = 0;
        }
        else if (! isEndTag && (character == '"' || character == '\''))
        {
            quote = character;
        }
        else if (character == '>')
        {
            return end;
        }
    }

    return length;
}

bool hasAcceptableStructure (const std::uint8_t* bytes, size_t length, int maxDepth) noexcept
{
    size_t index = 0;

    while (index < length && isXmlWhitespace (bytes[index]))
        ++index;

    if (startsWithAt (bytes, length, index, "<?xml"))
    {
        index = findFrom (bytes, length, index + 2, "?>");

        if (index == length)
            return false;

        index += 2;
    }

    int depth = 0;
    bool sawElement = false;

    for (; index < length; ++index)
    {
        if (bytes[index] == '&' && referenceLength (bytes, length, index) == 0)
            return false;

        if (bytes[index] != '<')
            continue;

        const char* opener = nullptr;
        const char* closer = nullptr;

        if (startsWithAt (bytes, length, index, "<!--"))
        {
            opener = "<!--";
            closer = "-->";
        }
        else if (startsWithAt (bytes, length, index, "<![CDATA["))
        {
            opener = "<![CDATA[";
            closer = "]]>";
        }
        else if (length - index < 2 || bytes[index + 1] == '?' || bytes[index + 1] == '!')
        {
            return false; // a processing instruction, a document type or a cut-off '<'
        }

        if (closer != nullptr)
        {
            const auto end = findFrom (bytes, length, index + std::strlen (opener), closer);

            if (end == length)
                return false;

            index = end + std::strlen (closer) - 1;
            continue;
        }

        const bool isEndTag = bytes[index + 1] == '/';
        const auto end = skipTag (bytes, length, index, isEndTag);

        if (end == length)
            return false;

        if (isEndTag)
        {
            if (--depth < 0)
                return false;
        }
        else if (bytes[end - 1] != '/' && ++depth > maxDepth)
        {
            return false;
        }

        sawElement = true;
        index = end;
    }

    return sawElement && depth == 0;
}

std::unique_ptr<juce::XmlElement> parseAccepted (const juce::String& text)
{
    // The parser recovers from some faults and reports them; only a clean parse counts.
    juce::XmlDocument document (text);
    auto root = document.getDocumentElement();

    if (document.getLastParseError().isNotEmpty())
        return nullptr;

    return root;
}
} // namespace

bool XmlGuard::isWellFormedUtf8 (const void* data, size_t numBytes) noexcept
{
    const auto* bytes = static_cast<const std::uint8_t*> (data);
    size_t i = 0;

    while (i < numBytes)
    {
        const auto lead = bytes[i];
        size_t extra = 0;
        std::uint32_t codePoint = 0;

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        if ((lead & 0xe0) == 0xc0)
        {
            extra = 1;
            codePoint = lead & 0x1fu;
        }
        else if ((lead & 0xf0) == 0xe0)
        {
            extra = 2;
            codePoint = lead & 0x0fu;
        }
        else if ((lead & 0xf8) == 0xf0)
        {
            extra = 3;
            codePoint = lead & 0x07u;
        }
        else
        {
            return false;
        }

        if (numBytes - i <= extra)
            return false;

        for (size_t k = 1; k <= extra; ++k)
        {
            if ((bytes[i + k] & 0xc0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (bytes[i + k] & 0x3fu);
        }

        const std::uint32_t smallest[] = { 0, 0x80, 0x800, 0x10000 };
        if (codePoint < smallest[extra] || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
            return false;

        i += extra + 1;
    }

    return true;
}

bool XmlGuard::isAcceptable (const char* utf8, size_t numBytes, int maxDepth) noexcept
{
    if (utf8 == nullptr)
        return false;

    const auto length = textLength (utf8, numBytes);
    return isWellFormedUtf8 (utf8, length)
           && hasAcceptableStructure (reinterpret_cast<const std::uint8_t*> (utf8), length, maxDepth);
}

std::unique_ptr<juce::XmlElement> XmlGuard::parse (const juce::String& text, int maxDepth)
{
    if (! isAcceptable (text.toRawUTF8(), text.getNumBytesAsUTF8(), maxDepth))
        return nullptr;

    return parseAccepted (text);
}

std::unique_ptr<juce::XmlElement> XmlGuard::parseUtf8 (const void* data, size_t numBytes, int maxDepth)
{
    const auto* text = static_cast<const char*> (data);

    if (text == nullptr || ! isAcceptable (text, numBytes, maxDepth))
        return nullptr;

    return parseAccepted (juce::String::fromUTF8 (text, (int) textLength (text, numBytes)));
}

std::unique_ptr<juce::XmlElement> XmlGuard::parseFile (const juce::File& file, int maxDepth, juce::int64 maxBytes)
{
    if (! file.existsAsFile() || file.getSize() > maxBytes)
        return nullptr;

    juce::MemoryBlock bytes;

    if (! file.loadFileAsData (bytes))
        return nullptr;

    return parseFileData (bytes.getData(), bytes.getSize(), maxDepth);
}

std::unique_ptr<juce::XmlElement> XmlGuard::parseFileData (const void* bytes, size_t size, int maxDepth)
{
    const auto* data = static_cast<const std::uint8_t*> (bytes);

    // JUCE's strings count their bytes in an int.
    if (data == nullptr || size > (size_t) std::numeric_limits<int>::max())
        return nullptr;

    if (size >= 2 && ((data[0] == 0xff && data[1] == 0xfe) || (data[0] == 0xfe && data[1] == 0xff)))
        return parse (juce::String::createStringFromData (data, (int) size), maxDepth);

    if (size >= 3 && data[0] == 0xef && data[1] == 0xbb && data[2] == 0xbf)
        return parseUtf8 (data + 3, size - 3, maxDepth);

    return parseUtf8 (data, size, maxDepth);
}
