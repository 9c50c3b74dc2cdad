#pragma once

#include "presets/PresetInfo.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** Loading a listed preset from the browser, without a window. Message thread. */
namespace PresetLoading
{
/** Applies a listed preset. Parameter-group presets go through the group loader; a graph-layout
    preset becomes the layout of its panel (tree and user default, the graph panels told through
    graphLayoutBroadcaster) and the current preset; a colour preset has no defined content and
    fails. Returns false when nothing was applied; the caller then writes no tracking property. */
bool loadListedPreset (const PresetInfo& preset, juce::AudioProcessorValueTreeState& mainTree,
                       juce::AudioProcessorValueTreeState* crossfeedTree,
                       juce::ChangeBroadcaster& graphLayoutBroadcaster);
} // namespace PresetLoading
