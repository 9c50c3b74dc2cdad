#include "ui/graphs/stereo/SharedPolarLevelContainer.h"

namespace
{
constexpr int TICK_MS = 33;
}

SharedPolarLevelContainer::SharedPolarLevelContainer (juce::AudioProcessorValueTreeState&, bool)
    : StereoReadoutContainer (view, "Polar Level", TICK_MS, &StereoContainerLayout::forHalfDiscView)
{
    addChildren();
}
