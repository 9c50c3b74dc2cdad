#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

/** Factory of the crossfeed parameter tree "CrossfeedVTS" and keeper of its identifier list.

    The crossfeed stage keeps its 24 parameters in a tree of their own, bound to the same processor as
    the main tree, so hosts see them after the main parameters. */
class CrossfeedValueTreeState
{
public:
    /** The state type of the tree. */
    static constexpr const char* STATE_TYPE = "CrossfeedVTS";

    /** Identifier version hint of every crossfeed parameter. */
    static constexpr int VERSION_HINT = 1;

    /** Builds the 24 parameters in declaration order and the tree around them. The tree's
        constructor appends the parameters to the processor's parameter list. */
    static std::unique_ptr<juce::AudioProcessorValueTreeState> create (juce::AudioProcessor& processor);

    /** The 24 identifiers in declaration order; the same object on every call. */
    static const std::vector<juce::String>& getAllParameterIDs();

    /** The parameter layout that create() uses. */
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

private:
    CrossfeedValueTreeState() = delete;
};
