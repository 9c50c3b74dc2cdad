/*
 * Collects stereo samples into four source frames (half sum, left, right, half difference) and
 * turns each completed hop into display levels. Both push methods fill the frames and hand over to
 * analyseFrame, which transforms, normalises and maps in that order, because each step reads the
 * bins the one before left behind. The displayed levels double as the averaging memory, so each
 * frame feeds the next. Size, window and rate changes rebuild the tables these steps read; framing
 * must be set before the window, and the point count before the point table.
 */
#include "ui/graphs/spectrum/FftSpectrumAnalyser.h"

#include "platform/CpuFeatures.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace
{
constexpr double LOWEST_FREQUENCY_HZ = 20.0;
constexpr double FREQUENCY_SPAN = 1000.0; // 20 Hz to 20 kHz
constexpr float LEVEL_CEILING_DB = 0.0f;
// ln(10) / 20 turns dB into a natural exponent: -20 dB times this is -2.303, and e^-2.303 is the
// amplitude 0.1. TWENTY_OVER_LN10 is the way back.
constexpr float LN10_OVER_20 = 0.11512925464970228f;
constexpr float TWENTY_OVER_LN10 = 8.685889638065037f;

#if TESSARY_SSE2
/** e^x of four values (within about a unit in the last place of std::exp over −87 … 88, where
    the input is held). */
__m128 expFour (__m128 x) noexcept
{
    x = _mm_min_ps (_mm_max_ps (x, _mm_set1_ps (-87.0f)), _mm_set1_ps (88.0f));
    // x is split into n ln 2 + r with n the nearest integer, so r stays within about ±0.35, where
    // the short polynomial holds. ln 2 is subtracted in two parts because 0.693359375 has few
    // mantissa bits and its product with n is exact.
    const auto n = _mm_cvtps_epi32 (_mm_mul_ps (x, _mm_set1_ps (1.44269504088896341f)));
    const auto nf = _mm_cvtepi32_ps (n);
    const auto r = _mm_sub_ps (_mm_sub_ps (x, _mm_mul_ps (nf, _mm_set1_ps (0.693359375f))),
                               _mm_mul_ps (nf, _mm_set1_ps (-2.12194440e-4f)));

    auto p = _mm_set1_ps (1.9875691500e-4f);
    for (const float c : { 1.3981999507e-3f, 8.3334519073e-3f, 4.1665795894e-2f, 1.6666665459e-1f, 5.0000001201e-1f })
        p = _mm_add_ps (_mm_mul_ps (p, r), _mm_set1_ps (c));

    const auto y = _mm_add_ps (_mm_add_ps (_mm_mul_ps (p, _mm_mul_ps (r, r)), r), _mm_set1_ps (1.0f));
    // Builds 2^n by writing n + 127 into the exponent field. The clamp at the top keeps that field
    // between 1 (n = -126 at x = -87) and 254 (n = 127 at x = 88), clear of the sign bit and the
    // infinity pattern.
    const auto scale = _mm_castsi128_ps (_mm_slli_epi32 (_mm_add_epi32 (n, _mm_set1_epi32 (127)), 23));
    return _mm_mul_ps (y, scale);
}

/** The natural logarithm of four positive, finite values (within about a unit in the last place
    of std::log for normal numbers; a subnormal one comes out near −87, an infinite one near 89). */
__m128 logFour (__m128 x) noexcept
{
    const auto bits = _mm_castps_si128 (x);
    // 126 rather than 127 is taken off because the mantissa is placed in 0.5 … 1. For x = 8 this
    // gives e = 4 and m = 0.5; the step below makes that e = 3 and m - 1 = 0, so the result is 3
    // ln 2.
    auto e = _mm_cvtepi32_ps (_mm_sub_epi32 (_mm_srli_epi32 (bits, 23), _mm_set1_epi32 (126)));
    auto m = _mm_castsi128_ps (
        _mm_or_si128 (_mm_and_si128 (bits, _mm_set1_epi32 (0x007fffff)), _mm_set1_epi32 (0x3f000000))); // 0.5 … 1

    // m in √½ … √2 around 1: below √½ it is doubled and the exponent lowered.
    const auto below = _mm_cmplt_ps (m, _mm_set1_ps (0.707106781186547524f));
    e = _mm_sub_ps (e, _mm_and_ps (below, _mm_set1_ps (1.0f)));
    m = _mm_sub_ps (_mm_add_ps (m, _mm_and_ps (below, m)), _mm_set1_ps (1.0f));

    const auto z = _mm_mul_ps (m, m);
    auto y = _mm_set1_ps (7.0376836292e-2f);
    for (const float c : { -1.1514610310e-1f, 1.1676998740e-1f, -1.2420140846e-1f, 1.4249322787e-1f, -1.6668057665e-1f,
                           2.0000714765e-1f, -2.4999993993e-1f, 3.3333331174e-1f })
        y = _mm_add_ps (_mm_mul_ps (y, m), _mm_set1_ps (c));

    // Sums m - m²/2 + m³ P(m) + e ln 2, starting with the small terms to limit rounding; ln 2 is
    // split as in expFour.
    y = _mm_mul_ps (_mm_mul_ps (y, m), z);
    y = _mm_add_ps (y, _mm_mul_ps (e, _mm_set1_ps (-2.12194440e-4f)));
    y = _mm_sub_ps (y, _mm_mul_ps (z, _mm_set1_ps (0.5f)));
    return _mm_add_ps (_mm_add_ps (m, y), _mm_mul_ps (e, _mm_set1_ps (0.693359375f)));
}
#endif

/** A new buffer of `size` values of `fill` that keeps the leading values of `old`. */
void resizeKeepingLead (std::vector<float>& buffer, size_t size, float fill)
{
    std::vector<float> resized (size, fill);
    std::copy_n (buffer.begin(), std::min (size, buffer.size()), resized.begin());
    buffer.swap (resized);
}
} // namespace

