#pragma once

#include "platform/CpuFeatures.h"

#include <algorithm>

/**
    The box-filter coverage of a thin line, the step the curve stroke and the spectrogram's rows
    share: along one axis across the line, how much of a pixel's extent (one pixel long) the
    line's extent covers, the overlap of the two, min (high, otherHigh) - max (low, otherLow)
    (0 or less where they do not meet; which extent comes first does not matter). The curve
    stroke measures both extents along the distance to the curve, the rows along the minor axis
    of their walk. Each clamps the result itself, with the constants its loop already holds.
*/
struct BoxCoverage
{
    static float overlap (float low, float high, float otherLow, float otherHigh) noexcept
    {
        return std::min (high, otherHigh) - std::max (low, otherLow);
    }

#if TESSARY_SSE2
    /** overlap() in each of four lanes. */
    static __m128 overlapFour (__m128 low, __m128 high, __m128 otherLow, __m128 otherHigh) noexcept
    {
        return _mm_sub_ps (_mm_min_ps (high, otherHigh), _mm_max_ps (low, otherLow));
    }
#endif
};
