#pragma once

#include "dsp/loudness/TruePeakCoefficients.h"

#include <algorithm>
#include <array>
#include <vector>

namespace coder
{
/** The interpolation histories of the true-peak measurement, one per oversampling factor, and the
    polyphase interpolator that advances them.

    Each factor keeps the last 23 input frames of both channels: with 24 taps per phase that is all
    the zero-stuffed filter remembers, so evaluating each output phase on the input frames gives
    the zero-stuffed filter's output at L times less cost. Only the history of the factor in use
    moves; returning to an earlier rate continues from that factor's history.
*/
class TruePeakFilterStates
{
public:
    static constexpr int HISTORY_FRAMES = TruePeakCoefficients::TAPS_PER_PHASE - 1;
    static constexpr int NUM_FACTORS = 8;
    /** Frames interpolated together per phase. */
    static constexpr int RUN_FRAMES = 16;

    /** The smallest power-of-two factor (at most 256) that brings the rate to 192 kHz or more;
        1 from 192 kHz up and for a rate that is not a number.
    */
    static int factorFor (double sampleRate);

    /** Zeroes every history. */
    void clear();

    /** Interpolates n ≥ 1 frames of one channel with factor L ≥ 2 and advances that channel's
        history. The output arrives phase by phase in runs of frames: sink (k0, count, p, y) receives
        y[0 … count − 1], the interpolated values of output samples L·(k0 + k) + p. work is scratch
        that may grow.
    */
    template <typename Sink>
    void interpolate (int factor, int channel, const double* x, int n, std::vector<double>& work, Sink&& sink)
    {
        auto& history = historyFor (factor, channel);
        const auto needed = static_cast<std::size_t> (HISTORY_FRAMES + n);

        if (work.size() < needed)
            work.resize (needed);

        // Oldest first: the history, then the block.
        std::copy (history.begin(), history.end(), work.begin());
        std::copy (x, x + n, work.begin() + HISTORY_FRAMES);

        const auto& taps = TruePeakCoefficients::polyphaseTaps (factor);
        std::array<double, RUN_FRAMES> y {};

        // Phase 0 has a single tap of 1 (the frame 12 frames back) among exact zeros, so it is that
        // frame itself, unless a non-finite frame turns the zero taps into not-a-number values.
        const auto copyPhaseZero = allFinite (work.data(), HISTORY_FRAMES + n);

        // Each phase is a short FIR over the input frames; evaluating it for a run of frames at a
        // time keeps the accumulators independent, so the inner loop vectorises.
        for (auto k0 = 0; k0 < n; k0 += RUN_FRAMES)
        {
            const auto count = std::min (RUN_FRAMES, n - k0);
            const auto* frames = work.data() + k0;

            for (auto p = 0; p < factor; ++p)
            {
                if (p == 0 && copyPhaseZero)
                    std::copy (frames + CENTRE_TAP, frames + CENTRE_TAP + count, y.begin());
                else
                    runPhase (taps.data() + p, factor, frames, y.data(), count);

                sink (k0, count, p, static_cast<const double*> (y.data()));
            }
        }

        std::copy (work.begin() + n, work.begin() + n + HISTORY_FRAMES, history.begin());
    }

    /** The history of one factor and channel, oldest frame first. */
    std::array<double, HISTORY_FRAMES>& historyFor (int factor, int channel);
    const std::array<double, HISTORY_FRAMES>& historyFor (int factor, int channel) const;

private:
    /** Position, among the 24 frames a phase reads, of the frame that phase 0 reproduces. */
    static constexpr int CENTRE_TAP =
        TruePeakCoefficients::TAPS_PER_PHASE - 1 - TruePeakCoefficients::TAPS_PER_PHASE / 2;

    static bool allFinite (const double* x, int n)
    {
        // 0·x is 0 for every finite x and not a number for infinities and not-a-number values.
        auto probe = 0.0;
        for (auto i = 0; i < n; ++i)
            probe += 0.0 * x[i];
        return probe == 0.0;
    }

    /** y[k] = Σ taps[i·stride] · frames[k + i] over the 24 taps, for k < count. */
    static void runPhase (const double* taps, int stride, const double* frames, double* y, int count)
    {
        if (count == RUN_FRAMES)
        {
            runFullPhase (taps, stride, frames, y);
            return;
        }

        std::fill (y, y + count, 0.0);

        for (auto i = 0; i < TruePeakCoefficients::TAPS_PER_PHASE; ++i)
        {
            const auto c = taps[i * stride];

            for (auto k = 0; k < count; ++k)
                y[k] += c * frames[k + i];
        }
    }

    /** The same for a whole run, two frames per vector register and every accumulator
        independent, so that the multiply-adds of a run overlap. The order of the additions is the
        scalar one.
    */
    static void runFullPhase (const double* taps, int stride, const double* frames, double* y);

    std::array<std::array<std::array<double, HISTORY_FRAMES>, 2>, NUM_FACTORS> histories {};
};
} // namespace coder
