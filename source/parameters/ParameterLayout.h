#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The main parameter tree's declarations. */
namespace Parameters
{
/** Number of parameters in the main tree's layout. */
inline constexpr int NUM_PARAMETERS = 261;

/** Version hint carried by every main-tree parameter identifier. */
inline constexpr int PARAMETER_VERSION_HINT = 0;

/** Builds every parameter of the main tree, in the order hosts list them.

    Hand the result to the juce::AudioProcessorValueTreeState "Parameters" of the processor; the
    tree passes ownership of each parameter on to the processor. Touches no processor state.
*/
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
} // namespace Parameters
