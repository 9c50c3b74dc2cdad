#pragma once

#include <juce_core/juce_core.h>

/** File names of preset files: the sanitised preset name followed by its identity token. */
namespace PresetFilenameUtils
{
/** name sanitised + " [id=" + token + "].xml"; an empty name becomes "Preset". */
juce::String buildPresetXmlFilenameWithIdToken (const juce::String& presetName, const juce::String& token);

/** The display name of a file name without extension: the text before a trailing " [id=...]" token. */
juce::String stripIdToken (const juce::String& fileNameWithoutExtension);
} // namespace PresetFilenameUtils
