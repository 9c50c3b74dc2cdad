#pragma once

#include "dsp/loudness/KWeightingFilter.h"

/** The state of the light momentary loudness measurement (loudness_momentary). */
struct LoudnessMomentaryPersistentData
{
    static constexpr int SLOTS = 4;
    static constexpr int MAX_FRAMES = 512;
    static constexpr double NO_LOUDNESS_LUFS = -100.0;

    /** Rate of the last call; −1 while unset. */
    double storedSampleRate = -1.0;
    /** The K-weighting, designed for the rate being measured. */
    coder::KWeightingFilter filter;
    bool filterConstructed = false;
    double hop = 1.0;
    double window = 1.0;
    double samplesInHop = 0.0;
    int slotIndex = 0;
    double hopsDone = 0.0;
    /** Running sums of the hop in progress, left and right. */
    double currentHopSums[2] {};
    /** The last four completed hops, [channel][slot]. */
    double hopSums[2][SLOTS] {};
    double momentaryLoudness = NO_LOUDNESS_LUFS;
    bool hopConstantsSet = false;
    /** K-weighted samples of the block being measured. */
    double weighted[2][MAX_FRAMES] {};
};

/** Re-initialises the state: filter to be constructed, rate unset, sums cleared, no loudness. */
void loudness_momentary_initialize (LoudnessMomentaryPersistentData& state);

/** Measures m ≤ 512 frames (x holds m left samples, then m right samples) at rate fs and returns
    the momentary loudness in LUFS, −100 while there is none.
*/
double loudness_momentary (LoudnessMomentaryPersistentData& state, const double* x, const int size[2], double fs);

/** Marks the state's filter released; re-initialise the state before measuring with it again. */
void loudness_momentary_terminate (LoudnessMomentaryPersistentData& state);
