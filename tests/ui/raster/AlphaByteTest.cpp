#include "ui/raster/AlphaByte.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace AlphaByteTests
{
// The ways differ only where 255 × alpha is a half, or just below one: a drawing that moved to
// another way would change its pixels there.
TEST (AlphaByte, EachRoundingKeepsItsBytesAtHalvesAndTheEnds)
{
    struct Case
    {
        float alpha;
        int awayFromZero, floorOfPlusHalf, toEven;
        const char* what;
    };
    const Case cases[] = {
        { -0.2f, 0, 0, 0, "below 0" },
        { std::nanf (""), 0, 0, 0, "NaN" },
        { 0.0f, 0, 0, 0, "0" },
        { 1.0f, 255, 255, 255, "1" },
        { 1.2f, 255, 255, 255, "above 1" },
        { 0.5f, 128, 128, 128, "255 a = 127.5, whose even neighbour is above" },
        { std::bit_cast<float> (std::uint32_t { 0x3c20a0a1 }), 3, 3, 2, "255 a = 2.5" },
        { std::bit_cast<float> (std::uint32_t { 0x3b008081 }), 1, 1, 0, "255 a = 0.5" },
        { std::bit_cast<float> (std::uint32_t { 0x3b008080 }), 0, 1, 0, "255 a = the float below 0.5" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (alphaByte (c.alpha, AlphaRounding::halfAwayFromZero), c.awayFromZero) << c.what;
        EXPECT_EQ (alphaByte (c.alpha, AlphaRounding::floorOfPlusHalf), c.floorOfPlusHalf) << c.what;
        EXPECT_EQ (alphaByte (c.alpha, AlphaRounding::halfToEven), c.toEven) << c.what;
    }
}
} // namespace AlphaByteTests
