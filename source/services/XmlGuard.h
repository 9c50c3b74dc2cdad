#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

/**
    The one gate through which XML from outside the program reaches JUCE's parser: preset files,
    a host's state blob and the standalone application's state files all come through here.

    JUCE 7's parser loops forever on a processing instruction inside an element (and on markup
    inside what this check takes for a quoted value, a comment or CDATA while the parser does
    not), expands the entities of a document type without limit, recurses once per element level,
    steps through UTF-8 trusting each lead byte, and quietly completes a cut-off document. Our
    writers produce nothing but an optional leading declaration, elements with quoted attributes,
    text, comments and CDATA sections, so only that is let through:

    - the text is well-formed UTF-8 and ends at its first zero character;
    - "<?xml ... ?>" may stand only at the start (after white space); no other processing
      instruction and no "<!" other than a comment or a CDATA section appears anywhere;
    - every tag, comment and CDATA section is terminated; no '<' appears inside a tag, quoted
      values included; '>' may appear inside a quoted value;
    - outside comments and CDATA sections every '&' starts "&amp;", "&quot;", "&apos;", "&lt;",
      "&gt;" or a decimal or hexadecimal reference to a code point (JUCE's parser reads any
      other name up to the next ';', across whatever markup lies between);
    - start and end tags balance, nest at most maxDepth deep, and there is an element;
    - JUCE's parser then reports no error at all.
*/
class XmlGuard
{
public:
    /** The nesting allowed unless a caller asks for less. */
    static constexpr int DEFAULT_MAX_DEPTH = 256;

    /** Files larger than this are refused before they are read. */
    static constexpr juce::int64 DEFAULT_MAX_FILE_BYTES = 16 * 1024 * 1024;

    /** True when the bytes are well-formed UTF-8: no stray continuation byte, no truncated or
        overlong sequence, no surrogate and nothing above U+10FFFF. */
    static bool isWellFormedUtf8 (const void* data, size_t numBytes) noexcept;

    /** True when UTF-8 text passes the structural checks above (it is not parsed). The text ends
        at numBytes or at its first zero byte, whichever comes first. */
    static bool isAcceptable (const char* utf8, size_t numBytes, int maxDepth = DEFAULT_MAX_DEPTH) noexcept;

    /** The root element of the text, or nullptr when it is refused or does not parse cleanly. */
    static std::unique_ptr<juce::XmlElement> parse (const juce::String& text, int maxDepth = DEFAULT_MAX_DEPTH);

    /** The same for UTF-8 bytes; malformed UTF-8 is refused. */
    static std::unique_ptr<juce::XmlElement> parseUtf8 (const void* data, size_t numBytes,
                                                        int maxDepth = DEFAULT_MAX_DEPTH);

    /** The root element of a file's bytes: UTF-16 with a byte-order mark is decoded, a UTF-8
        byte-order mark is skipped, anything else must be UTF-8; nullptr when refused. */
    static std::unique_ptr<juce::XmlElement> parseFileData (const void* data, size_t numBytes,
                                                            int maxDepth = DEFAULT_MAX_DEPTH);

    /** The root element of a file: nullptr when it is missing, a folder, larger than maxBytes,
        unreadable or refused. Its bytes are read as parseFileData() reads them. */
    static std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file, int maxDepth = DEFAULT_MAX_DEPTH,
                                                        juce::int64 maxBytes = DEFAULT_MAX_FILE_BYTES);

private:
    XmlGuard() = delete;
};
