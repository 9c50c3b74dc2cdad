/*
 * Compares two images by memory, once size and format agree, so one row length and row count fit
 * both.
 */
#include "support/SameBytes.h"

#include <cstring>

namespace TessaryTest
{
bool sameBytes (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return false;

    const juce::Image::BitmapData x (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData y (b, juce::Image::BitmapData::readOnly);

    // Only the pixel bytes of a row count; any padding between rows is left out.
    for (int row = 0; row < x.height; ++row)
        if (std::memcmp (x.getLinePointer (row), y.getLinePointer (row), (size_t) (x.width * x.pixelStride)) != 0)
            return false;

    return true;
}
} // namespace TessaryTest
