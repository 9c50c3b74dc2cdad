#include "dsp/crossfeed/CrossfeedValueTreeState.h"

#include "dsp/crossfeed/CrossfeedMetaAudioParameterChoice.h"

#include <cmath>

namespace
{
// The gain defaults sit one snapping step below 0 dB and the RMS smoother one float step above 0.9:
// saved sessions and presets carry these exact values, so they are kept bit for bit.
const float GAIN_DEFAULT_DB = -15.0f * std::ldexp (1.0f, -25);
const float RMS_SMOOTHER_DEFAULT = 15099495.0f * std::ldexp (1.0f, -24);

juce::ParameterID makeID (const char* id)
{
    return juce::ParameterID { id, CrossfeedValueTreeState::VERSION_HINT };
}

std::unique_ptr<juce::AudioParameterFloat> makeFloat (const char* id, const char* name, float minValue, float maxValue,
                                                      float step, float defaultValue, float skew = 1.0f)
{
    return std::make_unique<juce::AudioParameterFloat> (
        makeID (id), name, juce::NormalisableRange<float> (minValue, maxValue, step, skew), defaultValue);
}

std::unique_ptr<juce::AudioParameterChoice> makeChoice (const char* id, const char* name,
                                                        const juce::StringArray& entries, int defaultIndex)
{
    return std::make_unique<juce::AudioParameterChoice> (makeID (id), name, entries, defaultIndex);
}

std::unique_ptr<CrossfeedMetaAudioParameterChoice> makeMetaChoice (const char* id, const char* name,
                                                                   const juce::StringArray& entries, int defaultIndex)
{
    return std::make_unique<CrossfeedMetaAudioParameterChoice> (makeID (id), name, entries, defaultIndex);
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout CrossfeedValueTreeState::createParameterLayout()
{
    const juce::StringArray offOn { "Off", "On" };

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (
        makeMetaChoice ("cf_enabled", "Verevoved Enabled", offOn, 1),
        makeMetaChoice ("cf_insertion_point", "Verevoved Insertion Point", { "Post All DSP", "Pre Limiter" }, 0),
        makeFloat ("cf_cutoff", "Verevoved Lowpass Fc", 20.0f, 8000.0f, 1.0f, 700.0f, 0.5f),
        makeFloat ("cf_highshelf", "Verevoved High Fc", 20.0f, 8000.0f, 1.0f, 950.0f, 0.5f),
        makeFloat ("cf_feedback_param_db", "Verevoved Feedback", 6.0f, 20.0f, 0.1f, 6.0f),
        makeFloat ("cf_boost_db", "Verevoved High Boost", 1.0f, 10.0f, 0.1f, 2.0f),
        makeChoice ("cf_enable_fc", "Verevoved High Fc Mode", { "Auto", "Manual" }, 1),
        makeMetaChoice ("cf_approach", "Verevoved Approach", { "Direct", "Assist" }, 1),
        makeFloat ("cf_focus", "Verevoved Focus", 0.0f, 6.0f, 0.01f, 0.0f),
        makeFloat ("cf_width", "Verevoved Width", 0.0f, 6.0f, 0.01f, 0.0f),
        makeFloat ("cf_input", "Verevoved Input", -20.0f, 20.0f, 0.01f, GAIN_DEFAULT_DB),
        makeFloat ("cf_output", "Verevoved Output", -20.0f, 20.0f, 0.01f, GAIN_DEFAULT_DB),
        makeFloat ("cf_wetdry", "Verevoved Wet/Dry", 0.0f, 100.0f, 0.1f, 60.0f),
        makeChoice ("cf_bypass", "Verevoved Bypass", offOn, 0),
        makeChoice ("cf_Regulate", "Verevoved Regulate", offOn, 1),
        makeFloat ("cf_peak_smoother", "Verevoved Peak Smoother", 0.001f, 1.0f, 0.001f, 0.86f),
        makeFloat ("cf_rms_smoother", "Verevoved RMS Smoother", 0.001f, 1.0f, 0.001f, RMS_SMOOTHER_DEFAULT),
        makeFloat ("cf_limiter_release", "Verevoved Limiter Release", 0.0f, 1.0f, 0.001f, 0.15f),
        makeMetaChoice ("cf_targetSampleRate", "Verevoved Target Sample Rate", { "0", "1", "2" }, 1),
        makeChoice ("cf_legacyWarping", "Verevoved Legacy Warping", offOn, 0),
        makeFloat ("cf_max_gain_db", "Verevoved Max Gain dB", 0.0f, 24.0f, 0.1f, 12.0f),
        makeFloat ("cf_min_gain_db", "Verevoved Min Gain dB", -24.0f, 0.0f, 0.1f, -12.0f),
        makeFloat ("cf_limiter_threshold", "Verevoved Limiter Threshold", 0.1f, 1.0f, 0.01f, 1.0f),
        makeFloat ("cf_OutTrim", "Verevoved Output Trim", 0.0f, 2.0f, 0.01f, 0.22f));
    return layout;
}

std::unique_ptr<juce::AudioProcessorValueTreeState> CrossfeedValueTreeState::create (juce::AudioProcessor& processor)
{
    return std::make_unique<juce::AudioProcessorValueTreeState> (processor, nullptr, juce::Identifier (STATE_TYPE),
                                                                 createParameterLayout());
}

const std::vector<juce::String>& CrossfeedValueTreeState::getAllParameterIDs()
{
    static const std::vector<juce::String> ids { "cf_enabled",
                                                 "cf_insertion_point",
                                                 "cf_cutoff",
                                                 "cf_highshelf",
                                                 "cf_feedback_param_db",
                                                 "cf_boost_db",
                                                 "cf_enable_fc",
                                                 "cf_approach",
                                                 "cf_focus",
                                                 "cf_width",
                                                 "cf_input",
                                                 "cf_output",
                                                 "cf_wetdry",
                                                 "cf_bypass",
                                                 "cf_Regulate",
                                                 "cf_peak_smoother",
                                                 "cf_rms_smoother",
                                                 "cf_limiter_release",
                                                 "cf_targetSampleRate",
                                                 "cf_legacyWarping",
                                                 "cf_max_gain_db",
                                                 "cf_min_gain_db",
                                                 "cf_limiter_threshold",
                                                 "cf_OutTrim" };
    return ids;
}
