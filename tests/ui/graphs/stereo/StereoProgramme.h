#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

namespace StereoViewTest
{
/** A wide stereo programme into a container's view and readouts: a common part and an
    independent part per side; then forty readout steps. */
template <typename Container>
void feedWideProgramme (Container& container, int samples)
{
    juce::Random random (11);
    for (int i = 0; i < samples; ++i)
    {
        const auto common = 0.6f * std::sin (0.021f * (float) i) * std::sin (0.0007f * (float) i);
        const auto l = common + 0.25f * (random.nextFloat() - 0.5f);
        const auto r = 0.8f * common + 0.25f * (random.nextFloat() - 0.5f);
        container.view.pushSample (l, r);
        container.correlationDisplay.addSample (l, r);
        container.balanceDisplay.addSample (l, r);
    }

    for (int step = 0; step < 40; ++step)
    {
        container.correlationDisplay.step (1000.0 + 33.0 * step);
        container.balanceDisplay.step (1000.0 + 33.0 * step);
    }
}
} // namespace StereoViewTest
