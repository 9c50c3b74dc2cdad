#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** A choice parameter that tells hosts it is a meta parameter: changing it changes other parts of the
    crossfeed stage (its latency, its filter family), so hosts must not treat it as plain automation. */
class CrossfeedMetaAudioParameterChoice : public juce::AudioParameterChoice
{
public:
    using juce::AudioParameterChoice::AudioParameterChoice;

    /** Always true. */
    bool isMetaParameter() const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CrossfeedMetaAudioParameterChoice)
};
