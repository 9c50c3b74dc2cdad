#include "parameters/ParameterLayout.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
// The two release parameters of the leveling stages use a skewed range so that the lower half of a
// control covers 0.001 to 0.8; everything else is linear.
constexpr float SKEWED_RELEASE_MIN_SECONDS = 0.001f;
constexpr float SKEWED_RELEASE_MAX_SECONDS = 0.95f;
constexpr float SKEWED_RELEASE_STEP_SECONDS = 0.0001f;
constexpr float SKEWED_RELEASE_CENTRE_SECONDS = 0.8f;

constexpr int NUM_CURVE_POINTS = 6;
constexpr float CURVE_DRIVE_MIN = 0.0f;
constexpr float CURVE_DRIVE_MAX = 20.0f;
constexpr float CURVE_REDUCTION_MIN = -1.0f;
constexpr float CURVE_REDUCTION_MAX = 1.0f;

struct DriveCurveFamily
{
    const char* idPrefix;
    const char* namePrefix;
    std::array<float, NUM_CURVE_POINTS> drives;
    std::array<float, NUM_CURVE_POINTS> reductions;
};

// In the order of the limiter type choices. The drive positions differ on purpose (Simple and
// Enhanced do not use the even 4 dB spacing).
constexpr std::array<DriveCurveFamily, 4> DRIVE_CURVE_FAMILIES { {
    { "veskPass1Point",
      "VESK P1 Point",
      { 0.0f, 4.0f, 8.0f, 12.0f, 16.0f, 20.0f },
      { 0.24f, 0.05f, 0.12f, 0.19f, 0.51f, 0.68f } },
    { "simplePoint",
      "Simple Point",
      { 0.0f, 4.0f, 6.0f, 11.0f, 16.0f, 20.0f },
      { 0.34f, -0.21f, -0.38f, -0.41f, 0.12f, 0.23f } },
    { "standardPoint",
      "Standard Point",
      { 0.0f, 4.0f, 8.0f, 12.0f, 16.0f, 20.0f },
      { 0.78f, -0.05f, -0.57f, -0.74f, -0.45f, -0.30f } },
    { "enhancedPoint",
      "Enhanced Point",
      { 0.0f, 4.0f, 8.0f, 12.0f, 15.0f, 20.0f },
      { 0.98f, 0.24f, -0.05f, 0.02f, 0.29f, 0.43f } },
} };

juce::NormalisableRange<float> skewedReleaseRange()
{
    // Computed in single precision, as hosts that rebuild the range from its parts will do.
    const float skew = std::log (0.5f)
                       / std::log ((SKEWED_RELEASE_CENTRE_SECONDS - SKEWED_RELEASE_MIN_SECONDS)
                                   / (SKEWED_RELEASE_MAX_SECONDS - SKEWED_RELEASE_MIN_SECONDS));
    return { SKEWED_RELEASE_MIN_SECONDS, SKEWED_RELEASE_MAX_SECONDS, SKEWED_RELEASE_STEP_SECONDS, skew };
}

juce::ParameterID id (const juce::String& identifier)
{
    return { identifier, Parameters::PARAMETER_VERSION_HINT };
}
} // namespace

namespace Parameters
{
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    // The automation and meta flags are fixed per class; hosts read them once when the plug-in loads.
    struct MetaAudioParameterFloat final : juce::AudioParameterFloat
    {
        using juce::AudioParameterFloat::AudioParameterFloat;
        bool isMetaParameter() const override { return true; }
    };

    struct NonAutomatableParameterFloat final : juce::AudioParameterFloat
    {
        using juce::AudioParameterFloat::AudioParameterFloat;
        bool isAutomatable() const override { return false; }
    };

    // JUCE's bool keeps whatever normalised value a host writes (0.2087, say) and reports it back,
    // while get(), its range and so the saved tree take the nearer step (off): the host read 0.2087
    // and got 0 back from a restore. JUCE's choice, int and float parameters store the step itself;
    // the bool's stored value and setter are private to JUCE, so this one reports its step on reading.
    struct SteppedAudioParameterBool : juce::AudioParameterBool
    {
        using juce::AudioParameterBool::AudioParameterBool;
        float getValue() const override { return get() ? 1.0f : 0.0f; }
    };

    struct MetaAudioParameterBool final : SteppedAudioParameterBool
    {
        using SteppedAudioParameterBool::SteppedAudioParameterBool;
        bool isMetaParameter() const override { return true; }
    };

    struct NonAutomatableParameterBool final : SteppedAudioParameterBool
    {
        using SteppedAudioParameterBool::SteppedAudioParameterBool;
        bool isAutomatable() const override { return false; }
    };

    struct NonAutomatableMetaParameterBool final : SteppedAudioParameterBool
    {
        using SteppedAudioParameterBool::SteppedAudioParameterBool;
        bool isAutomatable() const override { return false; }
        bool isMetaParameter() const override { return true; }
    };

    // JUCE's int calls itself continuous: a VST3 host then gets no step count and the LV2
    // description a float range, so hosts drew and automated these as sliders and wrote values
    // between the whole numbers that the parameter keeps.
    struct SteppedAudioParameterInt final : juce::AudioParameterInt
    {
        using juce::AudioParameterInt::AudioParameterInt;
        bool isDiscrete() const override { return true; }
    };