// The upper order is raised to the lower one if needed, so the clamp has a valid range. The sizes
// come first in the body because the framing, both transforms and each buffer are derived from
// them, and rebuildWindow also needs the window kind and the framing.
FftSpectrumAnalyser::FftSpectrumAnalyser (int minOrder, int maxOrder, int initialOrder, int initialWindowKind)
    : minimumOrder (minOrder)
    , maximumOrder (std::max (minOrder, maxOrder))
    , attackCoefficient (SpectrumTables::coefficientForTime (0.01f))
    , releaseCoefficient (SpectrumTables::coefficientForTime (0.2f))
{
    fftOrder = juce::jlimit (minimumOrder, maximumOrder, initialOrder);
    fftSize = 1 << fftOrder;
    pointCount = fftSize / 2;
    windowKind = SpectrumTables::sanitiseWindowKind (initialWindowKind);
    framing = SpectrumTables::framingForSize (fftSize);
    fft = std::make_unique<juce::dsp::FFT> (fftOrder);
    pairFft = std::make_unique<ComplexFft> (fftOrder);

    for (auto& input : sourceInput)
        input.assign ((size_t) fftSize, 0.0f);
    for (auto& levels : displayLevels)
        levels.assign ((size_t) pointCount, FLOOR_DB);

    resizeTransformBuffers();
    rebuildWindow();
    rebuildPointTable();
}

FftSpectrumAnalyser::~FftSpectrumAnalyser() = default;

//==============================================================================
bool FftSpectrumAnalyser::pushSample (float left, float right) noexcept
{
    if (! enabled)
        return false;

    const auto index = (size_t) writePosition;
    // Indexed by source, not by channel: the order matches SOURCE_CHANNELS. The finite check runs
    // on these derived values, since two finite inputs can still overflow in the sum. An infinite
    // left with a finite right marks sources 0, 1 and 3 but not 2.
    const float values[NUM_SOURCES] { (left + right) * 0.5f, left, right, (left - right) * 0.5f };
    for (size_t s = 0; s < (size_t) NUM_SOURCES; ++s)
    {
        sourceInput[s][index] = values[s];
        sourceNonFinite[s] = sourceNonFinite[s] || ! std::isfinite (values[s]);
    }

    if (++writePosition < framing.hop)
        return false;

    analyseFrame();
    return true;
}

