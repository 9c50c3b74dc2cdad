/*
 * Paints the spectrogram in two parts: an underlay of grid, box and axes that is redrawn when its
 * key changes, and the history rows, drawn anew in each paint. Both meet in `frame`, which is
 * restored from the underlay, receives the rows and is then drawn to the target. The members
 * `shownUnderlay`, `underlayContent` and `rowsArea` carry over from one paint to the next and tell
 * how much of the frame has to be restored and shown. One projection context per paint places the
 * underlay and the rows alike, and label placement is shared between drawing the axes and
 * reporting the label boxes.
 */
#include "ui/graphs/spectrum/SpectrogramRenderer.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/spectrum/SpectrogramRenderSteps.h"
#include "ui/graphs/spectrum/SpectrogramViewLayout.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/AxisLabelPlacement.h"
#include "ui/raster/AlphaByte.h"
#include "ui/raster/DeviceImageBlit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace
{
namespace Palette = TemplateConstantsV2;
namespace Steps = SpectrogramRenderSteps;
using Projection = SpectrogramProjection;

constexpr int FLOOR_STRIPS = 24;
// Steps between the upright grids; both ends are drawn, so 4 steps make five grids, at 0, 1/4,
// 1/2, 3/4 and all of the box's depth.
constexpr int WALL_STEPS = 4;
// Room beside the plot for the axis labels. At the largest font, 16, a level label starts 64 left
// of its anchor, so one anchored on the plot's left edge still fits into 72.
constexpr float AXIS_CLIP_SIDES = 72.0f;
constexpr float AXIS_CLIP_BELOW = 56.0f;
constexpr float MIN_ANCHOR_SPACING = 1.0f;
/** Room kept between two axis labels, one above the other. */
constexpr int LABEL_GAP_PX = 1;
/** Which frequency labels stay when they crowd: 20 Hz and 20 kHz, then 100 Hz, 1 kHz and
    10 kHz, then the rest (in the order of the grid frequencies). */
constexpr std::array<int, 9> FREQUENCY_LABEL_RANKS { 0, 2, 1, 2, 2, 1, 2, 1, 0 };
// Ranks and grid frequencies are matched by index, so a frequency added to one list alone must not
// compile.
static_assert (FREQUENCY_LABEL_RANKS.size() == SpectrogramRenderSteps::GRID_FREQUENCIES_HZ.size());

juce::Colour withAlphaByte (juce::Colour c, int alphaByte)
{
    // The cast picks the overload that sets the alpha byte. A plain int converts equally well to
    // the float overload, which takes a proportion, and the call would be ambiguous.
    return c.withAlpha ((juce::uint8) alphaByte);
}

juce::Colour atAlpha (juce::Colour c, float alpha)
{
    return c.withAlpha (alphaByte (alpha, AlphaRounding::halfToEven));
}

bool drawsGrid (Projection::ViewPlacementMode placement)
{
    return placement == Projection::ViewPlacementMode::EnvelopeGrid
           || placement == Projection::ViewPlacementMode::FrontGrid;
}

// Here z counts from the front face at 0 to the context's depthExtent at the back. It is not the
// origin-based depth that projectFast takes.
juce::Point<float> view (float x, float level, float z, const Projection::Context& c)
{
    const auto p = Projection::projectToView (x, level, z, c);
    return { p.x, p.y };
}

void line (juce::Graphics& g, juce::Point<float> a, juce::Point<float> b, float thickness)
{
    g.drawLine ({ a, b }, thickness);
}

// The corners have to follow each other around the outline; swapping two neighbours would make the
// sides cross.
juce::Path quad (juce::Point<float> a, juce::Point<float> b, juce::Point<float> c, juce::Point<float> d)
{
    juce::Path p;
    p.startNewSubPath (a);
    p.lineTo (b);
    p.lineTo (c);
    p.lineTo (d);
    p.closeSubPath();
    return p;
}

// Compares every field of ViewSettings exactly. A field added there has to be added here too, or
// two views that differ only in it count as the same and the kept underlay no longer matches the
// view.
bool sameView (const Projection::ViewSettings& a, const Projection::ViewSettings& b) noexcept
{
    return a.yaw == b.yaw && a.pitch == b.pitch && a.roll == b.roll && a.depth == b.depth
           && a.perspective == b.perspective && a.model == b.model && a.placement == b.placement
           && a.levelFloorDb == b.levelFloorDb && a.levelCeilingDb == b.levelCeilingDb
           && a.historyLength == b.historyLength && a.plotWidthScale == b.plotWidthScale
           && a.plotHeightScale == b.plotHeightScale;
}

// Carries just colours and their positions from 0 to 1. The line they run along is given to the
// rasteriser separately, as the box's start and end corners in drawRows.
juce::ColourGradient rowStops()
{
    juce::ColourGradient stops;
    stops.addColour (0.0, Palette::CorePalette::ACCENT_PURPLE);
    stops.addColour (0.16, Palette::CorePalette::PURPLE_VARIANT);
    stops.addColour (0.33, Palette::CorePalette::WAVEFORM_PURPLE);
    stops.addColour (0.5, Palette::CorePalette::PURPLE_MAGENTA);
    stops.addColour (0.67, Palette::CorePalette::ACCENT_PINK);
    stops.addColour (0.8, Palette::CorePalette::WAVEFORM_PINK);
    stops.addColour (0.9, Palette::CorePalette::ACCENT_PINK_BRIGHT);
    stops.addColour (1.0, Palette::CorePalette::HOVER_PINK);
    return stops;
}
} // namespace

