#pragma once

#include "ui/raster/FftCurveFill.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <span>
#include <vector>

/**
    Strokes a spectrum curve (a polyline with x rising, one point per column) with up to three
    lines of the same centre, written straight into a software renderer's image, clipped to the
    plot's rounded outline as a curve fill worked it out.

    No outline of the stroke is made. Each device pixel column visits only the pixels within
    reach of the few segments around it, and a pixel's coverage by a line of width w is the
    overlap of the pixel's extent across the curve with the line's: at distance d from the
    polyline, max (0, min (d + 1/2, w / 2) - max (d - 1/2, -w / 2)), at most 1. Distance to the
    polyline makes round joins and round caps. A line may be shifted down (a shadow): its
    distance is taken from the pixel moved up by that shift. Per pixel the lines, each scaled by
    its coverage and the outline's, are composed over each other in their order, and the result
    is blended once over the image with the renderer's arithmetic (four rows of a column at a
    time where SSE2 is there). Composing first rounds a pixel a level or two apart from blending
    the lines one after the other. Message thread only.

    The overlap is BoxCoverage's, shared with the spectrogram's rows; the rest stays its own: the
    rows measure across their minor axis, not by distance, and CoverageMask's capsules divide by
    the squared length per pixel where this multiplies by its inverse, so either would move pixels.
*/
class FftCurveStroke
{
public:
    static constexpr int MAX_LINES = 3;

    /** One line of the stroke, in the context's coordinates. */
    struct Line
    {
        float width = 1.0f;
        float shiftY = 0.0f; ///< how far the line lies below the curve
        juce::Colour colour;
    };

    /** Strokes `curve` (at least two points, x rising) with `lines`, in order. Returns false,
        drawing nothing, when the context is not a software renderer clipped to rectangles with
        whole device pixels at its origin and a uniform scale, or when `outline` has not filled
        for this context's transform: the caller then strokes paths itself. */
    bool stroke (juce::Graphics& g, const std::vector<juce::Point<float>>& curve, std::span<const Line> lines,
                 const FftCurveFill& outline);

private:
    /** A segment's part near one column, with what its distance needs. */
    struct Piece
    {
        float ax, ay, dx, dy, inverseLengthSquared;
        float low, high; ///< the y range of its part within reach of the column
    };

    /** A segment's terms, the same for every column near it. */
    struct Segment
    {
        float dx, dy, slope, inverseLengthSquared;
    };

    std::vector<juce::Point<float>> device;
    std::vector<Segment> segments;
    std::array<std::vector<float>, MAX_LINES> squaredDistance; ///< per shift, per row of a column
    std::array<std::vector<float>, MAX_LINES> coverage;        ///< per line, per row of a column
    std::vector<float> outlineCoverage;                        ///< per row of a column
    std::vector<Piece> pieces;
};
