#pragma once

#include <string>
#include <unordered_map>
#include <vector>

/** The preset groups: which parameters a preset of each group carries.

    Every list and the registry are built during static initialisation and never change; any
    thread may read them. Parameter ids are those of the main tree, except CROSSFEED_PARAMS,
    whose ids belong to the crossfeed tree. */
namespace PresetParameterGroups
{
/** One preset group. */
struct PresetGroupInfo
{
    /** Name shown when no localised category label exists. */
    std::string displayName;

    /** One-line English description. */
    std::string description;

    /** Fixed number of the group. */
    int groupIndex = 0;

    /** Parameter ids a preset of this group stores, in this order. */
    std::vector<std::string> parameterIds;
};

extern const std::vector<std::string> VESK_PASS1_L1;
extern const std::vector<std::string> VESK_PASS1_L2;
extern const std::vector<std::string> SIMPLE_L1;
extern const std::vector<std::string> SIMPLE_L2;
extern const std::vector<std::string> STANDARD_L1;
extern const std::vector<std::string> STANDARD_L2;
extern const std::vector<std::string> ENHANCED_L1;
extern const std::vector<std::string> ENHANCED_L2;
extern const std::vector<std::string> GLOBAL_COLUMN;
extern const std::vector<std::string> MULTIBAND_COLUMN;
extern const std::vector<std::string> SOFT_COLUMN;
extern const std::vector<std::string> SOFT_LEGACY;
extern const std::vector<std::string> SOFT_MVP2;
extern const std::vector<std::string> SAFETY_COLUMN;
extern const std::vector<std::string> METER_CONTAINER;
extern const std::vector<std::string> DRIVE_REDUCTION;
extern const std::vector<std::string> ADAPT_GAIN_IN_PARAMS;
extern const std::vector<std::string> POSTDSPEQ_PARAMS;
extern const std::vector<std::string> CROSSFEED_PARAMS;

/** The full state: the limiter, column, meter and drive-curve lists plus the navigation and mood
    ids, sorted byte-wise without duplicates (153 ids). */
extern const std::vector<std::string> FULL_STATE_PARAMS;

/** Group key (upper case) to group; 25 entries. */
extern const std::unordered_map<std::string, PresetGroupInfo> PRESET_GROUPS;
} // namespace PresetParameterGroups
