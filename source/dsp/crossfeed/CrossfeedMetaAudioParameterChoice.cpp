/*
 * Overrides one JUCE query so that hosts see a meta parameter.
 */
#include "dsp/crossfeed/CrossfeedMetaAudioParameterChoice.h"

bool CrossfeedMetaAudioParameterChoice::isMetaParameter() const
{
    return true;
}