    struct MetaAudioParameterChoice final : juce::AudioParameterChoice
    {
        using juce::AudioParameterChoice::AudioParameterChoice;
        bool isMetaParameter() const override { return true; }
    };

    struct NonAutomatableParameterChoice final : juce::AudioParameterChoice
    {
        using juce::AudioParameterChoice::AudioParameterChoice;
        bool isAutomatable() const override { return false; }
    };

    struct NonAutomatableMetaParameterChoice final : juce::AudioParameterChoice
    {
        using juce::AudioParameterChoice::AudioParameterChoice;
        bool isAutomatable() const override { return false; }
        bool isMetaParameter() const override { return true; }
    };

    // Each parameter goes into the vector the moment it exists, so a failure part-way destroys
    // everything built so far.
    std::vector<std::unique_ptr<juce::RangedAudioParameter>> parameters;
    parameters.reserve (static_cast<size_t> (NUM_PARAMETERS));
    const auto append = [&parameters] (std::unique_ptr<juce::RangedAudioParameter> parameter)
    { parameters.push_back (std::move (parameter)); };

    const juce::StringArray limiterTypeChoices { "VESK PASS1", "SIMPLE", "STANDARD", "ENHANCED" };
    const juce::StringArray autoEnvModeChoices { "PRE_IN", "POST_IN" };
    const juce::StringArray releaseTimeChoices { "10ms",  "50ms",  "100ms", "150ms", "200ms", "250ms",
                                                 "300ms", "350ms", "400ms", "450ms", "500ms" };
    const juce::StringArray windowTypeChoices { "Rectangular", "Triangular",      "Hann",     "Hamming",
                                                "Blackman",    "Blackman-Harris", "Flat Top", "Kaiser" };
    const juce::StringArray averagingChoices { "0.02", "0.1", "0.2", "0.3", "0.5", "0.7", "0.9", "1.0" };

    // Main gains and bypass switches
    append (std::make_unique<juce::AudioParameterFloat> (id ("input"), "Input", -20.0f, 20.0f, 0.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("output"), "Output", -20.0f, 20.0f, 0.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("drive"), "Drive", 0.0f, 20.0f, 0.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("threshold"), "Threshold", -30.0f, 0.0f, 0.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("ch_link"), "Ch Link", 0.0f, 1.0f, 0.0f));
    append (std::make_unique<juce::AudioParameterChoice> (id ("bypass"), "", juce::StringArray { "in", "out" }, 0));
    append (std::make_unique<MetaAudioParameterBool> (id ("limiter_bypass"), "Limiter Bypass", false));

    // Global settings
    append (std::make_unique<SteppedAudioParameterBool> (id ("tone"), "Tone", false));
    append (std::make_unique<SteppedAudioParameterBool> (id ("useMathFunctions"), "Use Math Functions", false));
    append (std::make_unique<juce::AudioParameterFloat> (id ("driveReductionScale"), "Drive Reduction Scale", -5.0f,
                                                         2.0f, 0.0f));

    // Limiter types
    append (
        std::make_unique<MetaAudioParameterChoice> (id ("typeLimiter1Slot1"), "Limiter 1 Type", limiterTypeChoices, 0));
    append (
        std::make_unique<MetaAudioParameterChoice> (id ("typeLimiter2Slot1"), "Limiter 2 Type", limiterTypeChoices, 1));

    // Safety limiter
    append (std::make_unique<SteppedAudioParameterBool> (id ("safety_enabled"), "Safety Enabled", false));
    append (std::make_unique<juce::AudioParameterFloat> (id ("safety_attack"), "Safety Attack", 0.0f, 5.0f, 0.0001f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("safety_release"), "Safety Release", 1.0f, 500.0f, 20.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("safety_knee"), "Safety Knee", 0.0f, 12.0f, 0.0f));

    // Input leveling
    append (std::make_unique<MetaAudioParameterBool> (id ("inputLevelingEnabled"), "Input Leveling Enabled", false));
    append (std::make_unique<SteppedAudioParameterInt> (id ("inputBlockSize"), "Input Block Size", 16, 4096, 64));
    append (std::make_unique<SteppedAudioParameterInt> (id ("inputOverlap"), "Input Overlap", 16, 2048, 16));
    append (std::make_unique<juce::AudioParameterFloat> (id ("inputPeakSmoother"), "Input Peak Smoother", 0.0f, 1.0f,
                                                         0.1f));
    append (
        std::make_unique<juce::AudioParameterFloat> (id ("inputRmsSmoother"), "Input RMS Smoother", 0.0f, 1.0f, 0.1f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("inputLimiterRelease"), "Input Limiter Release", 0.001f,
                                                         0.5f, 0.01f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("inMaxGainDb"), "Input Max Gain", -12.0f, 12.0f, 12.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("inMinGainDb"), "Input Min Gain", -12.0f, 12.0f, -12.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("inCrestComp"), "Input Crest Compensation", 0.0f, 1.0f,
                                                         0.35f));

