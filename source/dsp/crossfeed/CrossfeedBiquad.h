#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace CrossfeedDsp
{
/** Biquad coefficients: b = (b0, b1, b2), a = (a0, a1, a2). a0 is always 1 and never read. */
struct BiquadCoefficients
{
    std::array<double, 3> b { 1.0, 0.0, 0.0 };
    std::array<double, 3> a { 1.0, 0.0, 0.0 };
};

/** A stereo biquad in transposed direct form II, in double precision. The coefficients live outside the
    object and are read at every sample, so new coefficients take effect at once without a state reset. */
class CrossfeedBiquad
{
public:
    CrossfeedBiquad() = default;

    /** Marks the filter not set up; its first step starts from the initial condition (0). */
    void markForSetUp() noexcept;

    /** Returns both channels' states to 0. */
    void reset() noexcept;

    /** Filters numFrames column-major stereo frames: per channel y = b0 x + z1; z1 = b1 x + z2 - a1 y;
        z2 = b2 x - a2 y. input and output may be the same block. */
    void process (const double* input, int numFrames, const BiquadCoefficients& coefficients, double* output) noexcept;

    /** Runs two filters over the same input in one pass (their four recursions interleave), with the
        same arithmetic as two calls of process. */
    static void processPair (CrossfeedBiquad& first, const BiquadCoefficients& firstCoefficients,
                             CrossfeedBiquad& second, const BiquadCoefficients& secondCoefficients, const double* input,
                             int numFrames, double* firstOutput, double* secondOutput) noexcept;

    bool isSetUp() const noexcept { return setUp; }
    double getState1 (int channel) const noexcept { return z1[size_t (channel)]; }
    double getState2 (int channel) const noexcept { return z2[size_t (channel)]; }

private:
    void setUpIfNeeded() noexcept;

    static constexpr double INITIAL_CONDITION = 0.0;

    bool setUp = false;
    std::array<double, 2> z1 {};
    std::array<double, 2> z2 {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CrossfeedBiquad)
};
} // namespace CrossfeedDsp
