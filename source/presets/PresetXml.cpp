#include "presets/PresetXml.h"

#include <atomic>

namespace
{
std::atomic<PresetXml::WriterHook> writerHook { nullptr };

bool startsWithAt (const juce::juce_wchar* characters, int length, int index, const char* prefix)
{
    for (; *prefix != 0; ++prefix, ++index)
        if (index >= length || characters[index] != (juce::juce_wchar) (unsigned char) *prefix)
            return false;

    return true;
}

int findFrom (const juce::juce_wchar* characters, int length, int start, const char* needle)
{
    for (int index = start; index < length; ++index)
        if (startsWithAt (characters, length, index, needle))
            return index;

    return -1;
}

// The parser recurses once per element level and quietly completes truncated documents, so the
// text is first checked here: every construct terminated, tags balanced and not nested beyond
// maxDepth. Comments, CDATA and processing instructions are skipped; quoted attribute values may
// hold '>'.
bool isCompleteAndShallow (const juce::String& text, int maxDepth)
{
    int depth = 0;
    bool sawElement = false;
    bool sawMarkup = false;
    const auto utf32 = text.toUTF32();
    const auto* characters = utf32.getAddress();
    const auto length = (int) utf32.length();

    for (int index = 0; index < length; ++index)
    {
        if (characters[index] != '<')
            continue;

        const char* closer = nullptr;

        if (startsWithAt (characters, length, index, "<!--"))
            closer = "-->";
        else if (startsWithAt (characters, length, index, "<![CDATA["))
            closer = "]]>";
        else if (startsWithAt (characters, length, index, "<?"))
            closer = "?>";

        // The library's parser can loop forever on a processing instruction inside an element;
        // preset files carry one only as their leading declaration, before anything else.
        if (characters[index + 1] == '?' && (sawElement || sawMarkup))
            return false;

        sawMarkup = true;

        if (closer != nullptr)
        {
            const auto end = findFrom (characters, length, index + 1, closer);

            if (end < 0)
                return false;

            index = end;
            continue;
        }

        const auto isEndTag = index + 1 < length && characters[index + 1] == '/';
        juce::juce_wchar quote = 0;
        int scan = index + 1;

        for (; scan < length; ++scan)
        {
            const auto character = characters[scan];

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
                break;
            }
            else if (character == '<')
            {
                return false; // markup inside a tag
            }
        }

        if (scan >= length)
            return false;

        if (isEndTag)
        {
            if (--depth < 0)
                return false;
        }
        else if (characters[scan - 1] != '/')
        {
            if (++depth > maxDepth)
                return false;
        }

        sawElement = true;
        index = scan;
    }

    return sawElement && depth == 0;
}

bool writeWithLibrary (const juce::XmlElement& element, const juce::File& target)
{
    // writeTo(File) writes a temporary sibling and moves it over the target.
    return element.writeTo (target, juce::XmlElement::TextFormat());
}
} // namespace

namespace PresetXml
{
std::unique_ptr<juce::XmlElement> parseText (const juce::String& text)
{
    // Preset files carry no document type: refusing one keeps entity definitions (recursive or
    // naming other files) away from the parser.
    if (text.containsIgnoreCase ("<!DOCTYPE") || ! isCompleteAndShallow (text, MAX_ELEMENT_DEPTH))
        return nullptr;

    // The parser recovers from truncated documents; a preset must be well-formed to count.
    juce::XmlDocument document (text);
    auto root = document.getDocumentElement();

    if (document.getLastParseError().isNotEmpty())
        return nullptr;

    return root;
}

std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file)
{
    if (! file.existsAsFile() || file.getSize() > MAX_PRESET_FILE_BYTES)
        return nullptr;

    juce::MemoryBlock bytes;

    if (! file.loadFileAsData (bytes))
        return nullptr;

    const auto* data = static_cast<const char*> (bytes.getData());
    const auto size = static_cast<int> (bytes.getSize());
    const auto isUtf16 =
        size >= 2 && ((data[0] == '\xff' && data[1] == '\xfe') || (data[0] == '\xfe' && data[1] == '\xff'));

    // The parser steps through UTF-8 trusting each lead byte's length, so malformed sequences could
    // carry it past the end of the text: such a file is no preset.
    if (! isUtf16 && ! juce::CharPointer_UTF8::isValidString (data, size))
        return nullptr;

    return parseText (juce::String::createStringFromData (data, size));
}

juce::String toText (const juce::XmlElement& element)
{
    return element.toString (juce::XmlElement::TextFormat());
}

bool writeFile (const juce::XmlElement& element, const juce::File& target)
{
    if (const auto hook = writerHook.load (std::memory_order_acquire); hook != nullptr)
        return hook (element, target);

    return writeWithLibrary (element, target);
}

void setWriterHookForTesting (WriterHook hook) noexcept
{
    writerHook.store (hook, std::memory_order_release);
}
} // namespace PresetXml