    // Adaptive drive
    append (
        std::make_unique<juce::AudioParameterFloat> (id ("adaptTargetPercent"), "Adaptive Target %", 0.0f, 2.0f, 1.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("adaptEvalIntervalMs"), "Adaptive Eval Interval", 5.0f,
                                                         100.0f, 50.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("adaptRampRateDbSec"), "Adaptive Ramp Rate", 0.1f, 5.0f,
                                                         0.5f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("adaptVelocityFloor"), "Adaptive Velocity Floor", 0.0f,
                                                         0.5f, 0.0f));
    append (
        std::make_unique<juce::AudioParameterFloat> (id ("adaptMaxDriveDb"), "Adaptive Max Drive", 0.0f, 24.0f, 12.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("peakAdaptThreshold"), "Peak Adapt Threshold", 0.8f, 1.0f,
                                                         1.0f));
    append (std::make_unique<SteppedAudioParameterBool> (id ("adaptPeakGateMode"), "Peak Gate Clamp Mode", true));
    append (std::make_unique<juce::AudioParameterFloat> (id ("adaptBaselineMs"), "Adaptive Baseline", 1000.0f, 60000.0f,
                                                         5000.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("adaptShortWindowMs"), "Adaptive Short Window", 500.0f,
                                                         5000.0f, 3000.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("adaptIntegratedWindowMs"), "Adaptive Integrated Window",
                                                         10000.0f, 120000.0f, 30000.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("adaptLongWindowMs"), "Adaptive Long Window", 30000.0f,
                                                         600000.0f, 120000.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("adaptAccelThreshold"), "Adaptive Accel Threshold", 0.0f,
                                                         5.0f, 1.7f));
    append (std::make_unique<SteppedAudioParameterInt> (id ("adaptGrEngagementEvals"), "Adaptive GR Evaluation Count",
                                                        1, 16, 2));
    append (std::make_unique<juce::AudioParameterFloat> (id ("adaptGrEngagementDb"), "Adaptive GR Threshold", 0.0f,
                                                         1.0f, 0.07f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("adaptWeightA1Momentary"), "Adaptive Weight A1 Momentary",
                                                         0.0f, 2.0f, 1.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("adaptWeightBRms"), "Adaptive Weight B RMS", 0.0f, 2.0f,
                                                         0.7f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("adaptWeightBMomentary"), "Adaptive Weight B Momentary",
                                                         0.0f, 2.0f, 1.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("adaptWeightCRms"), "Adaptive Weight C RMS", 0.0f, 2.0f,
                                                         1.5f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("adaptWeightCMomentary"), "Adaptive Weight C Momentary",
                                                         0.0f, 2.0f, 1.0f));
    append (std::make_unique<MetaAudioParameterChoice> (id ("adaptShadowAnalysisMode"), "Adaptive Shadow Analysis Mode",
                                                        juce::StringArray { "fast", "slow" }, 1));

    // Output leveling
    append (
        std::make_unique<SteppedAudioParameterBool> (id ("outputLevelingEnabled"), "Output Leveling Enabled", false));
    append (std::make_unique<SteppedAudioParameterInt> (id ("outputBlockSize"), "Output Block Size", 1, 4096, 32));
    append (std::make_unique<SteppedAudioParameterInt> (id ("outputOverlap"), "Output Overlap", 0, 2048, 16));
    append (std::make_unique<juce::AudioParameterFloat> (id ("outputPeakSmoother"), "Output Peak Smoother", 0.0f, 1.0f,
                                                         0.73f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("outputRmsSmoother"), "Output RMS Smoother", 0.0f, 1.0f,
                                                         0.37f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("outputLimiterRelease"), "Output Limiter Release",
                                                         skewedReleaseRange(), 0.1f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("outMaxGainDb"), "Output Max Gain", -12.0f, 12.0f, 12.0f));
    append (
        std::make_unique<juce::AudioParameterFloat> (id ("outMinGainDb"), "Output Min Gain", -12.0f, 12.0f, -12.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("outCrestComp"), "Output Crest Compensation", 0.0f, 1.0f,
                                                         0.8f));

    // Soft safety
    append (std::make_unique<SteppedAudioParameterInt> (id ("softSafetyAlgorithm"), "Soft Safety Algorithm", 0, 1, 0));
    append (std::make_unique<juce::AudioParameterFloat> (id ("softSafetyPeakSmootherMVP2"),
                                                         "Soft Safety MVP2 Peak Smoother", 0.0f, 1.0f, 0.1f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("softSafetyRmsSmootherMVP2"),
                                                         "Soft Safety MVP2 RMS Smoother", 0.0f, 1.0f, 0.1f));
    append (std::make_unique<juce::AudioParameterFloat> (
        id ("softSafetyLimiterReleaseMVP2"), "Soft Safety MVP2 Limiter Release", skewedReleaseRange(), 0.01f));
    append (std::make_unique<SteppedAudioParameterInt> (id ("softSafetyReferenceMode"), "Soft Safety Reference Mode", 0,
                                                        2, 2));
    append (std::make_unique<juce::AudioParameterFloat> (id ("softSafetyDeadband"), "Soft Safety Deadband", 0.0f, 6.0f,
                                                         0.0f));
    append (
        std::make_unique<juce::AudioParameterFloat> (id ("softSafetyHoldMs"), "Soft Safety Hold", 0.0f, 200.0f, 0.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("softSafetyLookaheadMs"), "Soft Safety Lookahead", 0.0f,
                                                         5.0f, 0.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("softSafetyCrestBias"), "Soft Safety Crest Bias", 0.5f,
                                                         2.0f, 1.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("softSafetyExploitAmount"), "Soft Safety Exploit", 0.0f,
                                                         1.0f, 0.0f));