// Splits the block at hop boundaries. With a hop of 512, a write position of 500 and 1000 samples,
// the passes take 12, 512 and 476 samples, and the first two end in a frame. The lower bound of 1
// on a pass makes the loop advance each time. Both pointers must be readable for `count` samples.
void FftSpectrumAnalyser::pushSamples (const float* left, const float* right, int count) noexcept
{
    if (! enabled)
        return;

    for (int done = 0; done < count;)
    {
        // Up to the end of the hop in one pass over the four channels.
        const int take = std::min (count - done, std::max (framing.hop - writePosition, 1));
        const auto start = (size_t) writePosition;
        const float* l = left + done;
        const float* r = right + done;

        // Writes one source for the whole pass; its flag is only ever raised here, so a non-finite
        // sample from an earlier pass of the same hop is not forgotten.
        auto fill = [&] (size_t source, auto valueOf)
        {
            auto* input = sourceInput[source].data() + start;
            bool nonFinite = false;
            for (int i = 0; i < take; ++i)
            {
                input[i] = valueOf (l[i], r[i]);
                nonFinite = nonFinite || ! std::isfinite (input[i]);
            }
            sourceNonFinite[source] = sourceNonFinite[source] || nonFinite;
        };

        fill (0, [] (float a, float b) { return (a + b) * 0.5f; });
        fill (1, [] (float a, float) { return a; });
        fill (2, [] (float, float b) { return b; });
        fill (3, [] (float a, float b) { return (a - b) * 0.5f; });

        done += take;
        writePosition += take;

        if (writePosition >= framing.hop)
            analyseFrame();
    }
}

bool FftSpectrumAnalyser::setEnabled (bool shouldBeEnabled)
{
    if (shouldBeEnabled == enabled)
        return false;

    enabled = shouldBeEnabled;
    // Runs on switching off as well as on, so old levels do not linger while the analysis is
    // disabled.
    clearAnalysisState();
    return true;
}

bool FftSpectrumAnalyser::setFftSize (int size, int newWindowKind)
{
    if (! SpectrumTables::isOfferedSize (size, minimumOrder, maximumOrder))
        return false;

    const int order = juce::roundToInt (std::log2 ((double) size));
    // The same size returns before the window kind is looked at; setWindowKind is the way to
    // change the window alone.
    if (order == fftOrder)
        return false;

    // Held until the point table is rebuilt, so that another holder of the lock never sees the new
    // size with old buffers.
    const juce::ScopedLock sl (lock);

    fftOrder = order;
    fftSize = size;
    windowKind = SpectrumTables::sanitiseWindowKind (newWindowKind);
    framing = SpectrumTables::framingForSize (fftSize);
    fft = std::make_unique<juce::dsp::FFT> (fftOrder);
    pairFft = std::make_unique<ComplexFft> (fftOrder);
    rebuildWindow();

    // Collection restarts at 0 and overwrites only the first hop, so kept samples beyond it are
    // still part of the next frame; analyseFrame then shifts them forward.
    for (auto& input : sourceInput)
        resizeKeepingLead (input, (size_t) fftSize, 0.0f);
    resizeTransformBuffers();

    // Kept index for index, although the indexes now stand for other frequencies.
    pointCount = fftSize / 2;
    for (auto& levels : displayLevels)
        resizeKeepingLead (levels, (size_t) pointCount, FLOOR_DB);

    writePosition = 0;
    rebuildPointTable();
    return true;
}

void FftSpectrumAnalyser::setWindowKind (int kind)
{
    // The samples already collected stay and are weighted with the new window, because windowing
    // happens only when a frame is transformed.
    const juce::ScopedLock sl (lock);
    windowKind = SpectrumTables::sanitiseWindowKind (kind);
    rebuildWindow();
}

void FftSpectrumAnalyser::setSampleRate (double newRate)
{
    // Written as a negated comparison so that NaN is rejected along with zero and negative rates.
    if (! (newRate > 0.0) || newRate == sampleRate)
        return;

    const juce::ScopedLock sl (lock);
    sampleRate = newRate;
    rebuildPointTable();
}

void FftSpectrumAnalyser::setAveragingTime (float seconds) noexcept
{
    // The three time setters touch no buffer: mapPoints reads the coefficients at the next frame,
    // and levels already shown stay as they are.
    averagingTime = seconds;
    averagingCoefficient = SpectrumTables::coefficientForTime (seconds);
}

void FftSpectrumAnalyser::setAttackTime (float seconds) noexcept
{
    attackTime = seconds;
    attackCoefficient = SpectrumTables::coefficientForTime (seconds);
}

void FftSpectrumAnalyser::setReleaseTime (float seconds) noexcept
{
    releaseTime = seconds;
    releaseCoefficient = SpectrumTables::coefficientForTime (seconds);
}

//==============================================================================
const std::vector<float>& FftSpectrumAnalyser::getDisplayLevels (int channel) const noexcept
{
    // An out-of-range channel is clamped here, whereas hasFrame answers false for it. The
    // reference outlives a size change, but the vector's length and storage do not.
    return displayLevels[(size_t) juce::jlimit (0, NUM_CHANNELS - 1, channel)];
}

