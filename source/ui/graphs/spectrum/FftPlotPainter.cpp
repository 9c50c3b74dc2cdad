/*
 * Draws the spectrum plot in three layers: a cached underlay with background, grid and axis
 * labels, the live curves, and a cached overlay with edge fades and border. A paint first compares
 * a key of size, floor and obstacle version with the one the cached pictures were made for, and
 * redraws both pictures only when it differs. The curves are rebuilt from the levels at every
 * paint. Label placement is one shared static routine, used both for drawing and for telling
 * callers which labels a layout shows, so the two agree when given the same inputs.
 */
#include "ui/graphs/spectrum/FftPlotPainter.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/AxisLabelPlacement.h"

#include <algorithm>
#include <cmath>

namespace
{
namespace Graph = TemplateConstantsV2::Graph;
namespace Panel = TemplateConstantsV2::RoundedPanel;

// The alphas and label ranks below are read with the same index as this table, so an entry added,
// removed or moved here needs the same change in both.
constexpr std::array<float, 9> GRID_FREQUENCIES_HZ { 20, 50, 100, 200, 500, 1000, 5000, 10000, 20000 };
constexpr std::array<int, 9> GRID_ALPHAS { 82, 41, 82, 41, 41, 82, 41, 82, 82 };
/** Which frequency labels stay when controls or each other crowd them: 20 Hz and 20 kHz, then
    100 Hz, 1 kHz and 10 kHz, then the rest. */
constexpr std::array<int, 9> FFT_LABEL_RANKS { 0, 2, 1, 2, 2, 1, 2, 1, 0 };
constexpr float FFT_GRID_STEP_DB = 20.0f;
/** Room kept between two level labels, one above the other. */
constexpr int LEVEL_LABEL_GAP_PX = 1;
/** How far a label's glyphs may reach past the rectangle its text covers (anti-aliased edges). */
constexpr int LABEL_INK_MARGIN_PX = 2;

// The cast picks JUCE's byte overload of withAlpha, so alpha runs from 0 to 255; the other
// overload takes a fraction from 0 to 1.
juce::Colour at (juce::Colour c, int alphaByte)
{
    return c.withAlpha ((juce::uint8) alphaByte);
}

juce::Colour channelColour (int channel)
{
    switch (channel)
    {
        case 1: return Graph::FFT_LEFT;
        case 2: return Graph::FFT_RIGHT;
        case 3: return Graph::FFT_MID;
        case 4: return Graph::FFT_SIDES;
        default: return Graph::FFT_STEREO;
    }
}

// Rounds to whole thousands from 1000 up, which suits the grid's values: 5000 gives "5k", but 1200
// would give "1k".
juce::String frequencyText (float f)
{
    return f >= 1000.0f ? juce::String (juce::roundToInt (f / 1000.0f)) + "k" : juce::String (juce::roundToInt (f));
}

// Maps 0 dB to the plot's top and the floor to its bottom, without clamping. The floor is the
// divisor and has to be below 0. With a floor of -100 and a plot 200 high, -20 dB lies 160 above
// the bottom.
float levelY (float level, const juce::Rectangle<float>& plot, float dbFloor)
{
    return plot.getBottom() - (level - dbFloor) * plot.getHeight() / -dbFloor;
}
} // namespace

void FftPlotPainter::setLabelObstacles (std::vector<juce::Rectangle<int>> obstacles)
{
    // The version is part of the cache key, so handing over an equal list costs no redraw. The
    // comparison includes the order: the same rectangles in another order count as a change.
    if (obstacles != labelObstacles)
    {
        labelObstacles = std::move (obstacles);
        ++labelObstaclesVersion;
    }
}

int FftPlotPainter::gridLineX (float frequency, const juce::Rectangle<float>& plot) noexcept
{
    // The axis spans three decades, 20 Hz to 20 kHz, hence the division by 3: 200 Hz is one decade
    // up and falls a third of the way across. Rounding puts the line on a whole coordinate.
    return juce::roundToInt (plot.getX() + plot.getWidth() * std::log10 (frequency / 20.0f) / 3.0f);
}

