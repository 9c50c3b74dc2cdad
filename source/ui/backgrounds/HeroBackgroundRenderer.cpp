/*
 * Paints a soft elliptical glow and supplies the logo mark as a path. The two jobs share no state:
 * fillGlow builds its gradient from a fixed table of stops on each call, while getLogoMarkPath has
 * findLargestPath parse the SVG once and then returns the same path.
 */
#include "ui/backgrounds/HeroBackgroundRenderer.h"

#include "ui/backgrounds/BackgroundArt.h"
#include "ui/backgrounds/BackgroundPixels.h"

#include <array>
#include <cmath>
#include <functional>

namespace HeroBackground
{
namespace
{
// One point of the glow's falloff: the position runs from 0 at the centre to 1 at the rim, and the
// factor is multiplied by the style's glow strength.
struct Stop
{
    double position;
    float alphaFactor;
};

// clang-format off
    constexpr std::array<Stop, 13> GLOW_STOPS { {
        { 0.0, 0.1961f }, { 0.3665, 0.1945f }, { 0.4275, 0.1905f }, { 0.4915, 0.1788f }, { 0.5475, 0.1624f },
        { 0.6060, 0.1401f }, { 0.6810, 0.1046f }, { 0.7580, 0.0644f }, { 0.8405, 0.0311f }, { 0.8790, 0.0202f },
        { 0.9355, 0.0081f }, { 0.9980, 0.0002f }, { 1.0, 0.0f },
    } };
// clang-format on

constexpr float CIRCLE_TOLERANCE = 0.01f;
} // namespace

void Renderer::fillGlow (juce::Graphics& g, juce::Rectangle<float> area, juce::Point<float> centre, float rx, float ry,
                         const Style& style)
{
    if (style.glowStrength <= 0.0f)
        return;

    const auto colour = style.glowColour.withMultipliedBrightness (style.brightness);
    const auto stopColour = [&] (const Stop& stop)
    {
        // Strength 2 gives the centre an alpha of 0.3922; above about 5.1 the centre is clamped to
        // 1 and the glow's middle flattens.
        return BackgroundPixels::withAlphaFraction (colour,
                                                    juce::jlimit (0.0f, 1.0f, style.glowStrength * stop.alphaFactor));
    };

    juce::ColourGradient gradient (stopColour (GLOW_STOPS.front()), centre, stopColour (GLOW_STOPS.back()),
                                   { centre.x, centre.y + ry }, true);

    // The first and last stops are skipped because the constructor already set them.
    for (size_t i = 1; i + 1 < GLOW_STOPS.size(); ++i)
        gradient.addColour (GLOW_STOPS[i].position, stopColour (GLOW_STOPS[i]));

    juce::FillType fill (gradient);

    // The gradient is a circle of radius ry, stretched sideways about its centre: rx 300 and ry
    // 200 scale x by 1.5. The transform affects the fill, not the rectangle being filled.
    if (std::abs (rx - ry) > CIRCLE_TOLERANCE && ry != 0.0f)
        fill.transform = juce::AffineTransform::scale (rx / ry, 1.0f, centre.x, centre.y);

    g.setFillType (fill);
    g.fillRect (area);
}

juce::Path Renderer::findLargestPath (const juce::String& svgText)
{
    juce::Path mark;
    const auto document = juce::XmlDocument::parse (svgText);

    if (document == nullptr)
        return mark;

    float largestArea = 0.0f;

    // A std::function, so that the lambda can call itself for nested elements.
    std::function<void (const juce::XmlElement&)> visit = [&] (const juce::XmlElement& element)
    {
        if (element.getTagName().equalsIgnoreCase ("path"))
        {
            auto path = juce::Drawable::parseSVGPath (element.getStringAttribute ("d"));
            const auto bounds = path.getBounds();
            const auto area = bounds.getWidth() * bounds.getHeight();

            // Compares bounding boxes, not filled areas. The first of two equal paths wins, and
            // one without width or height is never chosen, so the result can be empty.
            if (area > largestArea)
            {
                largestArea = area;
                mark = std::move (path);
            }
        }

        for (auto* child : element.getChildIterator())
            visit (*child);
    };

    visit (*document);
    return mark;
}

const juce::Path& Renderer::getLogoMarkPath()
{
    // Initialised once, on the first call, so the returned reference stays valid between calls; an
    // empty result is kept as well.
    static const juce::Path mark = []
    {
        const auto svg = BackgroundArt::logoMarkSvg();
        return findLargestPath (juce::String::fromUTF8 (static_cast<const char*> (svg.data), svg.size));
    }();

    return mark;
}
} // namespace HeroBackground
