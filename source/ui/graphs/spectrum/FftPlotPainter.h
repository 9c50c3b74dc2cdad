#pragma once

#include "ui/raster/FftCurveFill.h"
#include "ui/raster/FftCurveStroke.h"
#include "ui/graphs/spectrum/FftViewLayout.h"
#include "ui/raster/DeviceImageBlit.h"
#include "ui/widgets/CardCarriedLayer.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>
#include <vector>

/**
    Paints the FFT view's plot: background fills, grid, labels, edge fades and border from two
    cached images, and one filled, glowing curve per channel shown.

    The images are drawn at the display's pixel scale and redrawn only when the pixel size, the dB
    floor, the controls over the axis labels or the palette (its revision) changes. Each curve has
    one point per pixel column, the loudest of the display points it covers, so narrow peaks stay
    visible. Message thread only.
*/
class FftPlotPainter
{
public:
    static constexpr int NUM_CHANNELS = 5;

    /** What the curves show. */
    struct Curves
    {
        /** Display levels in dB per channel (stereo, left, right, mid, side). */
        std::array<const std::vector<float>*, NUM_CHANNELS> levels {};
        /** The channel's button is on. */
        std::array<bool, NUM_CHANNELS> shown {};
        /** The channel has had a frame analysed. */
        std::array<bool, NUM_CHANNELS> hasFrame {};
        /** Points in use (the analysis's display point count). */
        int pointCount = 0;
    };

    /** Paints a view of `width` × `height` laid out as `layout`, the plot's bottom at `dbFloor`.
        With `card`, the card the view carries: where it lends its part under the view, that part
        is drawn first, composed with the plot's background into one picture. */
    void paint (juce::Graphics& g, int width, int height, const FftViewLayout& layout, float dbFloor,
                const Curves& curves, CardCarriedLayer* card = nullptr);

    /** Paints only the curves (the layer between the cached images), each an area under the curve
        and three strokes along it, inside the plot's rounded outline. */
    void drawCurves (juce::Graphics& g, const FftViewLayout& layout, float dbFloor, const Curves& curves);

    /** Areas of the view that controls lie over: an axis label that would meet one is left out.
        A change redraws the cached images at the next paint. */
    void setLabelObstacles (std::vector<juce::Rectangle<int>> obstacles);

    /** One axis label as drawn: its text and the rectangle the text covers. */
    struct AxisLabel
    {
        juce::String text;
        juce::Rectangle<int> ink;
    };

    /** The axis labels (frequencies, then levels) drawn by the last redraw of the cached images. */
    const std::vector<AxisLabel>& getDrawnLabels() const noexcept { return drawnLabels; }

    /** Where the last paint's redraw of the cached images put a label in or took one out (the
        ink of each, a little grown), in view coordinates; empty when it kept the labels as they
        were. A paint shows the change only where it reaches, so the view repaints the rest. */
    const juce::RectangleList<int>& getChangedLabelArea() const noexcept { return changedLabelArea; }

    /** How many times the cached images have been drawn. */
    int getCacheBuilds() const noexcept { return cacheBuilds; }

    /** The curve of one channel as (x, y) points, one per column; empty when it has fewer than two
        points. */
    static void buildCurve (const std::vector<float>& levels, int pointCount, const juce::Rectangle<float>& plot,
                            float dbFloor, std::vector<juce::Point<float>>& points);

    /** The x of a grid frequency in a plot. */
    static int gridLineX (float frequency, const juce::Rectangle<float>& plot) noexcept;

private:
    struct CacheKey
    {
        int pixelWidth = 0, pixelHeight = 0, width = 0, height = 0;
        float dbFloor = 0.0f;
        juce::uint32 paletteRevision = 0;

        bool operator== (const CacheKey&) const noexcept = default;
    };

    void drawBackground (juce::Graphics& g, int width, int height, const FftViewLayout& layout, float dbFloor);
    void drawOverlay (juce::Graphics& g, const FftViewLayout& layout);
    /** Adds to changedLabelArea every label drawn before or now but not both. */
    void addChangedLabels (const std::vector<AxisLabel>& previousLabels);
    /** Where the cached images go straight into the device pixels: whole device pixels at their
        own scale. */
    std::optional<DeviceImageBlit::DeviceOrigin> findCachedPlacement (juce::Graphics& g, int width, int height) const;

    juce::Image background, overlay;
    // The rows' runs that hold anything: the overlay is transparent but for its fades and border.
    DeviceImageBlit::Spans backgroundSpans, overlaySpans;
    CacheKey key;
    bool cached = false;
    int cacheBuilds = 0;
    std::vector<juce::Point<float>> points;
    FftCurveFill curveFill;
    FftCurveStroke curveStroke;
    std::vector<juce::Rectangle<int>> labelObstacles;
    bool obstaclesChanged = false;
    std::vector<AxisLabel> drawnLabels;
    juce::RectangleList<int> changedLabelArea;
};
