#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** Reading and writing of preset XML files, shared by every reader and writer of presets. */
namespace PresetXml
{
/** Files beyond this size are no preset files; they are refused before parsing. */
inline constexpr juce::int64 MAX_PRESET_FILE_BYTES = 16 * 1024 * 1024;

/** Element nesting beyond this depth is refused: the XML parser recurses once per level. */
inline constexpr int MAX_ELEMENT_DEPTH = 256;

/** The root element of a preset file, or nullptr when the file is missing, a folder, too large,
    or refused by XmlGuard (nested too deeply, not well-formed, or holding what JUCE's parser
    mishandles). */
std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);

/** The same for text already read. */
std::unique_ptr<juce::XmlElement> parseText (const juce::String& text);

/** Writes the element in the library's default text format (declaration, CR LF, attribute lists
    wrapped at 60 columns) through a temporary file that then replaces the target. A failed write
    leaves the target as it was. */
bool writeFile (const juce::XmlElement& element, const juce::File& target);

/** The text writeFile() writes. */
juce::String toText (const juce::XmlElement& element);

/** Replaces the writer of writeFile() (tests inject failures); nullptr restores the real one. */
using WriterHook = bool (*) (const juce::XmlElement&, const juce::File&);
void setWriterHookForTesting (WriterHook hook) noexcept;
} // namespace PresetXml
