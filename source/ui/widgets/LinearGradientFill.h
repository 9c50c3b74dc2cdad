#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    Fills a rounded rectangle with a linear gradient, as Graphics::setGradientFill followed by
    fillRoundedRectangle would, leaving that gradient as the context's fill.

    JUCE's software renderer works out every pixel's gradient entry while it blends, which makes a
    large translucent gradient cost several times a plain image draw. At a device scale of 1 this
    renders the gradient's entries for the visible part into an image made for this paint only
    (the same entries, worked out the same way) and draws it through the rounded rectangle's
    outline. Other scales, other contexts, radial gradients and a paint with the fast paths off
    (SoftwareRendererAccess::setEnabled) take JUCE's own path.
*/
struct LinearGradientFill
{
    static void fillRoundedRectangle (juce::Graphics& g, const juce::ColourGradient& gradient,
                                      juce::Rectangle<float> bounds, float cornerRadius);

    /** The gradient's colours for the area, in device pixels of a context whose origin is at the
        integer offset of the area: what JUCE's linear gradient renderer blends there. */
    static void renderEntries (juce::Image& image, const juce::ColourGradient& gradient, juce::Rectangle<int> area);
};
