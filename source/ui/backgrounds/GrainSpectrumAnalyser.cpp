/*
 * Turns mono samples into smoothed decibel levels per FFT bin, then into levels per band. addBatch
 * mixes drained stereo entries to mono and feeds addSamples, which runs analyse each time the fifo
 * fills. That updates spectrumDb, which chooseIntervalMs and updateBands read; until the first
 * analysis sets spectrumReady, both give a fixed answer instead.
 */
#include "ui/backgrounds/GrainSpectrumAnalyser.h"

#include <cmath>

namespace
{
constexpr float MAGNITUDE_SCALE = 0.001953125f; // 1 / 512
constexpr float LEVEL_RISE = 0.4f;
constexpr float LEVEL_FALL = 0.15f;
constexpr float BAND_RISE = 0.3f;
constexpr float BAND_FALL = 0.08f;
constexpr float TARGET_PEAK = 0.8f;
constexpr float TARGET_WITHOUT_SPECTRUM = 0.01f;
constexpr int PROBE_FIRST_BIN = 3;
constexpr int PROBE_STEP = 8;
} // namespace

GrainSpectrumAnalyser::GrainSpectrumAnalyser() = default;

void GrainSpectrumAnalyser::addBatch (int count)
{
    for (int i = 0; i < count; ++i)
    {
        const auto& entry = batch[static_cast<size_t> (i)];
        const float mono = (entry.left + entry.right) * 0.5f;
        addSamples (&mono, 1);
    }
}

void GrainSpectrumAnalyser::addSamples (const float* samples, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // A partly filled fifo carries over to the next call, so block sizes do not matter;
        // successive analyses share no samples.
        sampleFifo[static_cast<size_t> (fifoFill++)] = samples[i];

        if (fifoFill == FFT_SIZE)
        {
            analyse();
            spectrumReady = true;
            fifoFill = 0;
        }
    }
}

void GrainSpectrumAnalyser::analyse()
{
    std::copy (sampleFifo.begin(), sampleFifo.end(), fftData.begin());
    // The transform works in place on twice the FFT size, so the upper half must be cleared of the
    // previous run's data.
    std::fill (fftData.begin() + FFT_SIZE, fftData.end(), 0.0f);
    analysisWindow.multiplyWithWindowingTable (fftData.data(), static_cast<size_t> (FFT_SIZE));
    fft.performFrequencyOnlyForwardTransform (fftData.data(), false);

    for (size_t i = 0; i < static_cast<size_t> (NUM_BINS); ++i)
    {
        const auto magnitude = fftData[i];

        // A non-finite sample would otherwise poison the smoothed level for good.
        auto level = FLOOR_DB;

        // A magnitude of 512 maps to 0 dB and 51.2 to -20 dB; louder bins are held at 0.
        if (std::isfinite (magnitude) && magnitude > 0.0f)
            level = juce::jlimit (FLOOR_DB, 0.0f, 20.0f * std::log10 (magnitude * MAGNITUDE_SCALE));

        auto& smoothed = spectrumDb[i];
        // Levels start at 0 dB, so from the start silence moves a bin to -15, then -27.75, then
        // about -38.6.
        smoothed += (level - smoothed) * (level > smoothed ? LEVEL_RISE : LEVEL_FALL);
    }
}

int GrainSpectrumAnalyser::chooseIntervalMs() const noexcept
{
    if (! spectrumReady)
        return SLOW_INTERVAL_MS;

    for (int bin = PROBE_FIRST_BIN; bin < NUM_BINS; bin += PROBE_STEP)
        if (spectrumDb[static_cast<size_t> (bin)] > SIGNAL_ABOVE_DB)
            return FAST_INTERVAL_MS;

    return SLOW_INTERVAL_MS;
}

void GrainSpectrumAnalyser::updateBands (int numBands)
{
    // The clamp keeps n inside the fixed arrays and above zero; bands from n upwards keep their
    // old values.
    const int n = juce::jlimit (1, BackgroundGeometry::GRAIN_MAX_BANDS, numBands);

    if (! spectrumReady)
    {
        std::fill (bandTargets.begin(), bandTargets.begin() + n, TARGET_WITHOUT_SPECTRUM);
    }
    else
    {
        std::array<float, BackgroundGeometry::GRAIN_MAX_BANDS> levels {};
        // Both start at the opposite end of the -100 … 0 dB range, so the first band replaces
        // them.
        float lowest = 0.0f, highest = FLOOR_DB;

        for (int j = 0; j < n; ++j)
        {
            const auto bins = BackgroundGeometry::grainBandBins (j, n);
            float sum = 0.0f;

            for (int bin = bins.first; bin <= bins.last; ++bin)
                sum += spectrumDb[static_cast<size_t> (bin)];

            const auto level = sum / static_cast<float> (bins.size());
            levels[static_cast<size_t> (j)] = level;
            lowest = juce::jmin (lowest, level);
            highest = juce::jmax (highest, level);
        }

        for (int j = 0; j < n; ++j)
        {
            auto& target = bandTargets[static_cast<size_t> (j)];

            if (highest < SIGNAL_ABOVE_DB)
                target = 0.0f;
            else
                target = (levels[static_cast<size_t> (j)] - lowest) / juce::jmax (1.0f, highest - lowest) * TARGET_PEAK;
        }
    }

    for (size_t j = 0; j < static_cast<size_t> (n); ++j)
    {
        const auto target = bandTargets[j];
        auto& level = bandLevels[j];
        // The step is per call, not per unit of time, so calling more often moves the bands
        // faster. From 0 towards 0.8 the first step reaches 0.24.
        level += (target - level) * (target > level ? BAND_RISE : BAND_FALL);
    }
}
