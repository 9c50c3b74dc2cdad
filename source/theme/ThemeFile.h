#pragma once

#include "theme/ThemeSeeds.h"

#include <array>
#include <optional>

namespace Theme
{
/** The theme file "color_theme.json" in the product's state folder: version 2, the "current"
    seeds and four "userSlots" (a seeds object or null each). Keys it does not know are kept when
    it is rewritten. The file is shared by the standalone application and the plug-in, so it is
    replaced atomically, and a file that cannot be read is moved aside instead of overwritten. */
class ThemeFile
{
public:
    static constexpr int NUM_USER_SLOTS = 4;
    using UserSlots = std::array<std::optional<ThemeSeeds>, NUM_USER_SLOTS>;

    /** "<product folder>/state/color_theme.json" (PathConstants). Creates nothing. */
    static juce::File getThemeFile();

    /** The folder that getThemeFile lives in. */
    static juce::File getStateDirectory();

    /** A new JSON object with the eight seed keys, colours as "#RRGGBB". */
    static juce::var seedsToVar (const ThemeSeeds& seeds);

    /** Fills all eight fields from the object (missing or unreadable entries take their factory
        defaults, numbers are clamped); false, with the output untouched, for a non-object. */
    static bool varToSeeds (const juce::var& value, ThemeSeeds& seeds);

    /** The "current" seeds of the file; false when the file is missing, unreadable or has none. */
    static bool readCurrentSeeds (const juce::File& file, ThemeSeeds& seeds);

    /** The user slots of the file; all empty when it is missing or unreadable. */
    static UserSlots readUserSlots (const juce::File& file);

    /** Writes version, current seeds and the four slots, keeping every other key of an existing
        file. An existing file that is not a readable JSON object is first renamed to a free
        "color_theme.unreadable*.json" sibling; if that fails nothing is written. */
    static juce::Result saveToFile (const juce::File& file, const ThemeSeeds& current, const UserSlots& slots);

    /** The name under which an unreadable theme file is kept. */
    static constexpr const char* UNREADABLE_SUFFIX = ".unreadable";

    /** The theme file's text as a JSON object, or a void value when it is none. The text is checked
        before JUCE's parser sees it (nesting, overlong numbers). */
    static juce::var parseText (const juce::String& text);

private:
    ThemeFile() = delete;

    static juce::var parseObject (const juce::File& file);
};
} // namespace Theme
