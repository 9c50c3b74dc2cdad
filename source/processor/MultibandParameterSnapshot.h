#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

// Every mirrored main parameter as X (type, identifier, construction default), in declaration
// order. The list is the one place that names the fields: the record, its copy, its descriptor
// table and the identifier lookup are all expanded from it. The construction defaults are the
// record's own and need not equal the parameters' defaults.
// clang-format off
#define TESSARY_MULTIBAND_SNAPSHOT_FIELDS(X) \
    X (Float, threshold, 0.0f) \
    X (Float, input, 0.0f) \
    X (Float, output, 0.0f) \
    X (Float, drive, 0.0f) \
    X (Float, htProfile0DriveDb, 0.0f) \
    X (Float, htProfile1DriveDb, 0.0f) \
    X (Float, ch_link, 0.0f) \
    X (Bool, bypass, false) \
    X (Bool, limiter_bypass, false) \
    X (Int, controlPanelWidthIncrement, 1) \
    X (Float, waveform_y_range, 2.0f) \
    X (Bool, buff_defense, true) \
    X (Int, spectrogram_history, 10) \
    X (Int, spectrogram_slices, 5) \
    X (Int, spectrogram_fade, 15) \
    X (Int, spectrogram_intensity, 6) \
    X (Float, spectrogram_yaw, -60.0f) \
    X (Float, spectrogram_pitch, 25.0f) \
    X (Float, spectrogram_depth, 320.0f) \
    X (Int, factory_drive_mode, 1) \
    X (Bool, waveformInputRaw, false) \
    X (Bool, waveformOutput, true) \
    X (Bool, waveformGainReduction, true) \
    X (Bool, waveformON, true) \
    X (Bool, tooltip_enabled, true) \
    X (Bool, arrow_meter, false) \
    X (Bool, loudnessMeterEnabled, false) \
    X (Int, typeLimiter1Slot1, 0) \
    X (Int, typeLimiter2Slot1, 1) \
    X (Float, attackLimiter1Slot1, 0.02f) \
    X (Float, releaseLimiter1Slot1, 20.0f) \
    X (Float, lookaheadLimiter1Slot1, 0.68f) \
    X (Bool, maxFilterEnableLimiter1Slot1, false) \
    X (Float, maxFilterCutoffLimiter1Slot1, 10000.0f) \
    X (Float, maxFilterSlopeLimiter1Slot1, 18.0f) \
    X (Float, attackLimiter2Slot1, 0.001f) \
    X (Float, releaseLimiter2Slot1, 20.0f) \
    X (Float, lookaheadLimiter2Slot1, 0.68f) \
    X (Bool, maxFilterEnableLimiter2Slot1, false) \
    X (Float, maxFilterCutoffLimiter2Slot1, 10000.0f) \
    X (Float, maxFilterSlopeLimiter2Slot1, 18.0f) \
    X (Float, thresholdLimiter2Slot1, 0.0f) \
    X (Float, veskPass1Point0Drive, 0.0f) \
    X (Float, veskPass1Point0Reduction, 0.24f) \
    X (Float, veskPass1Point1Drive, 4.0f) \
    X (Float, veskPass1Point1Reduction, 0.05f) \
    X (Float, veskPass1Point2Drive, 8.0f) \
    X (Float, veskPass1Point2Reduction, 0.12f) \
    X (Float, veskPass1Point3Drive, 12.0f) \
    X (Float, veskPass1Point3Reduction, 0.19f) \
    X (Float, veskPass1Point4Drive, 16.0f) \
    X (Float, veskPass1Point4Reduction, 0.51f) \
    X (Float, veskPass1Point5Drive, 20.0f) \
    X (Float, veskPass1Point5Reduction, 0.68f) \
    X (Float, simplePoint0Drive, 0.0f) \
    X (Float, simplePoint0Reduction, 0.34f) \
    X (Float, simplePoint1Drive, 4.0f) \
    X (Float, simplePoint1Reduction, -0.21f) \
    X (Float, simplePoint2Drive, 6.0f) \
    X (Float, simplePoint2Reduction, -0.38f) \
    X (Float, simplePoint3Drive, 11.0f) \
    X (Float, simplePoint3Reduction, -0.41f) \
    X (Float, simplePoint4Drive, 16.0f) \
    X (Float, simplePoint4Reduction, 0.12f) \
    X (Float, simplePoint5Drive, 20.0f) \
    X (Float, simplePoint5Reduction, 0.23f) \
    X (Float, standardPoint0Drive, 0.0f) \
    X (Float, standardPoint0Reduction, 0.78f) \
    X (Float, standardPoint1Drive, 4.0f) \
    X (Float, standardPoint1Reduction, -0.05f) \
    X (Float, standardPoint2Drive, 8.0f) \
    X (Float, standardPoint2Reduction, -0.57f) \
    X (Float, standardPoint3Drive, 12.0f) \
    X (Float, standardPoint3Reduction, -0.74f) \
    X (Float, standardPoint4Drive, 16.0f) \
    X (Float, standardPoint4Reduction, -0.45f) \
    X (Float, standardPoint5Drive, 20.0f) \
    X (Float, standardPoint5Reduction, -0.3f) \
    X (Float, enhancedPoint0Drive, 0.0f) \
    X (Float, enhancedPoint0Reduction, 0.98f) \
    X (Float, enhancedPoint1Drive, 4.0f) \
    X (Float, enhancedPoint1Reduction, 0.24f) \
    X (Float, enhancedPoint2Drive, 8.0f) \
    X (Float, enhancedPoint2Reduction, -0.05f) \
    X (Float, enhancedPoint3Drive, 12.0f) \
    X (Float, enhancedPoint3Reduction, 0.02f) \
    X (Float, enhancedPoint4Drive, 15.0f) \
    X (Float, enhancedPoint4Reduction, 0.29f) \
    X (Float, enhancedPoint5Drive, 20.0f) \
    X (Float, enhancedPoint5Reduction, 0.43f) \
    X (Bool, enabledSimpleLimiter1Slot1, false) \
    X (Float, kneeWidthSimpleLimiter1Slot1, 0.0f) \
    X (Float, attackSimpleLimiter1Slot1, 0.02f) \
    X (Float, releaseSimpleLimiter1Slot1, 40.0f) \
    X (Float, lookaheadSimpleLimiter1Slot1, 0.3f) \
    X (Bool, enabledSimpleLimiter2Slot1, false) \
    X (Float, thresholdSimpleLimiter2Slot1, 0.0f) \
    X (Float, kneeWidthSimpleLimiter2Slot1, 10.0f) \
    X (Float, attackSimpleLimiter2Slot1, 0.02f) \
    X (Float, releaseSimpleLimiter2Slot1, 20.0f) \
    X (Float, lookaheadSimpleLimiter2Slot1, 0.68f) \
    X (Float, standardLookaheadL1S1, 1.2f) \
    X (Float, standardAttackL1S1, 0.16f) \
    X (Float, standardReleaseL1S1, 9.0f) \
    X (Float, standardSmoothAmountL1S1, 0.1f) \
    X (Float, standardAutoEnvTransL1S1, 18.0f) \
    X (Bool, standardAutoEnvEnabledL1S1, false) \
    X (Bool, standardAutoReleaseEnabledL1S1, false) \
    X (Int, standardAutoEnvModeL1S1, 1) \
    X (Float, standardThresholdL2S1, 0.0f) \
    X (Float, standardLookaheadL2S1, 1.2f) \
    X (Float, standardAttackL2S1, 0.16f) \
    X (Float, standardReleaseL2S1, 9.0f) \
    X (Float, standardSmoothAmountL2S1, 0.5f) \
    X (Float, standardAutoEnvTransL2S1, 10.0f) \
    X (Bool, standardAutoEnvEnabledL2S1, false) \
    X (Bool, standardAutoReleaseEnabledL2S1, false) \
    X (Int, standardAutoEnvModeL2S1, 0) \
    X (Float, enhancedLookaheadL1S1, 0.62f) \
    X (Float, enhancedAttackL1S1, 0.3f) \
    X (Float, enhancedReleaseL1S1, 18.0f) \
    X (Float, enhancedRunningAvgSizeL1S1, 30.0f) \
    X (Float, enhancedRunningAvgWeightL1S1, 0.45f) \
    X (Float, enhancedMaxFilterLengthL1S1, 40.0f) \
    X (Float, enhancedMaxFilterHoldL1S1, 0.3f) \
    X (Float, enhancedThresholdL2S1, 0.0f) \
    X (Float, enhancedLookaheadL2S1, 0.62f) \
    X (Float, enhancedAttackL2S1, 0.3f) \
    X (Float, enhancedReleaseL2S1, 18.0f) \
    X (Float, enhancedRunningAvgSizeL2S1, 30.0f) \
    X (Float, enhancedRunningAvgWeightL2S1, 0.45f) \
    X (Float, enhancedMaxFilterLengthL2S1, 40.0f) \
    X (Float, enhancedMaxFilterHoldL2S1, 0.3f) \
    X (Bool, isVeskMaxFilter, false) \
    X (WholeFloat, veskMaxFilterBufferLength, 30.0f) \
    X (WholeFloat, veskMaxFilterHoldSamples, 1.0f) \
    X (Bool, safety_enabled, false) \
    X (Float, safety_attack, 0.0001f) \
    X (Float, safety_release, 20.0f) \
    X (Float, safety_knee, 0.0f) \
    X (Bool, inputLevelingEnabled, false) \
    X (Int, inputBlockSize, 64) \
    X (Int, inputOverlap, 16) \
    X (Float, inputPeakSmoother, 0.1f) \
    X (Float, inputRmsSmoother, 0.1f) \
    X (Float, inputLimiterRelease, 0.01f) \
    X (Float, inMaxGainDb, 12.0f) \
    X (Float, inMinGainDb, -12.0f) \
    X (Float, inCrestComp, 0.35f) \
    X (Float, adaptTargetPercent, 1.0f) \
    X (Float, adaptEvalIntervalMs, 50.0f) \
    X (Float, adaptRampRateDbSec, 0.5f) \
    X (Float, adaptVelocityFloor, 0.0f) \
    X (Float, adaptMaxDriveDb, 12.0f) \
    X (Float, peakAdaptThreshold, 1.0f) \
    X (Bool, adaptPeakGateMode, true) \
    X (Float, adaptBaselineMs, 5000.0f) \
    X (Float, adaptShortWindowMs, 3000.0f) \
    X (Float, adaptIntegratedWindowMs, 30000.0f) \
    X (Float, adaptLongWindowMs, 120000.0f) \
    X (Float, adaptAccelThreshold, 1.7f) \
    X (Int, adaptGrEngagementEvals, 2) \
    X (Float, adaptGrEngagementDb, 0.07f) \
    X (Float, adaptWeightA1Momentary, 1.0f) \
    X (Float, adaptWeightBRms, 0.7f) \
    X (Float, adaptWeightBMomentary, 1.0f) \
    X (Float, adaptWeightCRms, 1.5f) \
    X (Float, adaptWeightCMomentary, 1.0f) \
    X (Int, adaptShadowAnalysisMode, 1) \
    X (Bool, outputLevelingEnabled, false) \
    X (Int, outputBlockSize, 32) \
    X (Int, outputOverlap, 16) \
    X (Float, outputPeakSmoother, 0.73f) \
    X (Float, outputRmsSmoother, 0.37f) \
    X (Float, outputLimiterRelease, 0.1f) \
    X (Float, outMaxGainDb, 12.0f) \
    X (Float, outMinGainDb, -12.0f) \
    X (Float, outCrestComp, 0.8f) \
    X (Int, softSafetyAlgorithm, 0) \
    X (Float, softSafetyPeakSmootherMVP2, 0.1f) \
    X (Float, softSafetyRmsSmootherMVP2, 0.1f) \
    X (Float, softSafetyLimiterReleaseMVP2, 0.01f) \
    X (Int, softSafetyReferenceMode, 2) \
    X (Float, softSafetyDeadband, 0.0f) \
    X (Float, softSafetyHoldMs, 0.0f) \
    X (Float, softSafetyLookaheadMs, 0.0f) \
    X (Float, softSafetyCrestBias, 1.0f) \
    X (Float, softSafetyExploitAmount, 0.0f) \
    X (Bool, tone, false) \
    X (Float, tone_balance, 0.48f) \
    X (Float, frequency_response, 0.3f) \
    X (Float, reconstruction_freq_power, 1.0f) \
    X (Int, reconstruction_method, 1) \
    X (Float, freq_attack_scale, 0.05f) \
    X (Float, freq_release_scale, 0.05f) \
    X (Bool, attackReleaseScaleNew, false) \
    X (Bool, useMathFunctions, false) \
    X (Float, driveReductionScale, 0.0f) \
    X (Bool, nav1_button, true) \
    X (Bool, nav2_button, true) \
    X (Bool, nav3_button, false) \
    X (Bool, nav4_button, false) \
    X (Bool, nav5_button, false) \
    X (Bool, nav6_button, false) \
    X (Bool, nav7_button, false) \
    X (Bool, nav8_button, true) \
    X (Bool, right_column_open, false) \
    X (Bool, lissajousButton, false) \
    X (Bool, polarSampleButton, false) \
    X (Bool, polarLevelButton, false) \
    X (Bool, spectrumButton, false) \
    X (Bool, accountButton, false) \
    X (Bool, globalNavButton, true) \
    X (Bool, pass2NavButton, false) \
    X (Bool, autoNavButton, false) \
    X (Bool, safetyNavButton, false) \
    X (Bool, input_lock, false) \
    X (Bool, output_lock, false) \
    X (Bool, drive_lock, false) \
    X (Bool, bgAnimationPaused, true) \
    X (Int, backgroundStyle, 22) \
    X (Bool, force_reset, false) \
    X (Int, reset_level, 1)
