/*
 * Draws a linear gradient into a temporary image and blends that image through a rounded outline,
 * or hands the whole job to JUCE when the fast path does not apply. The pixel pass looks colours
 * up in a table built from the gradient, indexed by each pixel's position along it. Both routes
 * end with the gradient set as the context's fill, which later drawing by the caller can rely on.
 */
#include "ui/widgets/LinearGradientFill.h"

#include "ui/raster/LinearGradientPosition.h"
#include "ui/raster/SoftwareRendererAccess.h"

// The image must be ARGB, since its lines are written as PixelARGB, and at least as large as the
// area. Its pixel (0, 0) stands for the area's top left corner.
void LinearGradientFill::renderEntries (juce::Image& image, const juce::ColourGradient& gradient,
                                        juce::Rectangle<int> area)
{
    juce::HeapBlock<juce::PixelARGB> table;
    const auto entries = gradient.createLookupTable (juce::AffineTransform(), table);

    // As JUCE's renderer: the points move by half a pixel (pixel centres), then into the image.
    const auto offset = juce::Point<float> ((float) area.getX() + 0.5f, (float) area.getY() + 0.5f);
    // With the area at (10, 20), a gradient point at (10, 20) becomes (-0.5, -0.5), half a pixel
    // before the first pixel's centre. The last argument is the highest valid table index.
    const LinearGradientPosition position (gradient.point1 - offset, gradient.point2 - offset, {}, entries - 1);

    const juce::Image::BitmapData data (image, 0, 0, area.getWidth(), area.getHeight(),
                                        juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < data.height; ++y)
    {
        auto* line = reinterpret_cast<juce::PixelARGB*> (data.getLinePointer (y));

        // A vertical gradient has one colour per row, so a single lookup fills the line.
        if (position.vertical)
        {
            const auto pixel = table[position.rowIndex (y)];

            for (int x = 0; x < data.width; ++x)
                line[x] = pixel;

            continue;
        }

        const auto rowStart = position.rowStart (y);

        for (int x = 0; x < data.width; ++x)
            line[x] = table[position.indexAt (x * position.scale - rowStart)];
    }
}

void LinearGradientFill::fillRoundedRectangle (juce::Graphics& g, const juce::ColourGradient& gradient,
                                               juce::Rectangle<float> bounds, float cornerRadius)
{
    if (gradient.isRadial || ! SoftwareRendererAccess::isSoftwareRenderer (g)
        || ! SoftwareRendererAccess::isSameScale (g.getInternalContext().getPhysicalPixelScaleFactor(), 1.0f)
        || gradient.getNumColours() < 2)
    {
        g.setGradientFill (gradient);
        g.fillRoundedRectangle (bounds, cornerRadius);
        return;
    }

    // Limiting the image to the clip bounds keeps its size to what can be seen, however large the
    // rectangle is.
    const auto area = bounds.getSmallestIntegerContainer().getIntersection (g.getClipBounds());

    if (! area.isEmpty())
    {
        // The image starts uncleared, which works because renderEntries writes each of its pixels.
        juce::Image scratch (juce::Image::ARGB, area.getWidth(), area.getHeight(), false, juce::SoftwareImageType());
        renderEntries (scratch, gradient, area);

        juce::Path outline;
        outline.addRoundedRectangle (bounds, cornerRadius);

        // The narrowed clip and the black colour last until this block ends; the gradient is set
        // after that, or the restore would undo it.
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (outline);
        g.setColour (juce::Colours::black); // an image is drawn at the fill's opacity
        g.drawImage (scratch, area.getX(), area.getY(), area.getWidth(), area.getHeight(), 0, 0, area.getWidth(),
                     area.getHeight());
    }

    g.setGradientFill (gradient);
}