void FftPlotPainter::buildCurve (const std::vector<float>& levels, int pointCount, const juce::Rectangle<float>& plot,
                                 float dbFloor, std::vector<juce::Point<float>>& curve)
{
    curve.clear();
    const int n = std::min (pointCount, (int) levels.size());
    if (n < 2)
        return;

    const int roundedWidth = juce::roundToInt (plot.getWidth());
    // At most one point per pixel edge, and never more than there are levels, so no column is
    // empty. Both branches give at least 2, which keeps the division by columns - 1 below valid.
    const int columns = roundedWidth <= 0 ? 2 : std::min (n, roundedWidth + 1);

    for (int i = 0; i < columns; ++i)
    {
        // Each column takes the levels from j0 up to, not including, j1, and neighbouring columns
        // share no level and skip none. With 1000 levels in 401 columns, column 0 covers levels 0
        // and 1 and column 1 covers 2 and 3. The product is formed in 64 bits so that it cannot
        // overflow.
        const int j0 = (int) ((long long) i * n / columns);
        const int j1 = std::max ((int) ((long long) (i + 1) * n / columns), j0 + 1);
        float v = levels[(size_t) j0];
        for (int j = j0 + 1; j < std::min (j1, n); ++j)
            v = std::max (v, levels[(size_t) j]);

        const float x = plot.getX() + plot.getWidth() * (float) i / (float) (columns - 1);
        // Levels above 0 dB run along the top edge and those below the floor along the bottom one,
        // so the curve stays within the plot's height.
        const float y = juce::jlimit (plot.getY(), plot.getBottom(), levelY (v, plot, dbFloor));
        curve.emplace_back (x, y);
    }
}

void FftPlotPainter::paint (juce::Graphics& g, int width, int height, const FftViewLayout& layout, float dbFloor,
                            const Curves& curves, const BorrowedCard* card)
{
    const auto& plot = layout.plot;
    if (plot.getWidth() <= 0.0f || plot.getHeight() <= 0.0f)
    {
        // No room for a plot; the card's part, which the card has left out, is drawn all the same.
        layers.drawLentPart (g, card, (float) width, (float) height);
        return;
    }

    const auto key =
        PlotLayers<Settings>::keyFor (g, (float) width, (float) height, { dbFloor, labelObstaclesVersion });

    // Cleared even when the cached pictures are kept, so that the area describes this paint and
    // not an earlier redraw.
    changedLabelArea.clear();
    if (! layers.holds (key))
    {
        // The old labels are moved out first because drawUnderlay refills drawnLabels; they are
        // needed afterwards to find what changed.
        const auto previousLabels = std::move (drawnLabels);
        const auto pixels = key.geometry.pixels;
        // Drawing code works in view coordinates while the pictures are in display pixels: a view
        // 400 wide on 800 pixels is scaled by 2, so text and lines are rendered at full resolution
        // rather than enlarged.
        const auto toPixels =
            juce::AffineTransform::scale ((float) pixels.x / (float) width, (float) pixels.y / (float) height);
        juce::Image underlay (juce::Image::ARGB, pixels.x, pixels.y, true);
        juce::Image overlay (juce::Image::ARGB, pixels.x, pixels.y, true);
        {
            juce::Graphics un (underlay);
            un.addTransform (toPixels);
            drawUnderlay (un, width, height, layout, dbFloor);
        }
        {
            juce::Graphics ov (overlay);
            ov.addTransform (toPixels);
            drawOverlay (ov, layout);
        }
        // A resize repaints the whole view.
        const auto& previous = layers.getKey().geometry;
        // Has to run before take, while the layers still hold the previous key and picture.
        // Without a valid earlier picture there is nothing to compare with, and no label counts as
        // changed.
        if (layers.getUnderlay().isValid() && previous.width == key.geometry.width
            && previous.height == key.geometry.height)
            addChangedLabels (previousLabels);
        layers.take (key, std::move (underlay), std::move (overlay));
    }

    layers.drawUnderlay (g, card);
    // The curves go between the two pictures so that the edge fades and the border lie over them.
    drawCurves (g, layout, dbFloor, curves);
    layers.drawOverlay (g);
}

