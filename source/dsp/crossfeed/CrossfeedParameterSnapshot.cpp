#include "dsp/crossfeed/CrossfeedParameterSnapshot.h"

namespace
{
template <typename T>
void copyField (std::atomic<T>& destination, const std::atomic<T>& source) noexcept
{
    destination.exchange (source.load());
}
} // namespace

void CrossfeedParameterSnapshot::copyFrom (const CrossfeedParameterSnapshot& other) noexcept
{
    copyField (cf_enabled, other.cf_enabled);
    copyField (cf_insertion_point, other.cf_insertion_point);
    copyField (cf_cutoff, other.cf_cutoff);
    copyField (cf_highshelf, other.cf_highshelf);
    copyField (cf_feedback_param_db, other.cf_feedback_param_db);
    copyField (cf_boost_db, other.cf_boost_db);
    copyField (cf_enable_fc, other.cf_enable_fc);
    copyField (cf_approach, other.cf_approach);
    copyField (cf_focus, other.cf_focus);
    copyField (cf_width, other.cf_width);
    copyField (cf_input, other.cf_input);
    copyField (cf_output, other.cf_output);
    copyField (cf_wetdry, other.cf_wetdry);
    copyField (cf_bypass, other.cf_bypass);
    copyField (cf_Regulate, other.cf_Regulate);
    copyField (cf_peak_smoother, other.cf_peak_smoother);
    copyField (cf_rms_smoother, other.cf_rms_smoother);
    copyField (cf_limiter_release, other.cf_limiter_release);
    copyField (cf_targetSampleRate, other.cf_targetSampleRate);
    copyField (cf_legacyWarping, other.cf_legacyWarping);
    copyField (cf_max_gain_db, other.cf_max_gain_db);
    copyField (cf_min_gain_db, other.cf_min_gain_db);
    copyField (cf_limiter_threshold, other.cf_limiter_threshold);
    copyField (cf_OutTrim, other.cf_OutTrim);
}
