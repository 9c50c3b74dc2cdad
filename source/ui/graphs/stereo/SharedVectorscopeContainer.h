#pragma once

#include "ui/graphs/stereo/StereoReadoutContainer.h"
#include "ui/graphs/stereo/VectorscopeComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

/**
    What a host shows for the vectorscope graph: the view ("Lissajous") with the correlation
    readout beside it and the balance readout below. The host feeds `view`, `correlationDisplay`
    and `balanceDisplay` from its cursor of the vectorscope ring; the container's 33 ms timer
    runs the readouts' smoothing and repaints while the container is visible.
*/
class SharedVectorscopeContainer : public StereoReadoutContainer
{
public:
    /** The state and the flag are not used. */
    SharedVectorscopeContainer (juce::AudioProcessorValueTreeState& state, bool flag = false);

    VectorscopeComponent view;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedVectorscopeContainer)
};
