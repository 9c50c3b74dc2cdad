/*
 * Measures loudness hop by hop and true peak block by block, as two separate paths. Samples are
 * K-weighted, squared and summed in overlapping slots; a completed slot gives a momentary or
 * short-term value, which is appended to its history and at once updates the integrated loudness
 * or the loudness range. Those updates rely on running sums and ordered copies that must always
 * describe the same values as the histories, so they are cleared together. The true-peak path
 * works on unweighted samples and keeps its own interpolation histories, which outlive a restart
 * of the loudness measurement.
 */
#include "dsp/loudness/LoudnessMeter.h"

#include "dsp/loudness/LoudnessMeterPlugin.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace coder
{
namespace
{
// 0.1 and two units in the last place above it: the momentary hop of 100 ms.
constexpr double MOMENTARY_HOP_SECONDS = 0.10000000000000003;
constexpr double SHORT_TERM_HOP_SECONDS = 0.1;
// Two units in the last place below 4: the momentary window in hops.
constexpr double MOMENTARY_WINDOW_HOPS = 3.999999999999999;
constexpr double SHORT_TERM_WINDOW_HOPS = 30.0;

constexpr double LOUDNESS_OFFSET_DB = -0.691;
constexpr double ABSOLUTE_GATE_LUFS = -70.0;
constexpr double RELATIVE_GATE_LU = -10.0;
constexpr double RANGE_RELATIVE_GATE_LU = -20.0;
constexpr double RANGE_LOW_PERCENTILE = 10.0;
constexpr double RANGE_HIGH_PERCENTILE = 95.0;

constexpr double NEGATIVE_INFINITY = -std::numeric_limits<double>::infinity();
constexpr double POSITIVE_INFINITY = std::numeric_limits<double>::infinity();

// Rounds down to whole samples: 0.1 s at 11025 Hz gives 1102. The minimum of 1 matters because a
// hop of zero would keep the accumulator's loop from ever advancing.
double hopFor (double seconds, double sampleRate)
{
    return std::max (std::floor (seconds * sampleRate), 1.0);
}

// Zero power gives −∞, which is stored like any other value and fails the gates.
double loudnessOf (double power)
{
    return 10.0 * std::log10 (power) + LOUDNESS_OFFSET_DB;
}

// Half away from zero, as the percentile positions are defined.
int roundPosition (double x)
{
    return static_cast<int> (std::round (x));
}

// Never shrinks, so a buffer may be longer than the block; loops go by n, not by size().
void growTo (std::vector<double>& v, int n)
{
    if (static_cast<int> (v.size()) < n)
        v.resize (static_cast<std::size_t> (n));
}
} // namespace

// Leaves the K-weighting marked as not set up, with only its rate stored. Its own setUp still has
// to run before measure, which filters without checking.
void loudnessMeter::setUp (const double weights[2])
{
    lifecycle = Lifecycle::setUp;
    configurationChanged = false;
    channelWeights[0] = weights[0];
    channelWeights[1] = weights[1];
    kWeighting.lifecycle = Lifecycle::notSetUp;
    kWeighting.designSampleRate = sampleRate;
    restartMeasurement();
    truePeakFilterStates.clear();
}

void loudnessMeter::restartMeasurement()
{
    kWeighting.designSampleRate = sampleRate;
    setHopConstants();

    momentaryLoudness = NEGATIVE_INFINITY;
    shortTermLoudness = NEGATIVE_INFINITY;

    integratedLoudness = NEGATIVE_INFINITY;
    blockPowers.set_size (0);
    blockLoudness.set_size (0);
    gateSum = 0.0;
    gateCount = 0.0;
    relativeThreshold = POSITIVE_INFINITY;

    // These cache a sum over blockPowers and blockLoudness, so they may only be cleared along with
    // those lists.
    countedPowerSum.clear();
    countedBlocks = 0;
    countedThreshold = POSITIVE_INFINITY;
    orderedBlockLoudness.clear();

    loudnessRange = 0.0;
    shortTermHistory.set_size (0);
    gatedShortTermPowerSum.clear();
    sortedGatedShortTerm.clear();
}

void loudnessMeter::setHopConstants()
{
    const auto momentaryHop = hopFor (MOMENTARY_HOP_SECONDS, sampleRate);
    momentary.restart (momentaryHop, MOMENTARY_WINDOW_HOPS * momentaryHop);

    const auto shortTermHop = hopFor (SHORT_TERM_HOP_SECONDS, sampleRate);
    shortTerm.restart (shortTermHop, SHORT_TERM_WINDOW_HOPS * shortTermHop);
}

void loudnessMeter::measure (LoudnessMeterPluginStackData& scratch, const double* left, const double* right, int n)
{
    const double* inputs[2] { left, right };

    for (auto c = 0; c < 2; ++c)
    {
        auto& y = scratch.weighted[c];
        auto& zm = scratch.momentaryTerms[c];
        auto& zs = scratch.shortTermTerms[c];
        growTo (y, n);
        growTo (zm, n);
        growTo (zs, n);

        kWeighting.process (c, inputs[c], y.data(), n);

        const auto momentaryWindow = momentary.window;
        const auto shortTermWindow = shortTerm.window;

        for (std::size_t i = 0; i < static_cast<std::size_t> (n); ++i)
        {
            // Dividing by the full window here makes a completed slot a mean square without
            // further scaling. At 48 kHz the windows are about 19200 and exactly 144000 samples.
            const auto square = y[i] * y[i];
            zm[i] = square / momentaryWindow;
            zs[i] = square / shortTermWindow;
        }
    }

    momentary.add (scratch.momentaryTerms[0].data(), scratch.momentaryTerms[1].data(), n,
                   [this] (double slotLeft, double slotRight, double hopsDone)
                   {
                       // The first three slots to complete hold only one, two and three hops. At
                       // 48 kHz the first value therefore comes after 19200 frames, then one every
                       // 4800.
                       if (hopsDone >= momentary.FIRST_FULL_HOP)
                       {
                           const auto power = channelWeights[0] * slotLeft + channelWeights[1] * slotRight;
                           momentaryLoudness = loudnessOf (power);
                           appendMomentaryBlock (power);
                       }
                   });

    shortTerm.add (scratch.shortTermTerms[0].data(), scratch.shortTermTerms[1].data(), n,
                   [this] (double slotLeft, double slotRight, double hopsDone)
                   {
                       if (hopsDone >= shortTerm.FIRST_FULL_HOP)
                       {
                           shortTermLoudness =
                               loudnessOf (channelWeights[0] * slotLeft + channelWeights[1] * slotRight);
                           appendShortTermLoudness (shortTermLoudness);
                       }
                   });
}

void loudnessMeter::appendMomentaryBlock (double power)
{
    // Both lists grow together, so one index means the same block in each, and the update below
    // reads its newest block from their ends.
    blockPowers.push_back (power);
    blockLoudness.push_back (loudnessOf (power));
    updateIntegratedLoudness();
}

void loudnessMeter::updateIntegratedLoudness()
{
    const auto count = blockLoudness.size (0);

    if (count == 0)
        return;

    const auto newest = blockLoudness[count - 1];

    // Only a block above −70 LUFS moves the threshold, which sits 10 LU below the mean power of
    // all such blocks.
    if (newest > ABSOLUTE_GATE_LUFS)
    {
        gateSum += blockPowers[count - 1];
        gateCount += 1.0;
        relativeThreshold = loudnessOf (gateSum / gateCount) + RELATIVE_GATE_LU;
    }

    // The second stage tests only the relative threshold, over every block since set-up. The set
    // of earlier blocks above it changes only if one of them lies between the old and the new
    // threshold; otherwise the newest block is all there is to add.
    const auto low = std::min (countedThreshold, relativeThreshold);
    const auto high = std::max (countedThreshold, relativeThreshold);
    // A block counts when it is strictly above the threshold, so its status changes exactly when
    // low < loudness <= high; hence upper_bound and the <= test.
    const auto firstAboveLow = orderedBlockLoudness.upper_bound (low);
    const auto setChanged = std::isnan (relativeThreshold) || std::isnan (countedThreshold)
                            || (firstAboveLow != orderedBlockLoudness.end() && *firstAboveLow <= high);

    // Inserted after the search, so the newest block cannot trigger a recount by itself. NaN is
    // kept out because it would break the set's ordering.
    if (! std::isnan (newest))
        orderedBlockLoudness.insert (newest);

    // Blocks at −20, −31 and −10 LUFS give thresholds of −30, about −32.7 and about −24.3. The
    // last move passes the stored −31, so a recount drops it.
    if (setChanged)
    {
        recountBlocksAboveThreshold();
    }
    else if (newest > relativeThreshold)
    {
        countedPowerSum.add (blockPowers[count - 1]);
        ++countedBlocks;
    }

    countedThreshold = relativeThreshold;

    // With no block counted the previous value stays, which also avoids dividing zero by zero.
    if (countedBlocks != 0)
        integratedLoudness = loudnessOf (countedPowerSum.value() / countedBlocks);
}

// Walks the whole list, including the newest block already appended, so the caller must not add
// that block again.
void loudnessMeter::recountBlocksAboveThreshold()
{
    countedPowerSum.clear();
    countedBlocks = 0;

    for (auto i = 0; i < blockLoudness.size (0); ++i)
    {
        if (blockLoudness[i] > relativeThreshold)
        {
            countedPowerSum.add (blockPowers[i]);
            ++countedBlocks;
        }
    }
}

void loudnessMeter::appendShortTermLoudness (double lufs)
{
    shortTermHistory.push_back (lufs);

    // Unlike the integrated gate, this one admits a value of exactly −70; NaN fails it.
    if (lufs >= ABSOLUTE_GATE_LUFS)
    {
        // The −0.691 dB offset is left in the power, and updateLoudnessRange leaves it out when
        // converting back, so the mean lands on the LUFS scale again.
        gatedShortTermPowerSum.add (std::pow (10.0, lufs / 10.0));
        sortedGatedShortTerm.insert (std::upper_bound (sortedGatedShortTerm.begin(), sortedGatedShortTerm.end(), lufs),
                                     lufs);
    }

    updateLoudnessRange();
}

void loudnessMeter::updateLoudnessRange()
{
    if (sortedGatedShortTerm.empty())
    {
        loudnessRange = 0.0;
        return;
    }

    const auto gatedCount = static_cast<double> (sortedGatedShortTerm.size());
    const auto meanPower = gatedShortTermPowerSum.value() / gatedCount;
    const auto threshold = 10.0 * std::log10 (meanPower) + RANGE_RELATIVE_GATE_LU;

    // The values at or above the threshold are the top of the sorted list.
    const auto first = std::lower_bound (sortedGatedShortTerm.begin(), sortedGatedShortTerm.end(), threshold);
    const auto n = static_cast<int> (sortedGatedShortTerm.end() - first);

    if (n == 0)
    {
        // Only a non-finite history gets here (the loudest value always passes its own gate).
        loudnessRange = std::numeric_limits<double>::quiet_NaN();
        return;
    }

    // Positions count from 1, hence the −1 when indexing. With n = 6 they are 5.75 and 1.5,
    // rounded to 6 and 2; with n = 1 both are 1 and the range is 0.
    const auto highPosition = roundPosition (static_cast<double> (n - 1) * RANGE_HIGH_PERCENTILE / 100.0 + 1.0);
    const auto lowPosition = roundPosition (static_cast<double> (n - 1) * RANGE_LOW_PERCENTILE / 100.0 + 1.0);
    loudnessRange = first[highPosition - 1] - first[lowPosition - 1];
}

void loudnessMeter::computeTruePeak (LoudnessMeterPluginStackData* scratch, const array<double, 2>& x,
                                     array<double, 2>& result)
{
    computeChannelTruePeaks (scratch, x, result);

    if (result.size (0) == 0)
        return;

    // The larger channel; NaN only when both are (a comparison with NaN is false).
    const auto left = result[0], right = result[1];
    const auto peak = std::isnan (left) || right > left ? right : left;
    // Both channel values were copied out first, because result is reused for the single peak.
    result.set_size (1, 1);
    result[0] = peak;
}

void loudnessMeter::computeChannelTruePeaks (LoudnessMeterPluginStackData* scratch, const array<double, 2>& x,
                                             array<double, 2>& result)
{
    const auto n = x.size (0);

    if (n == 0)
    {
        result.set_size (0, 2);
        return;
    }

    // Largest |y| per channel, skipping values that are not a number; −1 marks "none yet".
    double largest[2] { -1.0, -1.0 };
    const auto factor = TruePeakFilterStates::factorFor (sampleRate);

    for (auto c = 0; c < 2; ++c)
    {
        auto& best = largest[c];
        const auto* samples = x.column (c);

        // Without oversampling the samples themselves are searched, and neither the histories nor
        // the scratch data are used.
        if (factor == 1)
        {
            for (auto k = 0; k < n; ++k)
            {
                const auto a = std::abs (samples[k]);
                best = a > best ? a : best;
            }

            continue;
        }

        truePeakFilterStates.interpolate (factor, c, samples, n, scratch->truePeakWork,
                                          [&best] (int, int count, int, const double* y)
                                          {
                                              for (auto k = 0; k < count; ++k)
                                              {
                                                  const auto a = std::abs (y[k]);
                                                  best = a > best ? a : best;
                                              }
                                          });
    }

    result.set_size (1, 2);

    // Silence leaves the largest value at 0 and gives −∞, while a channel of nothing but NaN still
    // holds −1 and gives NaN. A peak of 0.5 gives about −6.02 dBTP.
    for (auto c = 0; c < 2; ++c)
        result[c] = largest[c] < 0.0 ? std::numeric_limits<double>::quiet_NaN() : 20.0 * std::log10 (largest[c]);
}

// Uses the same truePeakFilterStates as computeChannelTruePeaks, so a block given to both runs
// through the histories twice. y must not be x, since it is resized before x is read.
void loudnessMeter::interpolateTruePeak (LoudnessMeterPluginStackData* scratch, const array<double, 2>& x,
                                         array<double, 2>& y)
{
    const auto n = x.size (0);
    const auto factor = TruePeakFilterStates::factorFor (sampleRate);
    y.set_size (factor * n, 2);

    for (auto c = 0; c < 2; ++c)
    {
        const auto* samples = x.column (c);
        auto* out = y.column (c);

        if (factor == 1)
        {
            std::copy (samples, samples + n, out);
            continue;
        }

        truePeakFilterStates.interpolate (factor, c, samples, n, scratch->truePeakWork,
                                          [out, factor] (int k0, int count, int p, const double* phaseValues)
                                          {
                                              // Interleaves the phases: with factor 4, input
                                              // sample 12 at phase 3 lands in row 51.
                                              for (auto k = 0; k < count; ++k)
                                                  out[(k0 + k) * factor + p] = phaseValues[k];
                                          });
    }
}
} // namespace coder