    // Reconstruction and tone balance
    append (std::make_unique<juce::AudioParameterFloat> (id ("frequency_response"), "Frequency Response", 0.0f, 1.0f,
                                                         0.3f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("reconstruction_freq_power"), "Recon K Pow", 0.0f, 2.0f,
                                                         1.0f));
    append (std::make_unique<MetaAudioParameterChoice> (
        id ("reconstruction_method"), "Recon Method",
        juce::StringArray { "Minimum", "Weighted", "RMS", "Peak-Aware", "Pure Research" }, 1));
    append (std::make_unique<juce::AudioParameterFloat> (id ("tone_balance"), "Tone Balance", -1.0f, 1.0f, 0.48f));

    // Frequency-dependent attack and release
    append (
        std::make_unique<juce::AudioParameterFloat> (id ("freq_attack_scale"), "Freq Atk Scale", 0.0f, 1.0f, 0.05f));
    append (
        std::make_unique<juce::AudioParameterFloat> (id ("freq_release_scale"), "Freq Rel Scale", 0.0f, 1.0f, 0.05f));
    append (
        std::make_unique<SteppedAudioParameterBool> (id ("attackReleaseScaleNew"), "Attack Release Scale New", false));

    // Type SIMPLE
    append (
        std::make_unique<SteppedAudioParameterBool> (id ("enabledSimpleLimiter1Slot1"), "Enabled Simple L1S1", false));
    append (std::make_unique<juce::AudioParameterFloat> (id ("kneeWidthSimpleLimiter1Slot1"), "Knee Width Simple L1S1",
                                                         0.0f, 20.0f, 0.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("attackSimpleLimiter1Slot1"), "Attack Simple L1S1", 0.001f,
                                                         5.0f, 0.02f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("releaseSimpleLimiter1Slot1"), "Release Simple L1S1", 1.0f,
                                                         500.0f, 40.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("lookaheadSimpleLimiter1Slot1"), "Lookahead Simple L1S1",
                                                         0.001f, 15.0f, 0.3f));
    append (
        std::make_unique<SteppedAudioParameterBool> (id ("enabledSimpleLimiter2Slot1"), "Enabled Simple L2S1", false));
    append (std::make_unique<juce::AudioParameterFloat> (id ("thresholdSimpleLimiter2Slot1"), "Threshold Simple L2S1",
                                                         -30.0f, 0.0f, 0.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("kneeWidthSimpleLimiter2Slot1"), "Knee Width Simple L2S1",
                                                         0.0f, 20.0f, 10.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("attackSimpleLimiter2Slot1"), "Attack Simple L2S1", 0.001f,
                                                         5.0f, 0.02f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("releaseSimpleLimiter2Slot1"), "Release Simple L2S1", 1.0f,
                                                         500.0f, 20.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("lookaheadSimpleLimiter2Slot1"), "Lookahead Simple L2S1",
                                                         0.001f, 15.0f, 0.68f));

    // Type VESK PASS1
    append (
        std::make_unique<juce::AudioParameterFloat> (id ("attackLimiter1Slot1"), "Attack L1S1", 0.001f, 5.0f, 0.02f));
    append (
        std::make_unique<juce::AudioParameterFloat> (id ("releaseLimiter1Slot1"), "Release L1S1", 1.0f, 500.0f, 20.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("lookaheadLimiter1Slot1"), "Lookahead L1S1", 0.001f, 15.0f,
                                                         0.68f));
    append (
        std::make_unique<SteppedAudioParameterBool> (id ("maxFilterEnableLimiter1Slot1"), "Max Filter L1S1", false));
    append (std::make_unique<juce::AudioParameterFloat> (id ("maxFilterCutoffLimiter1Slot1"), "Max Filter Cutoff L1S1",
                                                         50.0f, 20000.0f, 10000.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("maxFilterSlopeLimiter1Slot1"), "Max Filter Slope L1S1",
                                                         6.0f, 48.0f, 18.0f));
    append (
        std::make_unique<juce::AudioParameterFloat> (id ("attackLimiter2Slot1"), "Attack L2S1", 0.001f, 5.0f, 0.001f));
    append (
        std::make_unique<juce::AudioParameterFloat> (id ("releaseLimiter2Slot1"), "Release L2S1", 1.0f, 500.0f, 20.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("lookaheadLimiter2Slot1"), "Lookahead L2S1", 0.001f, 15.0f,
                                                         0.68f));
    append (
        std::make_unique<SteppedAudioParameterBool> (id ("maxFilterEnableLimiter2Slot1"), "Max Filter L2S1", false));
    append (std::make_unique<juce::AudioParameterFloat> (id ("maxFilterCutoffLimiter2Slot1"), "Max Filter Cutoff L2S1",
                                                         50.0f, 20000.0f, 10000.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("maxFilterSlopeLimiter2Slot1"), "Max Filter Slope L2S1",
                                                         6.0f, 48.0f, 18.0f));

