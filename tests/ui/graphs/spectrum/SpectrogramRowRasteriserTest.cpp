#include "ui/graphs/spectrum/SpectrogramRowRasteriser.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/** Draws `points` into a backdrop of `width` × `height`, clipped to the whole image. */
juce::Image drawInto (int width, int height, const std::vector<juce::Point<float>>& points, float lineWidth)
{
    juce::Image image (juce::Image::ARGB, width, height, false);
    image.clear (image.getBounds(), juce::Colour (0xff304050));
    juce::ColourGradient stops;
    stops.addColour (0.0, juce::Colours::orange);
    stops.addColour (1.0, juce::Colours::cyan);

    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    SpectrogramRowRasteriser rasteriser;
    rasteriser.begin (pixels, image.getBounds(), { 0.0f, 0.0f }, { 40.0f, 30.0f }, stops);
    rasteriser.drawPolyline (points.data(), (int) points.size(), lineWidth, 0.8f);
    return image;
}

TEST (SpectrogramRowRasteriser, AClipEdgeChangesNothingInsideIt)
{
    // A line that straddles the image's last row or column: the pixels inside must be exactly
    // those a larger image gets, where the line is not cut (nothing blended twice, nothing left
    // out, nothing written past the edge).
    struct Case
    {
        const char* what;
        std::vector<juce::Point<float>> points;
        float width;
    };
    const Case cases[] {
        { "thin, along the bottom row", { { 1.0f, 29.7f }, { 15.0f, 29.9f }, { 39.0f, 29.2f } }, 0.45f },
        { "thin, down the right column", { { 39.8f, 1.0f }, { 39.6f, 14.0f }, { 39.9f, 29.0f } }, 0.45f },
        { "wide, along the bottom row", { { 1.0f, 29.5f }, { 20.0f, 29.9f }, { 39.0f, 28.8f } }, 2.5f },
        { "steep and shallow turns", { { 2.0f, 2.0f }, { 9.0f, 29.6f }, { 30.0f, 29.8f }, { 39.7f, 10.0f } }, 0.7f },
    };

    for (const auto& c : cases)
    {
        const auto cut = drawInto (40, 30, c.points, c.width);
        const auto whole = drawInto (44, 34, c.points, c.width);

        int differing = 0, changed = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
            {
                differing += cut.getPixelAt (x, y) != whole.getPixelAt (x, y) ? 1 : 0;
                changed += cut.getPixelAt (x, y) != juce::Colour (0xff304050) ? 1 : 0;
            }

        EXPECT_EQ (differing, 0) << c.what;
        EXPECT_GT (changed, 20) << c.what;
    }
}
} // namespace
