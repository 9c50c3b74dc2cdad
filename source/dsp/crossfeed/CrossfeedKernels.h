#pragma once

namespace CrossfeedDsp
{
/** The inner loops of the converters, with a plain x86-64 build and an AVX2 build chosen at run time.

    Both builds perform the same double-precision operations in the same order (no fused multiply-add),
    so they give bit-identical results, and each output's sum order depends only on the tap index, never
    on how a stream is split into blocks. */
namespace Kernels
{
/** The non-zero taps of a decimating filter in ascending tap order: tap t multiplies sample
        offsets[t] (0 or negative) of phase stream streams[t]. */
struct DecimatorTaps
{
    static constexpr int MAX_TAPS = 144;

    double coefficients[MAX_TAPS] {};
    int streams[MAX_TAPS] {};
    int offsets[MAX_TAPS] {};
    int count = 0;
};

/** The non-zero taps of an interpolator, phase by phase in ascending tap order: tap t of phase j
        (t in [phaseBegin[j], phaseBegin[j + 1])) multiplies input sample offsets[t] (0 or negative). */
struct InterpolatorTaps
{
    static constexpr int MAX_TAPS = 144;
    static constexpr int MAX_PHASES = 4;

    double coefficients[MAX_TAPS] {};
    int offsets[MAX_TAPS] {};
    int phaseBegin[MAX_PHASES + 1] {};
    int phases = 0;
    int count = 0;
};

/** Interpolation: output[L m + j] = sum over the taps t of phase j of taps.coefficients[t] *
        input[m + taps.offsets[t]], for m in [0, numFrames), summed in tap-list order. The samples before
        input[0] that the offsets reach must be readable. */
void interpolate (const InterpolatorTaps& taps, const double* input, int numFrames, double* output) noexcept;

/** Decimation from phase streams: output[o] = sum over t of taps.coefficients[t] *
        streams[taps.streams[t]][firstIndex + o + taps.offsets[t]], for o in [0, numOutputs), summed in
        tap-list order. */
void decimate (const DecimatorTaps& taps, const double* const* streams, int firstIndex, int numOutputs,
               double* output) noexcept;

/** The gains of the cross-mix. */
struct MixGains
{
    double cross = 1.0;
    double direct = 1.0;
    double focus = 1.0;
    double width = 1.0;
    double wet = 0.0;
    double dry = 1.0;
};

/** The cross-mix, mid/side balance and wet/dry blend, per frame i of n:
        cL = shelfL x direct + lowR x cross, cR = shelfR x direct + lowL x cross,
        mid = (cL + cR) x 0.5 x focus, side = (cL - cR) x 0.5 x width,
        outL = (mid + side) x wet + dryL x dry, outR = (mid - side) x wet + dryR x dry. */
void crossMix (const double* shelfL, const double* shelfR, const double* lowL, const double* lowR, const double* dryL,
               const double* dryR, int n, const MixGains& gains, double* outL, double* outR) noexcept;

/** True when the processor supports the AVX2 build. */
bool isVectorPathAvailable() noexcept;

/** Whether the AVX2 build is used; on by default where available. */
bool isVectorPathEnabled() noexcept;

/** Chooses the build (for tests and benchmarks); ignored where AVX2 is not available. */
void setVectorPathEnabled (bool shouldBeEnabled) noexcept;
} // namespace Kernels
} // namespace CrossfeedDsp
