/*
 * Evaluates the FIR sums of the sample-rate converters and the stereo cross-mix over blocks of
 * doubles. Each of the three processing functions reads one atomic flag and forwards to a plain or
 * an AVX2 wrapper, and both wrappers inline the same body, so the order of operations is written
 * down once. The flag starts from a processor check made during static initialisation and can be
 * changed at run time, but it cannot be turned on where that check failed. Apart from the flag
 * nothing is kept between calls, so the filter history has to be in the buffers the caller passes.
 */
#include "dsp/crossfeed/CrossfeedKernels.h"

#include "platform/CpuFeatures.h"

#include <atomic>
#include <cstddef>

namespace CrossfeedDsp::Kernels
{
namespace
{
// GCC vector types: the plain build works in SSE2 pairs, the AVX2 build in ymm quadruples.
typedef double Vec4 __attribute__ ((vector_size (32)));
typedef double Vec2 __attribute__ ((vector_size (16)));

// Forced inlining makes each body part of the wrapper that calls it, so it is compiled for that
// wrapper's target. Kept as a separate function, a body would be built for the plain target even
// when an AVX2 wrapper calls it.
#define CROSSFEED_ALWAYS_INLINE inline __attribute__ ((always_inline))

// Each phase's outputs are computed side by side across frames, one frame per lane, and every output sums
// its taps in tap-list order: the rounding of one straightforward sum, whatever the grouping or vector
// width. The vector type is a template argument, which drops alignment attributes, so loads go through
// memcpy (one unaligned move each).
template <typename Vec>
CROSSFEED_ALWAYS_INLINE void interpolateBody (const InterpolatorTaps& taps, const double* input, int numFrames,
                                              double* output) noexcept
{
    constexpr int width = int (sizeof (Vec) / sizeof (double));
    // Eight vectors of frames per group: 16 frames with Vec2, 32 with Vec4.
    constexpr int group = 8 * width;
    const int phases = taps.phases;
    int m = 0;

    // Only whole groups run here. With 70 frames and Vec4, two passes cover frames 0 to 63 and the
    // scalar loop below takes the last 6.
    for (; m + group <= numFrames; m += group)
    {
        for (int j = 0; j < phases; ++j)
        {
            // The sums start at zero for each phase, so a phase without taps writes zeros.
            Vec a[8] {};

            for (int t = taps.phaseBegin[j]; t < taps.phaseBegin[j + 1]; ++t)
            {
                const double c = taps.coefficients[t];
                // Lane q of the group belongs to frame m + q. Offsets are zero or negative, so the
                // first frames read history: with m = 0 and offset -5 the first load starts at
                // input[-5].
                const double* x = input + m + taps.offsets[t];

                for (int v = 0; v < 8; ++v)
                {
                    Vec y;
                    __builtin_memcpy (&y, x + v * width, sizeof (Vec));
                    a[v] += c * y;
                }
            }

            // A group holds consecutive frames of one phase, but the output interleaves the
            // phases, so the lanes are scattered with a stride of phases. With 4 phases, frame 3
            // of phase 2 goes to output[14].
            double lanes[static_cast<size_t> (group)];
            __builtin_memcpy (lanes, a, sizeof (lanes));

            for (int q = 0; q < group; ++q)
                output[phases * (m + q) + j] = lanes[q];
        }
    }

    // The remaining frames walk the taps in the same order as the lanes above, so a frame gets the
    // same rounding whether it falls in a group or in this tail.
    for (; m < numFrames; ++m)
        for (int j = 0; j < phases; ++j)
        {
            double a = 0.0;

            for (int t = taps.phaseBegin[j]; t < taps.phaseBegin[j + 1]; ++t)
                a += taps.coefficients[t] * input[m + taps.offsets[t]];

            output[phases * m + j] = a;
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

    // Four vectors of adjacent outputs per pass, 8 with Vec2 and 16 with Vec4. For 23 outputs,
    // Vec4 takes 16 here, 4 in the single-vector loop and 3 in the scalar loop.
    for (; o + 4 * width <= numOutputs; o += 4 * width)
    {
        Vec a0 {}, a1 {}, a2 {}, a3 {};

        for (int t = 0; t < taps.count; ++t)
        {
            const double c = taps.coefficients[t];
            // Neighbouring outputs read neighbouring samples of the same phase stream, so plain
            // contiguous loads suffice and no stride is needed. With firstIndex 10, o = 0 and
            // offset -3 the load starts at index 7, so firstIndex must leave room for the most
            // negative offset.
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

// The restrict qualifiers are a precondition: wL and wR must overlap neither each other nor an
// input, which rules out mixing in place. The inputs are only read, so they may coincide.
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
        // The low-passed signal crosses over here: the left output receives the right channel's
        // and the right output the left channel's.
        const double cL = aL[i] * direct + crossR;
        const double cR = aR[i] * direct + crossL;
        // The factor 0.5 makes mid + side give back cL and mid - side give back cR when focus and
        // width are both 1. For cL = 1 and cR = 0.5, mid is 0.75 and side 0.25. A width of 0
        // leaves the same mid signal on both sides.
        const double mid = (cL + cR) * 0.5 * focus;
        const double side = (cL - cR) * 0.5 * width;
        wL[i] = (mid + side) * wet + uL[i] * dry;
        wR[i] = (mid - side) * wet + uR[i] * dry;
    }
}

#undef CROSSFEED_ALWAYS_INLINE

void crossMixGeneric (const double* aL, const double* aR, const double* bL, const double* bR, const double* uL,
                      const double* uR, int n, const MixGains& g, double* wL, double* wR) noexcept
{
    crossMixBody (aL, aR, bL, bR, uL, uR, n, g, wL, wR);
}

// The target names avx2 alone, which does not include fused multiply-add. Adding fma would let the
// compiler merge products and sums, and the results could then differ from the plain build in the
// last bits.
__attribute__ ((target ("avx2"))) void crossMixAvx2 (const double* aL, const double* aR, const double* bL,
                                                     const double* bR, const double* uL, const double* uR, int n,
                                                     const MixGains& g, double* wL, double* wR) noexcept
{
    crossMixBody (aL, aR, bL, bR, uL, uR, n, g, wL, wR);
}

void interpolateGeneric (const InterpolatorTaps& taps, const double* in, int n, double* out) noexcept
{
    interpolateBody<Vec2> (taps, in, n, out);
}

void decimateGeneric (const DecimatorTaps& taps, const double* const* streams, int first, int n, double* out) noexcept
{
    decimateBody<Vec2> (taps, streams, first, n, out);
}

__attribute__ ((target ("avx2"))) void interpolateAvx2 (const InterpolatorTaps& taps, const double* in, int n,
                                                        double* out) noexcept
{
    interpolateBody<Vec4> (taps, in, n, out);
}

__attribute__ ((target ("avx2"))) void decimateAvx2 (const DecimatorTaps& taps, const double* const* streams, int first,
                                                     int n, double* out) noexcept
{
    decimateBody<Vec4> (taps, streams, first, n, out);
}

// These two are initialised in order of declaration, and the flag takes its start value from the
// check. In the opposite order it would read a bool that is still zero and start switched off.
const bool vectorPathAvailable = CpuFeatures::hasAvx2();
std::atomic<bool> vectorPathEnabled { vectorPathAvailable };
} // namespace

void interpolate (const InterpolatorTaps& taps, const double* input, int numFrames, double* output) noexcept
{
    // Relaxed order is enough because the flag guards no other data and both paths give the same
    // results. It is read once per call, so a change made meanwhile takes effect from a later
    // block.
    if (vectorPathEnabled.load (std::memory_order_relaxed))
        interpolateAvx2 (taps, input, numFrames, output);
    else
        interpolateGeneric (taps, input, numFrames, output);
}

void decimate (const DecimatorTaps& taps, const double* const* streams, int firstIndex, int numOutputs,
               double* output) noexcept
{
    if (vectorPathEnabled.load (std::memory_order_relaxed))
        decimateAvx2 (taps, streams, firstIndex, numOutputs, output);
    else
        decimateGeneric (taps, streams, firstIndex, numOutputs, output);
}

void crossMix (const double* shelfL, const double* shelfR, const double* lowL, const double* lowR, const double* dryL,
               const double* dryR, int n, const MixGains& gains, double* outL, double* outR) noexcept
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
    // Combining the request with the processor check keeps AVX2 instructions from being executed
    // on a processor without them.
    vectorPathEnabled.store (shouldBeEnabled && vectorPathAvailable, std::memory_order_relaxed);
}
} // namespace CrossfeedDsp::Kernels
