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

#define CROSSFEED_ALWAYS_INLINE inline __attribute__ ((always_inline))

CROSSFEED_ALWAYS_INLINE void interpolate4Body (const double* table, int taps, const double* input,
                                               int numFrames, double* output) noexcept
{
    int m = 0;

    for (; m + 2 * OUTPUTS_IN_FLIGHT <= numFrames; m += 2 * OUTPUTS_IN_FLIGHT)
    {
        Vec4 a0 {}, a1 {}, a2 {}, a3 {}, a4 {}, a5 {}, a6 {}, a7 {};
        const double* x = input + m;

        for (int k = 0; k < taps; ++k)
        {
            const Vec4 c = *reinterpret_cast<const Vec4Unaligned*> (table + 4 * k);
            a0 += c * x[-k];
            a1 += c * x[1 - k];
            a2 += c * x[2 - k];
            a3 += c * x[3 - k];
            a4 += c * x[4 - k];
            a5 += c * x[5 - k];
            a6 += c * x[6 - k];
            a7 += c * x[7 - k];
        }

        Vec4Unaligned* out = reinterpret_cast<Vec4Unaligned*> (output + 4 * m);
        out[0] = a0;
        out[1] = a1;
        out[2] = a2;
        out[3] = a3;
        out[4] = a4;
        out[5] = a5;
        out[6] = a6;
        out[7] = a7;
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

        Vec2Unaligned* out = reinterpret_cast<Vec2Unaligned*> (output + 2 * m);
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

// Outputs are computed side by side, one per lane, each summing its taps in the order of the tap list,
// so every output has the rounding of one straightforward sum whatever the grouping or vector width.
//
// The vector type is a template argument, which drops alignment attributes, so loads and stores go through
// memcpy (one unaligned move each).
template <typename Vec>
CROSSFEED_ALWAYS_INLINE void decimateBody (const DecimatorTaps& taps, const double* const* streams, int firstIndex,
                                           int numOutputs, double* output) noexcept
{
    constexpr int width = int (sizeof (Vec) / sizeof (double));
    int o = 0;

    for (; o + 4 * width <= numOutputs; o += 4 * width)
    {
        Vec a0 {}, a1 {}, a2 {}, a3 {};

        for (int t = 0; t < taps.count; ++t)
        {
            const double c = taps.coefficients[t];
            const double* y = streams[taps.streams[t]] + firstIndex + o + taps.offsets[t];
            Vec y0, y1, y2, y3;
            __builtin_memcpy (&y0, y, sizeof (Vec));
            __builtin_memcpy (&y1, y + width, sizeof (Vec));
            __builtin_memcpy (&y2, y + 2 * width, sizeof (Vec));
            __builtin_memcpy (&y3, y + 3 * width, sizeof (Vec));
            a0 += c * y0;
            a1 += c * y1;
            a2 += c * y2;
            a3 += c * y3;
        }

        __builtin_memcpy (output + o, &a0, sizeof (Vec));
        __builtin_memcpy (output + o + width, &a1, sizeof (Vec));
        __builtin_memcpy (output + o + 2 * width, &a2, sizeof (Vec));
        __builtin_memcpy (output + o + 3 * width, &a3, sizeof (Vec));
    }

    for (; o + width <= numOutputs; o += width)
    {
        Vec a {};

        for (int t = 0; t < taps.count; ++t)
        {
            Vec y;
            __builtin_memcpy (&y, streams[taps.streams[t]] + firstIndex + o + taps.offsets[t], sizeof (Vec));
            a += taps.coefficients[t] * y;
        }

        __builtin_memcpy (output + o, &a, sizeof (Vec));
    }

    for (; o < numOutputs; ++o)
    {
        double a = 0.0;

        for (int t = 0; t < taps.count; ++t)
            a += taps.coefficients[t] * streams[taps.streams[t]][firstIndex + o + taps.offsets[t]];

        output[o] = a;
    }
}

/** The plain build of interpolate4: each four-phase output frame as two SSE2 halves, with the same
    per-lane sums as the AVX2 build. */
CROSSFEED_ALWAYS_INLINE void interpolate4HalvesBody (const double* table, int taps, const double* input,
                                                     int numFrames, double* output) noexcept
{
    int m = 0;

    for (; m + OUTPUTS_IN_FLIGHT <= numFrames; m += OUTPUTS_IN_FLIGHT)
    {
        Vec2 l0 {}, h0 {}, l1 {}, h1 {}, l2 {}, h2 {}, l3 {}, h3 {};
        const double* x = input + m;

        for (int k = 0; k < taps; ++k)
        {
            const Vec2 lo = *reinterpret_cast<const Vec2Unaligned*> (table + 4 * k);
            const Vec2 hi = *reinterpret_cast<const Vec2Unaligned*> (table + 4 * k + 2);
            l0 += lo * x[-k];
            h0 += hi * x[-k];
            l1 += lo * x[1 - k];
            h1 += hi * x[1 - k];
            l2 += lo * x[2 - k];
            h2 += hi * x[2 - k];
            l3 += lo * x[3 - k];
            h3 += hi * x[3 - k];
        }

        Vec2Unaligned* out = reinterpret_cast<Vec2Unaligned*> (output + 4 * m);
        out[0] = l0;
        out[1] = h0;
        out[2] = l1;
        out[3] = h1;
        out[4] = l2;
        out[5] = h2;
        out[6] = l3;
        out[7] = h3;
    }

    for (; m < numFrames; ++m)
    {
        Vec2 lo {}, hi {};
        const double* x = input + m;

        for (int k = 0; k < taps; ++k)
        {
            lo += *reinterpret_cast<const Vec2Unaligned*> (table + 4 * k) * x[-k];
            hi += *reinterpret_cast<const Vec2Unaligned*> (table + 4 * k + 2) * x[-k];
        }

        Vec2Unaligned* out = reinterpret_cast<Vec2Unaligned*> (output + 4 * m);
        out[0] = lo;
        out[1] = hi;
    }
}

CROSSFEED_ALWAYS_INLINE void crossMixBody (const double* __restrict aL, const double* __restrict aR,
                                           const double* __restrict bL, const double* __restrict bR,
                                           const double* __restrict uL, const double* __restrict uR, int n,
                                           const MixGains& g, double* __restrict wL, double* __restrict wR) noexcept
{
    const double cross = g.cross, direct = g.direct, focus = g.focus, width = g.width, wet = g.wet, dry = g.dry;

    for (int i = 0; i < n; ++i)
    {
        const double crossL = bL[i] * cross;
        const double crossR = bR[i] * cross;
        const double cL = aL[i] * direct + crossR;
        const double cR = aR[i] * direct + crossL;
        const double mid = (cL + cR) * 0.5 * focus;
        const double side = (cL - cR) * 0.5 * width;
        wL[i] = (mid + side) * wet + uL[i] * dry;
        wR[i] = (mid - side) * wet + uR[i] * dry;
    }
}

void crossMixGeneric (const double* aL, const double* aR, const double* bL, const double* bR, const double* uL,
                      const double* uR, int n, const MixGains& g, double* wL, double* wR) noexcept
{
    crossMixBody (aL, aR, bL, bR, uL, uR, n, g, wL, wR);
}

__attribute__ ((target ("avx2"))) void crossMixAvx2 (const double* aL, const double* aR, const double* bL,
                                                     const double* bR, const double* uL, const double* uR, int n,
                                                     const MixGains& g, double* wL, double* wR) noexcept
{
    crossMixBody (aL, aR, bL, bR, uL, uR, n, g, wL, wR);
}

void interpolate4Generic (const double* t, int k, const double* in, int n, double* out) noexcept
{
    interpolate4HalvesBody (t, k, in, n, out);
}

void interpolate2Generic (const double* t, int k, const double* in, int n, double* out) noexcept
{
    interpolate2Body (t, k, in, n, out);
}

void decimateGeneric (const DecimatorTaps& taps, const double* const* streams, int first, int n, double* out) noexcept
{
    decimateBody<Vec2> (taps, streams, first, n, out);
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

__attribute__ ((target ("avx2"))) void decimateAvx2 (const DecimatorTaps& taps, const double* const* streams,
                                                     int first, int n, double* out) noexcept
{
    decimateBody<Vec4> (taps, streams, first, n, out);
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

void decimate (const DecimatorTaps& taps, const double* const* streams, int firstIndex, int numOutputs,
               double* output) noexcept
{
    if (vectorPathEnabled.load (std::memory_order_relaxed))
        decimateAvx2 (taps, streams, firstIndex, numOutputs, output);
    else
        decimateGeneric (taps, streams, firstIndex, numOutputs, output);
}

void crossMix (const double* shelfL, const double* shelfR, const double* lowL, const double* lowR,
               const double* dryL, const double* dryR, int n, const MixGains& gains, double* outL,
               double* outR) noexcept
{
    if (vectorPathEnabled.load (std::memory_order_relaxed))
        crossMixAvx2 (shelfL, shelfR, lowL, lowR, dryL, dryR, n, gains, outL, outR);
    else
        crossMixGeneric (shelfL, shelfR, lowL, lowR, dryL, dryR, n, gains, outL, outR);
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