    // Type STANDARD
    append (std::make_unique<juce::AudioParameterFloat> (id ("standardLookaheadL1S1"), "Standard Lookahead L1S1",
                                                         0.001f, 15.0f, 1.2f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("standardAttackL1S1"), "Standard Attack L1S1", 0.001f,
                                                         5.0f, 0.16f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("standardReleaseL1S1"), "Standard Release L1S1", 1.0f,
                                                         100.0f, 9.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("standardSmoothAmountL1S1"), "Standard Smooth L1S1", 0.0f,
                                                         1.0f, 0.1f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("standardAutoEnvTransL1S1"),
                                                         "Standard Auto Env Trans L1S1", 1.0f, 50.0f, 18.0f));
    append (std::make_unique<SteppedAudioParameterBool> (id ("standardAutoEnvEnabledL1S1"), "Standard Auto Attack L1S1",
                                                         false));
    append (std::make_unique<SteppedAudioParameterBool> (id ("standardAutoReleaseEnabledL1S1"),
                                                         "Standard Auto Release L1S1", false));
    append (std::make_unique<juce::AudioParameterChoice> (id ("standardAutoEnvModeL1S1"), "Standard Auto Env Mode L1S1",
                                                          autoEnvModeChoices, 1));
    append (std::make_unique<juce::AudioParameterFloat> (id ("standardLookaheadL2S1"), "Standard Lookahead L2S1",
                                                         0.001f, 15.0f, 1.2f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("standardAttackL2S1"), "Standard Attack L2S1", 0.001f,
                                                         5.0f, 0.16f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("standardReleaseL2S1"), "Standard Release L2S1", 1.0f,
                                                         100.0f, 9.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("standardSmoothAmountL2S1"), "Standard Smooth L2S1", 0.0f,
                                                         1.0f, 0.5f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("standardAutoEnvTransL2S1"),
                                                         "Standard Auto Env Trans L2S1", 1.0f, 50.0f, 10.0f));
    append (std::make_unique<SteppedAudioParameterBool> (id ("standardAutoEnvEnabledL2S1"), "Standard Auto Attack L2S1",
                                                         false));
    append (std::make_unique<SteppedAudioParameterBool> (id ("standardAutoReleaseEnabledL2S1"),
                                                         "Standard Auto Release L2S1", false));
    append (std::make_unique<juce::AudioParameterChoice> (id ("standardAutoEnvModeL2S1"), "Standard Auto Env Mode L2S1",
                                                          autoEnvModeChoices, 0));

    // Type ENHANCED
    append (std::make_unique<juce::AudioParameterFloat> (id ("enhancedLookaheadL1S1"), "Enhanced Lookahead L1S1",
                                                         0.001f, 15.0f, 0.62f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("enhancedAttackL1S1"), "Enhanced Attack L1S1", 0.001f,
                                                         5.0f, 0.3f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("enhancedReleaseL1S1"), "Enhanced Release L1S1", 1.0f,
                                                         100.0f, 18.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("enhancedRunningAvgSizeL1S1"), "Enhanced Running Avg L1S1",
                                                         1.0f, 256.0f, 30.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("enhancedRunningAvgWeightL1S1"),
                                                         "Enhanced Running Avg Weight L1S1", 0.0f, 1.0f, 0.45f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("enhancedMaxFilterLengthL1S1"),
                                                         "Enhanced Max Filter Length L1S1", 1.0f, 512.0f, 40.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("enhancedMaxFilterHoldL1S1"),
                                                         "Enhanced Max Filter Hold L1S1", 0.0f, 10.0f, 0.3f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("enhancedLookaheadL2S1"), "Enhanced Lookahead L2S1",
                                                         0.001f, 15.0f, 0.62f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("enhancedAttackL2S1"), "Enhanced Attack L2S1", 0.001f,
                                                         5.0f, 0.3f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("enhancedReleaseL2S1"), "Enhanced Release L2S1", 1.0f,
                                                         100.0f, 18.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("enhancedRunningAvgSizeL2S1"), "Enhanced Running Avg L2S1",
                                                         1.0f, 256.0f, 30.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("enhancedRunningAvgWeightL2S1"),
                                                         "Enhanced Running Avg Weight L2S1", 0.0f, 1.0f, 0.45f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("enhancedMaxFilterLengthL2S1"),
                                                         "Enhanced Max Filter Length L2S1", 1.0f, 512.0f, 40.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("enhancedMaxFilterHoldL2S1"),
                                                         "Enhanced Max Filter Hold L2S1", 0.0f, 10.0f, 0.3f));

    // VESK max filter and buffer defense
    append (std::make_unique<SteppedAudioParameterBool> (id ("isVeskMaxFilter"), "VESK Max Filter", false));
    append (std::make_unique<SteppedAudioParameterInt> (id ("veskMaxFilterBufferLength"), "VESK Max Filter Buffer", 8,
                                                        512, 30));
    append (std::make_unique<SteppedAudioParameterInt> (id ("veskMaxFilterHoldSamples"), "VESK Max Filter Hold", 1, 256,
                                                        1));
    append (std::make_unique<NonAutomatableParameterBool> (id ("buff_defense"), "Buffer Defense", true));

