#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>
#include <optional>

namespace GraphLayout
{
/**
    The content of "graph_layout.settings" in JUCE's XML property-file format: a PROPERTIES root
    with one VALUE element per key, whose text is in its "val" attribute, or is its child element
    when the text is itself XML (as layout texts are).

    juce::PropertiesFile reads that file with JUCE's XML parser, which recurses once per element
    level, so a deeply nested file crashed every start that built a graph panel, and the step that
    moves a damaged file aside parsed it the same way first. Here the bytes pass XmlGuard's depth
    and size limits before anything is parsed, and the file is written whole through
    UserFileWriter. Keys compare case-sensitively and keep their order.
*/
class SettingsFile
{
public:
    /** The values of a file's bytes; nullopt when XmlGuard refuses them or the root is not
        PROPERTIES. A VALUE without a name is passed over, as JUCE does. */
    static std::optional<juce::StringPairArray> parse (const void* data, size_t numBytes);

    /** The values of the file: none when it is missing or empty; nullopt when it has content that
        cannot be read, is larger than XmlGuard allows or is refused. */
    static std::optional<juce::StringPairArray> read (const juce::File& file);

    /** The document for the values, as juce::PropertiesFile writes it. */
    static std::unique_ptr<juce::XmlElement> createXml (const juce::StringPairArray& values);

    /** Replaces the file with the values; a failed write leaves the old file whole. */
    static juce::Result write (const juce::File& file, const juce::StringPairArray& values);

private:
    SettingsFile() = delete;
};
} // namespace GraphLayout