bool FftSpectrumAnalyser::hasFrame (int channel) const noexcept
{
    return channel >= 0 && channel < NUM_CHANNELS && channelHasFrame[(size_t) channel];
}

bool FftSpectrumAnalyser::anyChannelHasFrame() const noexcept
{
    return std::any_of (channelHasFrame.begin(), channelHasFrame.end(), [] (bool b) { return b; });
}

const float* FftSpectrumAnalyser::getLastBins (int channel) const noexcept
{
    // Mid returns the same bins as stereo. The pointer must be fetched again after a size change,
    // which reallocates or clears the bins.
    return sourceBins[(size_t) sourceOfChannel (juce::jlimit (0, NUM_CHANNELS - 1, channel))].data();
}

double FftSpectrumAnalyser::pointFrequency (int point, int count) noexcept
{
    // Point 0 is 20 Hz and point 512 of 1024 is 20 x √1000, about 632 Hz. 20 kHz belongs to point
    // == count, one past the last point.
    return LOWEST_FREQUENCY_HZ * std::pow (FREQUENCY_SPAN, (double) point / (double) count);
}

int FftSpectrumAnalyser::sourceOfChannel (int channel) noexcept
{
    switch (channel)
    {
        case leftChannel: return 1;
        case rightChannel: return 2;
        case sideChannel: return 3;
        default: return 0; // stereo and mid
    }
}

//==============================================================================
void FftSpectrumAnalyser::analyseFrame() noexcept
{
    const juce::ScopedLock sl (lock);

    // Both pairs must be transformed before the loop below, which scales the bins in place and
    // then maps them.
    transformPair (0, 3); // stereo and side
    transformPair (1, 2); // left and right

    for (int source = 0; source < NUM_SOURCES; ++source)
    {
        normaliseBins (source);
        mapPoints (source);
    }

    // Copied after the loop, once the stereo levels have been through averaging and ballistics, so
    // mid needs no state of its own.
    displayLevels[midChannel] = displayLevels[stereoChannel];
    channelHasFrame[midChannel] = channelHasFrame[stereoChannel];

    // Every frame holds the newest hop of samples followed by zeros: move what lies past the hop
    // (zeros, or samples kept across a size change) to the front and clear the tail.
    writePosition = 0;
    // With a size of 2048 and a hop of 512, values 512 … 2047 move to 0 … 1535 and 1536 … 2047 are
    // cleared. The minimum keeps the iterators inside the buffer.
    const auto hop = (size_t) std::min (framing.hop, fftSize);
    for (auto& input : sourceInput)
    {
        std::move (input.begin() + (std::ptrdiff_t) hop, input.end(), input.begin());
        std::fill (input.end() - (std::ptrdiff_t) hop, input.end(), 0.0f);
    }
    sourceNonFinite.fill (false);
}

void FftSpectrumAnalyser::transformPair (int sourceA, int sourceB) noexcept
{
    if (fftSize < 2)
        return;

    // One NaN or infinity in a packed frame spreads to the bins of both sources, so a mixed pair
    // is split. When both are marked, neither has a finite spectrum to protect and the pair stays
    // together.
    if (sourceNonFinite[(size_t) sourceA] != sourceNonFinite[(size_t) sourceB])
    {
        transformSingle (sourceA);
        transformSingle (sourceB);
        return;
    }

    const auto n = (size_t) fftSize;
    const auto* a = sourceInput[(size_t) sourceA].data();
    const auto* b = sourceInput[(size_t) sourceB].data();
    const auto* w = scaledWindow.data();

    for (size_t i = 0; i < n; ++i)
        packedInput[i] = { a[i] * w[i], b[i] * w[i] };

    pairFft->perform (packedInput.data(), packedOutput.data());

    // Z = A + iB with A and B the spectra of real frames: A[k] = (Z[k] + conj Z[N-k]) / 2 and
    // B[k] = (Z[k] - conj Z[N-k]) / 2i.
    auto* binsA = sourceBins[(size_t) sourceA].data();
    auto* binsB = sourceBins[(size_t) sourceB].data();
    const auto* z = packedOutput.data();
    const size_t half = n / 2;

    for (size_t k = 0; k <= half; ++k)
    {
        const auto zk = z[k];
        // The mask wraps k = 0 to bin 0 instead of n, which is past the end; for n = 8, k = 3
        // pairs with 5 and k = 4 with itself. It relies on n being a power of two.
        const auto zm = z[(n - k) & (n - 1)];
        const float ar = zk.real() + zm.real();
        const float ai = zk.imag() - zm.imag();
        const float br = zk.real() - zm.real();
        const float bi = zk.imag() + zm.imag();
        // The sums above are twice A[k] and B[k], hence the half. Dividing by i only turns the
        // phase, so it drops out of the magnitude.
        binsA[k] = 0.5f * std::sqrt (ar * ar + ai * ai);
        binsB[k] = 0.5f * std::sqrt (br * br + bi * bi);
    }
}

