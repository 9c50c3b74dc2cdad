#pragma once

#include "ui/graphs/spectrum/ComplexFft.h"
#include "ui/graphs/spectrum/SpectrumTables.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>
#include <vector>

/**
    Short-time spectrum of a stereo stream in five channels (stereo, left, right, mid, side), as
    smoothed levels in dB on a logarithmic set of display points from 20 Hz to 20 kHz.

    Every `hop` samples one frame per channel is analysed: the hop's samples followed by zeros up to
    the FFT size, windowed, scaled by the size's level factor, transformed, normalised to one-sided
    amplitudes, interpolated onto the display points, averaged against the displayed value and
    passed through attack/release ballistics. The level factor and bin gain of each size go with
    this framing: together they set the displayed level of a tone.

    Mid carries the same samples as stereo, so it is analysed once and copied. The other four
    channels go through the transform in pairs, one as the real and one as the imaginary part of a
    complex frame, and are separated by the symmetry of real spectra; a pair in which only one
    channel holds a non-finite sample is transformed one channel at a time, so that the finite one
    stays clean. Each point's bin and fraction are tabulated per size and sample rate; the window's
    energy is computed when the window is built.

    Not thread-safe: one thread (the message thread) drives it. The ballistic setters may be called
    only from that thread too; the views keep values set elsewhere in atomics until they apply them.
*/
class FftSpectrumAnalyser
{
public:
    /** The analysis channels, in the order of the views' channel buttons. */
    enum Channel
    {
        stereoChannel = 0,
        leftChannel = 1,
        rightChannel = 2,
        midChannel = 3,
        sideChannel = 4
    };

    static constexpr int NUM_CHANNELS = 5;

    /** The level of a point that has seen nothing, and the lowest level shown. */
    static constexpr float FLOOR_DB = -100.0f;

    /** Builds the analysis at 44.1 kHz, enabled, with the given orders offered and the initial
        order and window kind (an order outside the offered range is clamped into it). */
    FftSpectrumAnalyser (int minOrder, int maxOrder, int initialOrder, int initialWindowKind = 2);
    ~FftSpectrumAnalyser();

    //==============================================================================
    /** Takes one stereo sample; analyses a frame of every channel when a hop is complete.
        Ignored while disabled. Returns true when a frame was analysed. */
    bool pushSample (float left, float right) noexcept;

    /** A block of stereo samples: the same frames as that many pushSample calls. Ignored while
        disabled. */
    void pushSamples (const float* left, const float* right, int count) noexcept;

    /** Switches the analysis on or off. A change clears the collected samples, the work buffers and
        every display level (back to -100 dB) and restarts collection; the channels' frame flags stay.
        Returns true when the state changed. */
    bool setEnabled (bool shouldBeEnabled);

    bool isEnabled() const noexcept { return enabled; }

    /** Changes the FFT size to `size` with the given window kind. Only the offered sizes are taken;
        anything else (including no size at all) changes nothing. The collected samples and display
        levels keep their leading values, collection restarts at the start of the frame. Returns
        true when the size changed. */
    bool setFftSize (int size, int windowKind);

    /** Rebuilds the window for the current size; an index outside the list gives Hann. */
    void setWindowKind (int kind);

    /** Sets the rate the frequency axis assumes; ignored unless above 0. */
    void setSampleRate (double newRate);

    /** The ballistic times; each also sets its coefficient, 1 - exp(-1 / (60 t)). */
    void setAveragingTime (float seconds) noexcept;
    void setAttackTime (float seconds) noexcept;
    void setReleaseTime (float seconds) noexcept;

    //==============================================================================
    /** The displayed level of each point of a channel, in dB (-100 … 0). */
    const std::vector<float>& getDisplayLevels (int channel) const noexcept;

    /** True once the channel has had a frame analysed (never cleared). */
    bool hasFrame (int channel) const noexcept;

