/*
 * Derives two lookup tables between first-slot and second-slot limiter parameter ids from one
 * compile-time pair list, so the two directions cannot drift apart. The constructor fills the
 * forward table from that list, then inverts it and adds the ids that have no counterpart. Both
 * tables are const members of a single shared instance.
 */
#include "presets/PresetSyncMapper.h"

#include <array>

namespace
{
using IdMap = std::unordered_map<std::string, std::string>;

// The size is spelled out, so a new pair needs the count raised too. Too many rows fail to
// compile, while too few leave null pointers from which no std::string may be built.
constexpr std::array<std::pair<const char*, const char*>, 28> SLOT_PAIRS { {
    { "typeLimiter1Slot1", "typeLimiter2Slot1" },
    { "attackLimiter1Slot1", "attackLimiter2Slot1" },
    { "releaseLimiter1Slot1", "releaseLimiter2Slot1" },
    { "lookaheadLimiter1Slot1", "lookaheadLimiter2Slot1" },
    { "maxFilterCutoffLimiter1Slot1", "maxFilterCutoffLimiter2Slot1" },
    { "maxFilterSlopeLimiter1Slot1", "maxFilterSlopeLimiter2Slot1" },
    { "maxFilterEnableLimiter1Slot1", "maxFilterEnableLimiter2Slot1" },
    { "attackSimpleLimiter1Slot1", "attackSimpleLimiter2Slot1" },
    { "releaseSimpleLimiter1Slot1", "releaseSimpleLimiter2Slot1" },
    { "lookaheadSimpleLimiter1Slot1", "lookaheadSimpleLimiter2Slot1" },
    { "kneeWidthSimpleLimiter1Slot1", "kneeWidthSimpleLimiter2Slot1" },
    { "makeupGainSimpleLimiter1Slot1", "makeupGainSimpleLimiter2Slot1" },
    { "standardLookaheadL1S1", "standardLookaheadL2S1" },
    { "standardAttackL1S1", "standardAttackL2S1" },
    { "standardReleaseL1S1", "standardReleaseL2S1" },
    { "standardSmoothAmountL1S1", "standardSmoothAmountL2S1" },
    { "standardAutoEnvTransL1S1", "standardAutoEnvTransL2S1" },
    { "standardAutoEnvEnabledL1S1", "standardAutoEnvEnabledL2S1" },
    { "standardAutoReleaseEnabledL1S1", "standardAutoReleaseEnabledL2S1" },
    { "standardAutoEnvModeL1S1", "standardAutoEnvModeL2S1" },
    { "enhancedLookaheadL1S1", "enhancedLookaheadL2S1" },
    { "enhancedAttackL1S1", "enhancedAttackL2S1" },
    { "enhancedReleaseL1S1", "enhancedReleaseL2S1" },
    { "enhancedBiquadCutoffL1S1", "enhancedBiquadCutoffL2S1" },
    { "enhancedRunningAvgSizeL1S1", "enhancedRunningAvgSizeL2S1" },
    { "enhancedRunningAvgWeightL1S1", "enhancedRunningAvgWeightL2S1" },
    { "enhancedMaxFilterLengthL1S1", "enhancedMaxFilterLengthL2S1" },
    { "enhancedMaxFilterHoldL1S1", "enhancedMaxFilterHoldL2S1" },
} };

// The second slot's own controls: no first-slot parameter corresponds to them.
constexpr std::array<const char*, 5> SECOND_SLOT_ONLY { "enabledSimpleLimiter2Slot1", "thresholdLimiter2Slot1",
                                                        "thresholdSimpleLimiter2Slot1", "standardThresholdL2S1",
                                                        "enhancedThresholdL2S1" };

IdMap buildL1ToL2()
{
    IdMap map;

    for (const auto& [first, second] : SLOT_PAIRS)
        map[first] = second;

    return map;
}

IdMap buildL2ToL1 (const IdMap& l1ToL2)
{
    IdMap map;

    for (const auto& [first, second] : l1ToL2)
        map[second] = first;

    // The empty value marks an id as known but without a partner, which differs from an absent
    // key. The 28 inverted pairs plus these 5 give 33 entries.
    for (const auto* id : SECOND_SLOT_ONLY)
        map[id] = {};

    return map;
}
} // namespace

// The second initialiser reads the first member. Members are initialised in declaration order, so
// l1ToL2 must stay declared before l2ToL1.
PresetSyncMapper::PresetSyncMapper()
    : l1ToL2 (buildL1ToL2())
    , l2ToL1 (buildL2ToL1 (l1ToL2))
{
}

const PresetSyncMapper& PresetSyncMapper::getInstance()
{
    // The language runs a local static's initialisation once, even when several threads arrive
    // together.
    static const PresetSyncMapper instance;
    return instance;
}
