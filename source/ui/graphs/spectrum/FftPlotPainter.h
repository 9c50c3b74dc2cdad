#pragma once

#include "ui/raster/FftCurveFill.h"
#include "ui/raster/FftCurveStroke.h"
#include "ui/graphs/spectrum/FftViewLayout.h"
#include "ui/widgets/PlotLayers.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>
#include <span>
#include <vector>

/**
    Paints the FFT view's plot: fills, grid and labels from a cached underlay, edge fades and border
    from a cached overlay (PlotLayers), and one filled, glowing curve per channel shown.

    The pictures are drawn at the display's pixel scale and redrawn only when the size, the dB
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
        With `card`, the card the view borrows from: where it lends its part to this paint, that
        part is drawn first, composed with the plot's underlay into one picture (alone when the
        view is too small for a plot). */
    void paint (juce::Graphics& g, int width, int height, const FftViewLayout& layout, float dbFloor,
                const Curves& curves, const BorrowedCard* card = nullptr);

    /** Paints only the curves (between the underlay and the overlay), each an area under the curve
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

    /** The axis labels a view of `width` × `height` laid out as `layout` draws with its plot's
        bottom at `dbFloor`: every one keeps its place, and one that a control lies over, or that
        would come near another, is left out (the ends of each axis and its main divisions stay
        longest). Message thread only (it measures text). */
    static std::vector<AxisLabel> placeLabels (int width, int height, const FftViewLayout& layout, float dbFloor,
                                               std::span<const juce::Rectangle<int>> obstacles);

    /** How the labels are placed, in view coordinates: the box a label is drawn into. */
    struct PlacedLabel
    {
        AxisLabel label;
        juce::Rectangle<int> box;
        juce::Justification justification = juce::Justification::centred;
    };

    /** Where the last paint's redraw of the cached images put a label in or took one out (the
        ink of each, a little grown), in view coordinates; empty when it kept the labels as they
        were. A paint shows the change only where it reaches, so the view repaints the rest. */
    const juce::RectangleList<int>& getChangedLabelArea() const noexcept { return changedLabelArea; }

    /** How many times the underlay (with the overlay) has been drawn. */
    int getUnderlayBuilds() const noexcept { return layers.getUnderlayBuilds(); }

    /** What the cached pictures show besides the size and the palette's colours. */
    struct Settings
    {
        float dbFloor = 0.0f;
        int labelObstaclesVersion = 0; ///< moves with every change of the label obstacles

        bool operator== (const Settings&) const noexcept = default;
    };

    /** The cached pictures. */
    const PlotLayers<Settings>& getPlotLayers() const noexcept { return layers; }

    /** The curve of one channel as (x, y) points, one per column; empty when it has fewer than two
        points. */
    static void buildCurve (const std::vector<float>& levels, int pointCount, const juce::Rectangle<float>& plot,
                            float dbFloor, std::vector<juce::Point<float>>& points);

    /** The x of a grid frequency in a plot. */
    static int gridLineX (float frequency, const juce::Rectangle<float>& plot) noexcept;

private:
    void drawUnderlay (juce::Graphics& g, int width, int height, const FftViewLayout& layout, float dbFloor);
    void drawOverlay (juce::Graphics& g, const FftViewLayout& layout);
    static std::vector<PlacedLabel> place (int width, int height, const FftViewLayout& layout, float dbFloor,
                                           std::span<const juce::Rectangle<int>> obstacles);
    /** Adds to changedLabelArea every label drawn before or now but not both. */
    void addChangedLabels (const std::vector<AxisLabel>& previousLabels);

    // The underlay and the overlay, which is transparent but for its fades and border.
    PlotLayers<Settings> layers;
    std::vector<juce::Point<float>> points;
    FftCurveFill curveFill;
    FftCurveStroke curveStroke;
    std::vector<juce::Rectangle<int>> labelObstacles;
    int labelObstaclesVersion = 0;
    std::vector<AxisLabel> drawnLabels;
    juce::RectangleList<int> changedLabelArea;
};
