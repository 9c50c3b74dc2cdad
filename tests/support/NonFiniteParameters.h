#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

namespace TessaryTest
{
/** The identifiers of the processor's parameters whose value is not finite, joined by spaces:
    empty is the only good answer after any load. */
inline juce::String nonFiniteParameterIds (juce::AudioProcessor& processor)
{
    juce::StringArray ids;

    for (auto* parameter : processor.getParameters())
    {
        const auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        const auto normalised = parameter->getValue();

        if (! std::isfinite (normalised)
            || (ranged != nullptr && ! std::isfinite (ranged->convertFrom0to1 (normalised))))
            ids.add (ranged != nullptr ? ranged->getParameterID() : parameter->getName (64));
    }

    return ids.joinIntoString (" ");
}
} // namespace TessaryTest
