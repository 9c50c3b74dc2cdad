#pragma once

#include "dsp/loudness/Lifecycle.h"

#include <array>

namespace coder
{
/** The two-section K-weighting filter of ITU-R BS.1770 (a high-frequency shelf, then a high-pass)
    for two channels, designed for any positive sample rate.
*/
struct KWeightingFilter
{
    /** Coefficients of one second-order section; a0 is always 1. */
    struct Section
    {
        double b0, b1, b2, a0, a1, a2;
    };

    using Design = std::array<Section, 2>;

    /** The coefficients for a sample rate: the published tables at 48 kHz, otherwise the shelf and
        high-pass re-designed for the rate (which reproduces the tables at 48 kHz to 1e-15).
    */
    static Design design (double sampleRate);

    /** Sets the filter up: zero delay state and coefficients for designSampleRate. */
    void setUp();

    /** Returns the delay state of both channels to the initial condition. */
    void clearState();

    /** Designs the coefficients for designSampleRate again; the delay state stays. */
    void redesign();

    /** Filters n samples of one channel from x into y (which may be x). */
    void process (int channel, const double* x, double* y, int n);

    Lifecycle lifecycle = Lifecycle::notSetUp;
    bool redesignPending = false;
    double designSampleRate = 0.0;
    /** Transposed direct form II state: [channel][section][z1, z2]. */
    double delayState[2][2][2] {};
    double initialCondition = 0.0;
    Design sections {};
    /** Gains before section 1, between the sections and after section 2. */
    double gains[3] { 1.0, 1.0, 1.0 };
};
} // namespace coder
