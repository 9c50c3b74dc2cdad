/*
 * Runs the vectorscope view on a 33 ms tick in the square layout, adding children once `view` is
 * constructed.
 */
#include "ui/graphs/stereo/SharedVectorscopeContainer.h"

namespace
{
constexpr int SCOPE_CONTAINER_TICK_MS = 33;
}

SharedVectorscopeContainer::SharedVectorscopeContainer (juce::AudioProcessorValueTreeState&, bool)
    : StereoReadoutContainer (view, "Lissajous", SCOPE_CONTAINER_TICK_MS, &StereoContainerLayout::forSquareView)
{
    addChildren (view.getBorrowedCard());
}
