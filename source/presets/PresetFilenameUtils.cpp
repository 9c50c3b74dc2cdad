/*
 * Turns a preset name into a file name that carries an identity token, and takes the token off
 * again. Sanitising is one-way: stripping gives back the cleaned name, not the one typed.
 */
#include "presets/PresetFilenameUtils.h"

namespace
{
constexpr const char* EMPTY_NAME_REPLACEMENT = "Preset";
constexpr const char* ID_TOKEN_START = " [id=";
constexpr const char* ID_TOKEN_END = "]";
constexpr const char* PRESET_EXTENSION = ".xml";
constexpr const char* REFUSED_FILE_NAME_CHARACTERS = "\\/:*?\"<>|";

juce::String trimmedOrDefault (const juce::String& text)
{
    const auto trimmed = text.trim();
    return trimmed.isEmpty() ? juce::String (EMPTY_NAME_REPLACEMENT) : trimmed;
}
} // namespace

namespace PresetFilenameUtils
{
juce::String buildPresetXmlFilenameWithIdToken (const juce::String& presetName, const juce::String& token)
{
    auto name = trimmedOrDefault (presetName);

    // Line breaks and tabs become spaces before the runs are collapsed, so "A/B", a tab, a space
    // and "C" with token 7 end as "A_B C [id=7].xml".
    name = name.replaceCharacters ("\t\r\n", "   ");

    for (const auto character : juce::String (REFUSED_FILE_NAME_CHARACTERS))
        name = name.replaceCharacter (character, '_');

    // One pass only halves a run, four spaces to two, hence the loop.
    while (name.contains ("  "))
        name = name.replace ("  ", " ");

    return trimmedOrDefault (name) + ID_TOKEN_START + token + ID_TOKEN_END + PRESET_EXTENSION;
}

juce::String stripIdToken (const juce::String& fileNameWithoutExtension)
{
    // The last token start counts, so "A [id=1] [id=2]" gives "A [id=1]".
    const auto tokenStart = fileNameWithoutExtension.lastIndexOf (ID_TOKEN_START);

    if (tokenStart >= 0 && fileNameWithoutExtension.trimEnd().endsWith (ID_TOKEN_END))
        return fileNameWithoutExtension.substring (0, tokenStart);

    return fileNameWithoutExtension;
}
} // namespace PresetFilenameUtils
