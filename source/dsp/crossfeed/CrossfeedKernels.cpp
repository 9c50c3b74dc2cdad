#include "dsp/crossfeed/CrossfeedKernels.h"

#include <atomic>

namespace CrossfeedDsp::Kernels
{
namespace
{
// GCC vector types: the plain build lowers them to SSE2 pairs, the AVX2 build to single ymm registers.
// The unaligned, aliasing forms are used only to load and store.
typedef double Vec4 __attribute__ ((vector_size (32)));
typedef double Vec2 __attribute__ ((vector_size (16)));
typedef double Vec4Unaligned __attribute__ ((vector_size (32), aligned (8), may_alias));
typedef double Vec2Unaligned __attribute__ ((vector_size (16), aligned (8), may_alias));

constexpr int OUTPUTS_IN_FLIGHT = 4;
constexpr int LANES = 4;
constexpr int DOT_STRIDE = 16;

#define CROSSFEED_ALWAYS_INLINE inline __attribute__ ((always_inline))

CROSSFEED_ALWAYS_INLINE void interpolate4Body (const double* table, int taps, const double* input,
                                               int numFrames, double* output) noexcept
{
    int m = 0;

    for (; m + OUTPUTS_IN_FLIGHT <= numFrames; m += OUTPUTS_IN_FLIGHT)
    {
        Vec4 a0 {}, a1 {}, a2 {}, a3 {};
        const double* x = input + m;

        for (int k = 0; k < taps; ++k)
        {
            const Vec4 c = *reinterpret_cast<const Vec4Unaligned*> (table + 4 * k);
            a0 += c * x[-k];
            a1 += c * x[1 - k];
            a2 += c * x[2 - k];
            a3 += c * x[3 - k];
        }

        auto* out = reinterpret_cast<Vec4Unaligned*> (output + 4 * m);
        out[0] = a0;
        out[1] = a1;
        out[2] = a2;
        out[3] = a3;
    }

    for (; m < numFrames; ++m)
    {
        Vec4 a {};
        const double* x = input + m;

        for (int k = 0; k < taps; ++k)
            a += *reinterpret_cast<const Vec4Unaligned*> (table + 4 * k) * x[-k];

        *reinterpret_cast<Vec4Unaligned*> (output + 4 * m) = a;
    }
}

CROSSFEED_ALWAYS_INLINE void interpolate2Body (const double* table, int taps, const double* input,
                                               int numFrames, double* output) noexcept
{
    int m = 0;

    for (; m + OUTPUTS_IN_FLIGHT <= numFrames; m += OUTPUTS_IN_FLIGHT)
    {
        Vec2 a0 {}, a1 {}, a2 {}, a3 {};
        const double* x = input + m;

        for (int k = 0; k < taps; ++k)
        {
            const Vec2 c = *reinterpret_cast<const Vec2Unaligned*> (table + 2 * k);
            a0 += c * x[-k];
            a1 += c * x[1 - k];
            a2 += c * x[2 - k];
            a3 += c * x[3 - k];
        }

        auto* out = reinterpret_cast<Vec2Unaligned*> (output + 2 * m);
        out[0] = a0;
        out[1] = a1;
        out[2] = a2;
        out[3] = a3;
    }

    for (; m < numFrames; ++m)
    {
        Vec2 a {};
        const double* x = input + m;

        for (int k = 0; k < taps; ++k)
            a += *reinterpret_cast<const Vec2Unaligned*> (table + 2 * k) * x[-k];

        *reinterpret_cast<Vec2Unaligned*> (output + 2 * m) = a;
    }
}

// Tap i always lands in lane i mod 4 of accumulator (i / 4) mod 4, and the lanes are added in one
// fixed tree, so an output's rounding depends only on its inputs.
CROSSFEED_ALWAYS_INLINE void decimateBody (const double* filter, int length, const double* input,
                                           int firstOffset, int step, int numOutputs, double* output) noexcept
{
    for (int o = 0; o < numOutputs; ++o)
    {
        const double* y = input + firstOffset + o * step;
        Vec4 a0 {}, a1 {}, a2 {}, a3 {};
        int i = 0;

        for (; i + DOT_STRIDE <= length; i += DOT_STRIDE)
        {
            a0 += *reinterpret_cast<const Vec4Unaligned*> (filter + i)
                  * *reinterpret_cast<const Vec4Unaligned*> (y + i);
            a1 += *reinterpret_cast<const Vec4Unaligned*> (filter + i + LANES)
                  * *reinterpret_cast<const Vec4Unaligned*> (y + i + LANES);
            a2 += *reinterpret_cast<const Vec4Unaligned*> (filter + i + 2 * LANES)
                  * *reinterpret_cast<const Vec4Unaligned*> (y + i + 2 * LANES);
            a3 += *reinterpret_cast<const Vec4Unaligned*> (filter + i + 3 * LANES)
                  * *reinterpret_cast<const Vec4Unaligned*> (y + i + 3 * LANES);
        }

        if (i + LANES <= length)
        {
            a0 += *reinterpret_cast<const Vec4Unaligned*> (filter + i) * *reinterpret_cast<const Vec4Unaligned*> (y + i);
            i += LANES;
        }

        if (i + LANES <= length)
        {
            a1 += *reinterpret_cast<const Vec4Unaligned*> (filter + i) * *reinterpret_cast<const Vec4Unaligned*> (y + i);
            i += LANES;
        }

        if (i + LANES <= length)
        {
            a2 += *reinterpret_cast<const Vec4Unaligned*> (filter + i) * *reinterpret_cast<const Vec4Unaligned*> (y + i);
            i += LANES;
        }

        const Vec4 s = (a0 + a1) + (a2 + a3);
        output[o] = (s[0] + s[1]) + (s[2] + s[3]);
    }
}

void interpolate4Generic (const double* t, int k, const double* in, int n, double* out) noexcept
{
    interpolate4Body (t, k, in, n, out);
}

void interpolate2Generic (const double* t, int k, const double* in, int n, double* out) noexcept
{
    interpolate2Body (t, k, in, n, out);
}

void decimateGeneric (const double* f, int len, const double* in, int first, int step, int n, double* out) noexcept
{
    decimateBody (f, len, in, first, step, n, out);
}

__attribute__ ((target ("avx2"))) void interpolate4Avx2 (const double* t, int k, const double* in, int n,
                                                         double* out) noexcept
{
    interpolate4Body (t, k, in, n, out);
}

__attribute__ ((target ("avx2"))) void interpolate2Avx2 (const double* t, int k, const double* in, int n,
                                                         double* out) noexcept
{
    interpolate2Body (t, k, in, n, out);
}

__attribute__ ((target ("avx2"))) void decimateAvx2 (const double* f, int len, const double* in, int first,
                                                     int step, int n, double* out) noexcept
{
    decimateBody (f, len, in, first, step, n, out);
}

bool detectVectorPath() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") != 0;
}

const bool vectorPathAvailable = detectVectorPath();
std::atomic<bool> vectorPathEnabled { vectorPathAvailable };
} // namespace

