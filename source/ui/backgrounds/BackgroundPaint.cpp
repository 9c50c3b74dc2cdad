/*
 * Turns simple drawing requests into fills and strokes on a BackgroundCanvas. Ellipses and lines
 * become paths, while glows and linear fills become gradients. The helpers keep no state, so the
 * result depends on the order in which a caller layers them.
 */
#include "ui/backgrounds/BackgroundPaint.h"

#include "theme/TemplateConstantsV2.h"

namespace BackgroundPaint
{
void fillGlow (BackgroundCanvas& canvas, int width, int height, juce::Point<float> centre, float radius,
               juce::Colour colour, float alpha)
{
    const auto bounds = juce::Rectangle<int> (0, 0, width, height);

    // Written as a negated comparison so that a radius that is not a number is rejected along with
    // zero and negative ones.
    if (bounds.isEmpty() || ! (radius > 0.0f))
        return;

    // Limits the fill to pixels the glow can reach: centre (10, 10) with radius 20 on a 100 by 100
    // area gives 0 to 30 on both axes.
    const auto square = juce::Rectangle<float> (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius)
                            .getSmallestIntegerContainer()
                            .getIntersection (bounds);

    if (square.isEmpty())
        return;

    // The outer stop is the same colour at alpha 0, so the square's corners beyond the radius stay
    // unpainted.
    canvas.fillRect (square, juce::ColourGradient (BackgroundPixels::withAlphaFraction (colour, alpha), centre,
                                                   colour.withAlpha (static_cast<juce::uint8> (0)),
                                                   { centre.x + radius, centre.y }, true));
}

void fillBounds (BackgroundCanvas& canvas, juce::Colour colour)
{
    canvas.fill (colour);
}

void fillLinear (BackgroundCanvas& canvas, juce::Colour c1, juce::Point<float> p1, juce::Colour c2,
                 juce::Point<float> p2)
{
    canvas.fill (juce::ColourGradient (c1, p1, c2, p2, false));
}

void fillEllipse (BackgroundCanvas& canvas, juce::Rectangle<float> area, juce::Colour colour)
{
    juce::Path p;
    p.addEllipse (area);
    canvas.fillPath (p, colour);
}

void drawEllipse (BackgroundCanvas& canvas, juce::Rectangle<float> area, float lineThickness, juce::Colour colour)
{
    juce::Path p;

    if (area.getWidth() == area.getHeight())
    {
        // A circle's outline is the ring between two circles, as juce::Graphics draws it.
        p.addEllipse (area.expanded (lineThickness * 0.5f));
        p.addEllipse (area.reduced (lineThickness * 0.5f));
        // Even-odd filling leaves the inner circle empty. A diameter of 20 with thickness 2 fills
        // between diameters 22 and 18, centring the line on the edge.
        p.setUsingNonZeroWinding (false);
        canvas.fillPath (p, colour);
        return;
    }

    p.addEllipse (area);
    canvas.strokePath (p, juce::PathStrokeType (lineThickness), colour);
}

void drawLine (BackgroundCanvas& canvas, juce::Line<float> line, float lineThickness, juce::Colour colour)
{
    juce::Path p;
    p.addLineSegment (line, lineThickness);
    canvas.fillPath (p, colour);
}

void fillDarkOverlay (BackgroundCanvas& canvas)
{
    canvas.fillLast (TemplateConstantsV2::Atmospheric::DARK_OVERLAY);
}
} // namespace BackgroundPaint