void FftPlotPainter::addChangedLabels (const std::vector<AxisLabel>& previousLabels)
{
    const auto sameLabel = [] (const AxisLabel& a, const AxisLabel& b) { return a.text == b.text && a.ink == b.ink; };
    const auto addMissing = [&] (const std::vector<AxisLabel>& from, const std::vector<AxisLabel>& in)
    {
        for (const auto& label : from)
            if (std::none_of (in.begin(), in.end(), [&] (const AxisLabel& other) { return sameLabel (label, other); }))
                changedLabelArea.add (label.ink.expanded (LABEL_INK_MARGIN_PX));
    };

    // Run in both directions because a label that moved differs in its ink: its old place is found
    // by the first call and its new place by the second. Both need repainting, one to erase and
    // one to draw.
    addMissing (previousLabels, drawnLabels);
    addMissing (drawnLabels, previousLabels);
}

void FftPlotPainter::drawUnderlay (juce::Graphics& g, int width, int height, const FftViewLayout& layout, float dbFloor)
{
    const auto& plot = layout.plot;
    const float r = layout.cornerRadius;
    const float centreX = plot.getCentreX();

    g.fillAll (at (Graph::PLOT_BACKGROUND, 20));

    // Two stops at the bottom: alpha 20, then 46, which is the one that shows.
    juce::ColourGradient depth (at (Graph::PLOT_BACKGROUND, 87), centreX, plot.getY(), at (Graph::PLOT_BACKGROUND, 20),
                                centreX, plot.getBottom(), false);
    depth.addColour (0.42, at (Graph::FFT_STEREO, 20));
    depth.addColour (1.0, at (Graph::PLOT_BACKGROUND, 46));
    g.setGradientFill (depth);
    g.fillRoundedRectangle (plot, r);

    // A tint that fades out over the top 36% of the plot; below that the gradient keeps its last
    // colour, which is fully transparent.
    g.setGradientFill (juce::ColourGradient (at (Graph::FFT_SIDES, 18), centreX, plot.getY(), at (Graph::FFT_STEREO, 0),
                                             centreX, plot.getY() + 0.36f * plot.getHeight(), false));
    g.fillRoundedRectangle (plot, r);

    {
        const juce::Graphics::ScopedSaveState saved (g);
        juce::Path clip;
        clip.addRoundedRectangle (plot, r);
        // Keeps the grid inside the rounded corners. The saved state ends with this block, because
        // the axis labels drawn after it may lie outside the plot.
        g.reduceClipRegion (clip);

        for (size_t i = 0; i < GRID_FREQUENCIES_HZ.size(); ++i)
        {
            g.setColour (at (Graph::GRID_LINE, GRID_ALPHAS[i]));
            g.fillRect (juce::Rectangle<float> ((float) gridLineX (GRID_FREQUENCIES_HZ[i], plot), plot.getY(), 1.0f,
                                                plot.getHeight()));
        }

        // Lines start at 0 dB and step down while they are not below the floor: a floor of -100
        // gives six, and one of -90 gives five, the last at -80. Steps of 20 are exact in a float,
        // so the test for the 0 dB line is reliable.
        if (dbFloor <= 0.0f)
            for (float db = 0.0f; db >= dbFloor; db -= FFT_GRID_STEP_DB)
            {
                const int y = juce::roundToInt (levelY (db, plot, dbFloor));
                g.setColour (db == 0.0f ? at (Graph::ZERO_LINE, 97) : at (Graph::GRID_LINE, 61));
                g.fillRect (juce::Rectangle<float> (plot.getX(), (float) y, plot.getWidth(), 1.0f));
            }
    }

    g.setFont (AppFont::bold (layout.axisFontHeight));
    g.setColour (at (Graph::AXIS_LABEL, 153));
    drawnLabels.clear();

    for (const auto& placed : place (width, height, layout, dbFloor, labelObstacles))
    {
        g.drawText (placed.label.text, placed.box, placed.justification, false);
        // Recorded as drawn, so that the next redraw can compare its labels with these.
        drawnLabels.push_back (placed.label);
    }
}

