// Feeds arbitrary text to the installer download's naming rules as if a server had sent it (a
// Content-Disposition value and two addresses): the name is never empty, never "." or "..",
// holds no "/", and the target always lies directly inside the Downloads folder.

#include "services/InstallerDownload.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Text reaches the rules as valid UTF-8 (headers come in byte by byte, addresses from parsed
    // JSON); what the rules decode themselves (percent escapes) is theirs to check.
    const auto* bytes = reinterpret_cast<const char*> (data);

    if (size > 65536 || ! juce::CharPointer_UTF8::isValidString (bytes, static_cast<int> (size)))
        return 0;

    // Three fields separated by newlines: the header, the resolved address, the chosen address.
    const auto text = juce::String::fromUTF8 (bytes, static_cast<int> (size));

    if (text.getNumBytesAsUTF8() != size) // a zero byte or an over-long form
        return 0;
    juce::StringArray fields;
    fields.addTokens (text, "\n", "");

    while (fields.size() < 3)
        fields.add ({});

    const auto name = InstallerDownload::chooseFileName (fields[0], juce::URL::createWithoutParsing (fields[1]),
                                                         juce::URL::createWithoutParsing (fields[2]));

    if (name.isEmpty() || name == "." || name == ".." || name.containsChar ('/') || name.containsChar (0)
        || ! juce::CharPointer_UTF8::isValidString (name.toRawUTF8(), static_cast<int> (name.getNumBytesAsUTF8())))
        std::abort();

    // A folder that does not exist, so every name is free and nothing touches the disk.
    static const juce::File folder ("/nonexistent-tessary-fuzz/Downloads");
    const auto target = InstallerDownload::uniqueTarget (folder, name);

    if (target.getParentDirectory() != folder || target.getFileName() != name)
        std::abort();

    return 0;
}