// Only what the underlay is drawn from counts here. Slice count, stroke width, fade and intensity
// affect the rows alone, which are drawn in each paint anyway, so changing them keeps the
// underlay.
bool SpectrogramRenderer::LayerSettings::operator== (const LayerSettings& o) const noexcept
{
    return sameView (view, o.view) && gridWarp == o.gridWarp && hovered == o.hovered;
}

//==============================================================================
void SpectrogramRenderer::paint (juce::Graphics& g, int width, int height, const State& state,
                                 const SpectrogramHistory& history, const std::optional<CardLending::LentPicture>& card)
{
    // In view units, before any display scale. The underlay reaches pixels through its layer's
    // transform, the rows by multiplying each projected point by the pixel scale.
    const auto context = Projection::buildContext (width, height, state.view);
    const auto key = PlotLayers<LayerSettings>::keyFor (g, (float) width, (float) height,
                                                        { state.view, state.gridWarp, state.gridWarpHovered });
    const auto scale = key.geometry.scale;
    const auto pixels = key.geometry.pixels;

    if (! layers.holds (key))
    {
        // Has to start fully transparent: opaqueBounds later tells the drawn part from the rest by
        // the alpha alone.
        juce::Image underlay (juce::Image::ARGB, pixels.x, pixels.y, true);
        {
            // The inner scope ends this Graphics, and with it the drawing into the image, before
            // the image is handed over to the layers.
            juce::Graphics layer (underlay);
            // The factors come from the image's whole pixel size and not from `scale`, so the view
            // fills the image to its edges even where size times scale is not a whole number. The
            // lower limit of 1 avoids dividing by zero for an empty view.
            layer.addTransform (juce::AffineTransform::scale ((float) pixels.x / (float) std::max (width, 1),
                                                              (float) pixels.y / (float) std::max (height, 1)));
            drawUnderlay (layer, width, height, state, context);
        }
        layers.take (key, std::move (underlay));
    }

    // The underlay as this paint shows it: over the card's part where the card lends it.
    const auto shown = layers.underlayOver (card);
    bool restoreWholeFrame = false;
    // Images compare by the pixel data they share, not by their pixels, so this is cheap. Holding
    // the picture in shownUnderlay keeps that data alive, so a new picture cannot turn up at the
    // same address. The scan of every pixel in opaqueBounds runs only on a change.
    if (shown.picture != shownUnderlay)
    {
        shownUnderlay = shown.picture;
        underlayContent = opaqueBounds (shownUnderlay);
        restoreWholeFrame = true;
    }

    // Each frame starts from the underlay; the rows go into it and the result is drawn once.
    // Outside what the last frame's rows touched the frame still equals the underlay, so only
    // that part is copied back.
    if (! frame.isValid() || frame.getBounds() != shownUnderlay.getBounds())
    {
        // Left uncleared, because the flag set next makes the copy below overwrite the whole of
        // it.
        frame = juce::Image (juce::Image::ARGB, pixels.x, pixels.y, false);
        restoreWholeFrame = true;
    }

    // rowsArea still holds the area of the last paint's rows here. Resetting it before this copy
    // would leave the old lines standing in the frame.
    copyArea (shownUnderlay, frame, restoreWholeFrame ? shownUnderlay.getBounds() : rowsArea);

    // drawRows returns early without setting the area when there are no rows or fewer than two
    // points, so it is emptied first and then stands for "nothing drawn".
    rowsArea = {};
    drawRows ((float) pixels.x / (float) std::max (width, 1), state, context, history);

    // The frame is transparent outside the underlay's drawn part and the rows, and drawing
    // transparent pixels changes nothing, so only that part is drawn.
    const auto content = underlayContent.getUnion (rowsArea);
    if (content.isEmpty())
        return;

    // On whole device pixels at the frame's own scale, the underlay's runs and the rows' area are
    // blended straight into the target.
    if (const auto device = DeviceImageBlit::findDeviceOriginAt (g, scale))
    {
        frameSpansFor (shown.spans, rowsArea);
        DeviceImageBlit::draw (g, frame, frameSpans, *device);
        return;
    }

    const juce::Graphics::ScopedSaveState saved (g);
    // At this scale a frame pixel is a view unit, so the content rectangle serves as the clip
    // unchanged and nothing is resampled.
    if (scale == 1.0f)
    {
        g.reduceClipRegion (content);
        g.drawImageAt (frame, 0, 0);
    }
    else
    {
        // A pixel or two more for the resampling's reach.
        const auto toLocal =
            juce::AffineTransform::scale ((float) width / (float) pixels.x, (float) height / (float) pixels.y);
        // The clip is widened in frame pixels, then mapped to view units and rounded outwards.
        // With a view 200 wide on 300 pixels, content from 30 to 60 grows to 28 to 62, maps to
        // 18.7 to 41.3 and is clipped at 18 to 42.
        g.reduceClipRegion (content.expanded (2).toFloat().transformedBy (toLocal).getSmallestIntegerContainer());
        g.drawImageTransformed (frame, toLocal);
    }
}