    /** True once any channel has had a frame analysed. */
    bool anyChannelHasFrame() const noexcept;

    /** The normalised one-sided magnitudes of the channel's last frame: bins 0 … N/2. */
    const float* getLastBins (int channel) const noexcept;

    /** The frequency of a display point: 20 x 1000^(i / P) Hz. */
    static double pointFrequency (int point, int pointCount) noexcept;

    int getFftOrder() const noexcept { return fftOrder; }
    int getFftSize() const noexcept { return fftSize; }
    int getHopSize() const noexcept { return framing.hop; }
    int getDisplayPointCount() const noexcept { return pointCount; }
    int getWritePosition() const noexcept { return writePosition; }
    int getWindowKind() const noexcept { return windowKind; }
    double getSampleRate() const noexcept { return sampleRate; }
    const SpectrumTables::Framing& getFraming() const noexcept { return framing; }

    float getAveragingTime() const noexcept { return averagingTime; }
    float getAveragingCoefficient() const noexcept { return averagingCoefficient; }
    float getAttackTime() const noexcept { return attackTime; }
    float getAttackCoefficient() const noexcept { return attackCoefficient; }
    float getReleaseTime() const noexcept { return releaseTime; }
    float getReleaseCoefficient() const noexcept { return releaseCoefficient; }

    /** The lock held around a frame and a size change; recursive, so the owner may hold it too. */
    juce::CriticalSection& getLock() noexcept { return lock; }

private:
    // Stereo and mid share their samples: four sources feed the five channels.
    static constexpr int NUM_SOURCES = 4;
    static constexpr std::array<int, NUM_SOURCES> SOURCE_CHANNELS { stereoChannel, leftChannel, rightChannel,
                                                                    sideChannel };

    static int sourceOfChannel (int channel) noexcept;

    void analyseFrame() noexcept;
    void transformPair (int sourceA, int sourceB) noexcept;
    void transformSingle (int source) noexcept;
    void normaliseBins (int source) noexcept;
    void mapPoints (int source) noexcept;
    void resizeTransformBuffers();
    void rebuildWindow();
    void rebuildPointTable();
    void clearAnalysisState();

    const int minimumOrder;
    const int maximumOrder;

    int fftOrder = 11;
    int fftSize = 2048;
    int pointCount = 1024;
    int windowKind = 2;
    int writePosition = 0;
    double sampleRate = 44100.0;
    bool enabled = true;
    SpectrumTables::Framing framing;

    std::unique_ptr<juce::dsp::FFT> fft; ///< a frame on its own (one with a non-finite sample)
    std::unique_ptr<ComplexFft> pairFft; ///< two finite frames at once

    // The window already multiplied by the level scale N² / (1024 v² E), E = Σ w² over N points.
    std::vector<float> scaledWindow;

    std::array<std::vector<float>, NUM_SOURCES> sourceInput;
    // A non-finite sample entered the source's frame since the last frame.
    std::array<bool, NUM_SOURCES> sourceNonFinite {};
    // The normalised magnitudes of each source's last frame, bins 0 … N/2.
    std::array<std::vector<float>, NUM_SOURCES> sourceBins;
    std::vector<juce::dsp::Complex<float>> packedInput;
    std::vector<juce::dsp::Complex<float>> packedOutput;
    std::vector<float> realWork;
    std::array<std::vector<float>, NUM_CHANNELS> displayLevels;
    std::array<bool, NUM_CHANNELS> channelHasFrame {};

    // Per display point: the bin below its frequency and the fraction towards the next bin; bin -1
    // for points at or above half the sample rate.
    std::vector<int> pointBin;
    std::vector<float> pointFraction;

    float averagingTime = 0.05f;
    float averagingCoefficient = 0.3f;
    float attackTime = 0.01f;
    float attackCoefficient;
    float releaseTime = 0.2f;
    float releaseCoefficient;

    juce::CriticalSection lock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FftSpectrumAnalyser)
};
