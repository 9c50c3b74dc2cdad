#pragma once

#include "ui/raster/CoverageMask.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <vector>

/**
    The waveform view's traces, composed in one layer at the display's pixel density and drawn in
    one go: for each trace the area between its line and a base (a vertical two-colour gradient),
    then its line, each laid over what the layer already holds.

    The traces hold up to one point per pixel column and change every frame; as paths their areas
    and lines would each go through JUCE's edge tables and a blit of their own. Here an area is one
    run of pixels per device column and a line a few pixels per column. While the fast paths are
    off (SoftwareRendererAccess) it holds no layer and composes nothing: its caller draws the
    traces with juce::Graphics. Message thread only; the layer is kept between frames.
*/
class WaveformTraceRasteriser
{
public:
    WaveformTraceRasteriser() = default;

    /** Starts a frame for the plot rectangle `area` (view pixels) drawn at `scale`. False while
        the fast paths are off: the frame then composes nothing and draws nothing, and the caller
        draws the traces itself. */
    bool begin (juce::Rectangle<float> area, float scale);

    /** The region between the polyline through (area.x + i × area.w / n, ys[i]), i = 0 … n - 1, and
        the line y = base, over the polyline's x range. The gradient runs from `topColour` at y =
        topY to `bottomColour` at y = bottomY and holds its end colours beyond. */
    void fillArea (const float* ys, int n, float base, juce::Colour topColour, float topY, juce::Colour bottomColour,
                   float bottomY);

    /** The polyline through the same points, `width` view pixels wide, in the colour. */
    void strokeLine (const float* ys, int n, float width, juce::Colour colour);

    /** A rectangle in view pixels, in the colour. */
    void fillRect (juce::Rectangle<float> rect, juce::Colour colour);

    /** Draws what the frame composed. */
    void draw (juce::Graphics& g) const;

    /** A composed pixel at a device position inside the area (for tests). */
    juce::Colour getPixel (int x, int y) const;

private:
    void touch (juce::Rectangle<int> area) noexcept;

    juce::Image layer;
    std::unique_ptr<juce::Image::BitmapData> pixels;
    juce::Rectangle<float> viewArea;
    juce::Rectangle<int> dirty;
    float scale = 1.0f;
    std::vector<juce::PixelARGB> rowColours;
    CoverageMask lineCoverage;

    JUCE_DECLARE_NON_COPYABLE (WaveformTraceRasteriser)
};
