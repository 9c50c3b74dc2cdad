#pragma once

#include "dsp/loudness/CoderArray.h"
#include "dsp/loudness/KWeightingFilter.h"
#include "dsp/loudness/Lifecycle.h"
#include "dsp/loudness/TruePeakFilterStates.h"

#include <array>
#include <limits>
#include <set>
#include <vector>

struct LoudnessMeterPluginStackData;

namespace coder
{
/** NumSlots overlapping running sums per channel, one completing every hop: a completed slot
    holds the mean square over the last NumSlots hops.
*/
template <int NumSlots>
struct OverlappingAccumulator
{
    /** Sets the hop from the rate and clears every sum. */
    void restart (double hopSamples, double windowSamples)
    {
        hop = hopSamples;
        window = windowSamples;
        clear();
    }

    void clear()
    {
        for (auto& channel : slots)
            channel.fill (0.0);
        samplesInHop = 0.0;
        slotIndex = 0;
        hopsDone = 0.0;
    }

    /** Adds n values per channel (already divided by the window). Whenever a hop completes,
        onHop (slotLeft, slotRight, hopsDone) is called with the slot that completes; that slot then
        starts a new sum.
    */
    template <typename OnHop>
    void add (const double* left, const double* right, int n, OnHop&& onHop)
    {
        auto position = 0;
        auto remainingInHop = hop - samplesInHop;
        auto completedHop = false;

        while (static_cast<double> (n - position) >= remainingInHop)
        {
            const auto length = static_cast<int> (remainingInHop);
            addToAllSlots (left + position, right + position, length);
            position += length;
            remainingInHop = hop;

            hopsDone += 1.0;
            auto& completedLeft = slots[0][static_cast<std::size_t> (slotIndex)];
            auto& completedRight = slots[1][static_cast<std::size_t> (slotIndex)];
            onHop (completedLeft, completedRight, hopsDone);
            completedLeft = 0.0;
            completedRight = 0.0;
            slotIndex = (slotIndex + 1) % NumSlots;
            completedHop = true;
        }

        if (completedHop)
            samplesInHop = 0.0;

        addToAllSlots (left + position, right + position, n - position);
        samplesInHop += static_cast<double> (n - position);
    }

    /** Hops after which the first slot spans a whole window. */
    static constexpr double FIRST_FULL_HOP = NumSlots;

    std::array<std::array<double, static_cast<std::size_t> (NumSlots)>, 2> slots {};
    double samplesInHop = 0.0;
    int slotIndex = 0;
    double hopsDone = 0.0;
    double hop = 1.0;
    double window = 1.0;

private:
    void addToAllSlots (const double* left, const double* right, int n)
    {
        const auto sumLeft = blockedSum (left, n);
        const auto sumRight = blockedSum (right, n);

        for (auto& s : slots[0])
            s += sumLeft;
        for (auto& s : slots[1])
            s += sumRight;
    }
};

/** The BS.1770 / EBU Tech 3342 measurement of one stereo signal: K-weighting, momentary (400 ms)
    and short-term (3 s) loudness, gated integrated loudness, loudness range, and the true-peak
    interpolation histories.

    Results are read directly: momentaryLoudness, shortTermLoudness and integratedLoudness in LUFS
    (−∞ while there is none) and loudnessRange in LU (0 while there is none).
*/
struct loudnessMeter
{
    static constexpr double NO_LOUDNESS = -std::numeric_limits<double>::infinity();
    static constexpr int MOMENTARY_SLOTS = 4;
    static constexpr int SHORT_TERM_SLOTS = 30;

    /** Sets the meter up for sampleRate: everything, including the true-peak histories, cleared. */
    void setUp (const double weights[2]);

    /** Restarts the loudness measurement for sampleRate; the true-peak histories stay. */
    void restartMeasurement();

    /** K-weights and measures one block of n frames. */
    void measure (LoudnessMeterPluginStackData& scratch, const double* left, const double* right, int n);

    /** Adds one completed 400 ms block of weighted mean-square power and updates the integrated
        loudness.
    */
    void appendMomentaryBlock (double power);

    /** Adds one short-term loudness value to the history and updates the loudness range. */
    void appendShortTermLoudness (double lufs);

    /** The true peak of block x (n rows, left and right columns) in dBTP into result (one by one);
        x without rows gives a result of zero rows and two columns and touches no history.
    */
    void computeTruePeak (LoudnessMeterPluginStackData* scratch, const array<double, 2>& x, array<double, 2>& result);

    /** As computeTruePeak, but the true peak of each channel on its own: result gets one row and
        two columns (left, right); a channel with no number in it gives NaN. Advances the histories
        exactly as computeTruePeak does, so either one (not both) runs once per block.
    */
    void computeChannelTruePeaks (LoudnessMeterPluginStackData* scratch, const array<double, 2>& x,
                                  array<double, 2>& result);

    /** The oversampled block of x (n ≥ 1 rows) into y: L·n rows, or a copy of x when the rate needs
        no oversampling.
    */
    void interpolateTruePeak (LoudnessMeterPluginStackData* scratch, const array<double, 2>& x, array<double, 2>& y);

    Lifecycle lifecycle = Lifecycle::notSetUp;
    bool configurationChanged = false;
    double sampleRate = 0.0;
    KWeightingFilter kWeighting;
    double channelWeights[2] { 1.0, 1.0 };

    OverlappingAccumulator<MOMENTARY_SLOTS> momentary;
    double momentaryLoudness = NO_LOUDNESS;
    OverlappingAccumulator<SHORT_TERM_SLOTS> shortTerm;
    double shortTermLoudness = NO_LOUDNESS;

    TruePeakFilterStates truePeakFilterStates;

    double integratedLoudness = NO_LOUDNESS;
    array<double, 1> blockPowers;
    array<double, 1> blockLoudness;
    double gateSum = 0.0;
    double gateCount = 0.0;
    double relativeThreshold = std::numeric_limits<double>::infinity();

    double loudnessRange = 0.0;
    array<double, 1> shortTermHistory;

private:
    void setHopConstants();
    void updateIntegratedLoudness();
    void updateLoudnessRange();

    void recountBlocksAboveThreshold();

    // The integrated loudness sums the powers of the blocks above the relative threshold in list
    // order. That sum is kept running and only rebuilt when the threshold has moved past a
    // stored block, which the ordered block loudness values tell in logarithmic time; a long
    // programme then costs the same per hop as a short one, with the same result bit for bit.
    RunningBlockedSum countedPowerSum;
    int countedBlocks = 0;
    double countedThreshold = std::numeric_limits<double>::infinity();
    std::multiset<double> orderedBlockLoudness;

    // The history values that pass the absolute gate: their power sum in history order (the gate
    // never changes, so the list only grows) and the values kept sorted, so that each short-term
    // hop costs a search instead of a sort.
    RunningBlockedSum gatedShortTermPowerSum;
    std::vector<double> sortedGatedShortTerm;
};
} // namespace coder
