/*
 * Turns the crossfeed parameters into three decibel curves. The tree's raw values are first copied
 * into a Settings, from which two rates are derived: one goes into the designs of the two filter
 * sections, the other converts grid frequencies into points on the unit circle where those
 * sections are evaluated. Each path is scaled by its gain, and the two are summed as complex
 * numbers for the combined curve. The only thing kept between calls is the constant frequency
 * grid.
 */
#include "ui/crossfeed/CrossfeedResponseModel.h"

#include "dsp/crossfeed/CrossfeedFilterDesign.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

namespace
{
constexpr double LOG10_20_HZ = 1.3010299956639813;
constexpr double GRID_DECADES = 3.0;
constexpr double MIN_DENOMINATOR = 1.0e-20;
// Matches FLOOR_DB in the header: a magnitude of 1e-10 is -200 dB, so the two must change
// together.
constexpr double MIN_MAGNITUDE = 1.0e-10;
// The engine gives the direct path this share of the boost as attenuation.
constexpr double DIRECT_BOOST_SHARE = 0.78;

// An ID the tree does not know gives a null pointer and so the fallback. Each value is loaded on
// its own, so a set read during automation may mix older and newer values.
double rawValue (const juce::AudioProcessorValueTreeState& tree, const char* id, double fallback)
{
    if (const auto* value = tree.getRawParameterValue (id))
        return double (value->load (std::memory_order_relaxed));

    return fallback;
}

/** One section's response at z^-1 = z1 (z2 = z1 squared); 0 where the denominator vanishes. The division
    is written out: the operands are bounded, so the library's overflow-safe complex division buys
    nothing here and costs more than the rest of the evaluation. */
std::complex<double> evaluate (const CrossfeedDsp::BiquadCoefficients& c, std::complex<double> z1,
                               std::complex<double> z2) noexcept
{
    // a[0] is never read: the section is taken as normalised, with a leading denominator
    // coefficient of 1.
    const double denRe = 1.0 + c.a[1] * z1.real() + c.a[2] * z2.real();
    const double denIm = c.a[1] * z1.imag() + c.a[2] * z2.imag();
    const double denNorm = denRe * denRe + denIm * denIm;

    if (denNorm <= MIN_DENOMINATOR * MIN_DENOMINATOR)
        return {};

    const double numRe = c.b[0] + c.b[1] * z1.real() + c.b[2] * z2.real();
    const double numIm = c.b[1] * z1.imag() + c.b[2] * z2.imag();
    return { (numRe * denRe + numIm * denIm) / denNorm, (numIm * denRe - numRe * denIm) / denNorm };
}

/** 20 log10 |h|, floored at -200 dB, taken from the squared magnitude without a square root. */
float toDecibels (std::complex<double> h) noexcept
{
    constexpr double tenOverLn10 = 10.0 / std::numbers::ln10;
    const double power = h.real() * h.real() + h.imag() * h.imag();
    return float (tenOverLn10 * std::log (std::max (MIN_MAGNITUDE * MIN_MAGNITUDE, power)));
}

/** The grid, computed once. */
const std::array<float, CrossfeedResponseModel::NUM_POINTS>& frequencyGrid() noexcept
{
    // A function-local static is built on the first call, and the language makes that
    // initialisation thread-safe. Entry 85, a third of the way, is 10^(1 + 1.301) = 200 Hz.
    static const auto grid = []
    {
        std::array<float, CrossfeedResponseModel::NUM_POINTS> f {};
        for (int i = 0; i < CrossfeedResponseModel::NUM_POINTS; ++i)
            f[size_t (i)] = float (
                std::pow (10.0, GRID_DECADES * i / double (CrossfeedResponseModel::NUM_POINTS - 1) + LOG10_20_HZ));
        return f;
    }();
    return grid;
}
} // namespace

CrossfeedResponseModel::Settings CrossfeedResponseModel::readSettings (const juce::AudioProcessorValueTreeState& tree,
                                                                       double hostSampleRate)
{
    const Settings defaults;
    Settings s;
    s.hostSampleRate = hostSampleRate > 0.0 && std::isfinite (hostSampleRate) ? hostSampleRate : FALLBACK_SAMPLE_RATE;
    s.cutoffHz = rawValue (tree, "cf_cutoff", defaults.cutoffHz);
    s.highShelfHz = rawValue (tree, "cf_highshelf", defaults.highShelfHz);
    s.feedbackDb = rawValue (tree, "cf_feedback_param_db", defaults.feedbackDb);
    s.boostDb = rawValue (tree, "cf_boost_db", defaults.boostDb);
    // The fallbacks of the three switches are written out here, so they must be kept in step with
    // the defaults in Settings.
    s.manualHighShelf = rawValue (tree, "cf_enable_fc", 1.0) > 0.5;
    s.assistApproach = rawValue (tree, "cf_approach", 1.0) > 0.5;
    s.legacyWarping = rawValue (tree, "cf_legacyWarping", 0.0) > 0.5;
    // Rounds before the cast, which would otherwise truncate a float such as 1.9999 to choice 1
    // instead of 2.
    s.targetRateChoice = int (std::round (rawValue (tree, "cf_targetSampleRate", defaults.targetRateChoice)));
    return s;
}

