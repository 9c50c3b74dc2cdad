#include "dsp/crossfeed/CrossfeedMacroModifiers.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float NEUTRAL_TOLERANCE = 0.001f;
constexpr float ACTIVE_LOW = 0.999f;
constexpr float ACTIVE_HIGH = 1.001f;
constexpr float SWITCH_ON_THRESHOLD = 0.5f;

/** Multiplier minus one, in single precision; 0 for an identifier without an entry. The map is walked
    rather than searched so that no key string has to be built on the audio thread. */
float deviationFor (const MacroModifierSnapshot& modifiers, const char* id) noexcept
{
    for (const auto& [key, multiplier] : modifiers)
        if (key == id)
            return multiplier - 1.0f;

    return 0.0f;
}

void modifyContinuous (std::atomic<double>& field, const MacroModifierSnapshot& modifiers, const char* id, double lo,
                       double hi) noexcept
{
    const float d = deviationFor (modifiers, id);

    if (std::abs (d) < NEUTRAL_TOLERANCE)
        return;

    const double x = field.load() + (hi - lo) * double (d) * 0.5;
    field.store (x < lo ? lo : std::min (hi, x));
}

void modifySwitch (std::atomic<int>& field, const MacroModifierSnapshot& modifiers, const char* id) noexcept
{
    const float d = deviationFor (modifiers, id);

    if (std::abs (d) < NEUTRAL_TOLERANCE)
        return;

    const float x = d + (field.load() != 0 ? 1.0f : 0.0f);
    field.store (x > SWITCH_ON_THRESHOLD ? 1 : 0);
}
} // namespace

void applyCrossfeedMacroModifiers (CrossfeedParameterSnapshot& record, const MacroModifierSnapshot& modifiers)
{
    modifyContinuous (record.cf_cutoff, modifiers, "cf_cutoff", 20.0, 8000.0);
    modifyContinuous (record.cf_highshelf, modifiers, "cf_highshelf", 20.0, 8000.0);
    modifyContinuous (record.cf_feedback_param_db, modifiers, "cf_feedback_param_db", 6.0, 20.0);
    modifyContinuous (record.cf_boost_db, modifiers, "cf_boost_db", 1.0, 10.0);
    modifyContinuous (record.cf_focus, modifiers, "cf_focus", 0.0, 6.0);
    modifyContinuous (record.cf_width, modifiers, "cf_width", 0.0, 6.0);
    modifyContinuous (record.cf_input, modifiers, "cf_input", -20.0, 20.0);
    modifyContinuous (record.cf_output, modifiers, "cf_output", -20.0, 20.0);
    modifyContinuous (record.cf_wetdry, modifiers, "cf_wetdry", 0.0, 100.0);
    modifyContinuous (record.cf_peak_smoother, modifiers, "cf_peak_smoother", 0.001, 1.0);
    modifyContinuous (record.cf_rms_smoother, modifiers, "cf_rms_smoother", 0.001, 1.0);
    modifyContinuous (record.cf_limiter_release, modifiers, "cf_limiter_release", 0.0, 1.0);
    modifyContinuous (record.cf_max_gain_db, modifiers, "cf_max_gain_db", 0.0, 24.0);
    modifyContinuous (record.cf_min_gain_db, modifiers, "cf_min_gain_db", -24.0, 0.0);
    modifyContinuous (record.cf_limiter_threshold, modifiers, "cf_limiter_threshold", 0.1, 1.0);
    modifyContinuous (record.cf_OutTrim, modifiers, "cf_OutTrim", 0.0, 2.0);

    modifySwitch (record.cf_enabled, modifiers, "cf_enabled");
    modifySwitch (record.cf_bypass, modifiers, "cf_bypass");
    modifySwitch (record.cf_Regulate, modifiers, "cf_Regulate");
    modifySwitch (record.cf_enable_fc, modifiers, "cf_enable_fc");
}

bool hasActiveCrossfeedMacroModifier (const MacroModifierSnapshot& modifiers) noexcept
{
    return std::any_of (modifiers.begin(), modifiers.end(),
                        [] (const auto& entry) { return entry.second < ACTIVE_LOW || entry.second > ACTIVE_HIGH; });
}
