#pragma once

#include "ui/graphs/stereo/PolarLevelComponent.h"
#include "ui/graphs/stereo/StereoReadoutContainer.h"

#include <juce_audio_processors/juce_audio_processors.h>

/**
    What a host shows for the polar level graph: the view ("Polar Level") with the correlation
    readout beside it and the balance readout below. The host feeds `view`, `correlationDisplay`
    and `balanceDisplay` from its cursor of the polar level ring; the container's 33 ms timer
    runs the readouts' smoothing and repaints (which also lets the held envelopes decay) while the
    container is visible.
*/
class SharedPolarLevelContainer : public StereoReadoutContainer
{
public:
    /** The state and the flag are not used. */
    SharedPolarLevelContainer (juce::AudioProcessorValueTreeState& state, bool flag = false);

    PolarLevelComponent view;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedPolarLevelContainer)
};
