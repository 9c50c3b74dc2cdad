#include "ui/raster/FrostedGlassRow.h"

#include <gtest/gtest.h>

#include <vector>

namespace FrostedGlassRowTests
{
/** The row's pixels, one channel at a time, as the composition is written out. */
juce::uint32 composedPixel (juce::PixelARGB fixed, juce::uint32 weight, juce::PixelARGB upper, juce::PixelARGB lower,
                            juce::uint32 lowerWeight)
{
    juce::uint32 pixel = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const auto byte = [shift] (juce::PixelARGB p) { return (p.getNativeARGB() >> shift) & 0xffu; };
        const auto mixed = (byte (upper) * (256u - lowerWeight) + byte (lower) * lowerWeight) >> 8;
        pixel |= std::min (255u, byte (fixed) + ((mixed * weight) >> 8)) << shift;
    }
    return pixel;
}

/** Every width from 0 to 13 (so that the four-pixel steps end anywhere) with the snapshot rows'
    shares at both ends and between, over random pixels and weights that reach 0 and 256: the
    pixels of the formula, the AND of all of them, and nothing written past the row. */
TEST (FrostedGlassRow, ComposesEveryPixelAsItsFormulaWithSaturation)
{
    juce::Random random (7);
    const auto pixel = [&random]
    {
        return juce::PixelARGB ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                (juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256));
    };

    for (const juce::uint32 lowerWeight : { 0u, 1u, 97u, 255u, 256u })
        for (int width = 0; width <= 13; ++width)
        {
            std::vector<juce::PixelARGB> fixed, upper, lower;
            std::vector<juce::uint16> weights;
            for (int x = 0; x < width; ++x)
            {
                fixed.push_back (pixel());
                upper.push_back (pixel());
                lower.push_back (pixel());
                const int w = random.nextInt (5) == 0 ? (random.nextBool() ? 0 : 256) : random.nextInt (257);
                weights.push_back ((juce::uint16) w);
            }

            std::vector<juce::uint32> out ((size_t) width + 1, 0x12345678u);
            const auto all = FrostedGlassRow::compose (out.data(), fixed.data(), weights.data(), upper.data(),
                                                       lower.data(), lowerWeight, width);

            juce::uint32 expectedAll = 0xffffffffu;
            for (int x = 0; x < width; ++x)
            {
                const auto i = (size_t) x;
                const auto expected = composedPixel (fixed[i], weights[i], upper[i], lower[i], lowerWeight);
                ASSERT_EQ (out[i], expected) << "width " << width << ", pixel " << x << ", lower " << lowerWeight;
                expectedAll &= expected;
            }
            EXPECT_EQ (all, expectedAll) << "width " << width << ", lower " << lowerWeight;
            EXPECT_EQ (out[(size_t) width], 0x12345678u) << "width " << width;
        }
}
} // namespace FrostedGlassRowTests
