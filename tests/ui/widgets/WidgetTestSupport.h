#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace WidgetTest
{
/** The smallest rectangle of the region holding every pixel for which the test holds; empty when
    none does. The image is read as ARGB whatever its format. */
inline juce::Rectangle<int> findPixels (const juce::Image& image, juce::Rectangle<int> region,
                                        const std::function<bool (juce::Colour)>& test)
{
    region = region.getIntersection (image.getBounds());
    int left = region.getRight(), top = region.getBottom(), right = region.getX() - 1, bottom = region.getY() - 1;

    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            if (test (image.getPixelAt (x, y)))
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }

    if (right < left)
        return {};

    return { left, top, right - left + 1, bottom - top + 1 };
}

/** Pixels with any coverage (alpha above the threshold). */
inline juce::Rectangle<int> findInk (const juce::Image& image, juce::Rectangle<int> region, int alphaThreshold = 64)
{
    return findPixels (image, region, [alphaThreshold] (juce::Colour c) { return c.getAlpha() > alphaThreshold; });
}

/** Whether the two colours differ by at most the tolerance in every channel. */
inline bool nearlyEqual (juce::Colour a, juce::Colour b, int tolerance = 2)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

/** Saves the image as a PNG under /tmp (for looking at it); returns whether that worked. */
inline bool savePng (const juce::Image& image, const juce::String& fileName)
{
    const auto file = juce::File ("/tmp").getChildFile (fileName);
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}
} // namespace WidgetTest
