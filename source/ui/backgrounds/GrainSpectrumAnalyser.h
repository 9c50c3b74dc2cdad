#pragma once

#include "analysis/SharedFFTBuffer.h"
#include "ui/backgrounds/BackgroundGeometry.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** The analysis behind the audio-reactive "Grain B" background: drains the processor's FFT ring
    through its own cursor, runs a 1024-point Hann-windowed FFT on every 1024 mono samples, keeps
    a smoothed level per bin, and turns those into band targets and smoothed band levels for the
    tiles. It also chooses the style's timer period: fast while there is signal, slow otherwise.
    Message thread only; the ring is read lock-free. */
class GrainSpectrumAnalyser
{
public:
    static constexpr int FFT_ORDER = 10;
    static constexpr int FFT_SIZE = 1 << FFT_ORDER;
    static constexpr int NUM_BINS = FFT_SIZE / 2;
    static constexpr int MAX_ENTRIES_PER_DRAIN = 512;
    static constexpr int FAST_INTERVAL_MS = 100;
    static constexpr int SLOW_INTERVAL_MS = 500;
    static constexpr float SIGNAL_ABOVE_DB = -35.0f;
    static constexpr float FLOOR_DB = -100.0f;

    GrainSpectrumAnalyser();

    /** The ring cursor that belongs to this analysis. */
    static constexpr int CURSOR = SharedVisualization::SharedFFTBuffer::cursorOf (
        SharedVisualization::SharedFFTBuffer::Consumer::noiseGrainBackground);

    /** Takes up to 512 new entries through the ring's "Grain B" cursor, all or nothing: a torn
        entry (still being written after a second look) abandons the batch and leaves the cursor
        where it was. Every full fifo of 1024 samples is analysed. Returns the number of entries
        taken. The ring is a SharedFFTBuffer, or anything with its reading interface. */
    template <typename RingType>
    int drain (RingType& ring)
    {
        const int n = juce::jmin (ring.getNumAvailable (CURSOR), MAX_ENTRIES_PER_DRAIN);

        if (n <= 0 || ring.getNumAvailable (CURSOR) < n)
            return 0;

        // Copy the whole batch first and move the cursor only once every entry is whole.
        const int start = ring.getCursor (CURSOR);

        for (int i = 0; i < n; ++i)
        {
            const int slot = (start + i) % RingType::CAPACITY;
            auto& entry = batch[static_cast<size_t> (i)];

            if (! ring.peek (slot, entry) && ! ring.peek (slot, entry))
                return 0;
        }

        ring.setCursor (CURSOR, (start + n) % RingType::CAPACITY);
        addBatch (n);
        return n;
    }

    /** Appends mono samples, analysing every full 1024. */
    void addSamples (const float* samples, int count);

    /** 500 ms before the first analysis; afterwards 100 ms while any of the bins 3, 11, … 507 is
        above -35 dB, else 500 ms. */
    int chooseIntervalMs() const noexcept;

    /** Sets the targets of the first n bands from the spectrum (0.01 each before the first
        analysis, 0 each in silence below -35 dB), then smooths the levels towards them. */
    void updateBands (int numBands);

    bool hasSpectrum() const noexcept { return spectrumReady; }
    float getBinLevelDb (int bin) const noexcept { return spectrumDb[static_cast<size_t> (bin)]; }
    float getBandTarget (int band) const noexcept { return bandTargets[static_cast<size_t> (band)]; }
    float getBandLevel (int band) const noexcept { return bandLevels[static_cast<size_t> (band)]; }

private:
    void addBatch (int count);
    void analyse();

    juce::dsp::FFT fft { FFT_ORDER };
    juce::dsp::WindowingFunction<float> analysisWindow { static_cast<size_t> (FFT_SIZE),
                                                         juce::dsp::WindowingFunction<float>::hann };
    std::array<float, 2 * FFT_SIZE> fftData {};
    std::array<float, NUM_BINS> spectrumDb {};
    std::array<float, FFT_SIZE> sampleFifo {};
    int fifoFill = 0;
    bool spectrumReady = false;
    std::array<float, BackgroundGeometry::GRAIN_MAX_BANDS> bandTargets {};
    std::array<float, BackgroundGeometry::GRAIN_MAX_BANDS> bandLevels {};
    std::array<StereoSampleEntry, MAX_ENTRIES_PER_DRAIN> batch {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GrainSpectrumAnalyser)
};
