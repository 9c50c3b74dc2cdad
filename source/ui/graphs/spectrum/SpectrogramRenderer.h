#pragma once

#include "ui/graphs/spectrum/SpectrogramHistory.h"
#include "ui/graphs/spectrum/SpectrogramProjection.h"
#include "ui/raster/SpectrogramRowRasteriser.h"
#include "ui/widgets/PlotLayers.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

/**
    Paints the spectrogram: a 3D box of frequency (bent logarithmic axis), level and time, with
    the history rows as thin coloured lines, the newest in front.

    Everything under the rows (floor shading, grid, box, axes, labels and the grid-warp hover) is
    drawn into one picture at the display's pixel scale (PlotLayers) and kept until the size, a
    view setting or the palette (its revision) changes; the card's part under it is composed
    with it again only when the card's picture changes. Each paint restores a copy of
    that image where the last paint's rows changed it, draws the rows into the copy from a
    snapshot of only the rows drawn, and draws the copy once: its runs blended straight into a
    software target on whole device pixels, else clipped to what is not transparent in it. The
    rows' projection is prepared per column and per row rather than per point. Message thread
    only.
*/
class SpectrogramRenderer
{
public:
    /** Everything a paint depends on besides the history. */
    struct State
    {
        SpectrogramProjection::ViewSettings view;
        int renderedSliceCount = 160;
        float fadeOpacity = 1.0f;
        float intensityAlpha = 1.0f;
        float sliceStrokeWidth = 0.45f;
        float gridWarp = 0.0f;
        bool gridWarpHovered = false;
    };

    /** One history row drawn in a paint. */
    struct RenderedFrameSlice
    {
        int frameIndex = 0;
        float ageUnits = 0.0f;
        float sliceDepth = 0.0f;
        float viewDistance = 0.0f;
        juce::Point<float> anchor;
    };

    /** One amplitude label box. */
    struct AxisTextLabel
    {
        int value = 0;
        juce::Rectangle<int> bounds;
    };

    /** Paints a view of `width` × `height` into `g`. With `card` (the part of the view's card lent
        to this paint, which the view then draws itself), that part is composed under the rows'
        underlay. */
    void paint (juce::Graphics& g, int width, int height, const State& state, const SpectrogramHistory& history,
                const std::optional<CardLending::LentPicture>& card = std::nullopt);

    /** The rows stroked by the last paint, in drawing order. */
    const std::vector<RenderedFrameSlice>& getDrawnSlices() const noexcept { return drawnSlices; }
    /** The amplitude labels drawn by the last rebuild of the underlay (one that would have
        met another is left out). */
    const std::vector<AxisTextLabel>& getAmplitudeLabels() const noexcept { return amplitudeLabels; }
    /** The frequency labels drawn by the last rebuild of the underlay: the frequency in Hz
        and the rectangle its text covers. Labels that would have met another are not here. */
    const std::vector<AxisTextLabel>& getFrequencyLabels() const noexcept { return frequencyLabels; }
    /** How many times the underlay has been drawn. */
    int getUnderlayBuilds() const noexcept { return layers.getUnderlayBuilds(); }
    /** The first points of the columns of the last paint. */
    const std::vector<int>& getSampledBinIndices() const noexcept { return sampledBinIndices; }

    /** The rectangles the axis labels (levels, frequencies, depth) of a view of w x h in `state`
        cover, cut to where the axes are drawn. Message thread only (it measures text). */
    static std::vector<juce::Rectangle<int>> axisLabelBoxes (int width, int height, const State& state);

    /** The depth labels' fall-back check: whether a box meets an amplitude label grown by 2 px to
        the sides and 1 px up and down. */
    static bool meetsAmplitudeLabel (juce::Rectangle<int> box, const std::vector<AxisTextLabel>& labels) noexcept;

    /** What the underlay shows besides the size and the palette's colours. */
    struct LayerSettings
    {
        SpectrogramProjection::ViewSettings view;
        float gridWarp = 0.0f;
        bool hovered = false;

        bool operator== (const LayerSettings& other) const noexcept;
    };

    /** The underlay, with the card's part composed under it when lent. */
    const PlotLayers<LayerSettings>& getPlotLayers() const noexcept { return layers; }

private:
    /** One axis label as placed: what it shows, the box it is drawn into and what its text covers. */
    struct PlacedLabel
    {
        enum class Kind
        {
            level,
            frequency,
            depth
        };

        Kind kind = Kind::level;
        int value = 0;
        juce::String text;
        juce::Rectangle<int> box;
        juce::Justification justification = juce::Justification::centred;
        juce::Rectangle<int> ink;
    };

    struct PlacedLabels
    {
        float fontHeight = 12.0f;
        std::vector<PlacedLabel> labels;
    };

    /** Where the axis labels go (a label that would run into another is left out). */
    static PlacedLabels placeAxisLabels (int width, int height, const State& state,
                                         const SpectrogramProjection::Context& context);
    /** Where the axes and their labels are drawn: the plot area, wider at the sides and lower. */
    static juce::Rectangle<int> axisClip (const SpectrogramProjection::Context& context) noexcept;

    /** The smallest rectangle holding every pixel of `image` that is not fully transparent. */
    static juce::Rectangle<int> opaqueBounds (const juce::Image& image);
    /** Copies `area` of one ARGB image into another of the same size. */
    static void copyArea (const juce::Image& from, juce::Image& to, juce::Rectangle<int> area);
    void drawUnderlay (juce::Graphics& g, int width, int height, const State& state,
                       const SpectrogramProjection::Context& context);
    void drawFloorAndGrid (juce::Graphics& g, const State& state, const SpectrogramProjection::Context& context);
    void drawBox (juce::Graphics& g, const SpectrogramProjection::Context& context);
    void drawAxes (juce::Graphics& g, int width, int height, const State& state,
                   const SpectrogramProjection::Context& context);
    /** Fills frameSpans with the underlay's runs joined with `rows` (pixels). */
    void frameSpansFor (const DeviceImageBlit::Spans& underlaySpans, juce::Rectangle<int> rows);
    void drawRows (float pixelScale, const State& state, const SpectrogramProjection::Context& context,
                   const SpectrogramHistory& history);

    PlotLayers<LayerSettings> layers;
    /** The underlay as the last paint showed it (over the card's part, or alone), and what of
        it is not transparent, in pixels. */
    juce::Image shownUnderlay;
    juce::Rectangle<int> underlayContent;
    /** The runs of the last frame drawn. */
    DeviceImageBlit::Spans frameSpans;

    juce::Image frame;
    /** The pixels the rows of the last paint may have changed. */
    juce::Rectangle<int> rowsArea;
    SpectrogramRowRasteriser rasteriser;
    SpectrogramHistory::Snapshot snapshot;
    std::vector<int> sampledBinIndices;
    std::vector<float> sampledBinPositions;
    std::vector<RenderedFrameSlice> slices;
    std::vector<RenderedFrameSlice> drawnSlices;
    std::vector<juce::Point<float>> rowPoints;
    std::vector<SpectrogramProjection::ColumnTerms> columnTerms;
    /** A row's level per column and its projected points (a multiple of four long). */
    std::vector<float> rowLevels, rowXs, rowYs;
    std::vector<AxisTextLabel> amplitudeLabels;
    std::vector<AxisTextLabel> frequencyLabels;
};
