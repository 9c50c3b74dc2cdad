/*
 * Derives conversion rates and biquad coefficients for the crossfeed from user-level settings,
 * using pure functions without shared state. The conversion factor fixes the running rate, from
 * which the design rate follows unless legacy warping selects the host rate. That design rate then
 * scales the frequencies in the low-pass and shelf designs, each of which has one form for
 * APPROACH_ASSIST and another for all other approaches. Coefficients are returned with a0
 * normalised to 1, as the biquad expects.
 */
#include "dsp/crossfeed/CrossfeedFilterDesign.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace CrossfeedDsp::FilterDesign
{
namespace
{
constexpr double MIN_SHELF_HZ = 20.0;
constexpr double SHELF_OCTAVE_DB = 12.0;
constexpr double MAX_SHELF_OCTAVES = 10.0;
constexpr double MIN_NORMALISED_FREQUENCY = 1.0e-5;
constexpr double MAX_NORMALISED_FREQUENCY = 0.99999;

double decibelsToGain (double decibels) noexcept
{
    return std::pow (10.0, decibels / 20.0);
}

double clampNormalised (double x) noexcept
{
    return std::clamp (x, MIN_NORMALISED_FREQUENCY, MAX_NORMALISED_FREQUENCY);
}
} // namespace

int conversionFactor (double hostRate, int targetChoice) noexcept
{
    if (targetChoice == 0)
        return 1;

    // Rounding lets a rate such as 44099.8 still match. 44100 becomes 176400 and 96000 becomes
    // 192000, while unlisted rates run unconverted.
    switch (juce::roundToInt (hostRate))
    {
        case 44100:
        case 48000: return 4;
        case 88200:
        case 96000: return 2;
        default: return 1;
    }
}

double runningSampleRate (double hostRate, int targetChoice) noexcept
{
    return hostRate * double (conversionFactor (hostRate, targetChoice));
}

double designSampleRate (double hostRate, int targetChoice, bool legacyWarping) noexcept
{
    return legacyWarping ? hostRate : runningSampleRate (hostRate, targetChoice);
}

double automaticShelfFrequency (double cutoffHz, double boostDb, double feedbackDb) noexcept
{
    // With a boost of 0 dB the difference is 0, and the floor keeps the logarithm below finite.
    const double k = std::max (1.0 - decibelsToGain (-boostDb), EPSILON);
    // For a 700 Hz cutoff, 6 dB boost and 4.5 dB feedback, k is about 0.499, x about (6.04 - 4.5)
    // / 12 = 0.128 octaves, and the shelf lies near 765 Hz.
    const double x =
        std::clamp ((-20.0 * std::log10 (k) - feedbackDb) / SHELF_OCTAVE_DB, -MAX_SHELF_OCTAVES, MAX_SHELF_OCTAVES);
    return std::max (MIN_SHELF_HZ, cutoffHz * std::pow (2.0, x));
}

double shelfFrequency (bool manual, double manualHz, double cutoffHz, double boostDb, double feedbackDb,
                       double designRate) noexcept
{
    // A manual frequency is returned as given, without the 20 Hz floor or the Nyquist cap of the
    // automatic one.
    if (manual)
        return manualHz;

    return std::min (designRate / 2.0, automaticShelfFrequency (cutoffHz, boostDb, feedbackDb));
}

BiquadCoefficients crossLowpass (int approach, double cutoffHz, double feedbackDb, double designRate) noexcept
{
    BiquadCoefficients c;

    if (approach == APPROACH_ASSIST)
    {
        // One-pole smoother with unity gain at DC, since (1 - p) / (1 - p) = 1; feedbackDb does
        // not enter this form.
        const double p = std::exp (-2.0 * std::numbers::pi * cutoffHz / designRate);
        c.b = { 1.0 - p, 0.0, 0.0 };
        c.a = { 1.0, -p, 0.0 };
        return c;
    }

    const double nyquist = designRate / 2.0;
    // The clamp keeps the tangent's argument short of pi / 2, where it would grow without bound.
    const double k = std::tan (std::numbers::pi / 2.0 * clampNormalised (cutoffHz / nyquist));
    // Equal b0 and b1 put a zero at Nyquist, and the DC gain works out to exactly the feedback
    // attenuation.
    const double b = k / (k + 1.0) * decibelsToGain (-feedbackDb);
    c.b = { b, b, 0.0 };
    c.a = { 1.0, (k - 1.0) / (k + 1.0), 0.0 };
    return c;
}

BiquadCoefficients directShelf (int approach, double shelfHz, double boostDb, double designRate) noexcept
{
    BiquadCoefficients c;

    if (approach == APPROACH_ASSIST)
    {
        const double q = std::exp (-2.0 * std::numbers::pi * shelfHz / designRate);
        const double g = decibelsToGain (boostDb);
        const double k = std::max (1.0 - decibelsToGain (-boostDb), EPSILON);
        // Equals g times (input minus k times a one-pole low-pass). At DC that leaves g * (1 - k)
        // = 1 while k is above its floor, so only higher frequencies are raised towards g.
        c.b = { g * (1.0 - k * (1.0 - q)), -g * q, 0.0 };
        c.a = { 1.0, -q, 0.0 };
        return c;
    }

    const double nyquist = designRate / 2.0;
    // A is the square root of the shelf's gain, hence 40 rather than 20; the response runs from 1
    // at DC to A squared at Nyquist.
    const double A = std::pow (10.0, boostDb / 40.0);
    const double w0 = std::numbers::pi * clampNormalised (shelfHz / nyquist);
    // This is the Audio EQ Cookbook high shelf with its slope parameter at 0.5.
    const double alpha = std::sin (w0) / 2.0 * std::sqrt (A + 1.0 / A + 2.0);
    const double cs = std::cos (w0);
    const double t = 2.0 * std::sqrt (A) * alpha;
    const double a0 = (A + 1.0) - (A - 1.0) * cs + t;

    // Everything is divided by a0 to meet the biquad's convention. At 0 dB, A is 1 and b equals a,
    // so the signal passes unchanged.
    c.b = { A * ((A + 1.0) + (A - 1.0) * cs + t) / a0, -2.0 * A * ((A - 1.0) + (A + 1.0) * cs) / a0,
            A * ((A + 1.0) + (A - 1.0) * cs - t) / a0 };
    c.a = { 1.0, 2.0 * ((A - 1.0) - (A + 1.0) * cs) / a0, ((A + 1.0) - (A - 1.0) * cs - t) / a0 };
    return c;
}
} // namespace CrossfeedDsp::FilterDesign
