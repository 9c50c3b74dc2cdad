#include "ui/graphs/stereo/SharedVectorscopeContainer.h"

namespace
{
constexpr int TICK_MS = 33;
}

SharedVectorscopeContainer::SharedVectorscopeContainer (juce::AudioProcessorValueTreeState&, bool)
    : StereoReadoutContainer (view, "Lissajous", TICK_MS, &StereoContainerLayout::forSquareView)
{
    addChildren();
}
