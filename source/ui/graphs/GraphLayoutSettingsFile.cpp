#include "ui/graphs/GraphLayoutSettingsFile.h"

#include "services/UserFileWriter.h"
#include "services/XmlGuard.h"

namespace GraphLayout
{
namespace
{
// The names juce::PropertiesFile gives its XML form.
constexpr const char* PROPERTIES_TAG = "PROPERTIES";
constexpr const char* VALUE_TAG = "VALUE";
constexpr const char* NAME_ATTRIBUTE = "name";
constexpr const char* VALUE_ATTRIBUTE = "val";

// A value written as a child element sits two levels below the root, and the file must still
// read back within the guard's depth.
constexpr int LEVELS_ABOVE_A_VALUE = 2;

/** True when an element anywhere below follows a text node. JUCE 7.0.5's single-line writer gives
    such an element an indentation and then writes its null line end: it crashes on that value,
    which is how juce::PropertiesFile reads a value back. No layout text has text nodes at all. */
bool hasElementAfterText (const juce::XmlElement& element)
{
    bool afterText = false;

    for (const auto* child = element.getFirstChildElement(); child != nullptr; child = child->getNextElement())
    {
        if (child->isTextElement())
        {
            afterText = true;
            continue;
        }

        if (afterText || hasElementAfterText (*child))
            return true;
    }

    return false;
}
} // namespace

std::optional<juce::StringPairArray> SettingsFile::parse (const void* data, size_t numBytes)
{
    const auto root = XmlGuard::parseFileData (data, numBytes);

    if (root == nullptr || ! root->hasTagName (PROPERTIES_TAG))
        return std::nullopt;

    juce::StringPairArray values (false);

    for (const auto* element : root->getChildWithTagNameIterator (VALUE_TAG))
    {
        const auto name = element->getStringAttribute (NAME_ATTRIBUTE);

        if (name.isEmpty())
            continue;

        const auto* child = element->getFirstChildElement();

        if (child != nullptr && hasElementAfterText (*child))
            return std::nullopt;

        values.set (name, child != nullptr
                              ? child->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                              : element->getStringAttribute (VALUE_ATTRIBUTE));
    }

    return values;
}

std::optional<juce::StringPairArray> SettingsFile::read (const juce::File& file)
{
    if (! file.existsAsFile() || file.getSize() == 0)
        return juce::StringPairArray (false);

    if (file.getSize() > XmlGuard::DEFAULT_MAX_FILE_BYTES)
        return std::nullopt;

    juce::MemoryBlock bytes;

    if (! file.loadFileAsData (bytes))
        return std::nullopt;

    return parse (bytes.getData(), bytes.getSize());
}

std::unique_ptr<juce::XmlElement> SettingsFile::createXml (const juce::StringPairArray& values)
{
    auto document = std::make_unique<juce::XmlElement> (PROPERTIES_TAG);
    const auto& keys = values.getAllKeys();
    const auto& texts = values.getAllValues();

    for (int i = 0; i < keys.size(); ++i)
    {
        auto* element = document->createNewChildElement (VALUE_TAG);
        element->setAttribute (NAME_ATTRIBUTE, keys[i]);

        // As juce::PropertiesFile does, a value that is XML is stored as such, but only one the
        // guard lets through and that reads back safely: anything else stays plain text.
        auto child = XmlGuard::parse (texts[i], XmlGuard::DEFAULT_MAX_DEPTH - LEVELS_ABOVE_A_VALUE);

        if (child != nullptr && ! hasElementAfterText (*child))
            element->addChildElement (child.release());
        else
            element->setAttribute (VALUE_ATTRIBUTE, texts[i]);
    }

    return document;
}

juce::Result SettingsFile::write (const juce::File& file, const juce::StringPairArray& values)
{
    return UserFileWriter::replaceWithXml (file, *createXml (values));
}
} // namespace GraphLayout