// clang-format on

/** The audio thread's mirror of the main parameter tree: one atomic field per mirrored parameter,
    named after the parameter's identifier.

    Writers store field by field at any time; the audio thread takes a private copy with copyTo at
    the start of each block. A copy is not a consistent cut across fields.
*/
class MultibandParameterSnapshot
{
public:
    /** How a field converts the float value that a parameter change delivers. */
    enum class FieldType
    {
        Float,     ///< stored unchanged
        Int,       ///< truncated toward zero
        Bool,      ///< true above 0.5 (NaN gives false)
        WholeFloat ///< truncated toward zero, kept as a float
    };

    /** One field of the record: its identifier, its type and type-erased access to it. */
    struct FieldInfo
    {
        /** The identifier of the mirrored parameter, which is also the field's name. */
        const char* name;
        /** How values are converted for this field. */
        FieldType type;
        /** Converts the value by the field's type and exchanges it into the field. */
        void (*store) (MultibandParameterSnapshot& snapshot, float value);
        /** Reads the field as a float (false/true as 0/1). */
        float (*load) (const MultibandParameterSnapshot& snapshot);
    };

    /** Number of fields in the record. */
    static constexpr int NUM_FIELDS = 223;

    /** Stores the construction defaults into every field. */
    MultibandParameterSnapshot() = default;