    // FFT spectrum
    append (std::make_unique<NonAutomatableParameterChoice> (
        id ("fft_attack"), "FFT Attack",
        juce::StringArray { "1ms", "10ms", "20ms", "30ms", "40ms", "50ms", "75ms", "100ms" }, 1));
    append (std::make_unique<NonAutomatableParameterChoice> (id ("fft_release"), "FFT Release", releaseTimeChoices, 1));
    append (std::make_unique<NonAutomatableParameterChoice> (
        id ("fft_size"), "FFT Size", juce::StringArray { "1024", "2048", "4096", "8192", "16384" }, 0));
    append (std::make_unique<NonAutomatableParameterChoice> (id ("window_type"), "Window Type", windowTypeChoices, 2));
    append (
        std::make_unique<NonAutomatableParameterChoice> (id ("fft_averaging"), "FFT Averaging", averagingChoices, 1));
    append (std::make_unique<NonAutomatableParameterFloat> (id ("fft_hold"), "FFT Hold", 0.0f, 1000.0f, 0.0f));

    // Spectrogram
    append (std::make_unique<NonAutomatableParameterChoice> (id ("spectrogram_fft_size"), "Spectrogram FFT Size",
                                                             juce::StringArray { "1024", "2048" }, 0));
    append (std::make_unique<NonAutomatableParameterChoice> (id ("spectrogram_window_type"), "Spectrogram Window Type",
                                                             windowTypeChoices, 2));
    append (std::make_unique<NonAutomatableParameterChoice> (id ("spectrogram_averaging"), "Spectrogram Averaging",
                                                             averagingChoices, 3));
    append (std::make_unique<NonAutomatableParameterChoice> (id ("spectrogram_release"), "Spectrogram Release",
                                                             releaseTimeChoices, 1));
    append (std::make_unique<NonAutomatableParameterChoice> (id ("spectrogram_history"), "Spectrogram History",
                                                             juce::StringArray { "30", "45", "60", "75", "90", "120",
                                                                                 "150", "180", "240", "300", "360",
                                                                                 "420", "480", "540" },
                                                             10));
    append (std::make_unique<NonAutomatableParameterChoice> (
        id ("spectrogram_slices"), "Spectrogram Slices",
        juce::StringArray { "40", "60", "80", "100", "120", "160", "200", "240", "280", "320", "360" }, 5));
    append (std::make_unique<NonAutomatableParameterChoice> (
        id ("spectrogram_fade"), "Spectrogram Fade",
        juce::StringArray { "5%", "10%", "15%", "20%", "25%", "30%", "35%", "38%", "40%", "45%", "50%", "60%", "70%",
                            "80%", "90%", "100%" },
        15));
    append (std::make_unique<NonAutomatableParameterChoice> (
        id ("spectrogram_intensity"), "Spectrogram Intensity",
        juce::StringArray { "40%", "50%", "60%", "70%", "80%", "90%", "100%" }, 6));
    append (std::make_unique<NonAutomatableParameterChoice> (id ("spectrogram_projection"), "Spectrogram Projection",
                                                             juce::StringArray { "Classic", "True 3D" }, 1));
    append (std::make_unique<NonAutomatableParameterChoice> (
        id ("spectrogram_placement"), "Spectrogram Placement",
        juce::StringArray { "Envelope Grid", "Envelope Fit", "Front Grid", "Front Anchor" }, 0));
    append (std::make_unique<NonAutomatableParameterFloat> (id ("spectrogram_yaw"), "Spectrogram Yaw", -180.0f, 180.0f,
                                                            -60.0f));
    append (std::make_unique<NonAutomatableParameterFloat> (id ("spectrogram_pitch"), "Spectrogram Pitch", -180.0f,
                                                            180.0f, 25.0f));
    append (std::make_unique<NonAutomatableParameterFloat> (id ("spectrogram_roll"), "Spectrogram Roll", 0.0f, 360.0f,
                                                            0.0f));
    append (std::make_unique<NonAutomatableParameterFloat> (id ("spectrogram_depth"), "Spectrogram Depth", 0.0f, 540.0f,
                                                            320.0f));
    append (std::make_unique<NonAutomatableParameterFloat> (id ("spectrogram_perspective"), "Spectrogram Perspective",
                                                            0.5f, 2.5f, 1.15f));
    append (std::make_unique<NonAutomatableParameterChoice> (id ("spectrogram_db_floor"), "Spectrogram dB Floor",
                                                             juce::StringArray { "-40", "-60", "-80", "-100", "-120" },
                                                             3));

    // Polar sample view
    append (std::make_unique<NonAutomatableParameterFloat> (id ("polar_sample_yaw"), "Polar Sample Yaw", -180.0f,
                                                            180.0f, 0.0f));
    append (std::make_unique<NonAutomatableParameterFloat> (id ("polar_sample_pitch"), "Polar Sample Pitch", -180.0f,
                                                            180.0f, 18.0f));
    append (std::make_unique<NonAutomatableParameterFloat> (id ("polar_sample_roll"), "Polar Sample Roll", 0.0f, 360.0f,
                                                            0.0f));
    append (std::make_unique<NonAutomatableParameterFloat> (id ("polar_sample_perspective"), "Polar Sample Perspective",
                                                            0.5f, 2.5f, 1.15f));
    append (std::make_unique<NonAutomatableParameterBool> (id ("polar_sample_3d"), "Polar Sample 3D", false));

