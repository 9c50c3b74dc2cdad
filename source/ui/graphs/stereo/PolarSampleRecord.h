#pragma once

#include <cstdint>

/** One entry of the polar sample view's history. */
struct PolarSampleRecord
{
    /** Left sample limited to -1 … +1 (a NaN is kept as it came). */
    float left = 0.0f;
    /** Right sample limited to -1 … +1 (a NaN is kept as it came). */
    float right = 0.0f;
    /** Height of the point in the 3D view, 0 … 1; negative when the sample carries none (every
        sample the view takes in carries none). */
    float level = 0.0f;
    /** The view's push count right after the write that filled this record. */
    std::uint32_t stamp = 0;
};
