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
    // Every continuous field moves within its parameter's range.
    for (const auto& field : CrossfeedParameterSnapshot::getFields())
        if (field.type == CrossfeedParameterSnapshot::FieldType::clamped)
            modifyContinuous (record.*field.value, modifiers, field.id, field.low, field.high);

    // The switches a macro can flip; the legacy warping switch is not among them.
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
