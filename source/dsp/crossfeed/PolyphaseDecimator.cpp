#include "dsp/crossfeed/PolyphaseDecimator.h"

#include <algorithm>

namespace CrossfeedDsp
{
PolyphaseDecimator::PolyphaseDecimator (const double* tableToUse, int numPhases, int tapsPerPhase)
    : sourceTable (tableToUse)
    , phases (numPhases)
    , taps (tapsPerPhase)
{
    jassert ((phases == 2 || phases == 4) && tapsPerPhase <= MAX_TAPS_PER_PHASE);
}

void PolyphaseDecimator::setUp() noexcept
{
    const int length = phases * taps;
    std::copy (sourceTable, sourceTable + length, table.begin());

    // z[m] = sum over i of g[i] y[L m - i], with Q[j][k] = g[L k + L - 1 - j]. Input L m - i, for i = L k + r,
    // is entry m - k of stream 0 when r = 0, else entry m - k - 1 of stream L - r. Taps that are zero by
    // construction add nothing to a sum of finite terms and are left out.
    tapList = {};

    for (int i = 0; i < length; ++i)
    {
        const int k = i / phases;
        const int r = i % phases;
        const int j = phases - 1 - r;
        const double g = table[size_t (j * taps + k)];

        if (g == 0.0)
            continue;

        auto& list = tapList;
        list.coefficients[list.count] = g;
        list.streams[list.count] = r == 0 ? 0 : phases - r;
        list.offsets[list.count] = r == 0 ? -k : -k - 1;
        ++list.count;
    }

    state = State::setUp;
    released = false;
    clearStreams();
}

void PolyphaseDecimator::clearStreams() noexcept
{
    for (auto& channel : streams)
        for (auto& stream : channel)
            stream.fill (0.0);

    // Everything before the first input is zero history; the first input forms output 0.
    writePhase = 0;
    writeEntry = taps;
}

void PolyphaseDecimator::reset() noexcept
{
    if (state == State::setUp)
        clearStreams();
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

    // Inputs that land in stream 0 form an output; the column-major output needs their count up front.
    const int firstForming = (phases - writePhase) % phases;
    const int total = numFrames > firstForming ? (numFrames - firstForming - 1) / phases + 1 : 0;
    int produced = 0;

    for (int start = 0; start < numFrames;)
    {
        const int piece = std::min (MAX_PIECE_FRAMES, numFrames - start);
        int phase = writePhase;
        int entry = writeEntry;

        for (int channel = 0; channel < 2; ++channel)
        {
            auto& channelStreams = streams[size_t (channel)];
            const double* in = input + channel * numFrames + start;
            phase = writePhase;
            entry = writeEntry;

            int i = 0;

            // Up to the next whole group one by one, then whole groups, then the remainder.
            for (; i < piece && phase != 0; ++i)
            {
                channelStreams[size_t (phase)][size_t (entry)] = in[i];

                if (++phase == phases)
                {
                    phase = 0;
                    ++entry;
                }
            }

            for (; i + phases <= piece; i += phases, ++entry)
                for (int r = 0; r < phases; ++r)
                    channelStreams[size_t (r)][size_t (entry)] = in[i + r];

            for (; i < piece; ++i)
                channelStreams[size_t (phase++)][size_t (entry)] = in[i];
        }

        // Every entry from taps up to the last one whose phase-0 input has arrived forms an output.
        const int lastFormed = phase == 0 ? entry - 1 : entry;
        const int count = lastFormed - taps + 1;

        for (int channel = 0; channel < 2; ++channel)
        {
            auto& channelStreams = streams[size_t (channel)];
            const double* streamPointers[MAX_PHASES] = { channelStreams[0].data(), channelStreams[1].data(),
                                                         channelStreams[2].data(), channelStreams[3].data() };
            Kernels::decimate (tapList, streamPointers, taps, count, output + channel * total + produced);

            // Slide the window: the next output's history starts count entries further on.
            for (int r = 0; r < phases; ++r)
            {
                auto& stream = channelStreams[size_t (r)];
                std::copy (stream.begin() + count, stream.begin() + entry + 1, stream.begin());
            }
        }

        writePhase = phase;
        writeEntry = entry - count;
        produced += count;
        start += piece;
    }

    jassert (produced == total);
    return produced;
}
} // namespace CrossfeedDsp
