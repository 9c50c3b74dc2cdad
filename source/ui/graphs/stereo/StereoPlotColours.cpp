#include "ui/graphs/stereo/StereoPlotColours.h"

#include "theme/TemplateConstantsV2.h"

namespace StereoPlotColours
{
std::uint32_t colourKey() noexcept
{
    using namespace TemplateConstantsV2;
    const std::uint32_t grid = Graph::VECTORSCOPE_GRID.getARGB();
    const std::uint32_t background = Graph::PLOT_BACKGROUND.getARGB();
    const std::uint32_t point = Graph::VECTORSCOPE_POINT.getARGB();
    return (grid * 2654435761u) ^ background ^ (point * 40503u);
}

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
