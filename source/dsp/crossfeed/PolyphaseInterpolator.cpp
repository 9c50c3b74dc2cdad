#include "dsp/crossfeed/PolyphaseInterpolator.h"

#include "dsp/crossfeed/CrossfeedKernels.h"

#include <algorithm>

namespace CrossfeedDsp
{
PolyphaseInterpolator::PolyphaseInterpolator (const double* tableToUse, int numPhases, int tapsPerPhase)
    : sourceTable (tableToUse), phases (numPhases), taps (tapsPerPhase)
{
    jassert ((phases == 2 || phases == 4) && phases * taps <= MAX_TABLE_SIZE && taps - 1 <= MAX_HISTORY);
}

void PolyphaseInterpolator::setUp() noexcept
{
    for (int j = 0; j < phases; ++j)
        for (int k = 0; k < taps; ++k)
            table[size_t (k * phases + j)] = sourceTable[j * taps + k];

    state = State::setUp;
    released = false;
    for (auto& channel : work)
        channel.fill (0.0);
}

void PolyphaseInterpolator::reset() noexcept
{
    if (state != State::setUp)
        return;

    for (auto& channel : work)
        channel.fill (0.0);
}

void PolyphaseInterpolator::release() noexcept
{
    if (released)
        return;

    released = true;

    if (state == State::setUp)
        state = State::released;
}

void PolyphaseInterpolator::markForSetUp() noexcept
{
    state = State::notSetUp;
    released = false;
}

int PolyphaseInterpolator::process (const double* input, int numFrames, double* output) noexcept
{
    if (state != State::setUp)
        setUp();

    const int history = taps - 1;
    const int outputFrames = numFrames * phases;

    for (int channel = 0; channel < 2; ++channel)
    {
        auto& buffer = work[size_t (channel)];
        const double* in = input + channel * numFrames;
        double* out = output + channel * outputFrames;

        for (int start = 0; start < numFrames;)
        {
            const int piece = std::min (MAX_PIECE_FRAMES, numFrames - start);
            std::copy (in + start, in + start + piece, buffer.begin() + history);

            if (phases == 4)
                Kernels::interpolate4 (table.data(), taps, buffer.data() + history, piece, out + start * 4);
            else
                Kernels::interpolate2 (table.data(), taps, buffer.data() + history, piece, out + start * 2);

            // Keep the last taps - 1 samples of history + piece, oldest first.
            std::copy (buffer.begin() + piece, buffer.begin() + piece + history, buffer.begin());
            start += piece;
        }
    }

    return outputFrames;
}
} // namespace CrossfeedDsp
