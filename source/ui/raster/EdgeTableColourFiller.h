#pragma once

#include "ui/raster/PixelBlend.h"

#include <juce_graphics/juce_graphics.h>

/**
    Fills the spans of an edge table with one colour over a premultiplied ARGB image, as the
    software renderer's solid-colour filler does: a partly covered pixel is blended with its level
    as extra alpha, a run at a level with the colour's alpha first scaled by that level (the
    renderer's two roundings, which differ by a step). Given to juce::EdgeTable::iterate, or to
    BackgroundShapeCache::iterate for the spans kept from one.
*/
struct EdgeTableColourFiller
{
    const juce::Image::BitmapData& pixels;
    juce::PixelARGB colour;
    juce::PixelARGB* line = nullptr;

    void setEdgeTableYPos (int y) noexcept { line = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (y)); }

    void handleEdgeTablePixel (int x, int alphaLevel) noexcept
    {
        line[x].blend (colour, static_cast<juce::uint32> (alphaLevel));
    }

    void handleEdgeTablePixelFull (int x) noexcept { line[x].blend (colour); }

    void handleEdgeTableLine (int x, int width, int alphaLevel) noexcept
    {
        auto scaled = colour;
        scaled.multiplyAlpha (alphaLevel);
        PixelBlend::fillRun (line + x, width, scaled, false);
    }

    void handleEdgeTableLineFull (int x, int width) noexcept { PixelBlend::fillRun (line + x, width, colour, false); }
};
