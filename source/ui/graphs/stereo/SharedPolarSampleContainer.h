#pragma once

#include "ui/graphs/stereo/PolarSampleComponent.h"
#include "ui/graphs/stereo/StereoReadoutContainer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>

/**
    What a host shows for the polar sample graph: the view ("Polar Sample", twice as wide as high)
    with the correlation readout beside it and the balance readout below. It binds the view's 3D
    button and perspective card to their parameters. The host feeds `view`, `correlationDisplay`
    and `balanceDisplay` from its cursor of the polar sample ring; the container's 16 ms timer
    runs the readouts' smoothing and repaints at most every 16 ms while visible.
*/
class SharedPolarSampleContainer : public StereoReadoutContainer
{
public:
    /** The flag has no effect. */
    SharedPolarSampleContainer (juce::AudioProcessorValueTreeState& state, bool flag = false);

    PolarSampleComponent view;

private:
    void timerCallback() override;

    std::int64_t lastRepaintMs = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedPolarSampleContainer)
};
