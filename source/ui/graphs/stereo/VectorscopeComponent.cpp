#include "ui/graphs/stereo/VectorscopeComponent.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/stereo/StereoPlotColours.h"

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

juce::AffineTransform scopeImageToView (const juce::Image& image, float w, float h)
{
    return juce::AffineTransform::scale (w / (float) image.getWidth(), h / (float) image.getHeight());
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

void VectorscopeComponent::setEnabled (bool shouldBeEnabled)
{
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

void VectorscopeComponent::rebuildLayers (float w, float h, float scale, juce::Point<int> size)
{
    using namespace TemplateConstantsV2;
    using StereoPlotColours::atByte;

    const auto cx = 0.5f * w, cy = 0.5f * h;
    const auto r = juce::jmax (0.0f, 0.5f * juce::jmin (w, h) - 1.0f);
    const auto diamond = makeDiamond (cx, cy, r);
    const auto background = Graph::PLOT_BACKGROUND;
    const auto grid = Graph::VECTORSCOPE_GRID;
    const auto point = Graph::VECTORSCOPE_POINT;

    underlayImage = juce::Image (juce::Image::ARGB, size.x, size.y, true);
    {
        juce::Graphics g (underlayImage);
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

    overlayImage = juce::Image (juce::Image::ARGB, size.x, size.y, true);
    {
        juce::Graphics g (overlayImage);
        g.addTransform (juce::AffineTransform::scale (scale));

        {
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (diamond);
            g.setGradientFill (juce::ColourGradient (atByte (background, 0), cx, cy - 0.18f * r,
                                                     atByte (background, 0x38), cx, cy + r, false));
            g.fillPath (diamond);
        }

        const juce::PathStrokeType stroke (2.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        g.setColour (atByte (background, 0x7a));
        g.strokePath (diamond, stroke, juce::AffineTransform::translation (0.0f, 0.8f));

        g.setColour (atByte (grid, 0xb8));
        g.strokePath (diamond,
                      juce::PathStrokeType (1.05f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

void VectorscopeComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto scale = StereoPlotColours::pixelScale (g);
    const auto size = StereoPlotColours::imageSize (w, h, scale);
    const auto hash = StereoPlotColours::colourKey();

    if (w > 0.0f && h > 0.0f
        && (! underlayImage.isValid() || underlayImage.getBounds().getBottomRight() != size || hash != layerColourHash))
    {
        layerColourHash = hash;
        rebuildLayers (w, h, scale, size);
    }

    if (! underlayImage.isValid() || w <= 0.0f || h <= 0.0f)
        return;

    g.drawImageTransformed (underlayImage, scopeImageToView (underlayImage, w, h));

    const auto cx = 0.5f * w, cy = 0.5f * h;
    const auto r = juce::jmax (0.0f, 0.5f * juce::jmin (w, h) - 1.0f);
    const auto d = juce::jlimit (1.15f, 1.85f, juce::jmin (w, h) / 145.0f);

    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (makeDiamond (cx, cy, r));

        dotMask.reset (w, h, scale);
        for (const auto& p : points.getPoints())
        {
            if (! VectorscopePointRing::isDrawn (p))
                continue;

            const auto pixel = VectorscopePointRing::mapToDiamond (p, cx, cy, r);
            dotMask.addDot (pixel.x, pixel.y, d);
        }

        dotMask.fill (g, StereoPlotColours::atByte (TemplateConstantsV2::Graph::VECTORSCOPE_POINT, 0xe0));
    }

    g.drawImageTransformed (overlayImage, scopeImageToView (overlayImage, w, h));
}
