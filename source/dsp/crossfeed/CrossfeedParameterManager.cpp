#include "dsp/crossfeed/CrossfeedParameterManager.h"

#include "dsp/crossfeed/CrossfeedValueTreeState.h"

#include <algorithm>

namespace
{
constexpr float SWITCH_THRESHOLD = 0.5f;

int toSwitch (float v) noexcept
{
    return v > SWITCH_THRESHOLD ? 1 : 0;
}

int toChoiceIndex (float v) noexcept
{
    return static_cast<int> (v);
}

/** The lower bound is tested in single precision, the upper one against the value as a double. */
double clampFloat (float v, float lo, double hi) noexcept
{
    return v < lo ? double (lo) : std::min (hi, double (v));
}

/** For bounds that are not exact floats the lower test is made in double precision. */
double clampDouble (float v, double lo, double hi) noexcept
{
    return double (v) < lo ? lo : std::min (hi, double (v));
}
} // namespace

CrossfeedParameterManager::CrossfeedParameterManager()
    : juce::Thread ("CrossfeedParameterManager")
{
}

CrossfeedParameterManager::~CrossfeedParameterManager()
{
    stop();
}

bool CrossfeedParameterManager::updateParameters1 (const juce::String& id, float v)
{
    auto& s = liveSnapshot;

    if (id == "cf_enabled")
        s.cf_enabled.exchange (toSwitch (v));
    else if (id == "cf_insertion_point")
        s.cf_insertion_point.exchange (toChoiceIndex (v));
    else if (id == "cf_cutoff")
        s.cf_cutoff.exchange (clampFloat (v, 20.0f, 8000.0));
    else if (id == "cf_highshelf")
        s.cf_highshelf.exchange (clampFloat (v, 20.0f, 8000.0));
    else if (id == "cf_feedback_param_db")
        s.cf_feedback_param_db.exchange (clampFloat (v, 6.0f, 20.0));
    else if (id == "cf_boost_db")
        s.cf_boost_db.exchange (clampFloat (v, 1.0f, 10.0));
    else if (id == "cf_enable_fc")
        s.cf_enable_fc.exchange (toSwitch (v));
    else if (id == "cf_approach")
        s.cf_approach.exchange (toChoiceIndex (v));
    else if (id == "cf_focus")
        s.cf_focus.exchange (clampFloat (v, 0.0f, 6.0));
    else if (id == "cf_width")
        s.cf_width.exchange (clampFloat (v, 0.0f, 6.0));
    else
        return false;

    return true;
}

bool CrossfeedParameterManager::updateParameters2 (const juce::String& id, float v)
{
    auto& s = liveSnapshot;

    if (id == "cf_input")
        s.cf_input.exchange (clampFloat (v, -20.0f, 20.0));
    else if (id == "cf_output")
        s.cf_output.exchange (clampFloat (v, -20.0f, 20.0));
    else if (id == "cf_wetdry")
        s.cf_wetdry.exchange (clampFloat (v, 0.0f, 100.0));
    else if (id == "cf_bypass")
        s.cf_bypass.exchange (toSwitch (v));
    else if (id == "cf_Regulate")
        s.cf_Regulate.exchange (toSwitch (v));
    else if (id == "cf_peak_smoother")
        s.cf_peak_smoother.exchange (clampDouble (v, 0.001, 1.0));
    else if (id == "cf_rms_smoother")
        s.cf_rms_smoother.exchange (clampDouble (v, 0.001, 1.0));
    else if (id == "cf_limiter_release")
        s.cf_limiter_release.exchange (clampFloat (v, 0.0f, 1.0));
    else if (id == "cf_targetSampleRate")
        s.cf_targetSampleRate.exchange (toChoiceIndex (v));
    else
        return false;

    return true;
}

bool CrossfeedParameterManager::updateParameters3 (const juce::String& id, float v)
{
    auto& s = liveSnapshot;

    if (id == "cf_legacyWarping")
        s.cf_legacyWarping.exchange (toSwitch (v));
    else if (id == "cf_max_gain_db")
        s.cf_max_gain_db.exchange (clampFloat (v, 0.0f, 24.0));
    else if (id == "cf_min_gain_db")
        s.cf_min_gain_db.exchange (clampFloat (v, -24.0f, 0.0));
    else if (id == "cf_limiter_threshold")
        s.cf_limiter_threshold.exchange (clampDouble (v, 0.1, 1.0));
    else if (id == "cf_OutTrim")
        s.cf_OutTrim.exchange (clampFloat (v, 0.0f, 2.0));
    else
        return false;

    return true;
}

bool CrossfeedParameterManager::updateParameter (const juce::String& parameterID, float value)
{
    return updateParameters1 (parameterID, value) || updateParameters2 (parameterID, value)
           || updateParameters3 (parameterID, value);
}

void CrossfeedParameterManager::initializeFromVTS (juce::AudioProcessorValueTreeState& tree)
{
    for (const auto& id : CrossfeedValueTreeState::getAllParameterIDs())
        if (auto* raw = tree.getRawParameterValue (id))
            updateParameter (id, raw->load());
}

void CrossfeedParameterManager::setSampleRate (double newSampleRate) noexcept
{
    sampleRate.store (newSampleRate, std::memory_order_relaxed);
}

double CrossfeedParameterManager::getSampleRate() const noexcept
{
    return sampleRate.load (std::memory_order_relaxed);
}

void CrossfeedParameterManager::startIfNeeded()
{
    stopRequested.store (false);
    startThread (juce::Thread::Priority::normal);
}

void CrossfeedParameterManager::stop()
{
    stopRequested.store (true);
    notify();
    stopThread (STOP_TIMEOUT_MS);
}

void CrossfeedParameterManager::run()
{
    while (! threadShouldExit() && ! stopRequested.load())
        wait (IDLE_WAIT_MS);
}
