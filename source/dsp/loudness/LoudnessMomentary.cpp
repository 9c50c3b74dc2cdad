/*
 * Computes a momentary loudness from K-weighted energy gathered in hops of about 100 ms. Each
 * block is filtered, squared and added to the current hop; a finished hop enters a ring of four
 * per channel, whose sum gives the new loudness. All state sits in the caller's struct, so a block
 * may end anywhere in a hop and the next call carries on. Initialise the state before measuring.
 */
#include "dsp/loudness/LoudnessMomentary.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace
{
// The same hop and window as the full measurement: 100 ms and two units in the last place
// above it, and a window two units in the last place short of four hops.
constexpr double HOP_SECONDS = 0.10000000000000003;
constexpr double WINDOW_HOPS = 3.999999999999999;
constexpr double MOMENTARY_LOUDNESS_OFFSET_DB = -0.691;

void setHopConstants (LoudnessMomentaryPersistentData& s, double fs)
{
    // The tiny excess in HOP_SECONDS keeps the floor from landing one sample short when the
    // product rounds down: 48000 gives 4800. The minimum of 1 matters because an empty hop would
    // stall the segment loop.
    s.hop = std::max (std::floor (HOP_SECONDS * fs), 1.0);
    s.window = s.hop * WINDOW_HOPS;
}

double sumOfSlots (const double (&slots)[LoudnessMomentaryPersistentData::SLOTS])
{
    return ((slots[0] + slots[1]) + slots[2]) + slots[3];
}

void completeHop (LoudnessMomentaryPersistentData& s)
{
    s.hopSums[0][s.slotIndex] = s.currentHopSums[0];
    s.hopSums[1][s.slotIndex] = s.currentHopSums[1];
    s.hopsDone += 1.0;

    // No value appears until four hops are in, 19200 frames at 48 kHz; after that each finished
    // hop renews it.
    if (s.hopsDone >= LoudnessMomentaryPersistentData::SLOTS)
    {
        // The sums are already divided by the window length, so this is a mean square: 0.01 gives
        // -20 - 0.691 = -20.691 LUFS. Zero power bypasses the logarithm, which would yield minus
        // infinity.
        const auto power = sumOfSlots (s.hopSums[1]) + sumOfSlots (s.hopSums[0]);
        s.momentaryLoudness = power > 0.0 ? 10.0 * std::log10 (power) + MOMENTARY_LOUDNESS_OFFSET_DB
                                          : LoudnessMomentaryPersistentData::NO_LOUDNESS_LUFS;
    }

    s.currentHopSums[0] = 0.0;
    s.currentHopSums[1] = 0.0;
    s.samplesInHop = 0.0;
    s.slotIndex = (s.slotIndex + 1) % LoudnessMomentaryPersistentData::SLOTS;
}
} // namespace

void loudness_momentary_initialize (LoudnessMomentaryPersistentData& s)
{
    s.filterConstructed = false;
    s.hopConstantsSet = false;
    s.storedSampleRate = -1.0;
    s.samplesInHop = 0.0;
    s.slotIndex = 0;
    s.hopsDone = 0.0;
    std::fill (std::begin (s.currentHopSums), std::end (s.currentHopSums), 0.0);

    for (auto& channel : s.hopSums)
        std::fill (std::begin (channel), std::end (channel), 0.0);

    s.momentaryLoudness = LoudnessMomentaryPersistentData::NO_LOUDNESS_LUFS;
}

double loudness_momentary (LoudnessMomentaryPersistentData& s, const double* x, const int size[2], double fs)
{
    const auto m = size[0];
    assert (m >= 0 && m <= LoudnessMomentaryPersistentData::MAX_FRAMES && size[1] == 2);

    if (! s.filterConstructed)
    {
        s.filter = {};
        s.filterConstructed = true;
    }

    if (! s.hopConstantsSet)
    {
        setHopConstants (s, fs);
        s.hopConstantsSet = true;
    }

    if (fs != s.storedSampleRate)
    {
        // The filter follows the rate: any positive rate gets its own design.
        s.filter.designSampleRate = fs;

        // A filter already in use drops its old-rate memory and is redesigned; one not yet set up
        // is left to setUp below.
        if (s.filter.lifecycle == coder::Lifecycle::setUp)
        {
            s.filter.clearState();
            s.filter.redesign();
        }

        setHopConstants (s, fs);
        s.samplesInHop = 0.0;
        s.slotIndex = 0;
        s.hopsDone = 0.0;
        std::fill (std::begin (s.currentHopSums), std::end (s.currentHopSums), 0.0);

        for (auto& channel : s.hopSums)
            std::fill (std::begin (channel), std::end (channel), 0.0);

        s.momentaryLoudness = LoudnessMomentaryPersistentData::NO_LOUDNESS_LUFS;
        s.storedSampleRate = fs;
    }

    if (s.filter.lifecycle != coder::Lifecycle::setUp)
        s.filter.setUp();

    s.filter.process (0, x, s.weighted[0], m);
    s.filter.process (1, x + m, s.weighted[1], m);

    const auto* yl = s.weighted[0];
    const auto* yr = s.weighted[1];
    auto position = 0;

    while (position < m)
    {
        // Blocks are split at hop boundaries: at 48 kHz nine blocks of 512 leave 4608 samples in
        // the hop, so the tenth adds 192 to finish it and starts the next with 320.
        const auto segment = static_cast<int> (std::min (static_cast<double> (m - position), s.hop - s.samplesInHop));

        for (auto i = position; i < position + segment; ++i)
        {
            s.currentHopSums[0] += yl[i] * yl[i] / s.window;
            s.currentHopSums[1] += yr[i] * yr[i] / s.window;
        }

        position += segment;
        s.samplesInHop += segment;

        if (s.samplesInHop >= s.hop)
            completeHop (s);
    }

    return s.momentaryLoudness;
}

void loudness_momentary_terminate (LoudnessMomentaryPersistentData& s)
{
    if (s.filter.lifecycle == coder::Lifecycle::setUp)
        s.filter.lifecycle = coder::Lifecycle::released;
}
