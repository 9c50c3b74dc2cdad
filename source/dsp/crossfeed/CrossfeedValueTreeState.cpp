/*
 * Turns one parameter list macro into both a JUCE parameter layout and a list of identifier
 * strings. The list is expanded with a pair of helper macros, one for float and one for choice
 * entries, so both results share the same names and order. The tree is built from a fresh layout
 * on each call, while the identifier list is built once and shared.
 */
#include "dsp/crossfeed/CrossfeedValueTreeState.h"

#include "dsp/crossfeed/CrossfeedMetaAudioParameterChoice.h"
#include "dsp/crossfeed/CrossfeedParameterList.h"

namespace
{
using ParameterLayout = juce::AudioProcessorValueTreeState::ParameterLayout;

juce::ParameterID makeID (const char* id)
{
    return juce::ParameterID { id, CrossfeedValueTreeState::VERSION_HINT };
}

void addFloat (ParameterLayout& layout, const char* id, const char* name, double low, double high, float step,
               float skew, float defaultValue)
{
    // Bounds arrive as double and are narrowed here, because NormalisableRange<float> takes its
    // limits as float.
    layout.add (std::make_unique<juce::AudioParameterFloat> (
        makeID (id), name, juce::NormalisableRange<float> (float (low), float (high), step, skew), defaultValue));
}

template <typename ChoiceClass>
void addChoice (ParameterLayout& layout, const char* id, const char* name, int defaultIndex,
                const juce::StringArray& entries)
{
    layout.add (std::make_unique<ChoiceClass> (makeID (id), name, entries, defaultIndex));
}

using meta = CrossfeedMetaAudioParameterChoice;
using plain = juce::AudioParameterChoice;
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout CrossfeedValueTreeState::createParameterLayout()
{
    ParameterLayout layout;

// #id turns the list's bare token into the identifier string, so renaming a token also changes the
// parameter ID that hosts and saved states refer to.
#define TESSARY_CROSSFEED_ADD_FLOAT(id, name, low, high, step, skew, defaultValue)                                     \
    addFloat (layout, #id, name, low, high, step, skew, defaultValue);
// The choice entries come last because they contain commas and are gathered by __VA_ARGS__;
// storedAs is not needed for the layout.
#define TESSARY_CROSSFEED_ADD_CHOICE(id, name, parameterClass, storedAs, defaultIndex, ...)                            \
    addChoice<parameterClass> (layout, #id, name, defaultIndex, juce::StringArray { __VA_ARGS__ });
    TESSARY_CROSSFEED_PARAMETERS (TESSARY_CROSSFEED_ADD_FLOAT, TESSARY_CROSSFEED_ADD_CHOICE)
#undef TESSARY_CROSSFEED_ADD_FLOAT
#undef TESSARY_CROSSFEED_ADD_CHOICE

    return layout;
}

std::unique_ptr<juce::AudioProcessorValueTreeState> CrossfeedValueTreeState::create (juce::AudioProcessor& processor)
{
    // The nullptr is the undo manager, so changes to this tree are not recorded for undo.
    return std::make_unique<juce::AudioProcessorValueTreeState> (processor, nullptr, juce::Identifier (STATE_TYPE),
                                                                 createParameterLayout());
}

const std::vector<juce::String>& CrossfeedValueTreeState::getAllParameterIDs()
{
// Takes the first argument and swallows the rest, which lets one macro serve both the float and
// choice entries.
#define TESSARY_CROSSFEED_ID(id, ...) #id,
    static const std::vector<juce::String> ids { TESSARY_CROSSFEED_PARAMETERS (TESSARY_CROSSFEED_ID,
                                                                               TESSARY_CROSSFEED_ID) };
#undef TESSARY_CROSSFEED_ID
    return ids;
}