// Builds the runs to blend, row by row. The runs of row y lie from rowStarts[y] up to, not
// including, rowStarts[y + 1], so rowStarts has one entry more than there are rows and must not be
// empty.
void SpectrogramRenderer::frameSpansFor (const DeviceImageBlit::Spans& underlaySpans, juce::Rectangle<int> rows)
{
    // The underlay's runs, with the rows' span of each row they cross merged in (runs of a
    // row are ordered and apart, so one pass joins whatever the rows' span meets).
    frameSpans.rowStarts.resize (underlaySpans.rowStarts.size());
    frameSpans.runs.clear();
    const int height = (int) underlaySpans.rowStarts.size() - 1;

    for (int y = 0; y < height; ++y)
    {
        frameSpans.rowStarts[(size_t) y] = (int) frameSpans.runs.size();
        const auto* run = underlaySpans.runs.data() + underlaySpans.rowStarts[(size_t) y];
        const auto* end = underlaySpans.runs.data() + underlaySpans.rowStarts[(size_t) y + 1];

        // Outside the rows' area the underlay's runs are copied as they are. An empty area has its
        // bottom at its top, so then every row goes this way.
        if (y < rows.getY() || y >= rows.getBottom())
        {
            frameSpans.runs.insert (frameSpans.runs.end(), run, end);
            continue;
        }

        // With the rows from 20 to 30 and runs at 0 to 10, 15 to 25 and 40 to 45, the first run is
        // kept, the second widens the span to 15 to 30, and the third lies beyond it, so the span
        // is written before it.
        int left = rows.getX(), right = rows.getRight();
        bool placed = false;
        for (; run != end; ++run)
        {
            // Strictly less, so a run ending exactly where the span begins is joined to it and
            // does not become a separate neighbour.
            if (run->x + run->width < left)
            {
                frameSpans.runs.push_back (*run);
            }
            else if (run->x > right)
            {
                // The span is written once, before the first run to its right; this keeps the runs
                // ordered from left to right and apart.
                if (! placed)
                    frameSpans.runs.push_back ({ left, right - left });
                placed = true;
                frameSpans.runs.push_back (*run);
            }
            else
            {
                left = std::min (left, run->x);
                right = std::max (right, run->x + run->width);
            }
        }

        // No run lay to the right of the span, or the row had no runs at all, so the span still
        // has to be written as the last one.
        if (! placed)
            frameSpans.runs.push_back ({ left, right - left });
    }

    // Closes the last row; without this entry its end would be undefined for a reader of the runs.
    frameSpans.rowStarts.back() = (int) frameSpans.runs.size();
}

// The smallest rectangle around all pixels with any alpha, however faint; an image without any
// gives an empty rectangle. The alpha byte is read by its place in an ARGB pixel, so the image has
// to be in that format.
juce::Rectangle<int> SpectrogramRenderer::opaqueBounds (const juce::Image& image)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    // The limits start inside out, so the first pixel found sets all four, and `right` staying
    // below `left` afterwards means that none was found.
    int left = pixels.width, right = -1, top = pixels.height, bottom = -1;

    for (int y = 0; y < pixels.height; ++y)
    {
        const auto* line = pixels.getLinePointer (y);
        int first = -1, last = -1;
        for (int x = 0; x < pixels.width; ++x)
            if (line[x * pixels.pixelStride + juce::PixelARGB::indexA] != 0)
            {
                if (first < 0)
                    first = x;
                last = x;
            }

        if (first < 0)
            continue;

        left = std::min (left, first);
        right = std::max (right, last);
        top = std::min (top, y);
        bottom = y;
    }

    if (right < left)
        return {};

    // The last column and row are inclusive while a rectangle's right and bottom are not: pixels 3
    // to 7 become left 3, right 8, width 5.
    return juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
}

// Copies raw bytes, so both images need the same pixel format. The area is cut to both images
// first, which also turns an empty area into no work.
void SpectrogramRenderer::copyArea (const juce::Image& from, juce::Image& to, juce::Rectangle<int> area)
{
    area = area.getIntersection (from.getBounds()).getIntersection (to.getBounds());
    if (area.isEmpty())
        return;

    const juce::Image::BitmapData source (from, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData destination (to, juce::Image::BitmapData::writeOnly);
    // Line by line, since the area may be narrower than the images and their lines may be spaced
    // differently in memory.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        std::memcpy (destination.getPixelPointer (area.getX(), y), source.getPixelPointer (area.getX(), y),
                     (size_t) area.getWidth() * (size_t) source.pixelStride);
}

//==============================================================================
void SpectrogramRenderer::drawUnderlay (juce::Graphics& g, int width, int height, const State& state,
                                        const Projection::Context& context)
{
    // Later parts cover earlier ones: grid, box, hover strip, axes. Each clipped part saves and
    // restores the graphics state, because a clip can only be reduced; without this the labels
    // outside the plot would be cut off by the grid's or the box's clip.
    if (drawsGrid (state.view.placement))
    {
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (context.plotArea.getSmallestIntegerContainer().getIntersection ({ 0, 0, width, height }));
        drawFloorAndGrid (g, state, context);
    }

    {
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (context.plotArea.getSmallestIntegerContainer());
        drawBox (g, context);
    }

    if (state.gridWarpHovered)
    {
        g.setColour (withAlphaByte (Palette::Graph::HOVER_HIGHLIGHT, 0x05));
        g.fillRoundedRectangle (SpectrogramViewLayout::gridWarpStripFor (height).toFloat(), 2.0f);
    }

    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (axisClip (context));
    drawAxes (g, width, height, state, context);
}

