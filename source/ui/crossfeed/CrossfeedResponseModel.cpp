#include "ui/crossfeed/CrossfeedResponseModel.h"

#include "dsp/crossfeed/CrossfeedFilterDesign.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace
{
constexpr double LOG10_20_HZ = 1.3010299956639813;
constexpr double GRID_DECADES = 3.0;
constexpr double MIN_DENOMINATOR = 1.0e-20;
constexpr double MIN_MAGNITUDE = 1.0e-10;
// The engine gives the direct path this share of the boost as attenuation.
constexpr double DIRECT_BOOST_SHARE = 0.78;

double rawValue (const juce::AudioProcessorValueTreeState& tree, const char* id, double fallback)
{
    if (const auto* value = tree.getRawParameterValue (id))
        return double (value->load (std::memory_order_relaxed));

    return fallback;
}

std::complex<double> evaluate (const CrossfeedDsp::BiquadCoefficients& c, std::complex<double> z1,
                               std::complex<double> z2) noexcept
{
    const auto den = 1.0 + c.a[1] * z1 + c.a[2] * z2;

    if (std::hypot (den.real(), den.imag()) <= MIN_DENOMINATOR)
        return {};

    return (c.b[0] + c.b[1] * z1 + c.b[2] * z2) / den;
}

float toDecibels (std::complex<double> h) noexcept
{
    return float (20.0 * std::log10 (std::max (MIN_MAGNITUDE, std::abs (h))));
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
    s.manualHighShelf = rawValue (tree, "cf_enable_fc", 1.0) > 0.5;
    s.assistApproach = rawValue (tree, "cf_approach", 1.0) > 0.5;
    s.legacyWarping = rawValue (tree, "cf_legacyWarping", 0.0) > 0.5;
    s.targetRateChoice = int (std::round (rawValue (tree, "cf_targetSampleRate", defaults.targetRateChoice)));
    return s;
}

double CrossfeedResponseModel::effectiveHostRate (const Settings& settings) noexcept
{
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
    return float (std::pow (10.0, GRID_DECADES * index / double (NUM_POINTS - 1) + LOG10_20_HZ));
}

CrossfeedResponseModel::Responses CrossfeedResponseModel::compute (const Settings& settings)
{
    using namespace CrossfeedDsp;

    const double R = designRate (settings);
    const double E = evaluationRate (settings);
    const int approach = settings.assistApproach ? FilterDesign::APPROACH_ASSIST : FilterDesign::APPROACH_DIRECT;

    // The same designs, with the same inputs, as the engine's coefficient update.
    const double shelfHz = FilterDesign::shelfFrequency (settings.manualHighShelf, settings.highShelfHz,
                                                         settings.cutoffHz, settings.boostDb, settings.feedbackDb, R);
    const auto low = FilterDesign::crossLowpass (approach, settings.cutoffHz, settings.feedbackDb, R);
    const auto high = FilterDesign::directShelf (approach, shelfHz, settings.boostDb, R);

    const double U = std::pow (10.0, -(settings.feedbackDb + FilterDesign::EPSILON) / 20.0);
    const double V = std::pow (10.0, -(DIRECT_BOOST_SHARE * settings.boostDb + FilterDesign::EPSILON) / 20.0);

    Responses r;
    r.frequencies.resize (NUM_POINTS);
    r.combinedDb.resize (NUM_POINTS);
    r.highPathDb.resize (NUM_POINTS);
    r.lowPathDb.resize (NUM_POINTS);

    for (int i = 0; i < NUM_POINTS; ++i)
    {
        const float f = gridFrequency (i);
        const double w = -2.0 * std::numbers::pi * double (f) / E;
        const std::complex<double> z1 (std::cos (w), std::sin (w));
        const auto z2 = z1 * z1;
        const auto h = V * evaluate (high, z1, z2);
        const auto l = U * evaluate (low, z1, z2);

        const auto index = size_t (i);
        r.frequencies[index] = f;
        r.highPathDb[index] = toDecibels (h);
        r.lowPathDb[index] = toDecibels (l);
        r.combinedDb[index] = toDecibels (h + l);
    }

    return r;
}
