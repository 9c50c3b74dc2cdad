/*
 * Picks the oversampling factor for a sample rate, evaluates one phase for a whole run of 16
 * frames, and finds the stored history of a factor and channel. The header's interpolate reads and
 * writes its history through historyFor and comes to runFullPhase for full runs; a shorter last
 * run stays in the header's scalar loop.
 */
#include "dsp/loudness/TruePeakFilterStates.h"

#include <cassert>
#include <cstring>

namespace coder
{
namespace
{
constexpr double TARGET_RATE_HZ = 192000.0;
constexpr double LOWEST_BOUND_HZ = 1500.0;
} // namespace

int TruePeakFilterStates::factorFor (double sampleRate)
{
    // Bounds 1500, 3000 … 96000: each range holds its lower bound, so a rate on a bound takes the
    // smaller factor. A rate that is not a number fails every test.
    if (sampleRate < LOWEST_BOUND_HZ)
        return TruePeakCoefficients::MAX_FACTOR;

    auto factor = TruePeakCoefficients::MAX_FACTOR / 2;

    // At 48000 the bound 48000 (factor 8) fails the strict test and 96000 (factor 4) passes, and
    // 48000 · 4 is exactly 192000.
    for (auto upper = 2.0 * LOWEST_BOUND_HZ; upper <= TARGET_RATE_HZ; upper *= 2.0, factor /= 2)
        if (sampleRate < upper)
            return factor;

    return 1;
}

void TruePeakFilterStates::runFullPhase (const double* taps, int stride, const double* frames, double* y)
{
    // Two doubles per register with the compiler's generic vectors: SSE2 on x86-64, NEON on arm64.
    using Pair = double __attribute__ ((vector_size (2 * sizeof (double))));
    constexpr int PAIRS = RUN_FRAMES / 2;

    Pair acc[PAIRS] {};

    for (auto i = 0; i < TruePeakCoefficients::TAPS_PER_PHASE; ++i)
    {
        const auto c = taps[i * stride];
        const Pair coefficient { c, c };
        const auto* in = frames + i;

        for (auto k = 0; k < PAIRS; ++k)
        {
            Pair x;
            // The window moves by one double per tap, so a pair can start off a 16-byte boundary;
            // memcpy loads it without requiring alignment.
            std::memcpy (&x, in + 2 * k, sizeof (Pair));
            acc[k] += coefficient * x;
        }
    }

    std::memcpy (y, acc, sizeof (acc));
}

void TruePeakFilterStates::clear()
{
    for (auto& factor : histories)
        for (auto& channel : factor)
            channel.fill (0.0);
}

namespace
{
std::size_t historySlotOf (int factor)
{
    // Factor 2 gives slot 0, 4 gives 1 and 256 gives 7. Factor 1 would also land in slot 0, so
    // callers must pass at least 2.
    std::size_t slot = 0;
    for (auto l = 2; l < factor; l *= 2)
        ++slot;
    return slot;
}
} // namespace

std::array<double, TruePeakFilterStates::HISTORY_FRAMES>& TruePeakFilterStates::historyFor (int factor, int channel)
{
    const auto slot = historySlotOf (factor);
    assert (slot < static_cast<std::size_t> (NUM_FACTORS) && channel >= 0 && channel < 2);
    return histories[slot][static_cast<std::size_t> (channel)];
}

const std::array<double, TruePeakFilterStates::HISTORY_FRAMES>& TruePeakFilterStates::historyFor (int factor,
                                                                                                  int channel) const
{
    const auto slot = historySlotOf (factor);
    assert (slot < static_cast<std::size_t> (NUM_FACTORS) && channel >= 0 && channel < 2);
    return histories[slot][static_cast<std::size_t> (channel)];
}
} // namespace coder
