/*
 * Paints the stored points as dots between two cached pictures. A paint first checks that the
 * pictures fit the current key and rebuilds them if not, then lays down the underlay, the dots and
 * the overlay in that order. The rebuild also leaves the diamond's path and clip levels behind for
 * the dots, so it has to come before them. The timer only requests repaints; samples enter the
 * ring separately.
 */
#include "ui/graphs/stereo/VectorscopeComponent.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/stereo/StereoPlotColours.h"
#include "ui/graphs/stereo/StereoPlotGlass.h"

namespace
{
constexpr int SCOPE_REPAINT_MS = 33;

juce::Path makeDiamond (float cx, float cy, float r)
{
    juce::Path diamond;
    diamond.startNewSubPath (cx, cy - r);
    diamond.lineTo (cx + r, cy);
    diamond.lineTo (cx, cy + r);
    diamond.lineTo (cx - r, cy);
    diamond.closeSubPath();
    return diamond;
}

} // namespace

VectorscopeComponent::VectorscopeComponent()
{
    setSize (200, 200);
}

VectorscopeComponent::~VectorscopeComponent()
{
    stopTimer();
}

void VectorscopeComponent::setAnalysisEnabled (bool shouldBeEnabled)
{
    // The ring reports whether the state changed, so a repeated call neither restarts the timer
    // nor clears the dots.
    if (! points.setEnabled (shouldBeEnabled))
        return;

    if (shouldBeEnabled)
        startTimer (SCOPE_REPAINT_MS);
    else
        stopTimer();
}

void VectorscopeComponent::timerCallback()
{
    repaint();
}

void VectorscopeComponent::rebuildLayers (const PlotLayers<>::Key& key)
{
    using namespace TemplateConstantsV2;
    using StereoPlotColours::atByte;
    const auto [w, h, scale, size] = key.geometry;

    const auto cx = 0.5f * w, cy = 0.5f * h;
    // One unit short of half the shorter side, which leaves the outline room at the edge: 200 by
    // 120 gives 59, so the corners lie at y 1 and 119. paint() repeats this formula for the dots,
    // and the two must stay equal.
    const auto r = juce::jmax (0.0f, 0.5f * juce::jmin (w, h) - 1.0f);
    diamondPath = makeDiamond (cx, cy, r);
    const auto& diamond = diamondPath;
    const auto background = Graph::PLOT_BACKGROUND;
    const auto grid = Graph::VECTORSCOPE_GRID;
    const auto point = Graph::VECTORSCOPE_POINT;

    juce::Image underlay (juce::Image::ARGB, size.x, size.y, true);
    {
        juce::Graphics g (underlay);
        g.addTransform (juce::AffineTransform::scale (scale));

        juce::ColourGradient shading (atByte (background, 0x4c), cx, cy - r, atByte (background, 0x14), cx, cy + r,
                                      false);
        shading.addColour (0.4, atByte (point, 0x12));
        shading.addColour (1.0, atByte (background, 0x2e));
        g.setGradientFill (shading);
        g.fillPath (diamond);

        g.reduceClipRegion (diamond);
        g.setColour (atByte (grid, 0x77));
        g.drawLine (cx, cy - r, cx, cy + r, 0.8f);
        g.drawLine (cx - r, cy, cx + r, cy, 0.8f);
    }

    juce::Image overlay (juce::Image::ARGB, size.x, size.y, true);
    {
        juce::Graphics g (overlay);
        g.addTransform (juce::AffineTransform::scale (scale));

        StereoPlotGlass::draw (g, diamond, background, grid, { cx, cy - 0.18f * r }, { cx, cy + r }, 0x38);
    }

    layers.take (key, std::move (underlay), std::move (overlay));
    // Measured at the size and scale of the pictures, so the levels stay valid for as long as the
    // key does.
    diamondClipLevels = CoverageMask::ClipLevels::of (diamond, w, h, scale);
}

void VectorscopeComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    if (w <= 0.0f || h <= 0.0f)
        return;

    const auto key = PlotLayers<>::keyFor (g, w, h);
    if (! layers.holds (key))
        rebuildLayers (key);

    layers.drawUnderlay (g, &borrowedCard);
    const auto scale = key.geometry.scale;

    const auto cx = 0.5f * w, cy = 0.5f * h;
    const auto r = juce::jmax (0.0f, 0.5f * juce::jmin (w, h) - 1.0f);
    // The dot size grows with the view between two limits: 200 gives about 1.38, while sides under
    // about 167 stay at 1.15 and those over about 268 at 1.85.
    const auto d = juce::jlimit (1.15f, 1.85f, juce::jmin (w, h) / 145.0f);

    dotMask.reset (w, h, scale);
    // The slots are read in storage order without the write index, since one colour and one mask
    // make the order irrelevant. Slots not yet written hold (0, 0) and are skipped as silence.
    for (const auto& p : points.getPoints())
    {
        if (! VectorscopePointRing::isDrawn (p))
            continue;

        const auto pixel = VectorscopePointRing::mapToDiamond (p, cx, cy, r);
        dotMask.addDot (pixel.x, pixel.y, d);
    }

    // The dots blend straight in, weighted by the diamond's clip levels as the renderer's path
    // clip would weigh them; through the clip itself where the context does not allow that.
    // Either way at full opacity.
    const auto dotColour = StereoPlotColours::atByte (TemplateConstantsV2::Graph::VECTORSCOPE_POINT, 0xe0);
    if (! dotMask.blendClipped (g, dotColour, diamondClipLevels))
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (diamondPath);
        g.setColour (juce::Colours::black);
        dotMask.fill (g, dotColour);
    }

    layers.drawOverlay (g);
}
