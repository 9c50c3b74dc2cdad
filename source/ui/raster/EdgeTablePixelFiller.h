#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    Blends the spans of an edge table of a source's pixels (a gradient's rows, a picture) over a
    premultiplied ARGB image, as the software renderer's gradient and image fillers do: each pixel
    of a span weighed by the span's level as extra alpha, and a run at level 255 (which would weigh
    by 255/256) blended plainly, as the fillers take it whole. Given to juce::EdgeTable::iterate.

    The source gives the pixels of a row:
    - setRow (y) starts row y;
    - pixels (x, count) points at its count pixels from column x;
    - blendRun (line, x, count) blends those pixels over line[x] … line[x + count − 1], with
      juce::PixelARGB::blend's arithmetic.
*/
template <typename Source>
struct EdgeTablePixelFiller
{
    const juce::Image::BitmapData& out;
    Source& source;
    juce::PixelARGB* line = nullptr;

    void setEdgeTableYPos (int y) noexcept
    {
        line = reinterpret_cast<juce::PixelARGB*> (out.getLinePointer (y));
        source.setRow (y);
    }

    void handleEdgeTablePixel (int x, int alphaLevel) noexcept
    {
        line[x].blend (*source.pixels (x, 1), static_cast<juce::uint32> (alphaLevel));
    }

    void handleEdgeTablePixelFull (int x) noexcept { line[x].blend (*source.pixels (x, 1)); }

    void handleEdgeTableLine (int x, int width, int alphaLevel) noexcept
    {
        if (alphaLevel >= 0xff)
        {
            handleEdgeTableLineFull (x, width);
            return;
        }

        const auto* from = source.pixels (x, width);

        for (int i = 0; i < width; ++i)
            line[x + i].blend (from[i], static_cast<juce::uint32> (alphaLevel));
    }

    void handleEdgeTableLineFull (int x, int width) noexcept { source.blendRun (line, x, width); }
};
