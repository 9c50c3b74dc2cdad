#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** Which edits of the main tree's application properties become product-state history rows, under
    which label, and the receipt text that names a loaded preset. */
class PropertyHistoryLabels
{
public:
    static constexpr const char* MACRO_DISPLAY_NAME_PREFIX = "macro_display_name_";
    static constexpr const char* PRESET_TRACKING = "Preset tracking";

    /** The main-tree keys whose edits make history, besides the macro display names. */
    static const std::array<const char*, 11> mainHistoryProperties;

    /** True when an edit of this main-tree key makes a history row (exact, case-sensitive). */
    static bool isHistoryKey (const juce::String& key);

    /** The history label of a history key; empty for any other key. */
    static juce::String labelFor (const juce::String& key);

    /** The receipt for a loaded preset: "Loaded <category> - <name>", or "Loaded preset - <name>"
        without a category, both trimmed. Empty when the trimmed name is empty. */
    static juce::String receiptFor (const juce::String& presetName, const juce::String& presetCategory);

private:
    PropertyHistoryLabels() = delete;
};
