/*
 * Compares two images pixel by pixel over their stored bytes and gathers the largest gap, the
 * number of differing pixels and the box around them.
 */
#include "support/ImageDifference.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace TessaryTest
{
ImageDifference compareImages (const juce::Image& a, const juce::Image& b, int level)
{
    ImageDifference d;
    d.pixels = a.getWidth() * a.getHeight();

    if (a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
    {
        ADD_FAILURE() << "images of other sizes or formats compared: " << a.getBounds().toString() << " and "
                      << b.getBounds().toString();
        // Reports the worst case, the widest gap two bytes can have and every pixel differing, so
        // a caller's own limits do not pass either.
        return { 255, d.pixels, d.pixels, a.getBounds() };
    }

    const juce::Image::BitmapData p (a, juce::Image::BitmapData::readOnly), q (b, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
        {
            const auto* u = p.getPixelPointer (x, y);
            const auto* v = q.getPixelPointer (x, y);
            int largest = 0;

            // Bytes 10 and 13 give 3, so at level 2 this pixel differs and at level 3 it does not.
            for (int c = 0; c < p.pixelStride; ++c)
                largest = juce::jmax (largest, std::abs ((int) u[c] - (int) v[c]));

            d.largest = juce::jmax (d.largest, largest);

            if (largest > level)
            {
                ++d.differing;
                d.where = d.where.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : d.where.getUnion ({ x, y, 1, 1 });
            }
        }

    return d;
}
} // namespace TessaryTest
