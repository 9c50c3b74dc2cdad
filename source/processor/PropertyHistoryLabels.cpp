/*
 * Decides which property edits make history and how they are described. The key test and the label
 * lookup both check the macro name prefix first, then search separate tables, so a new key must be
 * added to both: present only in the key list, it would make history with an empty label. The
 * receipt text is built independently of these tables.
 */
#include "processor/PropertyHistoryLabels.h"

#include <algorithm>

namespace
{
struct LabelledKey
{
    const char* key;
    const char* label;
};

// Keys that are parts of one choice share a label, so an edit of the preset's name and one of its
// file path read alike in the history.
const LabelledKey LABELLED_KEYS[] = {
    { "macro_router_state", "Macro routing" },
    { "currentPresetName", PropertyHistoryLabels::PRESET_TRACKING },
    { "currentPresetCategory", PropertyHistoryLabels::PRESET_TRACKING },
    { "currentPresetFilePath", PropertyHistoryLabels::PRESET_TRACKING },
    { "selectedPresetCategory", PropertyHistoryLabels::PRESET_TRACKING },
    { "persist_device_selection", "Device preference" },
    { "force_volume_slider", "Device preference" },
    { "selected_device_uuid", "Device preference" },
    { "selected_device_name", "Device preference" },
    { "cloud_sync_mode", "Cloud sync preference" },
    { "aiAgentMode", "AI mode" },
};
} // namespace

// The size in the type must match the list: fewer entries would leave null pointers at the end for
// isHistoryKey to compare, and more would not compile.
const std::array<const char*, 11> PropertyHistoryLabels::mainHistoryProperties { "macro_router_state",
                                                                                 "currentPresetName",
                                                                                 "currentPresetCategory",
                                                                                 "currentPresetFilePath",
                                                                                 "selectedPresetCategory",
                                                                                 "persist_device_selection",
                                                                                 "force_volume_slider",
                                                                                 "selected_device_uuid",
                                                                                 "selected_device_name",
                                                                                 "cloud_sync_mode",
                                                                                 "aiAgentMode" };

bool PropertyHistoryLabels::isHistoryKey (const juce::String& key)
{
    // Whatever follows the prefix is accepted: "macro_display_name_3" matches, while
    // "Macro_display_name_3" does not.
    return key.startsWith (MACRO_DISPLAY_NAME_PREFIX)
           || std::any_of (mainHistoryProperties.begin(), mainHistoryProperties.end(),
                           [&] (const char* listed) { return key == listed; });
}

juce::String PropertyHistoryLabels::labelFor (const juce::String& key)
{
    if (key.startsWith (MACRO_DISPLAY_NAME_PREFIX))
        return "Macro routing";

    for (const auto& entry : LABELLED_KEYS)
        if (key == entry.key)
            return entry.label;

    // Keys match whole and case-sensitively, so "aiagentmode" ends here with an empty label.
    return {};
}

juce::String PropertyHistoryLabels::receiptFor (const juce::String& presetName, const juce::String& presetCategory)
{
    const auto name = presetName.trim();
    // Without a name there is no receipt, even when a category is given.
    if (name.isEmpty())
        return {};

    // Trimming first makes a category of spaces count as none: name " Warm " then gives "Loaded
    // preset - Warm", and with category "Bass " it gives "Loaded Bass - Warm".
    const auto category = presetCategory.trim();
    if (category.isNotEmpty())
        return "Loaded " + category + " - " + name;

    return "Loaded preset - " + name;
}
