#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

/** The 24 crossfeed parameter values, clamped, as atomics: one field per parameter in declaration order,
    named after its identifier. Choices and switches are ints, everything else doubles.

    Each field is written and read on its own, so a reader may see part of an edit in progress but never
    a torn value. */
struct CrossfeedParameterSnapshot
{
    std::atomic<int> cf_enabled { 1 };
    std::atomic<int> cf_insertion_point { 0 };
    std::atomic<double> cf_cutoff { 700.0 };
    std::atomic<double> cf_highshelf { 950.0 };
    std::atomic<double> cf_feedback_param_db { 6.0 };
    std::atomic<double> cf_boost_db { 2.0 };
    std::atomic<int> cf_enable_fc { 1 };
    std::atomic<int> cf_approach { 1 };
    std::atomic<double> cf_focus { 0.0 };
    std::atomic<double> cf_width { 0.0 };
    std::atomic<double> cf_input { double (-15.0f / 33554432.0f) };
    std::atomic<double> cf_output { double (-15.0f / 33554432.0f) };
    std::atomic<double> cf_wetdry { 60.0 };
    std::atomic<int> cf_bypass { 0 };
    std::atomic<int> cf_Regulate { 1 };
    std::atomic<double> cf_peak_smoother { double (0.86f) };
    std::atomic<double> cf_rms_smoother { double (15099495.0f / 16777216.0f) };
    std::atomic<double> cf_limiter_release { double (0.15f) };
    std::atomic<int> cf_targetSampleRate { 1 };
    std::atomic<int> cf_legacyWarping { 0 };
    std::atomic<double> cf_max_gain_db { 12.0 };
    std::atomic<double> cf_min_gain_db { -12.0 };
    std::atomic<double> cf_limiter_threshold { 1.0 };
    std::atomic<double> cf_OutTrim { double (0.22f) };

    CrossfeedParameterSnapshot() = default;

    /** Copies every field of other into this record, field by field in record order, each by an
        atomic exchange. Allocates nothing and takes no lock. */
    void copyFrom (const CrossfeedParameterSnapshot& other) noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE (CrossfeedParameterSnapshot)
};
