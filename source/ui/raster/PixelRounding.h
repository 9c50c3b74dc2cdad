#pragma once

/**
    std::floor and std::ceil to int for the coordinates the fast drawing paths work out per dot,
    column or segment. Without SSE4.1 the compiler makes each std::floor a dozen instructions or a
    library call; these are a conversion and a compare. For values within int's range they give
    what (int) std::floor and (int) std::ceil give.
*/
struct PixelRounding
{
    static int floorToInt (float value) noexcept
    {
        const auto truncated = (int) value;
        return (float) truncated > value ? truncated - 1 : truncated;
    }

    static int ceilToInt (float value) noexcept
    {
        const auto truncated = (int) value;
        return (float) truncated < value ? truncated + 1 : truncated;
    }
};
