#pragma once

#include "ui/raster/FftCurveFill.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>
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
    /** A line in device pixels; the lines with the same shift share their distances (a group). */
    struct DeviceLine
    {
        float half = 0.0f, shift = 0.0f;
        int group = 0;
        float alpha = 0.0f, red = 0.0f, green = 0.0f, blue = 0.0f; ///< the colour's premultiplied levels
        float opacity = 0.0f;                                      ///< alpha / 255
    };

    /** A stroke's lines in device pixels, their groups and how far they reach from the curve.
        Each clip rectangle's walk holds its own copy: the steps' stores into the image's bytes
        could otherwise be taken to change it, and it would be read again after every one. */
    struct DeviceLines
    {
        std::array<DeviceLine, MAX_LINES> lines {};
        size_t count = 0;
        std::array<float, MAX_LINES> groupShift {};
        int groups = 0;
        float reach = 0.0f, lowestShift = 0.0f, highestShift = 0.0f;
    };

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

    /** The rows of one device column a stroke works on: from `top`, `rows` of them, padded to
        `padded`, a multiple of four. */
    struct ColumnRows
    {
        int top = 0;
        size_t rows = 0, padded = 0;
    };

    /** The steps of a stroke, in order: the lines and the curve in device pixels, then for each
        device column of each clip rectangle the segments near it, the distances of its rows, each
        line's coverage, the outline's and the blend. Inline, and defined where the stroke runs
        (nowhere else calls them), so that a column's steps run without a call between them. */
    static DeviceLines takeLines (std::span<const Line> lines, float scale);
    inline void takeCurve (const std::vector<juce::Point<float>>& curve, float scale, juce::Point<float> origin);
    inline void strokeClipRectangle (DeviceLines pen, const juce::Image::BitmapData& data, juce::Rectangle<int> clip,
                                     const FftCurveFill& outline);
    /** The column's pieces from `segment` on (moved up to the first within reach), and the rows
        they reach inside the clip; none when nothing of the stroke reaches the column there. */
    inline std::optional<ColumnRows> gatherPieces (const DeviceLines& pen, size_t& segment, float centreX,
                                                   juce::Rectangle<int> clip);
    inline void measureDistances (const DeviceLines& pen, const ColumnRows& column, float centreX);
    inline void coverLines (const DeviceLines& pen, size_t padded);
    inline void readOutline (const FftCurveFill& outline, int px, const ColumnRows& column);
    inline void blendColumn (const DeviceLines& pen, const juce::Image::BitmapData& data, int px,
                             const ColumnRows& column) const;

    std::vector<juce::Point<float>> device;
    std::vector<Segment> segments;
    std::array<std::vector<float>, MAX_LINES> squaredDistance; ///< per shift, per row of a column
    std::array<std::vector<float>, MAX_LINES> coverage;        ///< per line, per row of a column
    std::vector<float> outlineCoverage;                        ///< per row of a column
    std::vector<Piece> pieces;
};
