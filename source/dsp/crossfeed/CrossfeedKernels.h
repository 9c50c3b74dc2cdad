#pragma once

namespace CrossfeedDsp
{
/** The inner loops of the converters, with a plain x86-64 build and an AVX2 build chosen at run time.

    Both builds perform the same double-precision operations in the same order (no fused multiply-add),
    so they give bit-identical results, and each output's sum order depends only on the tap index, never
    on how a stream is split into blocks. */
namespace Kernels
{
    /** Four-phase interpolation: output[4 m + j] = sum over k of table[4 k + j] * input[m - k], for
        m in [0, numFrames), summed in ascending k. input[-(taps - 1)] .. input[-1] must be readable. */
    void interpolate4 (const double* transposedTable, int tapsPerPhase, const double* input, int numFrames,
                       double* output) noexcept;

    /** Two-phase interpolation, as interpolate4 with two phases. */
    void interpolate2 (const double* transposedTable, int tapsPerPhase, const double* input, int numFrames,
                       double* output) noexcept;

    /** Decimation: output[o] = sum over i of filter[i] * input[firstOffset + o * step + i], for
        o in [0, numOutputs). length must be a multiple of 4. */
    void decimate (const double* filter, int length, const double* input, int firstOffset, int step,
                   int numOutputs, double* output) noexcept;

    /** True when the processor supports the AVX2 build. */
    bool isVectorPathAvailable() noexcept;

    /** Whether the AVX2 build is used; on by default where available. */
    bool isVectorPathEnabled() noexcept;

    /** Chooses the build (for tests and benchmarks); ignored where AVX2 is not available. */
    void setVectorPathEnabled (bool shouldBeEnabled) noexcept;
} // namespace Kernels
} // namespace CrossfeedDsp
