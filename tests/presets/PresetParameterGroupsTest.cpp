/*
 * Pins down the registry of preset parameter groups: its keys, numbers and list sizes, the order
 * and content of the full-state and crossfeed lists, and the rules that turn a group id into a
 * registry key or a crossfeed category. The tests compare static data and pure lookups with
 * literal tables and need no files or processor. An unknown id is answered with the full state,
 * not an error, so the exact counts are what tells a real match from the fallback.
 */
#include "dsp/crossfeed/CrossfeedValueTreeState.h"
#include "presets/PresetParameterGroupManager.h"
#include "presets/PresetParameterGroups.h"
#include "presets/PresetService.h"
#include "ui/crossfeed/CrossfeedPanel.h"

#include <gtest/gtest.h>

#include <algorithm>

using PresetParameterGroups::PresetParameterGroupManager;

TEST (PresetParameterGroups, RegistryRowsCarryTheirNumbersAndListSizes)
{
    struct Row
    {
        const char* key;
        int groupIndex;
        size_t parameterCount;
        const char* displayName;
    };

    // The numbers are neither in sequence nor unique: both graphs groups use 26, and SAFETY_COLUMN
    // with 17 comes before SOFT_COLUMN with 14. A group therefore cannot be identified by its
    // number alone. META_PRESET, the graphs groups and COLOR have empty id lists.
    const Row rows[] = {
        { "FULL_STATE", 0, 153, "Full State" },
        { "VESK_PASS1_L1", 4, 7, "Vesk pass 1 Pass 1" },
        { "VESK_PASS1_L2", 5, 9, "Vesk pass 1 Pass 2" },
        { "SIMPLE_L1", 6, 5, "Simple pass 1" },
        { "SIMPLE_L2", 7, 7, "Simple pass 2" },
        { "STANDARD_L1", 8, 9, "Standard pass 1" },
        { "STANDARD_L2", 9, 11, "Standard pass 2" },
        { "ENHANCED_L1", 10, 8, "Enhanced pass 1" },
        { "ENHANCED_L2", 11, 10, "Enhanced pass 2" },
        { "GLOBAL_COLUMN", 12, 6, "Global Column" },
        { "MULTIBAND_COLUMN", 13, 12, "Multiband Column" },
        { "SAFETY_COLUMN", 17, 4, "Safety Column" },
        { "SOFT_COLUMN", 14, 19, "Soft Column" },
        { "SOFT_LEGACY", 15, 8, "Soft Safety Legacy" },
        { "SOFT_MVP2", 16, 13, "Soft Safety MVP2" },
        { "METER_CONTAINER", 18, 3, "METER_CONTAINER" },
        { "DRIVE_REDUCTION", 19, 49, "Drive Reduction Editor" },
        { "ADAPT_IN", 20, 29, "Adaptive Input" },
        { "MACRO_PRESET", 22, 11, "Macro Preset" },
        { "META_PRESET", 23, 0, "Meta Preset" },
        { "CROSSFEED", 24, 20, "CROSSFEED" },
        { "POSTDSPEQ", 25, 8, "PostDSPEQ" },
        { "GRAPHS_FULL", 26, 0, "Graphs Full" },
        { "GRAPHS_SPLIT", 26, 0, "Graphs Split" },
        { "COLOR", 27, 0, "Color Theme" },
    };

    // Makes a group that is added to the registry without a row here fail the test.
    EXPECT_EQ (PresetParameterGroups::PRESET_GROUPS.size(), std::size (rows));

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.key);
        // The key is passed in lower case, so each row also shows that the lookup ignores case.
        const auto group = PresetParameterGroupManager::getParameterGroup (juce::String (row.key).toLowerCase());
        EXPECT_EQ (group.groupIndex, row.groupIndex);
        EXPECT_EQ (group.parameterIds.size(), row.parameterCount);
        EXPECT_EQ (group.displayName, row.displayName);
    }
}

// The crossfeed group and the crossfeed panel's listener list are cut from the parameter list:
// the group ends at cf_legacyWarping, the panel adds the output trim after it.
TEST (PresetParameterGroups, CrossfeedIdsAreCutFromTheParameterList)
{
    const auto& all = CrossfeedValueTreeState::getAllParameterIDs();
    ASSERT_EQ (all.size(), 24u);
    std::vector<std::string> expectedGroup;

    // The first 20 of the 24 ids form the group, and the comparison respects their order.
    // Inserting or moving an id within that stretch changes the group and fails here.
    for (size_t i = 0; i < 20; ++i)
        expectedGroup.push_back (all[i].toStdString());

    EXPECT_EQ (PresetParameterGroups::CROSSFEED_PARAMS, expectedGroup);
    EXPECT_EQ (expectedGroup.front(), "cf_enabled");
    EXPECT_EQ (expectedGroup.back(), "cf_legacyWarping");

    juce::StringArray expectedListened;

    for (const auto& id : expectedGroup)
        expectedListened.add (id);

    // The panel also listens to the output trim, which is not part of the preset group.
    expectedListened.add ("cf_OutTrim");
    EXPECT_EQ (CrossfeedPanel::getCrossfeedParameterListenerIds(), expectedListened);
}