// Draws the floor's shading (True 3D only), then the upright grids from front to back, then the
// lines that run along the depth and join them.
void SpectrogramRenderer::drawFloorAndGrid (juce::Graphics& g, const State& state, const Projection::Context& c)
{
    const float floorDb = state.view.levelFloorDb;
    const float ceilingDb = state.view.levelCeilingDb;
    const float r = c.referenceDb;
    const float e = c.depthExtent;
    const auto levels = Steps::gridLevels (floorDb);

    if (state.view.model == Projection::ProjectionModel::True3D)
    {
        const juce::ColourGradient first (withAlphaByte (Palette::Graph::PLOT_BACKGROUND, 0x4C), 0.0f, 0.0f,
                                          withAlphaByte (Palette::Graph::PLOT_BACKGROUND, 0x14), 1.0f, 0.0f, false);
        auto shading = first;
        shading.addColour (0.4, withAlphaByte (Palette::Graph::VECTORSCOPE_POINT, 0x12));
        juce::ColourGradient second (withAlphaByte (Palette::Graph::PLOT_BACKGROUND, 0), 0.0f, 0.0f,
                                     withAlphaByte (Palette::Graph::PLOT_BACKGROUND, 0x38), 1.0f, 0.0f, false);
        // Keeps the second colour transparent up to 0.41, so it darkens towards the front only:
        // the nearest 14 of the 24 strips receive it.
        second.addColour (0.41, withAlphaByte (Palette::Graph::PLOT_BACKGROUND, 0));

        // The strips are equally deep and projected one by one, so the shading follows the
        // perspective. Each is filled flat, with the two gradients serving only as colour tables.
        for (int i = 0; i < FLOOR_STRIPS; ++i)
        {
            const float z0 = e * (float) i / FLOOR_STRIPS;
            const float z1 = e * (float) (i + 1) / FLOOR_STRIPS;
            const auto strip = quad (view (0, r, z0, c), view (1, r, z0, c), view (1, r, z1, c), view (0, r, z1, c));
            // The position at the strip's middle, running against the depth: the front strip looks
            // up 0.979, the rearmost 0.021.
            const double p = 1.0 - ((double) i + 0.5) / FLOOR_STRIPS;
            g.setColour (shading.getColourAtPosition (p));
            g.fillPath (strip);
            g.setColour (second.getColourAtPosition (p));
            g.fillPath (strip);
        }

        g.setColour (withAlphaByte (Palette::Graph::GRID_LINE, 0x42));
        g.strokePath (quad (view (0, r, 0, c), view (1, r, 0, c), view (1, r, e, c), view (0, r, e, c)),
                      juce::PathStrokeType (1.0f));
    }

    for (int j = 0; j <= WALL_STEPS; ++j)
    {
        const float z = (float) j * e / WALL_STEPS;
        // The upright grids fade with depth in steps of 0.07, from 0.42 at the front to 0.14 at
        // the back.
        g.setColour (atAlpha (Palette::Graph::GRID_LINE, 0.42f - 0.28f * (float) j / WALL_STEPS));
        for (auto level : levels)
            line (g, view (0, level, z, c), view (1, level, z, c), 1.0f);
        for (auto f : Steps::GRID_FREQUENCIES_HZ)
        {
            const float x = Steps::frequencyWarp (f, state.gridWarp);
            line (g, view (x, floorDb, z, c), view (x, ceilingDb, z, c), 1.0f);
        }
    }

    g.setColour (withAlphaByte (Palette::Graph::GRID_LINE, 0x52));
    for (auto f : Steps::GRID_FREQUENCIES_HZ)
    {
        const float x = Steps::frequencyWarp (f, state.gridWarp);
        for (auto level : levels)
            line (g, view (x, level, 0, c), view (x, level, e, c), 1.0f);
    }
}

// The box stands on the context's reference level, max(floor, -100), whereas the grid's upright
// lines start at the floor setting itself.
void SpectrogramRenderer::drawBox (juce::Graphics& g, const Projection::Context& c)
{
    const float r = c.referenceDb;
    const float top = c.settings.levelCeilingDb;
    const float e = c.depthExtent;

    const auto face = [&] (float z)
    { return quad (view (0, r, z, c), view (1, r, z, c), view (1, top, z, c), view (0, top, z, c)); };
    juce::Path edges;
    // Two sides times bottom and top give the four edges that connect the front face with the back
    // one.
    for (float x : { 0.0f, 1.0f })
        for (float level : { r, top })
        {
            edges.startNewSubPath (view (x, level, 0, c));
            edges.lineTo (view (x, level, e, c));
        }

    const auto stroke = [] (float width)
    { return juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded); };
    const auto front = face (0.0f);

    // A wider stroke in the background colour, shifted slightly down, goes first and sets the
    // front face off. Back face, edges and front face follow, each stronger than the one before,
    // so the nearest lines end on top.
    g.setColour (withAlphaByte (Palette::Graph::PLOT_BACKGROUND, 0x6B));
    g.strokePath (front, stroke (2.6f), juce::AffineTransform::translation (0.0f, 0.9f));
    g.setColour (withAlphaByte (Palette::Graph::GRID_LINE, 0x4C));
    g.strokePath (face (e), stroke (0.9f));
    g.setColour (withAlphaByte (Palette::Graph::GRID_LINE, 0x66));
    g.strokePath (edges, stroke (0.95f));
    g.setColour (withAlphaByte (Palette::Graph::GRID_LINE, 0x99));
    g.strokePath (front, stroke (1.2f));
}

