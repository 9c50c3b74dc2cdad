#pragma once

// Every crossfeed parameter, in declaration order (the order hosts list them in). This list is the
// one place that states their ranges and defaults: the parameter tree, the clamps of the
// parameter manager, the snapshot record and the macro modifiers are all expanded from it.
//
//   FLOAT  (identifier, name, low, high, step, skew, default)
//   CHOICE (identifier, name, class, stored as, default index, entries...)
//
// A float's low and high are the parameter's range and also the bounds its stored value is clamped
// to. They are written as doubles: the range takes them as floats, and the clamp compares the
// value in double precision, which for bounds that are exact floats is the same as comparing in
// single precision, while 0.001 and 0.1 stay the doubles they are written as.
// A choice's class is `meta` (CrossfeedMetaAudioParameterChoice) or `plain`
// (juce::AudioParameterChoice); it is stored as a `switchValue` (on above 0.5) or a choice `index`
// (truncated toward zero).
//
// The gain defaults sit one snapping step below 0 dB (-15 x 2^-25) and the RMS smoother one float
// step above 0.9 (15099495 x 2^-24): saved sessions and presets carry these exact values, so they
// are kept bit for bit.
// clang-format off
#define TESSARY_CROSSFEED_PARAMETERS(FLOAT, CHOICE) \
    CHOICE (cf_enabled,           "Verevoved Enabled",            meta,  switchValue, 1, "Off", "On") \
    CHOICE (cf_insertion_point,   "Verevoved Insertion Point",    meta,  index,       0, "Post All DSP", "Pre Limiter") \
    FLOAT  (cf_cutoff,            "Verevoved Lowpass Fc",         20.0,   8000.0, 1.0f,   0.5f, 700.0f) \
    FLOAT  (cf_highshelf,         "Verevoved High Fc",            20.0,   8000.0, 1.0f,   0.5f, 950.0f) \
    FLOAT  (cf_feedback_param_db, "Verevoved Feedback",           6.0,    20.0,   0.1f,   1.0f, 6.0f) \
    FLOAT  (cf_boost_db,          "Verevoved High Boost",         1.0,    10.0,   0.1f,   1.0f, 2.0f) \
    CHOICE (cf_enable_fc,         "Verevoved High Fc Mode",       plain, switchValue, 1, "Auto", "Manual") \
    CHOICE (cf_approach,          "Verevoved Approach",           meta,  index,       1, "Direct", "Assist") \
    FLOAT  (cf_focus,             "Verevoved Focus",              0.0,    6.0,    0.01f,  1.0f, 0.0f) \
    FLOAT  (cf_width,             "Verevoved Width",              0.0,    6.0,    0.01f,  1.0f, 0.0f) \
    FLOAT  (cf_input,             "Verevoved Input",              -20.0,  20.0,   0.01f,  1.0f, -15.0f / 33554432.0f) \
    FLOAT  (cf_output,            "Verevoved Output",             -20.0,  20.0,   0.01f,  1.0f, -15.0f / 33554432.0f) \
    FLOAT  (cf_wetdry,            "Verevoved Wet/Dry",            0.0,    100.0,  0.1f,   1.0f, 60.0f) \
    CHOICE (cf_bypass,            "Verevoved Bypass",             plain, switchValue, 0, "Off", "On") \
    CHOICE (cf_Regulate,          "Verevoved Regulate",           plain, switchValue, 1, "Off", "On") \
    FLOAT  (cf_peak_smoother,     "Verevoved Peak Smoother",      0.001,  1.0,    0.001f, 1.0f, 0.86f) \
    FLOAT  (cf_rms_smoother,      "Verevoved RMS Smoother",       0.001,  1.0,    0.001f, 1.0f, 15099495.0f / 16777216.0f) \
    FLOAT  (cf_limiter_release,   "Verevoved Limiter Release",    0.0,    1.0,    0.001f, 1.0f, 0.15f) \
    CHOICE (cf_targetSampleRate,  "Verevoved Target Sample Rate", meta,  index,       1, "0", "1", "2") \
    CHOICE (cf_legacyWarping,     "Verevoved Legacy Warping",     plain, switchValue, 0, "Off", "On") \
    FLOAT  (cf_max_gain_db,       "Verevoved Max Gain dB",        0.0,    24.0,   0.1f,   1.0f, 12.0f) \
    FLOAT  (cf_min_gain_db,       "Verevoved Min Gain dB",        -24.0,  0.0,    0.1f,   1.0f, -12.0f) \
    FLOAT  (cf_limiter_threshold, "Verevoved Limiter Threshold",  0.1,    1.0,    0.01f,  1.0f, 1.0f) \
    FLOAT  (cf_OutTrim,           "Verevoved Output Trim",        0.0,    2.0,    0.01f,  1.0f, 0.22f)
// clang-format on
