#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class VESKLimiterAudioProcessor;

/** Returning the whole processor to its factory state, without a window. Message thread. */
namespace FactoryReset
{
/** The parameters the reset returns to their defaults: the full-state set, the adaptive input-gain
    set and the bypass and macro switches, each once, in that order. */
juce::StringArray buildResetList();

/** Every listed parameter to its default (one history row for all), the preset-tracking
    properties cleared, the crossfeed tree back to its initial state, the graph layouts forgotten
    in the tree and the user file (with the graph panels told), the audio thread's snapshot
    refreshed, a full audio reset requested and one "Factory defaults" history row. Saved presets
    are untouched. The main tree is the processor's own tree, or the browser's view of it. */
void perform (VESKLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& mainTree);
} // namespace FactoryReset
