#pragma once

#include "dsp/crossfeed/CrossfeedParameterSnapshot.h"

#include <juce_core/juce_core.h>

#include <map>

/** Per-parameter multipliers for the crossfeed parameters, keyed by identifier. 1 is neutral, and an
    identifier without an entry counts as neutral. */
using MacroModifierSnapshot = std::map<juce::String, float>;

/** Moves the fields of record by the multipliers of modifiers: a continuous field by
    (multiplier - 1) x half its range, clamped to the range; a switch turns on when
    (multiplier - 1) + (1 if on) exceeds 0.5. Multipliers within 0.001 of 1 leave their field alone.
    Looks keys up without allocating. */
void applyCrossfeedMacroModifiers (CrossfeedParameterSnapshot& record, const MacroModifierSnapshot& modifiers);

/** True when at least one multiplier of modifiers lies outside [0.999, 1.001]. */
bool hasActiveCrossfeedMacroModifier (const MacroModifierSnapshot& modifiers) noexcept;
