/*
 * Computes an unscaled forward Fourier transform from tables the constructor fills once. perform
 * only reads those tables and writes to the caller's output, so one object can serve several calls
 * at once if their outputs are separate. The table layout set in the constructor and the offsets
 * used in perform must change together.
 */
#include "ui/graphs/spectrum/ComplexFft.h"

#include "platform/CpuFeatures.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double PI = 3.141592653589793238462643383279502884;
} // namespace

ComplexFft::ComplexFft (int order)
{
    order = std::clamp (order, 0, 20);
    size = 1 << order;

    reversed.resize ((size_t) size);
    for (int i = 0; i < size; ++i)
    {
        // Mirrors the low `order` bits: with 8 points, 3 (011) goes to 6 (110).
        int r = 0;
        for (int bit = 0; bit < order; ++bit)
            r |= ((i >> bit) & 1) << (order - 1 - bit);
        reversed[(size_t) i] = r;
    }

    // Stages of half-span 2 … N / 2 take N − 2 twiddles in all: e^(−πi j / h) for j < h.
    const auto total = (size_t) std::max (0, size - 2);
    twiddleReal.resize (2 * total);
    twiddleImag.resize (2 * total);
    for (int h = 2; h < size; h *= 2)
        for (int j = 0; j < h; ++j)
        {
            const double phase = -PI * (double) j / (double) h;
            // The stages before h hold h - 2 twiddles, two floats each. For h = 4, j = 1 this is
            // 6: the real slots get 0.7071 twice, the imaginary ones 0.7071 and -0.7071.
            const auto at = 2 * (size_t) (h - 2 + j);
            twiddleReal[at] = twiddleReal[at + 1] = (float) std::cos (phase);
            twiddleImag[at] = (float) -std::sin (phase);
            twiddleImag[at + 1] = (float) std::sin (phase);
        }
}

void ComplexFft::perform (const std::complex<float>* input, std::complex<float>* output) const noexcept
{
    const auto n = (size_t) size;
    for (size_t i = 0; i < n; ++i)
        output[(size_t) reversed[i]] = input[i];

    // A single point is its own transform, and the loop below would read past it.
    if (n < 2)
        return;

    // Half-span 1: the twiddle is 1.
    for (size_t k = 0; k < n; k += 2)
    {
        const auto u = output[k], v = output[k + 1];
        output[k] = u + v;
        output[k + 1] = u - v;
    }

    // std::complex guarantees this view: real and imaginary parts alternate.
    auto* data = reinterpret_cast<float*> (output);
    for (size_t h = 2; h < n; h *= 2)
    {
        const float* wr = twiddleReal.data() + 2 * (h - 2);
        const float* wi = twiddleImag.data() + 2 * (h - 2);

        for (size_t k = 0; k < n; k += 2 * h)
        {
            float* first = data + 2 * k;
            float* second = first + 2 * h;
            size_t j = 0;
#if TESSARY_SSE2
            // Two butterflies: t = v w as v (wr, wr) + (vi, vr) (−wi, wi), then u ± t.
            for (; j < h; j += 2)
            {
                const auto u = _mm_loadu_ps (first + 2 * j);
                const auto v = _mm_loadu_ps (second + 2 * j);
                const auto swapped = _mm_shuffle_ps (v, v, _MM_SHUFFLE (2, 3, 0, 1));
                const auto t = _mm_add_ps (_mm_mul_ps (v, _mm_loadu_ps (wr + 2 * j)),
                                           _mm_mul_ps (swapped, _mm_loadu_ps (wi + 2 * j)));
                _mm_storeu_ps (first + 2 * j, _mm_add_ps (u, t));
                _mm_storeu_ps (second + 2 * j, _mm_sub_ps (u, t));
            }
#endif
            for (; j < h; ++j)
            {
                const float vr = second[2 * j], vi = second[2 * j + 1];
                // wi[2 * j] is already negated, so the sum gives the real part of v w.
                const float tr = vr * wr[2 * j] + vi * wi[2 * j];
                const float ti = vi * wr[2 * j] + vr * wi[2 * j + 1];
                // Both halves are overwritten in place, so u is read out first.
                const float ur = first[2 * j], ui = first[2 * j + 1];
                first[2 * j] = ur + tr;
                first[2 * j + 1] = ui + ti;
                second[2 * j] = ur - tr;
                second[2 * j + 1] = ui - ti;
            }
        }
    }
}
