#pragma once

#include <juce_core/juce_core.h>

/** The outcome of a preset load. */
struct PresetOperationResult
{
    /** True when at least one value was applied or at least one locked control was skipped. */
    bool success = false;

    /** The number of values applied. */
    int parameterCount = 0;

    /** Empty unless the load stopped early; English, not shown to users. */
    juce::String errorMessage;
};