void interpolate4 (const double* transposedTable, int tapsPerPhase, const double* input, int numFrames,
                   double* output) noexcept
{
    if (vectorPathEnabled.load (std::memory_order_relaxed))
        interpolate4Avx2 (transposedTable, tapsPerPhase, input, numFrames, output);
    else
        interpolate4Generic (transposedTable, tapsPerPhase, input, numFrames, output);
}

void interpolate2 (const double* transposedTable, int tapsPerPhase, const double* input, int numFrames,
                   double* output) noexcept
{
    if (vectorPathEnabled.load (std::memory_order_relaxed))
        interpolate2Avx2 (transposedTable, tapsPerPhase, input, numFrames, output);
    else
        interpolate2Generic (transposedTable, tapsPerPhase, input, numFrames, output);
}

void decimate (const double* filter, int length, const double* input, int firstOffset, int step,
               int numOutputs, double* output) noexcept
{
    if (vectorPathEnabled.load (std::memory_order_relaxed))
        decimateAvx2 (filter, length, input, firstOffset, step, numOutputs, output);
    else
        decimateGeneric (filter, length, input, firstOffset, step, numOutputs, output);
}

bool isVectorPathAvailable() noexcept
{
    return vectorPathAvailable;
}

bool isVectorPathEnabled() noexcept
{
    return vectorPathEnabled.load (std::memory_order_relaxed);
}

void setVectorPathEnabled (bool shouldBeEnabled) noexcept
{
    vectorPathEnabled.store (shouldBeEnabled && vectorPathAvailable, std::memory_order_relaxed);
}
} // namespace CrossfeedDsp::Kernels
