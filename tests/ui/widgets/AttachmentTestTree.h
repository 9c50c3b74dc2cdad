#pragma once

#include "support/ParameterTreeHost.h"

#include <memory>

namespace TessaryTest
{
/** A tree with one parameter of each kind the attachments bind: a stepped float, a switch and a
    three-way choice. */
inline juce::AudioProcessorValueTreeState::ParameterLayout makeAttachmentTestLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { "gain", 1 }, "Gain", juce::NormalisableRange<float> (-12.0f, 12.0f, 0.1f), 0.0f));
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "lock", 1 }, "Lock", false));
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "mode", 1 }, "Mode",
                                                              juce::StringArray { "Alpha", "Beta", "Gamma" }, 0));
    return layout;
}

/** Sets a parameter by its plain value, as a host or a preset would. */
inline void setPlainValue (juce::AudioProcessorValueTreeState& tree, const char* id, float plainValue)
{
    auto* parameter = tree.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}
} // namespace TessaryTest