std::vector<FftPlotPainter::AxisLabel> FftPlotPainter::placeLabels (int width, int height, const FftViewLayout& layout,
                                                                    float dbFloor,
                                                                    std::span<const juce::Rectangle<int>> obstacles)
{
    std::vector<AxisLabel> labels;
    for (const auto& placed : place (width, height, layout, dbFloor, obstacles))
        labels.push_back (placed.label);
    return labels;
}

// Frequencies are settled first and levels second, so where the two would collide in the corner
// the frequency label stays. Candidates and boxes are kept in step by index, since the choice
// comes back as one flag per candidate.
std::vector<FftPlotPainter::PlacedLabel> FftPlotPainter::place (int width, int height, const FftViewLayout& layout,
                                                                float dbFloor,
                                                                std::span<const juce::Rectangle<int>> obstacles)
{
    const auto& plot = layout.plot;
    std::vector<PlacedLabel> placed;
    if (plot.getWidth() <= 0.0f || plot.getHeight() <= 0.0f)
        return placed;

    const auto font = AppFont::bold (layout.axisFontHeight);
    const int textHeight = (int) std::ceil (font.getHeight());
    const auto inkOf =
        [&font, textHeight] (const juce::String& text, juce::Rectangle<int> box, juce::Justification justification)
    {
        return AxisLabelPlacement::inkOf (box, (int) std::ceil (font.getStringWidthFloat (text)), textHeight,
                                          justification);
    };

    // Labels keep their places; one that a control covers, or that would run into another, is left out.
    std::array<AxisLabelPlacement::Candidate, GRID_FREQUENCIES_HZ.size()> candidates;
    std::array<juce::Rectangle<int>, GRID_FREQUENCIES_HZ.size()> boxes;
    for (size_t i = 0; i < GRID_FREQUENCIES_HZ.size(); ++i)
    {
        const int lineX = gridLineX (GRID_FREQUENCIES_HZ[i], plot);
        // Centres a box 34 wide on its grid line and pushes it back inside the view at either end.
        // In a view 600 wide, a line at 590 would give 573 and is held at 566. A view narrower
        // than the box puts it at 0.
        const int x = lineX < 17 ? 0 : std::min (lineX - 17, std::max (width, 34) - 34);
        boxes[i] = { x, height - 25, 34, 16 };
        candidates[i] = { inkOf (frequencyText (GRID_FREQUENCIES_HZ[i]), boxes[i], juce::Justification::centred),
                          FFT_LABEL_RANKS[i] };
    }

    // Starts with the controls and gains the ink of each kept frequency label, so the levels avoid
    // both.
    std::vector<juce::Rectangle<int>> taken (obstacles.begin(), obstacles.end());
    const auto kept = AxisLabelPlacement::choose (candidates, obstacles);
    for (size_t i = 0; i < GRID_FREQUENCIES_HZ.size(); ++i)
        if (kept[i])
        {
            placed.push_back ({ { frequencyText (GRID_FREQUENCIES_HZ[i]), candidates[i].ink },
                                boxes[i],
                                juce::Justification::centred });
            taken.push_back (candidates[i].ink);
        }

    // The levels in 20 dB steps, the top and the floor first: a short plot keeps those two
    // rather than stacking labels that touch.
    const int top = juce::roundToInt (plot.getY());
    const int lowest = juce::roundToInt (plot.getBottom()) - 16;
    std::vector<AxisLabelPlacement::Candidate> levelCandidates;
    std::vector<std::pair<juce::String, juce::Rectangle<int>>> levelBoxes;
    if (dbFloor <= 0.0f)
        for (float db = 0.0f; db >= dbFloor; db -= FFT_GRID_STEP_DB)
        {
            const int lineY = juce::roundToInt (levelY (db, plot, dbFloor));
            // The box is centred on its line but held within the plot. With a plot from 10 to 210
            // and a floor of -100, the 0 dB box moves from 2 down to 10, the -20 dB box sits at
            // 42, and the -100 dB box moves from 202 up to 194.
            int y = std::min (lineY - 8, lowest);
            if (lineY - 8 < top)
                y = top;

            const auto text = juce::String ((int) db);
            const juce::Rectangle<int> box (6, y, 38, 16);
            // The last level is the one whose next step would pass the floor, which need not be
            // the floor itself: with -90 it is -80.
            const bool end = db == 0.0f || db - FFT_GRID_STEP_DB < dbFloor;
            levelCandidates.push_back ({ inkOf (text, box, juce::Justification::centredRight), end ? 0 : 1 });
            levelBoxes.emplace_back (text, box);
        }

    const auto keptLevels =
        AxisLabelPlacement::choose (levelCandidates, taken, AxisLabelPlacement::DEFAULT_GAP_PX, LEVEL_LABEL_GAP_PX);
    for (size_t i = 0; i < levelBoxes.size(); ++i)
        if (keptLevels[i])
            placed.push_back ({ { levelBoxes[i].first, levelCandidates[i].ink },
                                levelBoxes[i].second,
                                juce::Justification::centredRight });

    return placed;
}