TEST (PresetParameterGroups, UnknownIdsFallBackToTheFullState)
{
    // "Global" is no registry key, only GLOBAL_COLUMN is. Short names are translated by
    // PresetService::toCanonicalGroupId, not by this lookup.
    for (const auto* id : { "EQ_FULL", "", "GRAPHS", "Global" })
    {
        SCOPED_TRACE (id);
        EXPECT_EQ (PresetParameterGroupManager::getParameterGroup (id).parameterIds.size(), 153u);
    }
}

TEST (PresetParameterGroups, FullStateIsSortedByteWiseWithoutForeignIds)
{
    const auto& ids = PresetParameterGroups::FULL_STATE_PARAMS;

    ASSERT_EQ (ids.size(), 153u);
    // In a sorted list equal ids stand next to each other, so the adjacent_find below is enough to
    // rule out duplicates.
    EXPECT_TRUE (std::is_sorted (ids.begin(), ids.end()));
    EXPECT_EQ (std::adjacent_find (ids.begin(), ids.end()), ids.end());
    EXPECT_EQ (ids[0], "attackLimiter1Slot1");
    EXPECT_EQ (ids[1], "attackLimiter2Slot1");
    EXPECT_EQ (ids[2], "attackSimpleLimiter1Slot1");
    EXPECT_EQ (ids[151], "veskPass1Point5Drive");
    EXPECT_EQ (ids[152], "veskPass1Point5Reduction");

    for (const auto* present :
         { "input", "output", "drive", "globalNavButton", "mobile_mood_aggressive", "safetyNavButton" })
        EXPECT_NE (std::find (ids.begin(), ids.end(), present), ids.end()) << present;

    // rfind with position 0 can only match at the start, so it works as a prefix test. Ids
    // starting with "nav" are rejected only if they also contain "_button", and globalNavButton
    // passes because it starts differently.
    for (const auto& id : ids)
    {
        EXPECT_FALSE (id.rfind ("cf_", 0) == 0 || id.rfind ("postdsp_", 0) == 0 || id.rfind ("adapt", 0) == 0
                      || id.rfind ("macro_", 0) == 0
                      || (id.rfind ("nav", 0) == 0 && id.find ("_button") != std::string::npos))
            << id;
    }

    // Safety and navigation ids sort upper-case letters before the underscore's neighbours.
    const auto position = [&] (const char* id) { return std::find (ids.begin(), ids.end(), id) - ids.begin(); };
    // In byte order 'N' is 78 and '_' is 95, so safetyNavButton comes first. A comparison that
    // ignored case would use 'n', 110, and reverse the two.
    EXPECT_LT (position ("safetyNavButton"), position ("safety_attack"));
    EXPECT_LT (position ("enhancedPoint0Drive"), position ("enhancedPoint0Reduction"));
}

TEST (PresetParameterGroups, CanonicalGroupIds)
{
    // Short names are recognised in lower case only: "global" becomes GLOBAL_COLUMN, while
    // "Global" is just put in upper case. GLOBAL is not a registry key, so a lookup with it ends
    // in the full state. Full keys such as "PostDspEq" work in any case, and an empty id stays
    // empty.
    const std::pair<const char*, const char*> rows[] = {
        { "vesk_pass1_l1", "VESK_PASS1_L1" },
        { "simple_l2", "SIMPLE_L2" },
        { "soft_column", "SOFT_COLUMN" },
        { "global", "GLOBAL_COLUMN" },
        { "Global", "GLOBAL" },
        { "multiband", "MULTIBAND_COLUMN" },
        { "safety", "SAFETY_COLUMN" },
        { "SAFETY", "SAFETY" },
        { "drive_reduction", "DRIVE_REDUCTION" },
        { "meter_container", "METER_CONTAINER" },
        { "postdspeq", "POSTDSPEQ" },
        { "PostDspEq", "POSTDSPEQ" },
        { "adapt_in", "ADAPT_IN" },
        { "crossfeed", "CROSSFEED" },
        { "", "" },
    };

    for (const auto& [id, canonical] : rows)
        EXPECT_EQ (PresetService::toCanonicalGroupId (id), canonical) << "id '" << id << "'";
}

TEST (PresetParameterGroups, CrossfeedCategories)
{
    // CROSSFEED is not a plain prefix match, since CROSSFEED_USER passes and CROSSFEEDX does not.
    // The prefix "cf_" counts in either case and needs its underscore, so "CF_" is accepted and
    // "cf" is not.
    const std::pair<const char*, bool> rows[] = {
        { "CROSSFEED", true },   { "crossfeed", true },   { "CROSSFEED_USER", true }, { "cf_anything", true },
        { "CF_", true },         { "CROSSFEEDX", false }, { "GRAPHS_FULL", false },   { "", false },
        { "XCROSSFEED", false }, { "cf", false },
    };

    for (const auto& [id, expected] : rows)
        EXPECT_EQ (PresetService::isCrossfeedCategory (id), expected) << "id '" << id << "'";
}
