/*
 * Turns fixed size limits into JUCE constrainers and installs them on windows. A window keeps only
 * a raw pointer to its constrainer, so the caller must hold the returned object for as long as it
 * is installed.
 */
#include "ui/graphs/windows/GraphWindowGeometry.h"

namespace GraphWindowGeometry
{
Limits fftLimits() noexcept
{
    return { 532, 400, 320, 1600, 280, 1200, 532.0 / 400.0 };
}

Limits waveformLimits() noexcept
{
    return { 800, 400, 400, 1200, 300, 800, 800.0 / 400.0 };
}

Limits spectrogramLimits() noexcept
{
    return { 900, 560, 520, 1800, 340, 1200, 900.0 / 560.0 };
}

Limits loudnessLimits() noexcept
{
    // The starting size is also the minimum, so this window can only grow, up to 750 × 400.
    return { 580, 300, 580, 750, 300, 400, 0.0 };
}

std::unique_ptr<juce::ComponentBoundsConstrainer> makeConstrainer (const Limits& limits)
{
    auto constrainer = std::make_unique<juce::ComponentBoundsConstrainer>();
    // JUCE wants both minimums before both maximums, unlike the field order in Limits.
    constrainer->setSizeLimits (limits.minWidth, limits.minHeight, limits.maxWidth, limits.maxHeight);
    if (limits.aspect > 0.0)
        constrainer->setFixedAspectRatio (limits.aspect);
    return constrainer;
}

std::unique_ptr<juce::ComponentBoundsConstrainer> makeStereoConstrainer (bool polar)
{
    auto constrainer = std::make_unique<juce::ComponentBoundsConstrainer>();
    constrainer->setMinimumHeight (STEREO_MIN_HEIGHT_PX);
    if (polar)
        constrainer->setFixedAspectRatio (POLAR_ASPECT_RATIO);
    return constrainer;
}

std::unique_ptr<juce::ComponentBoundsConstrainer> applyAspectLimits (juce::ResizableWindow& window,
                                                                     const Limits& limits)
{
    window.setSize (limits.width, limits.height);

    auto sized = limits;
    // The ratio comes from the size the window really took, not the requested one; jmax avoids
    // dividing by a height of 0.
    sized.aspect = (double) window.getWidth() / (double) juce::jmax (1, window.getHeight());
    auto constrainer = makeConstrainer (sized);
    window.setConstrainer (constrainer.get());
    window.setResizable (true, true);
    window.centreWithSize (window.getWidth(), window.getHeight());
    return constrainer;
}

juce::Rectangle<int> constrainDrag (juce::ComponentBoundsConstrainer& constrainer, juce::Rectangle<int> wanted,
                                    juce::Rectangle<int> previous)
{
    // The huge limit area keeps screen edges out of the result, and the flags mark bottom and
    // right as the dragged edges.
    constrainer.checkBounds (wanted, previous, juce::Rectangle<int> (0, 0, 100000, 100000), false, false, true, true);
    return wanted;
}
} // namespace GraphWindowGeometry
