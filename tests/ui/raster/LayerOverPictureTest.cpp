#include "support/ImageDifference.h"
#include "ui/raster/LayerOverPicture.h"

#include <gtest/gtest.h>

namespace LayerOverPictureTests
{
/** Premultiplied pixels at random, a third of them opaque, a third transparent. */
juce::Image randomPicture (int width, int height, juce::Random& random)
{
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto kind = random.nextInt (3);
            const auto alpha = kind == 0 ? 255 : (kind == 1 ? 0 : 1 + random.nextInt (254));
            image.setPixelAt (x, y,
                              juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                            (juce::uint8) random.nextInt (256), (juce::uint8) alpha));
        }
    return image;
}

/** The picture's part under the layer, with the layer over it, is what the renderer leaves when it
    draws the picture at the offset and the layer over it into a cleared image: wherever the layer
    lies on the picture, past any of its edges, or larger than the whole of it. */
TEST (LayerOverPicture, ComposesAsTheRendererDrawsTheLayerOverThePicture)
{
    juce::Random random (3);
    const auto picture = randomPicture (40, 30, random);

    const struct
    {
        const char* name;
        juce::Point<int> offset;
        int width, height;
    } cases[] = {
        { "inside", { 5, 7 }, 20, 12 },
        { "past the left and top", { -6, -4 }, 18, 15 },
        { "past the right and bottom", { 31, 22 }, 16, 14 },
        { "larger than the picture", { -3, -2 }, 50, 40 },
        { "beside it", { 45, 0 }, 10, 10 },
    };

    for (const auto& c : cases)
    {
        const auto layer = randomPicture (c.width, c.height, random);

        juce::Image expected (juce::Image::ARGB, c.width, c.height, true, juce::SoftwareImageType());
        {
            juce::Graphics g (expected);
            g.drawImageAt (picture, -c.offset.x, -c.offset.y);
            g.drawImageAt (layer, 0, 0);
        }

        const auto composed = LayerOverPicture::compose (picture, c.offset, layer);
        ASSERT_EQ (composed.getBounds(), layer.getBounds()) << c.name;
        EXPECT_EQ (TessaryTest::compareImages (expected, composed).largest, 0) << c.name;
    }
}
} // namespace LayerOverPictureTests
