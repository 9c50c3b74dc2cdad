/*
 * Passes preset reads to XmlGuard with this namespace's limits, and writes to UserFileWriter
 * unless a hook has been installed to take its place.
 */
#include "presets/PresetXml.h"

#include "services/UserFileWriter.h"
#include "services/XmlGuard.h"

#include <atomic>

namespace
{
std::atomic<PresetXml::WriterHook> writerHook { nullptr };

bool writeWithLibrary (const juce::XmlElement& element, const juce::File& target)
{
    // JUCE's writeTo(File) renames a short file over the preset when the disk fills up part way.
    return UserFileWriter::replaceWithXml (target, element, juce::XmlElement::TextFormat()).wasOk();
}
} // namespace

namespace PresetXml
{
std::unique_ptr<juce::XmlElement> parseText (const juce::String& text)
{
    // Only the nesting limit is passed for text; the byte limit applies to parseFile() alone.
    return XmlGuard::parse (text, MAX_ELEMENT_DEPTH);
}

std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file)
{
    return XmlGuard::parseFile (file, MAX_ELEMENT_DEPTH, MAX_PRESET_FILE_BYTES);
}

juce::String toText (const juce::XmlElement& element)
{
    return element.toString (juce::XmlElement::TextFormat());
}

bool writeFile (const juce::XmlElement& element, const juce::File& target)
{
    // Loaded once into a local, so a hook reset to nullptr on another thread between the check and
    // the call cannot lead to a null call.
    if (const auto hook = writerHook.load (std::memory_order_acquire); hook != nullptr)
        return hook (element, target);

    return writeWithLibrary (element, target);
}

void setWriterHookForTesting (WriterHook hook) noexcept
{
    writerHook.store (hook, std::memory_order_release);
}
} // namespace PresetXml
