/*
 * Paints the polar plot in three layers: a cached underlay, then the moving envelopes, glow rays
 * and needles, then a cached overlay. The timer callback only asks for a repaint; paint itself has
 * the model build the frame, so the held envelopes decay once per paint. When the layer key
 * changes, rebuildLayers renews the images, plotPath and lineClipLevels together, because paint
 * combines all of them for one geometry.
 */
#include "ui/graphs/stereo/PolarLevelComponent.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/stereo/StereoPlotColours.h"
#include "ui/graphs/stereo/StereoPlotGlass.h"

namespace
{
using StereoPlotColours::atByte;

constexpr int ARC_SEGMENTS = 48;
constexpr float DIAGONAL = 0.70710677f;
// One opacity per level step, in 255ths. The values rise with the step, so adding strokes in index
// order puts the faintest first.
constexpr int GLOW_ALPHAS[] { 0x0a, 0x0d, 0x10, 0x12, 0x15, 0x18, 0x1b, 0x1d };
constexpr int NEEDLE_ALPHAS[] { 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xa0, 0xb0 };

struct Plot
{
    float cx, baseY, r;
};

Plot plotFor (float w, float h)
{
    // The radius leaves 10 units above the arc and at most 45 % of the width on either side: 200 ×
    // 200 gives a baseline at 170 and r = min (160, 90) = 90. It is zero or negative once 0.85 h
    // is 10 or less, which paint has to check.
    return { 0.5f * w, 0.85f * h, juce::jmin (0.85f * h - 10.0f, 0.45f * w) };
}

juce::Path upperArc (float cx, float baseY, float radius)
{
    juce::Path arc;
    // JUCE measures these angles clockwise from twelve o'clock, so -π/2 to π/2 is the upper half,
    // drawn from left to right.
    arc.addCentredArc (cx, baseY, radius, radius, 0.0f, -juce::MathConstants<float>::halfPi,
                       juce::MathConstants<float>::halfPi, true);
    return arc;
}
} // namespace

PolarLevelComponent::PolarLevelComponent()
{
    setSize (200, 200);
}

PolarLevelComponent::~PolarLevelComponent()
{
    stopTimer();
}

juce::Path PolarLevelComponent::createHalfCirclePlotPath (float cx, float baseY, float radius)
{
    juce::Path path;
    path.startNewSubPath (cx - radius, baseY);
    for (int i = 1; i <= ARC_SEGMENTS; ++i)
    {
        // Runs from π at the left end down to 0 at the right; i = 24 gives π/2, the top. The sine
        // is subtracted because y grows downwards.
        const auto a = juce::MathConstants<float>::pi - (float) i * juce::MathConstants<float>::pi / ARC_SEGMENTS;
        path.lineTo (cx + radius * std::cos (a), baseY - radius * std::sin (a));
    }
    path.lineTo (cx + radius, baseY);
    path.closeSubPath();
    return path;
}

void PolarLevelComponent::timerCallback()
{
    repaint();
}