// Tests against the whole label boxes, widened by 2 at the sides and 1 above and below, so a near
// miss counts as a meeting as well.
bool SpectrogramRenderer::meetsAmplitudeLabel (juce::Rectangle<int> box,
                                               const std::vector<AxisTextLabel>& labels) noexcept
{
    return std::any_of (labels.begin(), labels.end(),
                        [box] (const AxisTextLabel& label) { return box.intersects (label.bounds.expanded (2, 1)); });
}

void SpectrogramRenderer::drawAxes (juce::Graphics& g, int width, int height, const State& state,
                                    const Projection::Context& c)
{
    const float r = c.referenceDb;
    const float top = c.settings.levelCeilingDb;
    const float e = c.depthExtent;
    // The sign of the yaw decides whether the level axis stands at the front left edge or the back
    // left one. placeAxisLabels makes the same choice and has to agree, or the level labels would
    // stand away from their axis.
    const bool yawLeft = state.view.yaw <= 0.0f;

    const auto a = view (0, r, 0, c);
    const auto b = view (1, r, 0, c);
    const auto cf = view (0, top, 0, c);
    const auto d = view (0, r, e, c);
    const auto eb = view (0, top, e, c);
    const auto fr = view (1, r, e, c);

    juce::Path axes;
    axes.startNewSubPath (a);
    axes.lineTo (b);
    axes.startNewSubPath (yawLeft ? a : d);
    axes.lineTo (yawLeft ? cf : eb);
    axes.startNewSubPath (a);
    axes.lineTo (d);
    axes.startNewSubPath (b);
    axes.lineTo (fr);

    const auto stroke = [] (float w)
    { return juce::PathStrokeType (w, juce::PathStrokeType::curved, juce::PathStrokeType::rounded); };
    g.setColour (withAlphaByte (Palette::Graph::PLOT_BACKGROUND, 0x6B));
    // The same path is stroked twice: first wider, in the background colour and a little lower,
    // then in the text colour on top.
    g.strokePath (axes, stroke (2.35f), juce::AffineTransform::translation (0.0f, 0.8f));
    g.setColour (withAlphaByte (Palette::Text::PRIMARY, 0x75));
    g.strokePath (axes, stroke (1.25f));

    const auto placed = placeAxisLabels (width, height, state, c);
    g.setFont (AppFont::plain (placed.fontHeight));
    g.setColour (withAlphaByte (Palette::Text::PRIMARY, 0x9E));

    // These lists describe the labels of the latest underlay drawing, not of each paint. Levels
    // are kept with their whole box, frequencies with the part their text covers; depth labels are
    // drawn but not recorded.
    amplitudeLabels.clear();
    frequencyLabels.clear();
    for (const auto& label : placed.labels)
    {
        if (label.kind == PlacedLabel::Kind::level)
            amplitudeLabels.push_back ({ label.value, label.box });
        else if (label.kind == PlacedLabel::Kind::frequency)
            frequencyLabels.push_back ({ label.value, label.ink });

        g.drawText (label.text, label.box, label.justification, true);
    }
}

// Tells where the axis labels appear without drawing anything. It builds its own context and goes
// through the same placement as drawAxes, so both agree for the same size and state. A view
// without area has no boxes.
std::vector<juce::Rectangle<int>> SpectrogramRenderer::axisLabelBoxes (int width, int height, const State& state)
{
    std::vector<juce::Rectangle<int>> boxes;
    if (width <= 0 || height <= 0)
        return boxes;

    const auto context = Projection::buildContext (width, height, state.view);
    // Labels are drawn under the axis clip and cannot show outside the view, so only the part of
    // the text within both is reported, and a label with none left is dropped.
    const auto clip = axisClip (context).getIntersection ({ width, height });
    for (const auto& label : placeAxisLabels (width, height, state, context).labels)
    {
        const auto shown = label.ink.getIntersection (clip);
        if (! shown.isEmpty())
            boxes.push_back (shown);
    }
    return boxes;
}

// The plot area widened to both sides and downwards, where labels stand outside it; the top stays,
// apart from the rounding outwards to whole units.
juce::Rectangle<int> SpectrogramRenderer::axisClip (const Projection::Context& context) noexcept
{
    return context.plotArea.withLeft (context.plotArea.getX() - AXIS_CLIP_SIDES)
        .withRight (context.plotArea.getRight() + AXIS_CLIP_SIDES)
        .withBottom (context.plotArea.getBottom() + AXIS_CLIP_BELOW)
        .getSmallestIntegerContainer();
}

