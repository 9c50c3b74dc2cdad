/*
 * Copies the covered part of the picture into a cleared image row by row, then blends the layer's
 * whole row over it.
 */
#include "ui/raster/LayerOverPicture.h"

#include "ui/raster/PixelBlend.h"

#include <algorithm>
#include <cstring>

juce::Image LayerOverPicture::compose (const juce::Image& picture, juce::Point<int> offset, const juce::Image& layer)
{
    const int w = layer.getWidth(), h = layer.getHeight();
    juce::Image composed (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    const juce::Image::BitmapData out (composed, juce::Image::BitmapData::writeOnly);
    const juce::Image::BitmapData under (picture, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData over (layer, juce::Image::BitmapData::readOnly);
    // With offset.x = -3 the layer's first three columns lie left of the picture, so the copy
    // starts at column 3.
    const int fromX = std::max (0, -offset.x);
    const int toX = std::min (w, picture.getWidth() - offset.x);

    for (int y = 0; y < h; ++y)
    {
        auto* row = reinterpret_cast<juce::PixelARGB*> (out.getLinePointer (y));
        const int sourceY = y + offset.y;
        // Rows and columns past the picture keep the zeros of the cleared image.
        if (sourceY >= 0 && sourceY < picture.getHeight() && fromX < toX)
            std::memcpy (row + fromX, under.getPixelPointer (fromX + offset.x, sourceY),
                         (size_t) (toX - fromX) * sizeof (juce::PixelARGB));

        PixelBlend::blendRun (row, reinterpret_cast<const juce::PixelARGB*> (over.getLinePointer (y)), w);
    }

    return composed;
}