    /** Copies every field into the destination, one atomic load and store at a time, in
        declaration order. Never allocates or locks; safe on the audio thread. */
    void copyTo (MultibandParameterSnapshot& destination) const noexcept;

    /** Every field, in declaration order. */
    static const std::array<FieldInfo, NUM_FIELDS>& getFields() noexcept;

    /** The index in getFields() of the field whose name equals the identifier exactly
        (case-sensitive, whole identifier), or -1 when there is none. Constant time; does not
        allocate. */
    static int findField (const juce::String& identifier) noexcept;

    /** Integer conversion of a parameter value: truncation toward zero. Values outside the int
        range saturate and NaN gives 0, where a plain cast would be undefined. */
    static int toInt (float value) noexcept;

    /** Switch conversion of a parameter value: on above 0.5, so NaN is off. */
    static bool toBool (float value) noexcept { return value > 0.5f; }

    /** Whole-number conversion of a parameter value kept as a float: truncation toward zero. */
    static float toWholeFloat (float value) noexcept;

    using FloatField = std::atomic<float>;
    using IntField = std::atomic<int>;
    using BoolField = std::atomic<bool>;
    using WholeFloatField = std::atomic<float>;

#define TESSARY_DECLARE_SNAPSHOT_FIELD(type, name, constructionDefault) type##Field name { constructionDefault };
    TESSARY_MULTIBAND_SNAPSHOT_FIELDS (TESSARY_DECLARE_SNAPSHOT_FIELD)
#undef TESSARY_DECLARE_SNAPSHOT_FIELD

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultibandParameterSnapshot)
};
