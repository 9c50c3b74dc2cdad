#pragma once

#include <juce_core/juce_core.h>

#include <span>

/** The preset types the save dialog offers, in menu order: the groups that the preset browser
    lists and a save can write, crossfeed and the two graph layouts. */
namespace PresetSaveTypes
{
/** Whether the limiter-column row shows while a type is chosen. */
enum class ColumnRow
{
    unchanged,
    hidden,
    shown
};

struct Entry
{
    /** The drop-down item id; 0 for a separator. */
    int id;
    /** The item text (not translated); empty for a separator. */
    const char* text;
    /** The group id handed to the save; for a section heading, empty. */
    const char* groupId;
    /** For a section heading: the item chosen instead; else 0. */
    int redirectId;
    ColumnRow columnRow;
};

/** Every entry, separators included. */
std::span<const Entry> all();

/** The group id of an item text; a text no entry has is returned as it is. */
juce::String groupIdForText (const juce::String& itemText);

/** The entry of an item text, or null. */
const Entry* findByText (const juce::String& itemText);
} // namespace PresetSaveTypes