void FftSpectrumAnalyser::transformSingle (int source) noexcept
{
    const auto n = fftSize;
    juce::FloatVectorOperations::multiply (realWork.data(), sourceInput[(size_t) source].data(), scaledWindow.data(),
                                           n);
    // Works in place and needs 2N floats, of which the first N hold the input; with `true` only
    // the bins up to N/2 are asked for.
    fft->performFrequencyOnlyForwardTransform (realWork.data(), true);
    std::copy_n (realWork.begin(), n / 2 + 1, sourceBins[(size_t) source].begin());
}

// Scales in place, so it must run exactly once after each transform; a second call would apply the
// gain again.
void FftSpectrumAnalyser::normaliseBins (int source) noexcept
{
    const int half = fftSize / 2;
    if (half < 1)
        return;

    auto* bins = sourceBins[(size_t) source].data();
    const float edgeScale = framing.binGain / (float) fftSize;
    bins[0] *= edgeScale;

    if (half > 1)
    {
        // Bins 1 … N/2 − 2 take 2g / N; bin N/2 − 1 takes g / N.
        juce::FloatVectorOperations::multiply (bins + 1, edgeScale * 2.0f, half - 2);
        bins[half - 1] *= edgeScale;
    }

    // Bin N/2, the unpaired bin at half the rate, takes g / N like bin 0: the top display point
    // interpolates towards it.
    bins[half] *= edgeScale;
}

// Blends the new amplitude with the displayed one, then moves the displayed dB value part of the
// way to the result. With averaging 0.3 and release 0.08, a point at -20 dB meeting silence goes
// from amplitude 0.1 to 0.07, a target of -23.1 dB, and is shown at about -20.25 dB.
void FftSpectrumAnalyser::mapPoints (int source) noexcept
{
    const int channel = SOURCE_CHANNELS[(size_t) source];
    const auto* bins = sourceBins[(size_t) source].data();
    auto& levels = displayLevels[(size_t) channel];
    const float a = averagingCoefficient;
    const float attack = attackCoefficient;
    const float release = releaseCoefficient;
    const auto count = std::min ((size_t) pointCount, levels.size());

    const auto amplitudeAt = [&] (size_t i)
    {
        // Reading bin + 1 is in range because the table stops at N/2 - 1 and the bins run to N/2.
        // Points marked -1 count as silence and so decay to the floor.
        const int bin = pointBin[i];
        if (bin < 0)
            return 0.0f;

        const float t = pointFraction[i];
        return (1.0f - t) * bins[bin] + t * bins[bin + 1];
    };

    size_t i = 0;
#if TESSARY_SSE2
    // Four points at a time, with the same steps as below.
    const auto floor = _mm_set1_ps (FLOOR_DB), zero = _mm_setzero_ps();
    const auto averaging = _mm_set1_ps (a), keep = _mm_set1_ps (1.0f - a);
    for (; i + 4 <= count; i += 4)
    {
        const auto h = _mm_setr_ps (amplitudeAt (i), amplitudeAt (i + 1), amplitudeAt (i + 2), amplitudeAt (i + 3));
        const auto previous = _mm_loadu_ps (levels.data() + i);
        // A point at the floor counts as amplitude 0, not as the 0.00001 that -100 dB stands for.
        const auto j =
            _mm_and_ps (_mm_cmpgt_ps (previous, floor), expFour (_mm_mul_ps (previous, _mm_set1_ps (LN10_OVER_20))));
        const auto k = _mm_add_ps (_mm_mul_ps (averaging, h), _mm_mul_ps (keep, j));

        // Not above zero (NaN included) is the floor.
        const auto positive = _mm_cmpgt_ps (k, zero);
        // Lanes that are not positive are given 1 so that logFour stays within its domain; their
        // result is discarded by the mask below.
        const auto logged = _mm_max_ps (
            _mm_mul_ps (logFour (_mm_or_ps (_mm_and_ps (positive, k), _mm_andnot_ps (positive, _mm_set1_ps (1.0f)))),
                        _mm_set1_ps (TWENTY_OVER_LN10)),
            floor);
        auto level = _mm_or_ps (_mm_and_ps (positive, logged), _mm_andnot_ps (positive, floor));
        level = _mm_min_ps (level, _mm_set1_ps (LEVEL_CEILING_DB));

        const auto rising = _mm_cmpgt_ps (level, previous);
        const auto coefficient =
            _mm_or_ps (_mm_and_ps (rising, _mm_set1_ps (attack)), _mm_andnot_ps (rising, _mm_set1_ps (release)));
        _mm_storeu_ps (levels.data() + i,
                       _mm_add_ps (previous, _mm_mul_ps (_mm_sub_ps (level, previous), coefficient)));
    }
#endif

    // Finishes the up to three points left over by the vector loop, or handles them all without
    // SSE2. A change to either loop has to be made in both.
    for (; i < count; ++i)
    {
        const float h = amplitudeAt (i);
        const float previous = levels[i];
        const float j = previous > FLOOR_DB ? std::exp (previous * LN10_OVER_20) : 0.0f;
        const float k = a * h + (1.0f - a) * j;

        // A NaN amplitude is not above zero and shows as the floor; infinity tops out at 0 dB.
        float level = k > 0.0f ? std::max (std::log (k) * TWENTY_OVER_LN10, FLOOR_DB) : FLOOR_DB;
        level = std::min (level, LEVEL_CEILING_DB);

        levels[i] = previous + (level - previous) * (level > previous ? attack : release);
    }

    channelHasFrame[(size_t) channel] = true;
}