// Decides position, text and justification of all axis labels. Levels are settled first,
// frequencies then avoid them, and the two depth labels come last and give way by moving sideways.
SpectrogramRenderer::PlacedLabels SpectrogramRenderer::placeAxisLabels (int width, int height, const State& state,
                                                                        const Projection::Context& c)
{
    const float r = c.referenceDb;
    const float top = c.settings.levelCeilingDb;
    const float e = c.depthExtent;
    const bool yawLeft = state.view.yaw <= 0.0f;
    const auto d = view (0, r, e, c);
    const auto gMid = view (0, r, e * 0.5f, c);

    // Label sizes follow the view's scale.
    const float q = std::min ((float) width / 340.0f, (float) height / 250.0f);
    float font = 12.0f;
    if (width >= 1 && height >= 1)
        font = q < 0.8f ? 9.6f : 12.0f * std::min (q, 1.5f);
    // Taken against a view of 340 by 250: at that size the font is 12, a view twice as large asks
    // for 18 and gets 16, and one below 0.8 of it asks for 9.6 and gets 10.
    const float fontHeight = juce::jlimit (10.0f, 16.0f, font);
    const float k = fontHeight / 12.0f;
    // All distances grow with the font. At 16 the box is 53 by 21, the offset 64 and the gap below
    // 5.
    const int boxW = juce::roundToInt (40.0f * k);
    const int boxH = juce::roundToInt (16.0f * k);
    const int offset = juce::roundToInt (48.0f * k);
    const int below = juce::roundToInt (4.0f * k);

    const auto labelFont = AppFont::plain (fontHeight);
    const int textHeight = (int) std::ceil (labelFont.getHeight());
    // The part of a box its text really covers, with the text's size rounded up and cut to the
    // box. Crowding is judged by this, so that the empty margin of a box with a short text does
    // not push out a neighbour.
    const auto inkOf =
        [&labelFont, textHeight] (const juce::String& text, juce::Rectangle<int> box, juce::Justification justification)
    {
        return AxisLabelPlacement::inkOf (box, (int) std::ceil (labelFont.getStringWidthFloat (text)), textHeight,
                                          justification)
            .getIntersection (box);
    };

    PlacedLabels placed;
    placed.fontHeight = fontHeight;

    // A label that would run into another (a small or steep view crowds the axes) is left out:
    // the ceiling and the floor of the levels go first, then the ends and the decades of the
    // frequencies, which also keep clear of the levels.
    std::vector<AxisTextLabel> levelLabels;
    std::vector<AxisLabelPlacement::Candidate> levelCandidates;
    const auto levels = Steps::amplitudeLabelLevels (r, top);
    for (size_t i = 0; i < levels.size(); ++i)
    {
        // Level labels follow the level axis, at the front for a yaw up to 0 and at the back
        // otherwise, and stand to the left of it, centred on the level's height.
        const auto anchor = yawLeft ? view (0, levels[i], 0, c) : view (0, levels[i], e, c);
        AxisTextLabel label;
        label.value = (int) levels[i];
        label.bounds = juce::Rectangle<float> (anchor.x - (float) offset, anchor.y - (float) boxH * 0.5f, (float) boxW,
                                               (float) boxH)
                           .toNearestInt();
        levelLabels.push_back (label);
        // The first and last levels, ceiling and reference, get rank 0 and the ones between rank
        // 1. For -10, -30, -50, -70, -90 and -100, the crowded -90 therefore ranks behind -100.
        levelCandidates.push_back (
            { AxisLabelPlacement::inkOf (label.bounds,
                                         (int) std::ceil (labelFont.getStringWidthFloat (juce::String (label.value))),
                                         textHeight, juce::Justification::centredRight)
                  .getIntersection (label.bounds),
              i == 0 || i + 1 == levels.size() ? 0 : 1 });
    }

    std::vector<AxisTextLabel> keptLevelLabels;
    std::vector<juce::Rectangle<int>> amplitudeInks;
    const auto keptLevels =
        AxisLabelPlacement::choose (levelCandidates, {}, AxisLabelPlacement::DEFAULT_GAP_PX, LABEL_GAP_PX);
    for (size_t i = 0; i < levelLabels.size(); ++i)
    {
        if (! keptLevels[i])
            continue;

        keptLevelLabels.push_back (levelLabels[i]);
        // Only the levels that stay are handed on as obstacles, so a label left out does not keep
        // a frequency label from its place.
        amplitudeInks.push_back (levelCandidates[i].ink);
        placed.labels.push_back ({ PlacedLabel::Kind::level, levelLabels[i].value, juce::String (levelLabels[i].value),
                                   levelLabels[i].bounds, juce::Justification::centredRight, levelCandidates[i].ink });
    }

    std::array<AxisLabelPlacement::Candidate, Steps::GRID_FREQUENCIES_HZ.size()> candidates;
    std::array<juce::Rectangle<int>, Steps::GRID_FREQUENCIES_HZ.size()> boxes;
    for (size_t i = 0; i < Steps::GRID_FREQUENCIES_HZ.size(); ++i)
    {
        const auto f = Steps::GRID_FREQUENCIES_HZ[i];
        const auto anchor = view (std::max (Steps::frequencyWarp (f, state.gridWarp), 0.0f), r, 0, c);
        boxes[i] = juce::Rectangle<float> (anchor.x - (float) boxW * 0.5f, anchor.y + (float) below, (float) boxW,
                                           (float) boxH)
                       .toNearestInt();
        const auto textWidth = (int) std::ceil (labelFont.getStringWidthFloat (Steps::frequencyLabel (f)));
        // Index i stands for the same frequency in the boxes, the candidates and the result of the
        // choice, which is what allows the loop below to look them up together.
        candidates[i] = { AxisLabelPlacement::inkOf (boxes[i], textWidth, textHeight, juce::Justification::centred)
                              .getIntersection (boxes[i]),
                          FREQUENCY_LABEL_RANKS[i] };
    }

    const auto kept =
        AxisLabelPlacement::choose (candidates, amplitudeInks, AxisLabelPlacement::DEFAULT_GAP_PX, LABEL_GAP_PX);
    for (size_t i = 0; i < Steps::GRID_FREQUENCIES_HZ.size(); ++i)
    {
        if (! kept[i])
            continue;

        placed.labels.push_back ({ PlacedLabel::Kind::frequency, juce::roundToInt (Steps::GRID_FREQUENCIES_HZ[i]),
                                   Steps::frequencyLabel (Steps::GRID_FREQUENCIES_HZ[i]), boxes[i],
                                   juce::Justification::centred, candidates[i].ink });
    }

    // For a positive yaw the depth labels are lowered by the height and gap of a frequency label,
    // 20 at a font of 12.
    const int dy = yawLeft ? 0 : below + boxH;
    auto half = juce::Rectangle<float> (gMid.x - (float) offset, gMid.y - (float) boxH * 0.5f + (float) dy,
                                        (float) boxW, (float) boxH)
                    .toNearestInt();
    auto full =
        (yawLeft ? juce::Rectangle<float> (d.x - (float) offset, d.y - (float) boxH * 0.5f, (float) boxW, (float) boxH)
                 : juce::Rectangle<float> (d.x - (float) boxW * 0.5f, d.y - (float) boxH * 0.5f + (float) dy,
                                           (float) boxW, (float) boxH))
            .toNearestInt();
    auto halfJustification = juce::Justification::centredRight;
    auto fullJustification = yawLeft ? juce::Justification::centredRight : juce::Justification::centred;

    // If either depth label meets a level label, both move to the right of their points on the
    // depth axis, so the pair stays on one side. Their heights do not change.
    if (meetsAmplitudeLabel (half, keptLevelLabels) || meetsAmplitudeLabel (full, keptLevelLabels))
    {
        const int right = juce::roundToInt (6.0f * k);
        half.setX (juce::roundToInt (gMid.x) + right);
        full.setX (juce::roundToInt (d.x) + right);
        halfJustification = fullJustification = juce::Justification::centredLeft;
    }

    // Both depth labels are added whatever the result of the test above; unlike levels and
    // frequencies they are never left out.
    placed.labels.push_back (
        { PlacedLabel::Kind::depth, 50, "50%", half, halfJustification, inkOf ("50%", half, halfJustification) });
    placed.labels.push_back (
        { PlacedLabel::Kind::depth, 100, "100%", full, fullJustification, inkOf ("100%", full, fullJustification) });
    return placed;
}

