#include "ui/backgrounds/BackgroundPaint.h"

#include "theme/TemplateConstantsV2.h"

namespace BackgroundPaint
{
void fillGlow (juce::Graphics& g, int width, int height, juce::Point<float> centre, float radius, juce::Colour colour,
               float alpha)
{
    const auto bounds = juce::Rectangle<float> (0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height));

    if (bounds.isEmpty() || ! (radius > 0.0f))
        return;

    const auto square = juce::Rectangle<float> (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius)
                            .getSmallestIntegerContainer()
                            .toFloat()
                            .getIntersection (bounds);

    if (square.isEmpty())
        return;

    g.setGradientFill (juce::ColourGradient (BackgroundPixels::withAlphaFraction (colour, alpha), centre,
                                             colour.withAlpha (static_cast<juce::uint8> (0)),
                                             { centre.x + radius, centre.y }, true));
    g.fillRect (square);
}

void fillBounds (juce::Graphics& g, int width, int height, juce::Colour colour)
{
    g.setColour (colour);
    g.fillRect (0, 0, width, height);
}

void fillLinear (juce::Graphics& g, int width, int height, juce::Colour c1, juce::Point<float> p1, juce::Colour c2,
                 juce::Point<float> p2)
{
    if (width <= 0 || height <= 0)
        return;

    g.setGradientFill (juce::ColourGradient (c1, p1, c2, p2, false));
    g.fillRect (0, 0, width, height);
}

void fillDarkOverlay (juce::Graphics& g, int width, int height)
{
    fillBounds (g, width, height, TemplateConstantsV2::Atmospheric::DARK_OVERLAY);
}
} // namespace BackgroundPaint
