#include "dsp/crossfeed/PolyphaseDecimator.h"

#include "dsp/crossfeed/CrossfeedKernels.h"

#include <algorithm>

namespace CrossfeedDsp
{
PolyphaseDecimator::PolyphaseDecimator (const double* tableToUse, int numPhases, int tapsPerPhase)
    : sourceTable (tableToUse), phases (numPhases), taps (tapsPerPhase)
{
    jassert ((phases == 2 || phases == 4) && phases * taps <= MAX_TABLE_SIZE && (phases * taps) % 4 == 0);
}

void PolyphaseDecimator::setUp() noexcept
{
    const int length = phases * taps;
    std::copy (sourceTable, sourceTable + length, table.begin());

    // Q[j][k] = g[L k + L - 1 - j], and the dot product wants g[length - 1 - i] at position i.
    for (int j = 0; j < phases; ++j)
        for (int k = 0; k < taps; ++k)
        {
            const int tap = phases * k + phases - 1 - j;
            reversedFilter[size_t (length - 1 - tap)] = table[size_t (j * taps + k)];
        }

    state = State::setUp;
    released = false;
    phase = phases - 1;
    for (auto& channel : work)
        channel.fill (0.0);
}

void PolyphaseDecimator::reset() noexcept
{
    if (state != State::setUp)
        return;

    phase = phases - 1;
    for (auto& channel : work)
        channel.fill (0.0);
}

void PolyphaseDecimator::release() noexcept
{
    if (released)
        return;

    released = true;

    if (state == State::setUp)
        state = State::released;
}

void PolyphaseDecimator::markForSetUp() noexcept
{
    state = State::notSetUp;
    released = false;
}

int PolyphaseDecimator::process (const double* input, int numFrames, double* output) noexcept
{
    if (state != State::setUp)
        setUp();

    const int length = phases * taps;
    const int history = length - 1;

    // Inputs that form an output: local index t with (phase + t) mod L == L - 1.
    const int firstOutputInput = phases - 1 - phase;
    const int outputFrames = numFrames > firstOutputInput ? (numFrames - firstOutputInput - 1) / phases + 1 : 0;

    for (int channel = 0; channel < 2; ++channel)
    {
        auto& buffer = work[size_t (channel)];
        const double* in = input + channel * numFrames;
        double* out = output + channel * outputFrames;
        int produced = 0;
        int localPhase = phase;

        for (int start = 0; start < numFrames;)
        {
            const int piece = std::min (MAX_PIECE_FRAMES, numFrames - start);
            std::copy (in + start, in + start + piece, buffer.begin() + history);

            const int first = phases - 1 - localPhase;
            const int count = piece > first ? (piece - first - 1) / phases + 1 : 0;

            // The window of the input at buffer position history + t starts at position t.
            Kernels::decimate (reversedFilter.data(), length, buffer.data(), first, phases, count, out + produced);

            produced += count;
            localPhase = (localPhase + piece) % phases;
            std::copy (buffer.begin() + piece, buffer.begin() + piece + history, buffer.begin());
            start += piece;
        }
    }

    phase = (phase + numFrames) % phases;
    return outputFrames;
}
} // namespace CrossfeedDsp
