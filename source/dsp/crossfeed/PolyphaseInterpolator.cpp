/*
 * Raises the sample rate of stereo blocks by running each channel through a polyphase FIR filter.
 * Set-up copies the coefficient table and condenses it into a list of non-zero taps, which
 * process() hands to the kernel piece by piece. Each channel's work buffer carries the last taps -
 * 1 inputs from one piece, and one call, to the next, so splitting a signal into blocks leaves no
 * seams.
 */
#include "dsp/crossfeed/PolyphaseInterpolator.h"

#include "dsp/crossfeed/CrossfeedKernels.h"

#include <algorithm>

namespace CrossfeedDsp
{
PolyphaseInterpolator::PolyphaseInterpolator (const double* tableToUse, int numPhases, int tapsPerPhase)
    : sourceTable (tableToUse)
    , phases (numPhases)
    , taps (tapsPerPhase)
{
    jassert ((phases == 2 || phases == 4) && phases * taps <= MAX_TABLE_SIZE && taps - 1 <= MAX_HISTORY);
}

void PolyphaseInterpolator::setUp() noexcept
{
    std::copy (sourceTable, sourceTable + phases * taps, table.begin());

    // Taps that are zero by construction add nothing to a sum of finite terms and are left out; the
    // centre phase is then a single tap, an exact delay.
    tapList = {};
    tapList.phases = phases;

    for (int j = 0; j < phases; ++j)
    {
        // Phase j owns the taps from phaseBegin[j] up to, but not including, phaseBegin[j + 1]; a
        // phase of zeros gets an empty range.
        tapList.phaseBegin[j] = tapList.count;

        for (int k = 0; k < taps; ++k)
        {
            const double p = table[size_t (j * taps + k)];

            if (p == 0.0)
                continue;

            tapList.coefficients[tapList.count] = p;
            // Tap k reads the input k samples before the current one, hence the negative offset.
            tapList.offsets[tapList.count] = -k;
            ++tapList.count;
        }
    }

    // Closing bound, so the last phase's range ends like the others.
    tapList.phaseBegin[phases] = tapList.count;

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
    // A released object also lands here and starts again with cleared history.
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
            // With 1200 frames the pieces are 512, 512 and 176; at 4 phases their outputs start at
            // frames 0, 2048 and 4096.
            const int piece = std::min (MAX_PIECE_FRAMES, numFrames - start);
            std::copy (in + start, in + start + piece, buffer.begin() + history);

            // The kernel gets a pointer past the history, so offsets down to -(taps - 1) stay
            // inside the buffer.
            Kernels::interpolate (tapList, buffer.data() + history, piece, out + start * phases);

            // Keep the last taps - 1 samples of history + piece, oldest first.
            std::copy (buffer.begin() + piece, buffer.begin() + piece + history, buffer.begin());
            start += piece;
        }
    }

    return outputFrames;
}
} // namespace CrossfeedDsp
