#pragma once

#include "ui/raster/DeviceImageBlit.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <initializer_list>
#include <vector>

/**
    The fixed layers of a stereo readout (its scale lines and labels) as pictures, made once per
    size, pixel scale, font and palette revision and, where the context allows, blended straight
    into the device pixels. Each layer has a picture of its own, so that no pixel of a picture
    holds two layers and each frame draws what drawing the layers one after another would. Where
    the context does not allow it, the layers are drawn as they are. Message thread only.
*/
class ReadoutLayerPictures
{
public:
    using Layer = std::function<void (juce::Graphics&)>;

    /** What the layers depend on besides the size, the scale and the palette: their font. */
    struct Look
    {
        juce::Font font;

        bool operator== (const Look&) const = default;
    };

    /** Draws the layers, in order, over a readout of `size` in `look`: the pictures are made again
        when either, or the palette, changes. */
    void draw (juce::Graphics& g, juce::Point<int> size, const Look& look, std::initializer_list<Layer> layers);

private:
    struct Picture
    {
        juce::Image image;
        DeviceImageBlit::Spans spans;
    };

    std::vector<Picture> pictures;
    // What the pictures were made for.
    juce::Point<int> pictureSize;
    float pictureScale = 0.0f;
    Look pictureLook { juce::Font() };
    juce::uint32 picturePaletteRevision = 0;
};
