/*
 * Tests the crossfeed filters from two sides. The biquad runner is compared with a plain
 * difference equation and, in its paired form, with two single runs; the design functions are
 * compared with closed-form gains, shelf frequencies and sample rates. Stereo buffers are planar:
 * all frames of channel 0 come first, then all frames of channel 1. The helpers here treat a[0] as
 * 1 and never read it.
 */
#include "CrossfeedNoise.h"

#include "dsp/crossfeed/CrossfeedBiquad.h"
#include "dsp/crossfeed/CrossfeedFilterDesign.h"
#include "dsp/crossfeed/CrossfeedNetworkState.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace CrossfeedBiquadTests
{
using namespace CrossfeedDsp;
using CrossfeedTest::noise;

namespace
{
/** The difference equation y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] - a1 y[n-1] - a2 y[n-2], one channel. */
std::vector<double> differenceEquation (const BiquadCoefficients& c, const double* x, int n)
{
    std::vector<double> y (static_cast<size_t> (n));
    // Samples before the start read as zero, which matches a filter with cleared state: y[0] is
    // just b0 x[0].
    auto at = [] (const auto& v, int i) { return i < 0 ? 0.0 : v[size_t (i)]; };
    std::vector<double> xs (x, x + n);

    for (int i = 0; i < n; ++i)
        y[size_t (i)] = c.b[0] * xs[size_t (i)] + c.b[1] * at (xs, i - 1) + c.b[2] * at (xs, i - 2)
                        - c.a[1] * at (y, i - 1) - c.a[2] * at (y, i - 2);
    return y;
}

// Evaluates the transfer function on the unit circle, with z1 standing for a delay of one sample.
// At 0 Hz z1 is 1 and the gain is |(b0 + b1 + b2) / (1 + a1 + a2)|; at half the rate z1 is -1,
// which flips the signs of b1 and a1.
double magnitudeAt (const BiquadCoefficients& c, double frequency, double rate)
{
    const auto z1 = std::polar (1.0, -2.0 * std::numbers::pi * frequency / rate);
    const auto z2 = z1 * z1;
    return std::abs ((c.b[0] + c.b[1] * z1 + c.b[2] * z2) / (1.0 + c.a[1] * z1 + c.a[2] * z2));
}

// Takes an amplitude ratio, which must be above zero for a finite result: sqrt (0.5) gives about
// -3.01 dB.
double decibels (double gain)
{
    return 20.0 * std::log10 (gain);
}
} // namespace

TEST (CrossfeedBiquad, MatchesItsDifferenceEquationAcrossBlocks)
{
    const BiquadCoefficients designs[] = {
        FilterDesign::directShelf (FilterDesign::APPROACH_DIRECT, 950.0, 6.0, 192000.0),
        FilterDesign::crossLowpass (FilterDesign::APPROACH_DIRECT, 700.0, 6.0, 44100.0),
        FilterDesign::directShelf (FilterDesign::APPROACH_ASSIST, 2000.0, 3.0, 176400.0),
        FilterDesign::crossLowpass (FilterDesign::APPROACH_ASSIST, 300.0, 12.0, 96000.0),
    };
    constexpr int frames = 2000;
    const auto x = noise (frames, 7);

    for (size_t d = 0; d < std::size (designs); ++d)
    {
        SCOPED_TRACE (testing::Message() << "design " << d);
        CrossfeedBiquad biquad;
        std::vector<double> y (2 * frames);
        std::vector<double> in, out;

        // Uneven blocks through the named step: states carry over.
        for (int position = 0, block = 1; position < frames; position += block, block = block * 3 % 701 + 1)
        {
            // The block lengths run 1, 4, 13, 40, 121, 364, 392 and so on; the last one would be
            // 373 but is cut to the 68 frames left.
            const int n = std::min (block, frames - position);
            // Within a block channel 1 starts at n, not at frames, so the two channels have to be
            // copied separately on the way in and out.
            in.assign (size_t (2 * n), 0.0);
            out.assign (size_t (2 * n), 0.0);
            for (int ch = 0; ch < 2; ++ch)
                std::copy_n (x.begin() + ch * frames + position, n, in.begin() + ch * n);

            const int inSize[2] = { n, 2 };
            // Starts at zero so that the check after the call shows that the step itself reported
            // the frame count.
            int outSize[2] = {};
            cf_e_SystemCore_step (biquad, in.data(), inSize, designs[d].b.data(), designs[d].a.data(), out.data(),
                                  outSize);
            ASSERT_EQ (outSize[0], n);
            for (int ch = 0; ch < 2; ++ch)
                std::copy_n (out.begin() + ch * n, n, y.begin() + ch * frames + position);
        }

        for (int ch = 0; ch < 2; ++ch)
        {
            // The reference covers all 2000 frames in one pass, so any state lost at a block
            // boundary shows up as a difference.
            const auto reference = differenceEquation (designs[d], x.data() + ch * frames, frames);
            for (int i = 0; i < frames; ++i)
                ASSERT_NEAR (y[size_t (ch * frames + i)], reference[size_t (i)], 1.0e-12)
                    << "channel " << ch << " " << i;
        }
    }
}

TEST (CrossfeedBiquad, PairedRunEqualsTwoSingleRunsAndNewCoefficientsKeepTheState)
{
    constexpr int frames = 700;
    const auto x = noise (frames, 8);
    const auto shelf = FilterDesign::directShelf (FilterDesign::APPROACH_DIRECT, 950.0, 2.0, 192000.0);
    const auto lowpass = FilterDesign::crossLowpass (FilterDesign::APPROACH_ASSIST, 700.0, 6.0, 192000.0);

    CrossfeedBiquad a, b, c, d;
    std::vector<double> ya (2 * frames), yb (2 * frames), yc (2 * frames), yd (2 * frames);
    a.process (x.data(), frames, shelf, ya.data());
    b.process (x.data(), frames, lowpass, yb.data());
    // Runs c with the shelf and d with the lowpass over the same input. Both start fresh like a
    // and b, and the results must be equal, not merely close.
    CrossfeedBiquad::processPair (c, shelf, d, lowpass, x.data(), frames, yc.data(), yd.data());
    EXPECT_EQ (ya, yc);
    EXPECT_EQ (yb, yd);

    // Switching coefficients continues from the current state: no reset, no jump to zero history.
    const auto other = FilterDesign::crossLowpass (FilterDesign::APPROACH_ASSIST, 1400.0, 6.0, 192000.0);
    // With a zero input sample the output is the first state alone, whatever the new coefficients
    // are. Reading that state beforehand therefore gives the exact expected output, whereas a
    // reset would give zero.
    const double stateBefore = b.getState1 (0);
    std::vector<double> next (2);
    const double silence[2] = { 0.0, 0.0 };
    b.process (silence, 1, other, next.data());
    EXPECT_EQ (next[0], stateBefore);
}

TEST (CrossfeedFilterDesign, MagnitudesAtTheirCornerPoints)
{
    struct Case
    {
        const char* name;
        BiquadCoefficients coefficients;
        double frequency, rate, expectedDb;
    };

    const double rate = 192000.0;
    const auto directLowpass = FilterDesign::crossLowpass (FilterDesign::APPROACH_DIRECT, 700.0, 6.0, rate);
    const auto directShelf = FilterDesign::directShelf (FilterDesign::APPROACH_DIRECT, 950.0, 4.0, rate);
    const auto assistShelf = FilterDesign::directShelf (FilterDesign::APPROACH_ASSIST, 950.0, 4.0, rate);
    const auto assistLowpass = FilterDesign::crossLowpass (FilterDesign::APPROACH_ASSIST, 700.0, 6.0, rate);

    // Rebuilds the one-pole shelf's gain at Nyquist by hand. With q about 0.969, g about 1.585 and
    // k about 0.369 it comes to roughly 3.95 dB, just short of the 4 dB boost, because the lowpass
    // part that is subtracted has not quite died away there. At 0 Hz the same form gives g (1 - k)
    // = 1, or 0 dB.
    const double q = std::exp (-2.0 * std::numbers::pi * 950.0 / rate);
    const double g = std::pow (10.0, 4.0 / 20.0);
    const double k = 1.0 - 1.0 / g;
    const double assistNyquist = g * (1.0 + q - k * (1.0 - q)) / (1.0 + q);

    // Both lowpasses are designed with 6 dB of feedback, but only the Direct one has it in its
    // gain; the Assist one passes 0 Hz at 0 dB.
    const Case cases[] = {
        { "Direct lowpass at 0 Hz carries the feedback", directLowpass, 0.0, rate, -6.0 },
        { "Direct lowpass -3 dB at its corner", directLowpass, 700.0, rate, -6.0 + decibels (std::sqrt (0.5)) },
        { "Direct shelf at 0 Hz", directShelf, 0.0, rate, 0.0 },
        { "Direct shelf half the boost at its frequency", directShelf, 950.0, rate, 2.0 },
        { "Direct shelf full boost at Nyquist", directShelf, rate / 2.0, rate, 4.0 },
        { "Assist shelf at 0 Hz", assistShelf, 0.0, rate, 0.0 },
        { "Assist shelf at Nyquist", assistShelf, rate / 2.0, rate, decibels (assistNyquist) },
        { "Assist lowpass at 0 Hz", assistLowpass, 0.0, rate, 0.0 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (decibels (magnitudeAt (c.coefficients, c.frequency, c.rate)), c.expectedDb, 1.0e-9) << c.name;

    // The one-pole shelf rises towards the full boost well above its frequency.
    EXPECT_NEAR (decibels (magnitudeAt (assistShelf, 40000.0, rate)), 4.0, 0.5);
}

TEST (CrossfeedFilterDesign, AutomaticShelfFrequency)
{
    // The formula moves the cutoff by x octaves. For 700 Hz, 2 dB and 6 dB, k is about 0.206 and x
    // about 0.645, giving roughly 1094 Hz. The second case would come to about 7.6 Hz and so meets
    // the lower limit. The third gives about 17.2 kHz; this function sets no upper limit there,
    // but shelfFrequency cuts the same settings to 10 kHz at a 20 kHz design rate.
    const struct
    {
        double cutoff, boost, feedback, expected;
    } cases[] = {
        // k = 1 - 10^(-2/20); x = (-20 log10 k - 6) / 12.
        { 700.0, 2.0, 6.0, 700.0 * std::pow (2.0, (-20.0 * std::log10 (1.0 - std::pow (10.0, -0.1)) - 6.0) / 12.0) },
        { 20.0, 10.0, 20.0, 20.0 }, // below 20 Hz is raised to 20 Hz
        { 8000.0, 1.0, 6.0, 8000.0 * std::pow (2.0, (-20.0 * std::log10 (1.0 - std::pow (10.0, -0.05)) - 6.0) / 12.0) },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (FilterDesign::automaticShelfFrequency (c.cutoff, c.boost, c.feedback), c.expected,
                     c.expected * 1.0e-12)
            << c.cutoff << " Hz, " << c.boost << " dB boost, " << c.feedback << " dB feedback";

    // Auto mode never passes the design Nyquist frequency; manual mode takes the frequency as given.
    EXPECT_EQ (FilterDesign::shelfFrequency (false, 950.0, 8000.0, 1.0, 6.0, 20000.0), 10000.0);
    EXPECT_EQ (FilterDesign::shelfFrequency (true, 950.0, 8000.0, 1.0, 6.0, 20000.0), 950.0);
}

TEST (CrossfeedFilterDesign, FiltersAreDesignedAtTheRateTheyRunAt)
{
    // Choices 1 and 2 bring the 44.1 and 48 kHz families up to 176.4 or 192 kHz: 44100 is
    // multiplied by 4, 88200 by 2, and 176400 stays. The host rate is kept for choice 0, for
    // legacy mode and for 32 kHz.
    const struct
    {
        double hostRate;
        int choice;
        bool legacy;
        double expected;
    } cases[] = {
        { 44100.0, 1, false, 176400.0 },  { 48000.0, 1, false, 192000.0 },  { 88200.0, 1, false, 176400.0 },
        { 96000.0, 1, false, 192000.0 },  { 176400.0, 1, false, 176400.0 }, { 192000.0, 1, false, 192000.0 },
        { 44100.0, 2, false, 176400.0 },  { 48000.0, 2, false, 192000.0 },  { 96000.0, 2, false, 192000.0 },
        { 192000.0, 2, false, 192000.0 }, { 32000.0, 1, false, 32000.0 },   { 32000.0, 2, false, 32000.0 },
        { 48000.0, 0, false, 48000.0 },   { 48000.0, 1, true, 48000.0 },    { 44100.0, 2, true, 44100.0 },
    };

    // Compared exactly, since these rates and their whole-number multiples have no rounding error
    // in a double.
    for (const auto& c : cases)
        EXPECT_EQ (FilterDesign::designSampleRate (c.hostRate, c.choice, c.legacy), c.expected)
            << c.hostRate << " Hz, choice " << c.choice << (c.legacy ? ", legacy" : "");
}
} // namespace CrossfeedBiquadTests