// Bins are cleared as well as resized, so getLastBins gives zeros after a size change until the
// next frame.
void FftSpectrumAnalyser::resizeTransformBuffers()
{
    for (auto& bins : sourceBins)
        bins.assign ((size_t) fftSize / 2 + 1, 0.0f);

    packedInput.assign ((size_t) fftSize, {});
    packedOutput.assign ((size_t) fftSize, {});
    realWork.assign ((size_t) fftSize * 2, 0.0f);
}

// Reads fftSize, windowKind and framing, so these must be current.
void FftSpectrumAnalyser::rebuildWindow()
{
    std::vector<float> window ((size_t) fftSize);
    juce::dsp::WindowingFunction<float>::fillWindowingTables (
        window.data(), window.size(), SpectrumTables::windowingMethodFor (windowKind), true, 0.0f);

    double energy = 0.0;
    for (auto w : window)
        energy += (double) w * (double) w;

    const double n = fftSize;
    const double v = framing.levelFactor;
    // The scale goes with 1 / energy, so the window's own gain does not cancel: doubling the
    // window would halve the scaled one. The normalising flag above is therefore part of the
    // displayed level. For a window of ones with N = 2048 and v = 1, the scale is 2.
    const auto scale = (float) (n * n / (1024.0 * v * v * energy));

    scaledWindow.resize (window.size());
    juce::FloatVectorOperations::multiply (scaledWindow.data(), window.data(), scale, (int) window.size());
}

// At 44.1 kHz and 2048 points a bin is 21.53 Hz wide: point 0 (20 Hz) gets bin 0 with fraction
// 0.93, and point 512 (632 Hz) gets bin 29 with fraction 0.37.
void FftSpectrumAnalyser::rebuildPointTable()
{
    pointBin.assign ((size_t) pointCount, -1);
    pointFraction.assign ((size_t) pointCount, 0.0f);

    const double binWidth = sampleRate / (double) fftSize;
    const double nyquist = sampleRate * 0.5;
    const int highestBin = fftSize / 2 - 1;

    for (int i = 0; i < pointCount; ++i)
    {
        const double f = pointFrequency (i, pointCount);
        if (! (f >= 0.0 && f < nyquist))
            continue;

        const double x = f / binWidth;
        // The cap holds even if the division rounds up to N/2 just below half the rate, and keeps
        // bin + 1 readable in mapPoints.
        const int bin = std::min ((int) std::floor (x), highestBin);
        pointBin[(size_t) i] = bin;
        pointFraction[(size_t) i] = (float) (x - bin);
    }
}

// Values are reset but sizes are kept; the window and point table depend only on settings and stay
// valid.
void FftSpectrumAnalyser::clearAnalysisState()
{
    for (auto& input : sourceInput)
        input.assign ((size_t) fftSize, 0.0f);
    for (auto& bins : sourceBins)
        std::fill (bins.begin(), bins.end(), 0.0f);
    sourceNonFinite.fill (false);
    for (auto& levels : displayLevels)
        std::fill (levels.begin(), levels.end(), FLOOR_DB);

    writePosition = 0;
}
