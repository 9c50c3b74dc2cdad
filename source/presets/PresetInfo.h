#pragma once

#include <juce_core/juce_core.h>

/** One listed preset, as the scanner finds it; the preset browser keeps a list of these. */
struct PresetInfo
{
    juce::String name;
    juce::String description;
    juce::String category;
    juce::String filePath;
    juce::String uuid;
    bool isFactory = true;
    juce::String htProfileName;
    juce::String dateText;
    juce::String parameterGroup = "FULL_STATE";
};
