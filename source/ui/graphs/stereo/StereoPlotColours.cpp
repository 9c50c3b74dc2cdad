/*
 * Measures a plot in physical pixels: the context's scale, or 1 when that is not positive, and an
 * image size of at least 1 by 1.
 */
#include "ui/graphs/stereo/StereoPlotColours.h"

namespace StereoPlotColours
{
float pixelScale (juce::Graphics& g) noexcept
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    return scale > 0.0f ? scale : 1.0f;
}

juce::Point<int> imageSize (float width, float height, float scale) noexcept
{
    return { juce::jmax (1, juce::roundToInt (width * scale)), juce::jmax (1, juce::roundToInt (height * scale)) };
}
} // namespace StereoPlotColours
