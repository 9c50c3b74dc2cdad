#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    A layer composed over the part of a picture it covers, as the renderer would draw the layer
    over the picture: for a view that draws on a card and shows the card's picture under its own
    layer in one blend.
*/
struct LayerOverPicture
{
    /** A new ARGB image of `layer`'s size: the picture's pixels from `offset` on (the same device
        grid, moved by whole pixels; transparent where the layer reaches past the picture), with
        `layer` (premultiplied ARGB) blended over them. */
    static juce::Image compose (const juce::Image& picture, juce::Point<int> offset, const juce::Image& layer);
};