double CrossfeedResponseModel::effectiveHostRate (const Settings& settings) noexcept
{
    // Checked again because a Settings can also be filled by hand, without readSettings. NaN
    // already fails the comparison; isfinite is there for infinity.
    const double fs = settings.hostSampleRate;
    return fs > 0.0 && std::isfinite (fs) ? fs : FALLBACK_SAMPLE_RATE;
}

double CrossfeedResponseModel::designRate (const Settings& settings) noexcept
{
    return std::max (1.0, CrossfeedDsp::FilterDesign::designSampleRate (
                              effectiveHostRate (settings), settings.targetRateChoice, settings.legacyWarping));
}

double CrossfeedResponseModel::evaluationRate (const Settings& settings) noexcept
{
    return std::max (
        1.0, CrossfeedDsp::FilterDesign::runningSampleRate (effectiveHostRate (settings), settings.targetRateChoice));
}

float CrossfeedResponseModel::gridFrequency (int index) noexcept
{
    return frequencyGrid()[size_t (std::clamp (index, 0, NUM_POINTS - 1))];
}

CrossfeedResponseModel::Responses CrossfeedResponseModel::compute (const Settings& settings)
{
    using namespace CrossfeedDsp;

    // R shapes the coefficients and E places them on the frequency axis. Only R depends on
    // legacyWarping, so the two can differ.
    const double R = designRate (settings);
    const double E = evaluationRate (settings);
    const int approach = settings.assistApproach ? FilterDesign::APPROACH_ASSIST : FilterDesign::APPROACH_DIRECT;

    // The same designs, with the same inputs, as the engine's coefficient update.
    const double shelfHz = FilterDesign::shelfFrequency (settings.manualHighShelf, settings.highShelfHz,
                                                         settings.cutoffHz, settings.boostDb, settings.feedbackDb, R);
    const auto low = FilterDesign::crossLowpass (approach, settings.cutoffHz, settings.feedbackDb, R);
    const auto high = FilterDesign::directShelf (approach, shelfHz, settings.boostDb, R);

    // Linear gains of the low and the direct path. Leaving EPSILON aside, the default 6 dB of
    // feedback gives U of about 0.501, and 2 dB of boost gives V = 10^(-1.56 / 20), about 0.836.
    const double U = std::pow (10.0, -(settings.feedbackDb + FilterDesign::EPSILON) / 20.0);
    const double V = std::pow (10.0, -(DIRECT_BOOST_SHARE * settings.boostDb + FilterDesign::EPSILON) / 20.0);

    const auto& grid = frequencyGrid();
    // The minus sign makes z1 stand for z^-1: at E = 48000, 12 kHz gives an angle of -pi/2 and z1
    // = -j.
    const double radiansPerHz = -2.0 * std::numbers::pi / E;

    Responses r;
    r.frequencies.assign (grid.begin(), grid.end());
    r.combinedDb.resize (NUM_POINTS);
    r.highPathDb.resize (NUM_POINTS);
    r.lowPathDb.resize (NUM_POINTS);

    for (int i = 0; i < NUM_POINTS; ++i)
    {
        const double w = radiansPerHz * double (grid[size_t (i)]);
        const std::complex<double> z1 (std::cos (w), std::sin (w));
        // Squares z1 by hand, which spares a second sine and cosine per point.
        const std::complex<double> z2 (z1.real() * z1.real() - z1.imag() * z1.imag(), 2.0 * z1.real() * z1.imag());
        const auto h = V * evaluate (high, z1, z2);
        const auto l = U * evaluate (low, z1, z2);

        const auto index = size_t (i);
        r.highPathDb[index] = toDecibels (h);
        r.lowPathDb[index] = toDecibels (l);
        // Added before the conversion to decibels so that phase counts: equal paths in phase give
        // about 6 dB more than one alone, while opposite ones cancel down to the floor.
        r.combinedDb[index] = toDecibels (h + l);
    }

    return r;
}