void FftPlotPainter::drawOverlay (juce::Graphics& g, const FftViewLayout& layout)
{
    const auto& plot = layout.plot;
    const float midY = plot.getCentreY();
    const float fade = 0.1f * plot.getWidth();

    // The gradient is clear at 8% of the width while the filled strip is 10% wide, so the strip's
    // inner edge cannot show: on a plot 500 wide the fade ends at 40 and the strip at 50.
    g.setGradientFill (juce::ColourGradient (at (Graph::PLOT_BACKGROUND, 76), plot.getX(), midY,
                                             at (Graph::PLOT_BACKGROUND, 0), plot.getX() + 0.08f * plot.getWidth(),
                                             midY, false));
    g.fillRect (juce::Rectangle<float> (plot.getX(), plot.getY(), fade, plot.getHeight()));

    g.setGradientFill (juce::ColourGradient (at (Graph::PLOT_BACKGROUND, 0), plot.getRight() - fade, midY,
                                             at (Graph::PLOT_BACKGROUND, 61), plot.getRight(), midY, false));
    g.fillRect (juce::Rectangle<float> (plot.getRight() - fade, plot.getY(), fade, plot.getHeight()));

    juce::ColourGradient border (Panel::BORDER_GRADIENT_1, plot.getX(), plot.getY(), Panel::BORDER_GRADIENT_4,
                                 plot.getRight(), plot.getBottom(), false);
    border.addColour (0.08, Panel::BORDER_GRADIENT_2);
    border.addColour (0.87, Panel::BORDER_GRADIENT_3);
    g.setGradientFill (border);
    // The outline is inset by half a pixel and drawn 1.4 wide, so it reaches 0.2 px past the
    // plot's edge. The limits at 0 keep a plot under one pixel from giving a negative size.
    g.drawRoundedRectangle (plot.getX() + 0.5f, plot.getY() + 0.5f, std::max (plot.getWidth() - 1.0f, 0.0f),
                            std::max (plot.getHeight() - 1.0f, 0.0f), layout.cornerRadius, 1.4f);
}