//==============================================================================
void SpectrogramRenderer::drawRows (float pixelScale, const State& state, const Projection::Context& c,
                                    const SpectrogramHistory& history)
{
    // Cleared before any early return, so an empty history does not leave the previous paint's
    // rows listed.
    drawnSlices.clear();
    history.takeSnapshot (state.renderedSliceCount, snapshot);
    const int n = snapshot.shownRows;
    if (n <= 0 || snapshot.slices.empty())
        return;

    const float floorDb = state.view.levelFloorDb;
    const float ceilingDb = state.view.levelCeilingDb;
    const float r = c.referenceDb;
    // One point, the middle of the frequency axis at the middle level, stands for a whole row when
    // rows are sorted and when their spacing is judged.
    const float middle = (r + ceilingDb) * 0.5f;

    slices.clear();
    for (size_t s = 0; s < snapshot.slices.size(); ++s)
    {
        RenderedFrameSlice slice;
        slice.frameIndex = (int) s; // index into the snapshot's copied rows
        slice.ageUnits = snapshot.slices[s].ageUnits;
        // projectFast takes depths as age minus 0.5, while projectToView takes the age itself;
        // hence the two different depths used for the same row just below.
        slice.sliceDepth = slice.ageUnits - 0.5f;
        slice.viewDistance = Projection::projectToView (0.5f, middle, slice.ageUnits, c).distance;
        slice.anchor = Projection::projectFast (0.5f, middle, slice.sliceDepth, c);
        slices.push_back (slice);
    }

    // Far rows first, so nearer rows paint over them; equal distances keep their age order.
    std::stable_sort (slices.begin(), slices.end(),
                      [] (const RenderedFrameSlice& a, const RenderedFrameSlice& b)
                      { return a.viewDistance > b.viewDistance; });

    const int points = snapshot.pointCount;
    if (points < 2)
        return;

    const auto edge = [&] (float level)
    {
        return Projection::projectFast (0.0f, level, -0.5f, c)
            .getDistanceFrom (Projection::projectFast (1.0f, level, -0.5f, c));
    };
    // The longer of the front edge's bottom and top sets the column count, about one per view
    // unit, so whichever edge perspective stretches still gets enough columns.
    const float frontEdge = std::max (edge (r), edge (ceilingDb));
    Steps::sampleColumns (points, frontEdge, state.gridWarp, sampledBinIndices, sampledBinPositions);
    const size_t columns = sampledBinIndices.size();

    // Rows are drawn at the display's pixel scale, clipped to the plot.
    const auto plotPixels = (c.plotArea * pixelScale).getSmallestIntegerContainer();

    // The same scale and offset that end each point's projection, so the corners that the row
    // colours run between coincide with the projected box.
    const auto boxStart = c.localBounds.getTopLeft() * c.fitScale + c.fitOffset;
    const auto boxEnd =
        boxStart + juce::Point<float> (c.localBounds.getWidth(), c.localBounds.getHeight()) * c.fitScale;
    const auto stops = rowStops();
    const bool classic = state.view.model == Projection::ProjectionModel::Classic;

    {
        // This scope bounds the access to the frame's pixels; it has to be over before paint()
        // draws the frame.
        juce::Image::BitmapData pixels (frame, juce::Image::BitmapData::readWrite);
        rasteriser.begin (pixels, plotPixels, boxStart * pixelScale, boxEnd * pixelScale, stops);

        // Every row shares the columns' frequency positions and each row one depth, so those parts
        // of the projection are worked out once. Classic rows take their depth from the front
        // face; True 3D rows reuse the context as the fast projection does.
        const size_t padded = (columns + 3) & ~(size_t) 3;
        // projectRowPoints may read and write up to three entries past the count, so all four
        // arrays are rounded up to a multiple of four: 301 columns get 304 entries. The spare
        // inputs are filled, so what is read there is defined.
        columnTerms.assign (padded, {});
        for (size_t col = 0; col < columns; ++col)
            columnTerms[col] = Projection::prepareColumn (sampledBinPositions[col], c);
        rowLevels.assign (padded, 0.0f);
        rowXs.resize (padded);
        rowYs.resize (padded);

        bool anyDrawn = false;
        juce::Point<float> lastAnchor;
        rowPoints.resize (columns);

        for (size_t s = 0; s < slices.size(); ++s)
        {
            const auto& slice = slices[s];
            const bool finiteAnchor = std::isfinite (slice.anchor.x) && std::isfinite (slice.anchor.y);
            // Leaves out rows less than one view unit from the last row drawn. As the distance is
            // taken from that row and not from the one before, small steps add up: with anchors at
            // 0, 0.4, 0.8 and 1.2 the fourth is drawn. The first row, the last and those without a
            // finite anchor are not skipped here.
            if (anyDrawn && s + 1 < slices.size() && finiteAnchor
                && slice.anchor.getDistanceFrom (lastAnchor) < MIN_ANCHOR_SPACING)
                continue;

            const auto depth =
                Projection::prepareDepth (classic ? slice.ageUnits : slice.sliceDepth - c.depthOrigin, c);
            const float* row = snapshot.row ((size_t) slice.frameIndex);
            int kept = 0;
            // Starting at the floor means a row whose values are all non-finite or below it still
            // has a defined peak.
            float peak = floorDb;

            for (size_t col = 0; col < columns; ++col)
            {
                const int from = sampledBinIndices[col];
                // A column takes the loudest of its points, up to the next column's first, so a
                // narrow peak between two columns is not lost. With columns starting at 0, 3 and 6
                // of 8 points, the last covers 6 and 7.
                const int to = col + 1 < columns ? sampledBinIndices[col + 1] : points;
                float value = row[from];
                for (int i = from + 1; i < to; ++i)
                    value = std::max (value, row[i]);
                rowLevels[col] = value;
            }

            // The whole row is projected at once, then its points that went off to infinity left out.
            Projection::projectRowPoints (columnTerms.data(), rowLevels.data(), (int) columns, depth, c, rowXs.data(),
                                          rowYs.data());

            for (size_t col = 0; col < columns; ++col)
            {
                const juce::Point<float> point { rowXs[col], rowYs[col] };
                if (! std::isfinite (point.x) || ! std::isfinite (point.y))
                    continue;

                const float value = rowLevels[col];
                // Kept points are packed together, so the polyline joins the neighbours of a point
                // left out by a straight line.
                rowPoints[(size_t) kept++] = point * pixelScale;
                const float clamped =
                    std::isfinite (value) ? juce::jlimit (floorDb, std::max (floorDb, ceilingDb), value) : floorDb;
                peak = std::max (peak, clamped);
            }

            // A row without any usable point is neither drawn nor recorded, and the spacing test
            // goes on from the row before it.
            if (kept == 0)
                continue;

            // The whole row gets one opacity, from its loudest kept point and its age.
            const float alpha =
                Steps::rowAlpha (peak, floorDb, ceilingDb, slice.ageUnits, state.fadeOpacity, state.intensityAlpha);
            rasteriser.drawPolyline (rowPoints.data(), kept, state.sliceStrokeWidth * pixelScale, alpha);

            RenderedFrameSlice drawn = slice;
            // Up to here the index pointed into the snapshot; the recorded slice gets the index of
            // the row among the shown history rows instead.
            drawn.frameIndex = snapshot.slices[(size_t) slice.frameIndex].frameIndex;
            drawnSlices.push_back (drawn);
            lastAnchor = slice.anchor;
            anyDrawn = true;
        }

        // In frame pixels. paint() adds this area to what it shows now and restores it from the
        // underlay next time, so it has to cover everything the rows changed.
        rowsArea = rasteriser.getTouchedArea();
    }
}
