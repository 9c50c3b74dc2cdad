#pragma once

#include "dsp/loudness/TruePeakCoefficients.h"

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

    /** The smallest power-of-two factor (at most 256) that brings the rate to 192 kHz or more;
        1 from 192 kHz up and for a rate that is not a number.
    */
    static int factorFor (double sampleRate);

    /** Zeroes every history. */
    void clear();

    /** Interpolates n ≥ 1 frames of one channel with factor L ≥ 2 and advances that channel's
        history. For each input frame k, sink (k, y) receives the L interpolated values
        y[0 … L − 1] of output samples L·k … L·k + L − 1. work is scratch that may grow.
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
        const auto phases = static_cast<std::size_t> (factor);
        std::array<double, TruePeakCoefficients::MAX_FACTOR> y {};

        for (auto k = 0; k < n; ++k)
        {
            const auto* frames = work.data() + k;
            std::fill (y.begin(), y.begin() + factor, 0.0);

            for (std::size_t i = 0; i < TruePeakCoefficients::TAPS_PER_PHASE; ++i)
            {
                const auto frame = frames[i];
                const auto* phaseTaps = taps.data() + i * phases;

                for (std::size_t p = 0; p < phases; ++p)
                    y[p] += phaseTaps[p] * frame;
            }

            sink (k, static_cast<const double*> (y.data()));
        }

        std::copy (work.begin() + n, work.begin() + n + HISTORY_FRAMES, history.begin());
    }

    /** The history of one factor and channel, oldest frame first. */
    std::array<double, HISTORY_FRAMES>& historyFor (int factor, int channel);

private:
    std::array<std::array<std::array<double, HISTORY_FRAMES>, 2>, NUM_FACTORS> histories {};
};
} // namespace coder
