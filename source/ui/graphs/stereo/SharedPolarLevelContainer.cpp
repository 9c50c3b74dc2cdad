/*
 * Runs the polar level view on a 33 ms tick in the half-disc layout, adding children once `view`
 * is constructed.
 */
#include "ui/graphs/stereo/SharedPolarLevelContainer.h"

namespace
{
constexpr int LEVEL_CONTAINER_TICK_MS = 33;
}

SharedPolarLevelContainer::SharedPolarLevelContainer (juce::AudioProcessorValueTreeState&, bool)
    : StereoReadoutContainer (view, "Polar Level", LEVEL_CONTAINER_TICK_MS, &StereoContainerLayout::forHalfDiscView)
{
    addChildren (view.getBorrowedCard());
}