    // Window, panel and display options
    append (
        std::make_unique<NonAutomatableParameterFloat> (id ("windowWidth"), "Window Width", 760.0f, 1100.0f, 760.0f));
    append (
        std::make_unique<NonAutomatableParameterFloat> (id ("windowHeight"), "Window Height", 650.0f, 800.0f, 650.0f));
    append (std::make_unique<NonAutomatableParameterFloat> (id ("party_mode"), "Party Mode", 0.0f, 1.0f, 1.0f));
    append (std::make_unique<NonAutomatableMetaParameterChoice> (
        id ("controlPanelWidthIncrement"), "Control Panel Width",
        juce::StringArray { "230", "330", "430", "530", "630", "730" }, 1));
    append (std::make_unique<NonAutomatableParameterChoice> (
        id ("yAxisRange"), "Y-Axis Range", juce::StringArray { "-20", "-40", "-60", "-80", "-100" }, 4));

    // Waveform view
    append (
        std::make_unique<NonAutomatableParameterFloat> (id ("waveform_y_range"), "Waveform Y Range", 0.0f, 9.0f, 2.0f));
    append (std::make_unique<NonAutomatableParameterBool> (id ("waveformInputRaw"), "Waveform Input Raw", false));
    append (std::make_unique<NonAutomatableParameterBool> (id ("waveformOutput"), "Waveform Output", true));
    append (
        std::make_unique<NonAutomatableParameterBool> (id ("waveformGainReduction"), "Waveform Gain Reduction", true));
    append (std::make_unique<NonAutomatableParameterBool> (id ("waveformON"), "Waveform Graph ON", true));

    // Help and metering switches
    append (std::make_unique<NonAutomatableParameterBool> (id ("tooltip_enabled"), "Tooltip Enabled", true));
    append (std::make_unique<NonAutomatableParameterBool> (id ("arrow_meter"), "Arrow Meter Toggle", false));
    append (std::make_unique<MetaAudioParameterBool> (id ("loudnessMeterEnabled"), "Loudness Meter Enabled", false));

    // Spectrum channel buttons
    append (std::make_unique<NonAutomatableParameterBool> (id ("stereoButton"), "Stereo Button", false));
    append (std::make_unique<NonAutomatableParameterBool> (id ("leftButton"), "Left Button", false));
    append (std::make_unique<NonAutomatableParameterBool> (id ("rightButton"), "Right Button", false));
    append (std::make_unique<NonAutomatableParameterBool> (id ("midButton"), "Mid Button", true));
    append (std::make_unique<NonAutomatableParameterBool> (id ("sidesButton"), "Sides Button", true));

    // Detached graph windows
    append (std::make_unique<NonAutomatableParameterBool> (id ("lissajousButton"), "Lissajous Button", false));
    append (std::make_unique<NonAutomatableParameterBool> (id ("polarSampleButton"), "Polar Sample Button", false));
    append (std::make_unique<NonAutomatableParameterBool> (id ("polarLevelButton"), "Polar Level Button", false));
    append (std::make_unique<NonAutomatableParameterBool> (id ("spectrumButton"), "Spectrum Button", false));
    append (std::make_unique<NonAutomatableParameterBool> (id ("spectrogramButton"), "Spectrogram Button", false));
    append (std::make_unique<NonAutomatableParameterBool> (id ("waveformGraphButton"), "Waveform Graph Button", false));
    append (
        std::make_unique<NonAutomatableParameterBool> (id ("meteringWindowButton"), "Metering Window Button", false));
    append (
        std::make_unique<NonAutomatableParameterBool> (id ("loudnessWindowButton"), "Loudness Window Button", false));

    // Navigation and layout state
    append (std::make_unique<NonAutomatableMetaParameterBool> (id ("nav1_button"), "Nav 1 Button", true));
    append (std::make_unique<NonAutomatableMetaParameterBool> (id ("nav2_button"), "Nav 2 Button", true));
    append (std::make_unique<NonAutomatableMetaParameterBool> (id ("nav3_button"), "Nav 3 Button", false));
    append (std::make_unique<NonAutomatableMetaParameterBool> (id ("nav4_button"), "Nav 4 Button", false));
    append (std::make_unique<NonAutomatableMetaParameterBool> (id ("nav5_button"), "Nav 5 Button", false));
    append (std::make_unique<NonAutomatableMetaParameterBool> (id ("nav6_button"), "TEST", false));
    append (std::make_unique<NonAutomatableMetaParameterBool> (id ("nav7_button"), "Help Button", false));
    append (std::make_unique<NonAutomatableMetaParameterBool> (id ("nav8_button"), "Meter Button", true));
    append (std::make_unique<NonAutomatableMetaParameterBool> (id ("right_column_open"), "Right Column Open", false));
    append (std::make_unique<NonAutomatableMetaParameterBool> (id ("graph_inspector_active"), "Graph Inspector Active",
                                                               false));
    append (std::make_unique<NonAutomatableMetaParameterBool> (id ("nav10_button"), "Verevoved Button", true));

