#pragma once

#include "support/BareAudioProcessor.h"

namespace TessaryTest
{
/** A bare processor that owns one parameter tree built from the given layout. */
class ParameterTreeHost : public BareAudioProcessor
{
public:
    explicit ParameterTreeHost (juce::AudioProcessorValueTreeState::ParameterLayout layout,
                                const juce::Identifier& treeType = "Parameters")
        : parameters (*this, nullptr, treeType, std::move (layout))
    {
    }

    ParameterTreeHost (const BusesProperties& buses, juce::AudioProcessorValueTreeState::ParameterLayout layout,
                       const juce::Identifier& treeType = "Parameters")
        : BareAudioProcessor (buses)
        , parameters (*this, nullptr, treeType, std::move (layout))
    {
    }

    /** The tree, exactly as built from the layout. */
    juce::AudioProcessorValueTreeState parameters;
};
} // namespace TessaryTest
