#include "ui/raster/StackBlur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace StackBlurTests
{
juce::Image makeRandomImage (int width, int height, juce::int64 seed)
{
    juce::Image image (juce::Image::ARGB, width, height, false);
    juce::Random random (seed);
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto alpha = (juce::uint8) random.nextInt (256);
            auto* p = reinterpret_cast<juce::PixelARGB*> (data.getPixelPointer (x, y));
            p->setARGB (alpha, (juce::uint8) random.nextInt (alpha + 1), (juce::uint8) random.nextInt (alpha + 1),
                        (juce::uint8) random.nextInt (alpha + 1));
        }

    return image;
}

std::vector<juce::uint8> bytesOf (const juce::Image& image)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    std::vector<juce::uint8> bytes;

    for (int y = 0; y < data.height; ++y)
        bytes.insert (bytes.end(), data.getLinePointer (y), data.getLinePointer (y) + data.width * data.pixelStride);

    return bytes;
}

/** The blur written out directly: for each pixel the triangle-weighted sum of its window (edge
    pixels repeated), divided by (r + 1)² and truncated (or, with `tableScaling`, scaled by the
    radius's multiplier and shift), rows first, then columns. */
std::vector<int> naiveBlur (const std::vector<juce::uint8>& bytes, int width, int height, int radius,
                            bool tableScaling = false)
{
    std::vector<int> in (bytes.begin(), bytes.end()), out (in.size());
    const auto divisor = (radius + 1) * (radius + 1);
    const auto scaled = [&] (long sum)
    {
        if (! tableScaling)
            return (int) (sum / divisor);

        return (int) (((juce::uint64) sum * StackBlur::stackBlurMul[(size_t) radius])
                      >> StackBlur::stackBlurShr[(size_t) radius]);
    };

    const auto pass = [&] (bool horizontal)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 4; ++c)
                {
                    long sum = 0;

                    for (int k = -radius; k <= radius; ++k)
                    {
                        const auto sx = horizontal ? juce::jlimit (0, width - 1, x + k) : x;
                        const auto sy = horizontal ? y : juce::jlimit (0, height - 1, y + k);
                        sum += (long) (radius + 1 - std::abs (k)) * in[(size_t) ((sy * width + sx) * 4 + c)];
                    }

                    out[(size_t) ((y * width + x) * 4 + c)] = scaled (sum);
                }

        in = out;
    };

    pass (true);
    pass (false);
    return out;
}

TEST (StackBlur, EveryMultiplierAndShiftDividesByTheSquaredWindowWeight)
{
    for (int r = 0; r <= StackBlur::MAX_RADIUS; ++r)
    {
        const auto factor =
            (double) StackBlur::stackBlurMul[(size_t) r] / std::ldexp (1.0, StackBlur::stackBlurShr[(size_t) r]);
        const auto exact = 1.0 / ((r + 1.0) * (r + 1.0));
        EXPECT_NEAR (factor / exact, 1.0, 0.01) << "radius " << r;
        // Full white must stay within a byte, and its product within 32 bits (the blur scales in
        // 32-bit lanes).
        const auto largestProduct = 255.0 * (r + 1.0) * (r + 1.0) * (double) StackBlur::stackBlurMul[(size_t) r];
        EXPECT_LE (std::floor (255.0 * (r + 1.0) * (r + 1.0) * factor), 255.0) << "radius " << r;
        EXPECT_LT (largestProduct, std::ldexp (1.0, 32)) << "radius " << r;
    }
}

