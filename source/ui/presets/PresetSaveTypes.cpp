#include "ui/presets/PresetSaveTypes.h"

#include <array>

namespace PresetSaveTypes
{
namespace
{
constexpr Entry SEPARATOR { 0, "", "", 0, ColumnRow::unchanged };

// Only groups the preset browser lists: a preset of any other group is written where the browser
// never looks, so the user could not find it again. Ids 3 to 149 stay free.
constexpr std::array<Entry, 8> ENTRIES { {
    { 1, "--- CROSSFEED ---", "", 2, ColumnRow::unchanged },
    SEPARATOR,
    { 2, "CROSSFEED", "CROSSFEED", 0, ColumnRow::hidden },
    SEPARATOR,
    { 150, "--- GRAPHS ---", "", 151, ColumnRow::unchanged },
    SEPARATOR,
    { 151, "GRAPHS FULL PANEL", "GRAPHS_FULL", 0, ColumnRow::hidden },
    { 152, "GRAPHS SPLIT PANEL", "GRAPHS_SPLIT", 0, ColumnRow::hidden },
} };
} // namespace

std::span<const Entry> all()
{
    return ENTRIES;
}

const Entry* findByText (const juce::String& itemText)
{
    for (const auto& entry : ENTRIES)
        if (entry.id != 0 && itemText == entry.text)
            return &entry;

    return nullptr;
}

juce::String groupIdForText (const juce::String& itemText)
{
    if (const auto* entry = findByText (itemText); entry != nullptr && entry->redirectId == 0)
        return entry->groupId;

    return itemText;
}
} // namespace PresetSaveTypes
