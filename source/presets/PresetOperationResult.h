#pragma once

#include <juce_core/juce_core.h>

/** The outcome of a preset load. */
struct PresetOperationResult
{
    /** True when at least one value was applied or at least one locked control was skipped. */
    bool success = false;

    /** The number of values applied. */
    int parameterCount = 0;

    /** The number of stored values that were no number their parameter can take (a NaN): each
        left its parameter as it was. */
    int unreadableCount = 0;

    /** Empty unless the load stopped early; English, not shown to users. */
    juce::String errorMessage;
};