TEST (StackBlur, EachPassStaysWithinOneOfTheTriangleWeightedBlur)
{
    // The tables stand in for the division with an error below 0.4 %, so each pass is within 1 of
    // the exact (truncated) triangle-weighted sum; a one-row image runs the horizontal pass alone
    // (its vertical pass averages a pixel with itself), a one-column image the vertical one. Over
    // both passes of a 2-D image the two errors may add up to 2.
    const struct
    {
        int width, height, maximumError;
    } shapes[] = { { 301, 1, 1 }, { 1, 301, 1 }, { 37, 23, 2 } };

    for (const auto& shape : shapes)
    {
        for (const int radius : { 1, 2, 5, 12, 40, 100, 254 })
        {
            auto image = makeRandomImage (shape.width, shape.height, 1000 + radius);
            const auto expected = naiveBlur (bytesOf (image), shape.width, shape.height, radius);

            ASSERT_TRUE (StackBlur::apply (image, radius));
            const auto actual = bytesOf (image);

            int worst = 0;

            for (size_t i = 0; i < actual.size(); ++i)
                worst = std::max (worst, std::abs ((int) actual[i] - expected[i]));

            EXPECT_LE (worst, shape.maximumError) << shape.width << " x " << shape.height << ", radius " << radius;
        }
    }
}

TEST (StackBlur, EqualsTheTableScaledTriangleBlurByteForByte)
{
    // Shapes around the groups of four lines blurred together (widths and heights of 1, 3, 5, 8,
    // 37), windows longer than the image, and both table ends.
    const struct
    {
        int width, height;
    } shapes[] = { { 1, 1 }, { 3, 1 }, { 1, 5 }, { 5, 3 }, { 8, 8 }, { 37, 23 }, { 23, 37 }, { 130, 6 } };

    for (const auto& shape : shapes)
    {
        for (const int radius : { 1, 2, 3, 4, 7, 21, 36, 64, 200, 254 })
        {
            auto image = makeRandomImage (shape.width, shape.height, shape.width * 1000 + shape.height + radius);
            const auto expected = naiveBlur (bytesOf (image), shape.width, shape.height, radius, true);

            ASSERT_TRUE (StackBlur::apply (image, radius));
            const auto actual = bytesOf (image);

            ASSERT_EQ (actual.size(), expected.size());
            size_t mismatches = 0;

            for (size_t i = 0; i < actual.size(); ++i)
                mismatches += actual[i] != expected[i] ? 1u : 0u;

            EXPECT_EQ (mismatches, 0u) << shape.width << " x " << shape.height << ", radius " << radius;
        }
    }
}

TEST (StackBlur, RadiusLimitsZeroAndUniformImages)
{
    const auto original = makeRandomImage (64, 40, 7);

    auto at254 = original.createCopy();
    auto at1000 = original.createCopy();
    auto negative = original.createCopy();
    StackBlur::apply (at254, 254);
    StackBlur::apply (at1000, 1000);
    StackBlur::apply (negative, -3);
    EXPECT_EQ (bytesOf (at1000), bytesOf (at254));
    EXPECT_EQ (bytesOf (negative), bytesOf (at254));

    auto unchanged = original.createCopy();
    StackBlur::apply (unchanged, 0);
    EXPECT_EQ (bytesOf (unchanged), bytesOf (original));

    juce::Image uniform (juce::Image::ARGB, 50, 30, false);
    uniform.clear (uniform.getBounds(), juce::Colour (0x80402010u));
    const auto before = bytesOf (uniform);

    for (const int radius : { 1, 9, 254 })
    {
        StackBlur::apply (uniform, radius);
        EXPECT_EQ (bytesOf (uniform), before) << "radius " << radius;
    }

    juce::Image null;
    EXPECT_TRUE (StackBlur::apply (null, 5));
    juce::Image onePixel (juce::Image::ARGB, 1, 1, true);
    EXPECT_TRUE (StackBlur::apply (onePixel, 5));
}

TEST (StackBlur, RefusesImagesWhosePixelsAreNotFourBytes)
{
    // An opaque component's snapshot is three-byte RGB; a blur assuming four bytes would read and
    // write past every row.
    juce::Image rgb (juce::Image::RGB, 33, 9, false);
    rgb.clear (rgb.getBounds(), juce::Colours::white);
    rgb.setPixelAt (10, 4, juce::Colours::black);
    const auto before = bytesOf (rgb);

    EXPECT_FALSE (StackBlur::apply (rgb, 3));
    EXPECT_EQ (bytesOf (rgb), before);

    juce::Image single (juce::Image::SingleChannel, 8, 8, true);
    EXPECT_FALSE (StackBlur::apply (single, 3));
}
} // namespace StackBlurTests
