/*
 * Builds the id lists that say which parameters a preset group carries, and the registry that maps
 * a group key to its texts, number and list. Static initialisation runs through them in the order
 * written: plain lists first, then the full state merged from them, and last the registry, which
 * copies the lists. Moving a list below something that reads it would hand that reader an
 * unconstructed vector. Static initialisers in other source files must not rely on these objects
 * either.
 */
#include "presets/PresetParameterGroups.h"

#include "dsp/crossfeed/CrossfeedParameterIds.h"

#include <algorithm>

namespace PresetParameterGroups
{
namespace
{
// Names a drive and a reduction id for each of six curve points, numbered from 0: the prefix
// "simple" gives "simplePoint0Drive", "simplePoint0Reduction" and so on up to
// "simplePoint5Reduction", twelve ids in all.
std::vector<std::string> pointIds (const std::string& prefix)
{
    std::vector<std::string> ids;

    for (int point = 0; point < 6; ++point)
    {
        ids.push_back (prefix + "Point" + std::to_string (point) + "Drive");
        ids.push_back (prefix + "Point" + std::to_string (point) + "Reduction");
    }

    return ids;
}

std::vector<std::string> buildDriveReduction()
{
    std::vector<std::string> ids { "useMathFunctions" };

    // Four families of twelve point ids, with useMathFunctions in front, make 49 ids. A prefix
    // here must equal the start of the family's parameter ids, including its case.
    for (const auto* family : { "veskPass1", "simple", "standard", "enhanced" })
    {
        const auto points = pointIds (family);
        ids.insert (ids.end(), points.begin(), points.end());
    }

    return ids;
}

// Merges the group lists, DRIVE_REDUCTION among them, so it may run only after they are built.
// SOFT_LEGACY and SOFT_MVP2 need no mention because SOFT_COLUMN already holds their ids. The
// adaptive input, post-DSP, macro and crossfeed lists are not merged, so an id added to one of
// those does not reach the full state.
std::vector<std::string> buildFullState()
{
    std::vector<std::string> ids;

    // The loop takes addresses so that the vectors are not copied into the initializer list. These
    // fourteen lists bring 159 ids, repeats included; a new list joins the full state only when it
    // is added here.
    for (const auto* list : { &VESK_PASS1_L1, &VESK_PASS1_L2, &SIMPLE_L1, &SIMPLE_L2, &STANDARD_L1, &STANDARD_L2,
                              &ENHANCED_L1, &ENHANCED_L2, &GLOBAL_COLUMN, &MULTIBAND_COLUMN, &SOFT_COLUMN,
                              &SAFETY_COLUMN, &METER_CONTAINER, &DRIVE_REDUCTION })
        ids.insert (ids.end(), list->begin(), list->end());

    // These seven ids appear in no group list, so the full state would lack them without this
    // step.
    for (const auto* id : { "globalNavButton", "pass2NavButton", "autoNavButton", "safetyNavButton",
                            "mobile_mood_smooth", "mobile_mood_balanced", "mobile_mood_aggressive" })
        ids.emplace_back (id);

    // std::string compares bytes, so upper-case letters sort before lower-case ones.
    std::sort (ids.begin(), ids.end());
    // unique drops only neighbouring equals, so it depends on the sort before it. The 159 list ids
    // and the 7 extra ones make 166; 13 are repeats (typeLimiter1Slot1, carried by four lists,
    // accounts for three of them), and 153 remain.
    ids.erase (std::unique (ids.begin(), ids.end()), ids.end());
    return ids;
}

// Knob and bipolar ids count from 0, toggle ids from 1. The list is local to this source file, so
// other code reaches it through the MACRO_PRESET entry of the registry.
const std::vector<std::string> MACRO_PRESET_PARAMS { "macro_enabled",   "macro_knob_0",    "macro_knob_1",
                                                     "macro_knob_2",    "macro_knob_3",    "macro_bipolar_0",
                                                     "macro_bipolar_1", "macro_bipolar_2", "macro_bipolar_3",
                                                     "macro_toggle_1",  "macro_toggle_2" };

/** The crossfeed group: the list's ids up to cf_legacyWarping. The regulation's gain range, limiter
    threshold and output trim that follow it are not part of the group. */
std::vector<std::string> crossfeedGroupIds()
{
    // The position is worked out at compile time from the id, so an id inserted before
    // cf_legacyWarping joins the group without a change here, while one placed after it stays out.
    constexpr auto last = CrossfeedParameterIds::indexOf ("cf_legacyWarping");
    // Stops the build if the position lies outside the list, where the loop below would read past
    // its end.
    static_assert (last < CrossfeedParameterIds::all.size());
    std::vector<std::string> ids;

    for (std::size_t i = 0; i <= last; ++i)
        ids.emplace_back (CrossfeedParameterIds::all[i]);

    return ids;
}
} // namespace

// The first-stage lists of the four limiter families all begin with typeLimiter1Slot1, so a preset
// of any of them stores that id too. List order is the order in which a preset stores its values.
const std::vector<std::string> VESK_PASS1_L1 {
    "typeLimiter1Slot1",           "attackLimiter1Slot1",          "releaseLimiter1Slot1",
    "lookaheadLimiter1Slot1",      "maxFilterCutoffLimiter1Slot1", "maxFilterSlopeLimiter1Slot1",
    "maxFilterEnableLimiter1Slot1"
};

// Mirrors the seven first-stage ids for limiter 2 and adds a threshold and an enable id, nine in
// all. The enable id has "Simple" in its name yet is shared by the four second-stage lists and
// MULTIBAND_COLUMN, so a rename must reach all five.
const std::vector<std::string> VESK_PASS1_L2 { "typeLimiter2Slot1",
                                               "attackLimiter2Slot1",
                                               "releaseLimiter2Slot1",
                                               "lookaheadLimiter2Slot1",
                                               "maxFilterCutoffLimiter2Slot1",
                                               "maxFilterSlopeLimiter2Slot1",
                                               "maxFilterEnableLimiter2Slot1",
                                               "thresholdLimiter2Slot1",
                                               "enabledSimpleLimiter2Slot1" };

// Apart from the common typeLimiter1Slot1, these ids differ from those of VESK_PASS1_L1:
// attackSimpleLimiter1Slot1 and attackLimiter1Slot1 are separate entries, so both keep their place
// in the full state.
const std::vector<std::string> SIMPLE_L1 { "typeLimiter1Slot1", "attackSimpleLimiter1Slot1",
                                           "releaseSimpleLimiter1Slot1", "lookaheadSimpleLimiter1Slot1",
                                           "kneeWidthSimpleLimiter1Slot1" };

const std::vector<std::string> SIMPLE_L2 { "typeLimiter2Slot1",
                                           "attackSimpleLimiter2Slot1",
                                           "releaseSimpleLimiter2Slot1",
                                           "lookaheadSimpleLimiter2Slot1",
                                           "kneeWidthSimpleLimiter2Slot1",
                                           "thresholdSimpleLimiter2Slot1",
                                           "enabledSimpleLimiter2Slot1" };

// In this family the stage sits in the suffix: L1S1 here, L2S1 in the next list. typeLimiter1Slot1
// keeps its spelling because it is the same id as in the other families.
const std::vector<std::string> STANDARD_L1 { "typeLimiter1Slot1",          "standardLookaheadL1S1",
                                             "standardAttackL1S1",         "standardReleaseL1S1",
                                             "standardSmoothAmountL1S1",   "standardAutoEnvTransL1S1",
                                             "standardAutoEnvEnabledL1S1", "standardAutoReleaseEnabledL1S1",
                                             "standardAutoEnvModeL1S1" };

// Nine counterparts of STANDARD_L1 plus a threshold and the shared enable id make eleven. The
// threshold stands second here, not near the end as in SIMPLE_L2.
const std::vector<std::string> STANDARD_L2 {
    "typeLimiter2Slot1",        "standardThresholdL2S1",      "standardLookaheadL2S1",
    "standardAttackL2S1",       "standardReleaseL2S1",        "standardSmoothAmountL2S1",
    "standardAutoEnvTransL2S1", "standardAutoEnvEnabledL2S1", "standardAutoReleaseEnabledL2S1",
    "standardAutoEnvModeL2S1",  "enabledSimpleLimiter2Slot1"
};

const std::vector<std::string> ENHANCED_L1 { "typeLimiter1Slot1",           "enhancedLookaheadL1S1",
                                             "enhancedAttackL1S1",          "enhancedReleaseL1S1",
                                             "enhancedRunningAvgSizeL1S1",  "enhancedRunningAvgWeightL1S1",
                                             "enhancedMaxFilterLengthL1S1", "enhancedMaxFilterHoldL1S1" };

const std::vector<std::string> ENHANCED_L2 { "typeLimiter2Slot1",
                                             "enhancedThresholdL2S1",
                                             "enhancedLookaheadL2S1",
                                             "enhancedAttackL2S1",
                                             "enhancedReleaseL2S1",
                                             "enhancedRunningAvgSizeL2S1",
                                             "enhancedRunningAvgWeightL2S1",
                                             "enhancedMaxFilterLengthL2S1",
                                             "enhancedMaxFilterHoldL2S1",
                                             "enabledSimpleLimiter2Slot1" };

const std::vector<std::string> GLOBAL_COLUMN {
    "ch_link", "threshold", "veskMaxFilterBufferLength", "veskMaxFilterHoldSamples", "isVeskMaxFilter", "buff_defense"
};

// Four of these twelve ids also belong elsewhere: safety_enabled to SAFETY_COLUMN,
// outputLevelingEnabled to the SOFT lists, enabledSimpleLimiter2Slot1 to the second-stage lists
// and useMathFunctions to DRIVE_REDUCTION. A preset of this group therefore overlaps with presets
// of those groups.
const std::vector<std::string> MULTIBAND_COLUMN { "tone",
                                                  "tone_balance",
                                                  "frequency_response",
                                                  "reconstruction_freq_power",
                                                  "freq_attack_scale",
                                                  "freq_release_scale",
                                                  "reconstruction_method",
                                                  "driveReductionScale",
                                                  "safety_enabled",
                                                  "outputLevelingEnabled",
                                                  "enabledSimpleLimiter2Slot1",
                                                  "useMathFunctions" };

// The union of SOFT_LEGACY and SOFT_MVP2: 8 and 13 ids with 2 in common make 19. An id added to
// either of them has to be added here as well, or the full state will lack it, since only this one
// of the three is merged there.
const std::vector<std::string> SOFT_COLUMN { "outputLevelingEnabled",
                                             "outputBlockSize",
                                             "outputOverlap",
                                             "outputPeakSmoother",
                                             "outputRmsSmoother",
                                             "softSafetyPeakSmootherMVP2",
                                             "softSafetyRmsSmootherMVP2",
                                             "softSafetyLimiterReleaseMVP2",
                                             "outputLimiterRelease",
                                             "outMaxGainDb",
                                             "outMinGainDb",
                                             "outCrestComp",
                                             "softSafetyAlgorithm",
                                             "softSafetyReferenceMode",
                                             "softSafetyDeadband",
                                             "softSafetyHoldMs",
                                             "softSafetyLookaheadMs",
                                             "softSafetyCrestBias",
                                             "softSafetyExploitAmount" };

// softSafetyAlgorithm and outputLevelingEnabled are the two ids shared with SOFT_MVP2, so a preset
// of either group also carries the algorithm value.
const std::vector<std::string> SOFT_LEGACY { "softSafetyAlgorithm", "outputLevelingEnabled", "outputPeakSmoother",
                                             "outputRmsSmoother",   "outputLimiterRelease",  "outMaxGainDb",
                                             "outMinGainDb",        "outCrestComp" };

const std::vector<std::string> SOFT_MVP2 { "softSafetyAlgorithm",
                                           "outputLevelingEnabled",
                                           "outputBlockSize",
                                           "outputOverlap",
                                           "softSafetyPeakSmootherMVP2",
                                           "softSafetyRmsSmootherMVP2",
                                           "softSafetyLimiterReleaseMVP2",
                                           "softSafetyReferenceMode",
                                           "softSafetyDeadband",
                                           "softSafetyHoldMs",
                                           "softSafetyLookaheadMs",
                                           "softSafetyCrestBias",
                                           "softSafetyExploitAmount" };

const std::vector<std::string> SAFETY_COLUMN { "safety_enabled", "safety_attack", "safety_release", "safety_knee" };

const std::vector<std::string> METER_CONTAINER { "input", "output", "drive" };

// The builder reads no other list, so this definition could stand anywhere above FULL_STATE_PARAMS
// and PRESET_GROUPS, which both read it.
const std::vector<std::string> DRIVE_REDUCTION = buildDriveReduction();

// These 29 ids are registered under the key ADAPT_IN, which is not the list's name, and are not
// part of the full state.
const std::vector<std::string> ADAPT_GAIN_IN_PARAMS { "inputLevelingEnabled",
                                                      "inputBlockSize",
                                                      "inputOverlap",
                                                      "inputPeakSmoother",
                                                      "inputRmsSmoother",
                                                      "inputLimiterRelease",
                                                      "inMaxGainDb",
                                                      "inMinGainDb",
                                                      "inCrestComp",
                                                      "adaptTargetPercent",
                                                      "adaptEvalIntervalMs",
                                                      "adaptRampRateDbSec",
                                                      "adaptVelocityFloor",
                                                      "adaptMaxDriveDb",
                                                      "peakAdaptThreshold",
                                                      "adaptPeakGateMode",
                                                      "adaptBaselineMs",
                                                      "adaptShortWindowMs",
                                                      "adaptIntegratedWindowMs",
                                                      "adaptLongWindowMs",
                                                      "adaptAccelThreshold",
                                                      "adaptGrEngagementEvals",
                                                      "adaptGrEngagementDb",
                                                      "adaptWeightA1Momentary",
                                                      "adaptWeightBRms",
                                                      "adaptWeightBMomentary",
                                                      "adaptWeightCRms",
                                                      "adaptWeightCMomentary",
                                                      "adaptShadowAnalysisMode" };

const std::vector<std::string> POSTDSPEQ_PARAMS { "postdsp_enabled",         "postdsp_gain_db",
                                                  "postdsp_wet_dry",         "postdsp_fir_size",
                                                  "postdsp_use_sos_filters", "postdsp_fir_linear_phase",
                                                  "postdsp_sos_oversample",  "postdsp_sos_freq_spacing" };

const std::vector<std::string> CROSSFEED_PARAMS = crossfeedGroupIds();

const std::vector<std::string> FULL_STATE_PARAMS = buildFullState();

// Keys must be upper case, since getParameterGroup upper-cases the id before the lookup; a key
// with a small letter would never be found there. FULL_STATE must stay, as it is the fallback for
// unknown ids. A number alone does not identify a group: GRAPHS_FULL and GRAPHS_SPLIT share 26.
// META_PRESET, the two graph groups and COLOR have empty lists, so a walk over their parameterIds
// does nothing.
const std::unordered_map<std::string, PresetGroupInfo> PRESET_GROUPS {
    { "FULL_STATE", { "Full State", "Complete plugin state with all parameters", 0, FULL_STATE_PARAMS } },
    { "VESK_PASS1_L1", { "Vesk pass 1 Pass 1", "VESK Pass 1 first stage parameters", 4, VESK_PASS1_L1 } },
    { "VESK_PASS1_L2", { "Vesk pass 1 Pass 2", "VESK Pass 1 second stage parameters", 5, VESK_PASS1_L2 } },
    { "SIMPLE_L1", { "Simple pass 1", "Simple limiter first stage parameters", 6, SIMPLE_L1 } },
    { "SIMPLE_L2", { "Simple pass 2", "Simple limiter second stage parameters", 7, SIMPLE_L2 } },
    { "STANDARD_L1", { "Standard pass 1", "Standard limiter first stage parameters", 8, STANDARD_L1 } },
    { "STANDARD_L2", { "Standard pass 2", "Standard limiter second stage parameters", 9, STANDARD_L2 } },
    { "ENHANCED_L1", { "Enhanced pass 1", "Enhanced limiter first stage parameters", 10, ENHANCED_L1 } },
    { "ENHANCED_L2", { "Enhanced pass 2", "Enhanced limiter second stage parameters", 11, ENHANCED_L2 } },
    { "GLOBAL_COLUMN", { "Global Column", "Global parameters", 12, GLOBAL_COLUMN } },
    { "MULTIBAND_COLUMN", { "Multiband Column", "Multiband processing parameters", 13, MULTIBAND_COLUMN } },
    { "SAFETY_COLUMN", { "Safety Column", "Safety limiter parameters", 17, SAFETY_COLUMN } },
    { "SOFT_COLUMN", { "Soft Column", "Output leveling and processing parameters (all algorithms)", 14, SOFT_COLUMN } },
    { "SOFT_LEGACY", { "Soft Safety Legacy", "Legacy soft safety algorithm parameters", 15, SOFT_LEGACY } },
    { "SOFT_MVP2", { "Soft Safety MVP2", "MVP2 soft safety algorithm parameters", 16, SOFT_MVP2 } },
    { "METER_CONTAINER", { "METER_CONTAINER", "Input/output gain controls", 18, METER_CONTAINER } },
    { "DRIVE_REDUCTION", { "Drive Reduction Editor", "Drive reduction curve settings", 19, DRIVE_REDUCTION } },
    { "ADAPT_IN",
      { "Adaptive Input", "Adaptive input gain parameters (input leveling, adaptive drive, servo)", 20,
        ADAPT_GAIN_IN_PARAMS } },
    { "MACRO_PRESET", { "Macro Preset", "Macro knob curve assignments and positions", 22, MACRO_PRESET_PARAMS } },
    { "META_PRESET", { "Meta Preset", "Combined full preset + macro preset snapshot", 23, {} } },
    { "CROSSFEED", { "CROSSFEED", "Verevoved spatial processing parameters", 24, CROSSFEED_PARAMS } },
    { "POSTDSPEQ", { "PostDSPEQ", "PostDSPEQ parameters and correction curve state", 25, POSTDSPEQ_PARAMS } },
    { "GRAPHS_FULL", { "Graphs Full", "Graph panel layout for the wide (main workspace) graph panel", 26, {} } },
    { "GRAPHS_SPLIT", { "Graphs Split", "Graph panel layout for the SPLIT right-column graph panel", 26, {} } },
    { "COLOR", { "Color Theme", "Colour theme (ThemeSeeds) preset shared by every product", 27, {} } },
};
} // namespace PresetParameterGroups
