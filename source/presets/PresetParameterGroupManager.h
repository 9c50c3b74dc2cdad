#pragma once

#include "presets/PresetParameterGroups.h"

#include <juce_core/juce_core.h>

namespace PresetParameterGroups
{
/** Lookup of the preset groups. */
class PresetParameterGroupManager
{
public:
    /** A copy of the group of the upper-cased id, or of FULL_STATE when the id is no group key. */
    static PresetGroupInfo getParameterGroup (const juce::String& groupId);

private:
    PresetParameterGroupManager() = delete;
};
} // namespace PresetParameterGroups
