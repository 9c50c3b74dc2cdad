/*
 * Designs Kaiser-windowed sinc filters for the factors 2, 4 and so on up to 256 and keeps each in
 * natural and in polyphase order. The first call of either accessor builds the tables for all
 * factors, allocations included; later calls return references into those same constant tables.
 */
#include "dsp/loudness/TruePeakCoefficients.h"

#include <array>
#include <cassert>
#include <cmath>
#include <numbers>

namespace coder
{
namespace
{
constexpr double KAISER_BETA = 7.856158;
constexpr int NUM_FACTORS = 8; // 2, 4, … 256
constexpr double BESSEL_SERIES_TOLERANCE = 1.0e-17;

int factorSlot (int factor)
{
    // Factor 8 steps past 2 and 4 into slot 2, and 2 << 2 is 8 again. Factor 6 would also reach
    // slot 2, which the assertion rejects as not a power of two.
    auto slot = 0;
    for (auto l = 2; l < factor; l *= 2)
        ++slot;
    assert (slot < NUM_FACTORS && (2 << slot) == factor);
    return slot;
}

std::vector<double> designTaps (int factor)
{
    const auto n = TruePeakCoefficients::TAPS_PER_PHASE * factor;
    const auto centre = n / 2;
    const auto i0Beta = TruePeakCoefficients::besselI0 (KAISER_BETA);
    std::vector<double> b (static_cast<std::size_t> (n));

    for (auto j = 0; j < n; ++j)
    {
        // The sinc's argument is a ratio of whole numbers: a zero crossing is recognised exactly
        // instead of leaving sin(kπ)/(kπ) ≈ 1e-17 behind.
        const auto offset = j - centre;
        const auto s = offset % factor == 0 ? (offset == 0 ? 1.0 : 0.0)
                                            : TruePeakCoefficients::sinc (static_cast<double> (offset) / factor);

        // (2j − N) / N is formed from a whole numerator so that the window is exactly symmetric.
        const auto r = static_cast<double> (2 * j - n) / n;
        // r runs from -1 at the first tap through 0 at the centre to just under 1, so the root
        // never sees a negative number. The window is 1 at the centre and 1 / i0Beta at the first
        // tap.
        const auto w = TruePeakCoefficients::besselI0 (KAISER_BETA * std::sqrt (1.0 - r * r)) / i0Beta;
        b[static_cast<std::size_t> (j)] = s * w;
    }

    return b;
}

std::vector<double> arrangePolyphase (const std::vector<double>& b, int factor)
{
    const auto phases = static_cast<std::size_t> (factor);
    std::vector<double> p (b.size());

    // Each row holds one tap of every phase, with the rows in reverse: for factor 4 the first row
    // is the last four taps of b. A plain dot product of one phase with samples ordered oldest to
    // newest thus performs the convolution.
    for (std::size_t i = 0; i < TruePeakCoefficients::TAPS_PER_PHASE; ++i)
        for (std::size_t phase = 0; phase < phases; ++phase)
            p[i * phases + phase] = b[phase + phases * (TruePeakCoefficients::TAPS_PER_PHASE - 1 - i)];

    return p;
}

struct Tables
{
    Tables()
    {
        for (auto slot = 0; slot < NUM_FACTORS; ++slot)
        {
            const auto factor = 2 << slot;
            natural[static_cast<std::size_t> (slot)] = designTaps (factor);
            polyphase[static_cast<std::size_t> (slot)] =
                arrangePolyphase (natural[static_cast<std::size_t> (slot)], factor);
        }
    }

    std::array<std::vector<double>, NUM_FACTORS> natural;
    std::array<std::vector<double>, NUM_FACTORS> polyphase;
};

const Tables& tables()
{
    static const Tables instance;
    return instance;
}
} // namespace

double TruePeakCoefficients::sinc (double t)
{
    if (t == 0.0)
        return 1.0;

    if (t == std::trunc (t))
        return 0.0;

    const auto x = std::numbers::pi * t;
    return std::sin (x) / x;
}

double TruePeakCoefficients::besselI0 (double x)
{
    // Σ ((x/2)^k / k!)², which converges quickly for the window's arguments (|x| ≤ 8).
    const auto halfX = x / 2.0;
    auto term = 1.0;
    auto total = 1.0;

    for (auto k = 1; k < 500; ++k)
    {
        // Each term follows from the one before, so no factorial is formed: x = 2 gives 1, 1,
        // 0.25, 0.0278 and a total nearing 2.28.
        const auto factor = halfX / k;
        term *= factor * factor;
        total += term;

        if (term < total * BESSEL_SERIES_TOLERANCE)
            break;
    }

    return total;
}

const std::vector<double>& TruePeakCoefficients::taps (int factor)
{
    return tables().natural[static_cast<std::size_t> (factorSlot (factor))];
}

const std::vector<double>& TruePeakCoefficients::polyphaseTaps (int factor)
{
    return tables().polyphase[static_cast<std::size_t> (factorSlot (factor))];
}
} // namespace coder