    // Column flags
    append (std::make_unique<NonAutomatableParameterBool> (id ("globalNavButton"), "Global Button", true));
    append (std::make_unique<NonAutomatableMetaParameterBool> (id ("pass2NavButton"), "Pass 2 Button", false));
    append (std::make_unique<NonAutomatableMetaParameterBool> (id ("autoNavButton"), "Auto Button", false));
    append (std::make_unique<NonAutomatableMetaParameterBool> (id ("safetyNavButton"), "Safety Button", false));
    append (std::make_unique<NonAutomatableParameterBool> (id ("accountButton"), "Account Button", false));

    // Reserved parameters
    append (std::make_unique<SteppedAudioParameterBool> (id ("reserveTestButton"), "Reserve Test Button", false));
    append (std::make_unique<juce::AudioParameterChoice> (id ("reserveStereoMode"), "Reserve Stereo Mode",
                                                          juce::StringArray { "STEREO", "LEFT", "RIGHT" }, 0));

    // Background
    append (
        std::make_unique<NonAutomatableParameterBool> (id ("bgAnimationPaused"), "Background Animation Paused", true));
    append (std::make_unique<NonAutomatableParameterChoice> (
        id ("backgroundStyle"), "Background Style",
        juce::StringArray { "Orbs",          "Diamonds",      "Scanlines",    "Starburst", "Aurora",    "Matrix",
                            "Rings",         "Hexagons",      "Stripes",      "Bokeh",     "Grain",     "Orbs B",
                            "Diamonds B",    "Scanlines B",   "Starburst B",  "Aurora B",  "Matrix B",  "Rings B",
                            "Hexagons B",    "Stripes B",     "Bokeh B",      "Grain B",   "Verevoved", "Plenara",
                            "Sound Ripples", "Synth Terrain", "Zephrin Pulse" },
        22));

    // Reset options
    append (std::make_unique<NonAutomatableMetaParameterBool> (id ("force_reset"), "Force Reset", false));
    append (std::make_unique<NonAutomatableParameterChoice> (
        id ("reset_level"), "Reset Level", juce::StringArray { "None", "Minimal", "Medium", "Full" }, 1));

    // Preset-load locks
    append (std::make_unique<SteppedAudioParameterBool> (id ("input_lock"), "Input Gain Lock", false));
    append (std::make_unique<SteppedAudioParameterBool> (id ("output_lock"), "Output Gain Lock", false));
    append (std::make_unique<SteppedAudioParameterBool> (id ("drive_lock"), "Drive Lock", false));

    // Drive profile
    append (std::make_unique<NonAutomatableMetaParameterChoice> (
        id ("factory_drive_mode"), "Factory Preset Drive", juce::StringArray { "Baseline", "Neutral", "Personalized" },
        1));
    append (
        std::make_unique<MetaAudioParameterFloat> (id ("htProfile0DriveDb"), "Profile 1 Drive dB", -1.0f, 20.0f, 0.0f));
    append (
        std::make_unique<MetaAudioParameterFloat> (id ("htProfile1DriveDb"), "Profile 2 Drive dB", -1.0f, 20.0f, 0.0f));

    // Drive curves: one six-point curve per limiter type, each point a drive position followed by
    // its reduction. The families and their defaults stay in one table so that the declared order
    // (family, then point, then drive before reduction) cannot drift between families.
    for (const auto& family : DRIVE_CURVE_FAMILIES)
    {
        for (int point = 0; point < NUM_CURVE_POINTS; ++point)
        {
            const auto index = static_cast<size_t> (point);
            const auto idStem = juce::String (family.idPrefix) + juce::String (point);
            const auto nameStem = juce::String (family.namePrefix) + " " + juce::String (point);

            append (std::make_unique<juce::AudioParameterFloat> (
                id (idStem + "Drive"), nameStem + " Drive", CURVE_DRIVE_MIN, CURVE_DRIVE_MAX, family.drives[index]));
            append (std::make_unique<juce::AudioParameterFloat> (id (idStem + "Reduction"), nameStem + " Reduction",
                                                                 CURVE_REDUCTION_MIN, CURVE_REDUCTION_MAX,
                                                                 family.reductions[index]));
        }
    }

    // Interface language
    append (std::make_unique<SteppedAudioParameterInt> (id ("current_language"), "Current Language", 0, 6, 0));

    // Second-stage thresholds
    append (std::make_unique<juce::AudioParameterFloat> (id ("thresholdLimiter2Slot1"), "Threshold VESK L2S1", -30.0f,
                                                         0.0f, 0.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("standardThresholdL2S1"), "Threshold Standard L2S1",
                                                         -30.0f, 0.0f, 0.0f));
    append (std::make_unique<juce::AudioParameterFloat> (id ("enhancedThresholdL2S1"), "Threshold Enhanced L2S1",
                                                         -30.0f, 0.0f, 0.0f));

    jassert (parameters.size() == static_cast<size_t> (NUM_PARAMETERS));
    return { parameters.begin(), parameters.end() };
}
} // namespace Parameters
