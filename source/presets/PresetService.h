#pragma once

#include "presets/PresetOperationResult.h"
#include "presets/PresetSaveResult.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** Loading presets into the parameter trees, the value texts of preset files, the group-id rules
    and the mirrored limiter preset. Static operations only, message thread only; none throws. */
class PresetService
{
public:
    /** The canonical (upper-case) group key of a group id or one of its lower-case aliases. */
    static juce::String toCanonicalGroupId (const juce::String& groupId);

    /** True when presets of the category or group hold crossfeed-tree parameters. */
    static bool isCrossfeedCategory (const juce::String& categoryOrGroupId);

    /** Writes the parameter's current value as the attribute `attributeName` of the element. */
    static void saveParameterToXml (juce::RangedAudioParameter* parameter, const juce::String& attributeName,
                                    juce::XmlElement* element);

    /** Applies the attribute `attributeName` of the element to the parameter; true when a value was set. */
    static bool loadParameterFromXml (juce::RangedAudioParameter* parameter, const juce::String& attributeName,
                                      const juce::XmlElement* element);

    /** True when a preset load must leave `input`, `output` or `drive` alone because it is locked. */
    static bool isMeterParameterLockedForPresetLoad (const juce::String& parameterId,
                                                     juce::AudioProcessorValueTreeState& tree);

    /** The factory drive mode: 0 Baseline, 1 Neutral (also when the tree lacks the parameter), 2 Personalized. */
    static int getFactoryDriveMode (juce::AudioProcessorValueTreeState& tree);

    /** Loads a parameter-group preset into the main tree, or the crossfeed tree for crossfeed groups.
        The current-preset properties are written only when something was applied or skipped. */
    static PresetOperationResult loadParameterGroupPreset (const juce::File& presetFile, const juce::String& groupId,
                                                           juce::AudioProcessorValueTreeState& mainTree,
                                                           juce::AudioProcessorValueTreeState* crossfeedTree);

    /** Loads a full-state preset into the main tree. */
    static PresetOperationResult loadFullStatePreset (const juce::File& presetFile,
                                                      juce::AudioProcessorValueTreeState& mainTree);

    /** Writes the mirrored copy of a limiter-slot preset for the sibling slot. A same-named file in the
        target folder is replaced only when it belongs to the pair: when it is itself a mirror (carries
        syncedFrom), or when the source preset is the mirror of it (the source's own syncedFrom names the
        target group). Any other same-named preset is kept and the result says so. */
    static PresetSaveResult saveSyncedLimiterPreset (const juce::String& presetName, const juce::String& sourceGroupId,
                                                     const juce::String& targetGroupId,
                                                     juce::AudioProcessorValueTreeState& mainTree);

    /** The group a preset file's mirrored copy was written from (its syncedFrom), or empty. */
    static juce::String getSyncedFrom (const juce::File& presetFile);

    /** Writes the four current-preset properties into the main tree's state, touching only changed ones. */
    static void writeCurrentPresetProperties (juce::AudioProcessorValueTreeState& mainTree, const juce::String& name,
                                              const juce::String& category, const juce::String& filePath);

private:
    PresetService() = delete;
};
