#include "ui/presets/PresetSaveTypes.h"

#include <array>

namespace PresetSaveTypes
{
namespace
{
constexpr Entry SEPARATOR { 0, "", "", 0, ColumnRow::unchanged };

// Ids 3, 14 to 26 and 29 to 149 stay free; SOFT_MVP2 (28) sits between SOFT_LEGACY and HARD_SAFETY.
constexpr std::array<Entry, 20> ENTRIES { {
    { 1, "--- LIMITER ---", "", 2, ColumnRow::unchanged },
    SEPARATOR,
    { 2, "LIMITER FULL STATE", "FULL_STATE", 0, ColumnRow::hidden },
    { 4, "VESK_PASS1", "VESK_PASS1", 0, ColumnRow::shown },
    { 5, "SIMPLE", "SIMPLE", 0, ColumnRow::shown },
    { 6, "STANDARD", "STANDARD", 0, ColumnRow::shown },
    { 7, "ENHANCED", "ENHANCED", 0, ColumnRow::shown },
    { 8, "GLOBAL", "GLOBAL_COLUMN", 0, ColumnRow::hidden },
    { 9, "MULTIBAND", "MULTIBAND_COLUMN", 0, ColumnRow::hidden },
    { 10, "SOFT_LEGACY", "SOFT_LEGACY", 0, ColumnRow::hidden },
    { 28, "SOFT_MVP2", "SOFT_MVP2", 0, ColumnRow::hidden },
    { 11, "HARD_SAFETY", "SAFETY_COLUMN", 0, ColumnRow::hidden },
    { 12, "METER_CONTAINER", "METER_CONTAINER", 0, ColumnRow::hidden },
    { 13, "DRIVE X THRESHOLD", "DRIVE_REDUCTION", 0, ColumnRow::hidden },
    { 27, "ADAPTIVE INPUT", "ADAPT_IN", 0, ColumnRow::hidden },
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
