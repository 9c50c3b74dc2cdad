#pragma once

#include "ui/graphs/stereo/StereoPlotColours.h"

#include <juce_graphics/juce_graphics.h>

/** The glass the stereo views lay over their plot, in their overlay picture. */
namespace StereoPlotGlass
{
/** Inside `plot`, the plot's background rising from transparent at `shadeTop` to `shadeAlpha`
    (a byte) at `shadeBottom`; then a soft shadow of the outline 0.8 px below it and the outline
    itself in the grid's colour. */
inline void draw (juce::Graphics& g, const juce::Path& plot, juce::Colour background, juce::Colour grid,
                  juce::Point<float> shadeTop, juce::Point<float> shadeBottom, int shadeAlpha)
{
    using StereoPlotColours::atByte;

    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (plot);
        g.setGradientFill (juce::ColourGradient (atByte (background, 0), shadeTop, atByte (background, shadeAlpha),
                                                 shadeBottom, false));
        g.fillPath (plot);
    }

    g.setColour (atByte (background, 0x7a));
    g.strokePath (plot, juce::PathStrokeType (2.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                  juce::AffineTransform::translation (0.0f, 0.8f));
    g.setColour (atByte (grid, 0xb8));
    g.strokePath (plot, juce::PathStrokeType (1.05f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace StereoPlotGlass