void PolarLevelComponent::rebuildLayers (const PlotLayers<>::Key& key)
{
    using namespace TemplateConstantsV2;
    const auto [w, h, scale, size] = key.geometry;
    const auto [cx, baseY, r] = plotFor (w, h);
    plotPath = createHalfCirclePlotPath (cx, baseY, r);
    const auto& plot = plotPath;
    const auto background = Graph::PLOT_BACKGROUND;
    const auto grid = Graph::VECTORSCOPE_GRID;

    juce::Image underlay (juce::Image::ARGB, size.x, size.y, true);
    {
        juce::Graphics g (underlay);
        // The image is sized in its own pixels; with this transform the drawing below can stay in
        // the view's units.
        g.addTransform (juce::AffineTransform::scale (scale));

        juce::ColourGradient shading (atByte (background, 0x4c), cx, baseY - r, atByte (background, 0x14), cx, baseY,
                                      false);
        shading.addColour (0.4, atByte (Graph::VECTORSCOPE_POINT, 0x12));
        shading.addColour (1.0, atByte (background, 0x2e));
        g.setGradientFill (shading);
        g.fillPath (plot);

        // Cuts off the outer half of the ring at share 1 and the line ends that would stick out of
        // the disc.
        g.reduceClipRegion (plot);
        const juce::PathStrokeType thin (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
        for (const auto share : { 0.25f, 0.5f, 0.75f, 1.0f })
        {
            g.setColour (atByte (grid, share < 1.0f ? 0x77 : 0xb8));
            g.strokePath (upperArc (cx, baseY, share * r), thin);
        }

        // Takes the colour left by the loop's last pass, 0xb8 for share 1, so reordering the
        // shares would change this line too.
        g.drawLine (cx, baseY, cx + r, baseY, 0.8f);
        for (const auto& end :
             { juce::Point<float> { cx + DIAGONAL * r, baseY - DIAGONAL * r }, juce::Point<float> { cx, baseY - r },
               juce::Point<float> { cx - DIAGONAL * r, baseY - DIAGONAL * r }, juce::Point<float> { cx - r, baseY } })
        {
            g.setColour (atByte (grid, 0x77));
            g.drawLine (cx, baseY, end.x, end.y, 0.8f);
        }

        g.setColour (atByte (grid, 0x85));
        g.drawLine (cx - r, baseY, cx + r, baseY, 0.8f);
    }

    juce::Image overlay (juce::Image::ARGB, size.x, size.y, true);
    {
        juce::Graphics g (overlay);
        g.addTransform (juce::AffineTransform::scale (scale));

        StereoPlotGlass::draw (g, plot, background, grid, { cx, baseY - 0.35f * r }, { cx, baseY }, 0x3d);
    }

    layers.take (key, std::move (underlay), std::move (overlay));
    // Depends on the same outline and scale as the images; a stale copy would clip rays and
    // needles to the old shape.
    lineClipLevels = CoverageMask::ClipLevels::of (plot, w, h, scale);
}

void PolarLevelComponent::paint (juce::Graphics& g)
{
    using namespace TemplateConstantsV2;
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto [cx, baseY, r] = plotFor (w, h);
    const auto key = PlotLayers<>::keyFor (g, w, h);
    const auto scale = key.geometry.scale;

    // There is no room for a disc, so only the card's part is drawn. The model is not asked for a
    // frame, and its held envelopes stay as they are.
    if (r <= 0.0f)
    {
        layers.drawLentPart (g, &borrowedCard, w, h);
        return;
    }

    // Has to come before the envelopes are drawn, since their clip uses the plotPath made here.
    if (! layers.holds (key))
        rebuildLayers (key);

    layers.drawUnderlay (g, &borrowedCard);

    // This also advances the model: each call decays the held envelopes, so a second call in one
    // paint would make them fall twice as fast.
    model.buildFrame (cx, baseY, r, frame);

    {
        // The clip ends with this block, because the mask below applies the plot's edge through
        // its own clip levels.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (plotPath);

        const juce::PathStrokeType envelopeStroke (0.85f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
        g.setColour (atByte (Graph::VECTORSCOPE_POINT, 0xb8));
        g.strokePath (frame.envelopes[PolarLevelModel::centreEnvelope], envelopeStroke);
        g.setColour (atByte (Graph::POLAR_OUT_OF_PHASE, 0xb8));
        g.strokePath (frame.envelopes[PolarLevelModel::leftEnvelope], envelopeStroke);
        g.strokePath (frame.envelopes[PolarLevelModel::rightEnvelope], envelopeStroke);
    }

    // Rays and needles (up to 360 lines) go through a coverage mask per group: each step is one
    // stroke at its opacity, in which the lines count once where they overlap (at the hub they
    // all do), fainter steps first. A mask blends straight into the device pixels, weighted by
    // the plot's clip levels as the renderer's path clip would weigh it; through the clip itself
    // where the context does not allow that.
    const auto drawSet = [&] (const auto& set, float width, const int (&alphas)[PolarLevelModel::NUM_STEPS])
    {
        for (const auto group : { PolarLevelModel::centreGroup, PolarLevelModel::outerGroup })
        {
            // The mask is emptied for each group because it is blended in a single colour, and the
            // two groups differ in theirs.
            lineMask.reset (w, h, scale);

            for (size_t step = 0; step < (size_t) PolarLevelModel::NUM_STEPS; ++step)
                lineMask.addStroke (set[(size_t) group][step], width, (float) alphas[step] / 255.0f);

            // Opaque, because the opacity of each step is already in the mask.
            const auto colour =
                (group == PolarLevelModel::centreGroup ? Graph::VECTORSCOPE_POINT : Graph::POLAR_OUT_OF_PHASE)
                    .withAlpha ((juce::uint8) 255);
            if (! lineMask.blendClipped (g, colour, lineClipLevels))
            {
                juce::Graphics::ScopedSaveState state (g);
                g.reduceClipRegion (plotPath);
                // An opaque colour sets the context to full opacity, which JUCE also applies to
                // images drawn afterwards.
                g.setColour (juce::Colours::black);
                lineMask.fill (g, colour);
            }
        }
    };

    // The wide glow goes first so that the thin needles lie on top of it.
    drawSet (frame.glowRays, 2.4f, GLOW_ALPHAS);
    drawSet (frame.needles, 1.0f, NEEDLE_ALPHAS);

    layers.drawOverlay (g);
}