void FftPlotPainter::drawCurves (juce::Graphics& g, const FftViewLayout& layout, float dbFloor, const Curves& curves)
{
    const auto& plot = layout.plot;
    int shownCount = 0;
    for (bool shown : curves.shown)
        shownCount += shown ? 1 : 0;
    // Dims the filled areas when several channels overlap; the strokes keep their strength. The
    // count is of buttons that are on, including channels that have no frame yet.
    const float k = shownCount <= 1 ? 1.0f : 0.72f;

    // At these widths (at most 2.4 px) a bevelled joint cannot be told from a rounded one, and it
    // halves the cost of stroking a curve of one point per pixel column.
    const juce::PathStrokeType::JointStyle joint = juce::PathStrokeType::beveled;
    const juce::PathStrokeType::EndCapStyle cap = juce::PathStrokeType::rounded;

    // Later channels are drawn over earlier ones, so the stereo curve lies at the bottom.
    for (int c = 0; c < NUM_CHANNELS; ++c)
    {
        if (! curves.shown[(size_t) c] || ! curves.hasFrame[(size_t) c] || curves.levels[(size_t) c] == nullptr)
            continue;

        // `points` is a member reused for each channel, so its storage is kept between curves and
        // paints; its content is valid only until the next channel.
        buildCurve (*curves.levels[(size_t) c], curves.pointCount, plot, dbFloor, points);
        if (points.size() < 2)
            continue;

        const auto colour = channelColour (c);
        // The top of the area gets alpha 87 for a single curve (255 × 0.34) and 62 when more are
        // shown.
        const auto alpha = [k] (float a) { return juce::roundToInt (255.0f * a * k); };
        juce::ColourGradient gradient (at (colour, alpha (0.34f)), plot.getCentreX(), plot.getY(), at (colour, 5),
                                       plot.getCentreX(), plot.getBottom(), false);
        gradient.addColour (0.38, at (colour, alpha (0.2f)));
        gradient.addColour (0.78, at (colour, alpha (0.07f)));

        // A dark shadow below the curve, a glow and a thin core.
        const bool first = c == 0;
        // Drawn in this order, so the core ends up on top. The second value shifts a line
        // downwards, which puts the shadow 0.9 px below the curve.
        const std::array<FftCurveStroke::Line, 3> strokes { {
            { 2.4f, 0.9f, at (Graph::PLOT_BACKGROUND, 107) },
            { first ? 2.1f : 1.7f, 0.0f, at (colour, first ? 46 : 36) },
            { first ? 0.85f : 0.72f, 0.0f, at (colour, first ? 224 : 189) },
        } };

        // Where the context allows it, the area and the strokes go straight into the image,
        // clipped to the plot's outline there; otherwise they are paths drawn inside that clip.
        const juce::Graphics::ScopedSaveState saved (g);
        const bool filled = curveFill.fill (g, points, plot, layout.cornerRadius, gradient, c);
        // The direct strokes are tried only after a direct fill. If the fill worked but the
        // strokes did not, the code below draws just the strokes, since filling the translucent
        // area again would make it denser.
        if (filled && curveStroke.stroke (g, points, strokes, curveFill))
            continue;

        juce::Path line;
        line.preallocateSpace ((int) points.size() * 3 + 4);
        line.startNewSubPath (points.front());
        for (size_t i = 1; i < points.size(); ++i)
            line.lineTo (points[i]);

        juce::Path clip;
        clip.addRoundedRectangle (plot, layout.cornerRadius);
        // Undone by the saved state at the end of this channel's turn, so clips do not add up from
        // one channel to the next.
        g.reduceClipRegion (clip);

        if (! filled)
        {
            juce::Path fill;
            fill.preallocateSpace ((int) points.size() * 3 + 12);
            // The area starts on the bottom edge under the first point and returns along that edge
            // from the right, where the last point lies, so both sides are vertical.
            fill.startNewSubPath (points.front().x, plot.getBottom());
            for (auto p : points)
                fill.lineTo (p);
            fill.lineTo (plot.getRight(), plot.getBottom());
            fill.closeSubPath();
            g.setGradientFill (gradient);
            g.fillPath (fill);
        }

        for (size_t i = 0; i < strokes.size(); ++i)
        {
            g.setColour (strokes[i].colour);
            g.strokePath (line, juce::PathStrokeType (strokes[i].width, joint, cap),
                          juce::AffineTransform::translation (0.0f, strokes[i].shiftY));
        }
    }
}
