/*
 * Keeps a component's rendering in an image at device resolution and draws it back on each paint.
 * Invalidations shrink the valid area, and the next paint renders only what lies outside it. The
 * image is then blended straight onto the device where possible, or drawn through a transform
 * otherwise. The transparent stretches found for the direct blend belong to one rendering and are
 * dropped with it.
 */
#include "ui/crossfeed/BlendedComponentImage.h"

BlendedComponentImage::BlendedComponentImage (juce::Component& c) noexcept
    : owner (c)
{
}

void BlendedComponentImage::attachTo (juce::Component& c)
{
    c.setCachedComponentImage (nullptr);
    // The component takes ownership of the raw pointer, so the owner reference stays good for this
    // object's life.
    c.setCachedComponentImage (new BlendedComponentImage (c));
}

void BlendedComponentImage::paint (juce::Graphics& g)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto bounds = owner.getLocalBounds();
    const auto imageBounds = bounds * scale;

    // A new size or display scale makes a new image with nothing valid in it. Each side is at
    // least one pixel, so an empty component still gets a usable image.
    if (image.isNull() || image.getBounds() != imageBounds)
    {
        image =
            juce::Image (owner.isOpaque() ? juce::Image::RGB : juce::Image::ARGB, std::max (1, imageBounds.getWidth()),
                         std::max (1, imageBounds.getHeight()), ! owner.isOpaque());
        validArea.clear();
    }

    if (! validArea.containsRectangle (bounds))
    {
        juce::Graphics imageGraphics (image);
        auto& context = imageGraphics.getInternalContext();
        context.addTransform (juce::AffineTransform::scale (scale));

        // What is still valid is clipped out, so it is neither cleared nor painted again.
        for (const auto& valid : validArea)
            context.excludeClipRectangle (valid);

        if (! owner.isOpaque())
        {
            context.setFill (juce::Colours::transparentBlack);
            // The true replaces the old pixels; blending a transparent colour over them would
            // leave them as they were.
            context.fillRect (bounds, true);
            context.setFill (juce::Colours::black);
        }

        // The true leaves the component's own alpha out of the rendering. It is applied when
        // drawing back, so the direct blend below is kept for full alpha.
        owner.paintEntireComponent (imageGraphics, true);
        spans.reset();
        drawnSinceRendering = false;
    }

    validArea = bounds;

    if (owner.getAlpha() >= 1.0f && image.getFormat() == juce::Image::ARGB)
        if (const auto device = DeviceImageBlit::findDeviceOriginAt (g, scale))
        {
            // A rendering drawn once (as after every change) is blended whole; one drawn again is
            // worth finding its transparent stretches, which are then skipped on every later draw.
            if (! spans.has_value() && drawnSinceRendering)
                spans = DeviceImageBlit::Spans::of (image);

            drawnSinceRendering = true;
            DeviceImageBlit::draw (g, image, spans.has_value() ? *spans : wholeRows(), *device);
            return;
        }

    g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));
    // The scale comes from the two sizes, not from 1 / scale, because the image was rounded to
    // whole pixels.
    g.drawImageTransformed (image,
                            juce::AffineTransform::scale (float (bounds.getWidth()) / float (imageBounds.getWidth()),
                                                          float (bounds.getHeight()) / float (imageBounds.getHeight())),
                            false);
}

const DeviceImageBlit::Spans& BlendedComponentImage::wholeRows()
{
    const int height = image.getHeight();

    if (int (rows.runs.size()) != height || (height > 0 && rows.runs.front().width != image.getWidth()))
    {
        // With a height of 3 and a width of 200 there are three runs { 0, 200 } and the row starts
        // 0, 1, 2, 3; the extra last entry closes the final row.
        rows.rowStarts.resize (size_t (height) + 1);
        rows.runs.assign (size_t (height), { 0, image.getWidth() });
        for (int y = 0; y <= height; ++y)
            rows.rowStarts[size_t (y)] = y;
    }

    return rows;
}

bool BlendedComponentImage::invalidateAll()
{
    validArea.clear();
    // True lets JUCE pass the repaint on to the parent; false would end it here.
    return true;
}

bool BlendedComponentImage::invalidate (const juce::Rectangle<int>& area)
{
    validArea.subtract (area);
    return true;
}

void BlendedComponentImage::releaseResources()
{
    // The valid area can stay as it is, because the next paint finds a null image and clears it.
    image = juce::Image();
    spans.reset();
}
