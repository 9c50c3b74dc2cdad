#pragma once

#include "dsp/loudness/DerivedAudioPlugin.h"

#include <vector>

/** Everything of one loudness measurement that lives from call to call. */
struct LoudnessMeterPluginPersistentData
{
    derivedAudioPlugin plugin;
    /** Set once the plug-in's configuration has been written. */
    bool configured = false;
};

/** Scratch for one call of the measurement; nothing in it survives a call that matters. */
struct LoudnessMeterPluginStackData
{
    /** K-weighted block and its window-scaled squares, per channel. */
    std::vector<double> weighted[2];
    std::vector<double> momentaryTerms[2];
    std::vector<double> shortTermTerms[2];
    /** Input frames with the interpolation history in front, for the true peak. */
    std::vector<double> truePeakWork;
    LoudnessMeterPluginPersistentData* pd = nullptr;
};

/** Writes the plug-in configuration into pd and marks it configured. */
void configureLoudnessMeterPlugin (LoudnessMeterPluginPersistentData& pd);

/** Measures one block of n frames: K-weighting, momentary and short-term loudness, integrated
    loudness and loudness range. The inputs are copied to the outputs unchanged and both output
    counts are set to n (0 when n is below 1). The true peak is measured separately
    (coder::loudnessMeter::computeTruePeak) on the same frames.
*/
void processEntryPoint (LoudnessMeterPluginStackData* sd, double n, const double* left, const int* leftSize,
                        const double* right, const int* rightSize, double* out1, int* out1Size, double* out2,
                        int* out2Size);
