#pragma once

// The preset benchmarks' shared fixture: crossfeed preset files as the writers produce them.

#include <juce_core/juce_core.h>

namespace PresetBench
{
inline constexpr int PRESETS_PER_SUBFOLDER = 250;

// A crossfeed preset as the writers produce it: identity attributes and twenty values.
inline juce::String presetText (int index)
{
    juce::String uuid =
        juce::String::toHexString (0x10000000 + index).paddedLeft ('0', 8) + "-d9cb-469f-a165-70867728950e";
    juce::String text;
    text
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PARAMETERS name=\"Preset " << index
        << "\" description=\"\" category=\"CROSSFEED\" parameterGroupId=\"CROSSFEED\" isFactory=\"0\" version=\"3\"\r\n"
        << "            client_updated_at=\"2026-03-05T10:00:00.000Z\" preset_uuid=\"" << uuid << "\"\r\n";

    for (int value = 0; value < 20; ++value)
        text << "            cf_param_" << value << "=\"" << (value * 0.37) << "\"\r\n";

    text << "/>\r\n";
    return text;
}

/** A folder of preset files spread over sub-folders, deleted at the end. */
class PresetFolder
{
public:
    explicit PresetFolder (int count)
        : PresetFolder (count, juce::File::getSpecialLocation (juce::File::tempDirectory)
                                   .getNonexistentChildFile ("tessary-preset-bench", "", false))
    {
    }

    /** The presets below the given folder, which is deleted at the end. */
    PresetFolder (int count, const juce::File& folderToFill)
        : folder (folderToFill)
    {
        for (int index = 0; index < count; ++index)
        {
            const auto file = folder.getChildFile ("group" + juce::String (index / PRESETS_PER_SUBFOLDER))
                                  .getChildFile ("Preset " + juce::String (index) + ".xml");
            (void) file.getParentDirectory().createDirectory();
            (void) file.replaceWithText (presetText (index));
        }
    }

    ~PresetFolder() { (void) folder.deleteRecursively(); }

    const juce::File folder;
};

} // namespace PresetBench
