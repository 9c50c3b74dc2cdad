/*
 * Finds a preset group by id in the fixed registry, whatever the letter case: "simple_l1" finds
 * SIMPLE_L1.
 */
#include "presets/PresetParameterGroupManager.h"

#include <stdexcept>

namespace PresetParameterGroups
{
namespace
{
constexpr const char* FULL_STATE_KEY = "FULL_STATE";
}

PresetGroupInfo PresetParameterGroupManager::getParameterGroup (const juce::String& groupId)
{
    const auto key = groupId.toUpperCase().toStdString();

    if (const auto found = PRESET_GROUPS.find (key); found != PRESET_GROUPS.end())
        return found->second;

    // An unknown or empty id ends here, so the caller gets the full state and cannot tell that the
    // id was unknown.
    if (const auto fullState = PRESET_GROUPS.find (FULL_STATE_KEY); fullState != PRESET_GROUPS.end())
        return fullState->second;

    // Unreachable with the fixed registry, which always holds FULL_STATE.
    throw std::runtime_error ("Preset group not found: " + groupId.toStdString());
}
} // namespace PresetParameterGroups
