// Feeds arbitrary text to the installer download's naming rules as if a server had sent it (a
// Content-Disposition value and two addresses): the name is never empty, never "." or "..",
// holds no "/", and the target always lies directly inside the Downloads folder.

#include "services/InstallerDownload.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Three fields separated by newlines: the header, the resolved address, the chosen address.
    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), static_cast<int> (size));
    juce::StringArray fields;
    fields.addTokens (text, "\n", "");

    while (fields.size() < 3)
        fields.add ({});

    const auto name = InstallerDownload::chooseFileName (fields[0], juce::URL (fields[1]), juce::URL (fields[2]));

    if (name.isEmpty() || name == "." || name == ".." || name.containsChar ('/'))
        std::abort();

    // A folder that does not exist, so every name is free and nothing touches the disk.
    static const juce::File folder ("/nonexistent-tessary-fuzz/Downloads");
    const auto target = InstallerDownload::uniqueTarget (folder, name);

    if (target.getParentDirectory() != folder || target.getFileName() != name)
        std::abort();

    return 0;
}
