#pragma once

#include <juce_core/juce_core.h>

/** The outcome of a preset write. */
struct PresetSaveResult
{
    /** True when the file was written. */
    bool success = false;

    /** The number of parameter values written. */
    int parameterCount = 0;

    /** Empty unless the save failed; English, not shown to users. */
    juce::String errorMessage;

    /** The full path of the file written; empty unless success. */
    juce::String filePath;

    /** A mirrored copy that was refused because a different preset of the same name is kept
        where it would go. */
    bool keptUnrelatedPreset = false;
};
