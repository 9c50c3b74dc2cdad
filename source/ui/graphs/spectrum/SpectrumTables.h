#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** The fixed choices of the spectrum views: ballistic times, window kinds and the framing that
    goes with each FFT size. Shared by the FFT view, the spectrogram and their settings cards. */
namespace SpectrumTables
{
/** Averaging times in seconds, in the order of the averaging choices. */
inline constexpr std::array<float, 8> AVERAGING_TIMES_S { 0.02f, 0.1f, 0.2f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f };

/** Attack times in seconds, in the order of the FFT attack choices. */
inline constexpr std::array<float, 8> ATTACK_TIMES_S { 0.001f, 0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0.075f, 0.1f };

/** Release times in seconds, in the order of the release choices. */
inline constexpr std::array<float, 11> RELEASE_TIMES_S { 0.01f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f,
                                                         0.3f,  0.35f, 0.4f, 0.45f, 0.5f };

/** Frames per second the ballistic coefficients assume. */
inline constexpr double NOMINAL_FRAME_RATE_HZ = 60.0;

/** The one-pole coefficient of a time constant of `seconds` at the nominal frame rate:
    1 - exp(-1 / (60 t)). */
float coefficientForTime (float seconds) noexcept;

/** Number of window kinds. */
inline constexpr int NUM_WINDOW_KINDS = 8;

/** The window kind used for any index outside the list. */
inline constexpr int DEFAULT_WINDOW_KIND = 2; // Hann

/** The kind itself when it is one of the eight, else Hann. */
int sanitiseWindowKind (int kind) noexcept;

/** The JUCE windowing method of a window kind (an index outside the list gives Hann). */
juce::dsp::WindowingFunction<float>::WindowingMethod windowingMethodFor (int kind) noexcept;

/** The English names of the window kinds, in kind order. */
inline constexpr std::array<const char*, NUM_WINDOW_KINDS> WINDOW_NAMES {
    "Rectangular", "Triangular", "Hann", "Hamming", "Blackman", "Blackman-Harris", "Flat Top", "Kaiser"
};

/** How frames of one FFT size are cut and scaled. */
struct Framing
{
    /** Samples collected per frame. */
    int hop = 0;
    /** 1 + the overlap; divides the level scale. */
    float levelFactor = 1.25f;
    /** Multiplies the normalised bins. */
    float binGain = 1.0f;
    /** Interval of the FFT view's repaint timer after a change to this size. */
    int repaintIntervalMs = 16;
};

/** The framing of an FFT size. */
Framing framingForSize (int fftSize) noexcept;

/** True when `size` is a power of two with an order in [minOrder, maxOrder]. */
bool isOfferedSize (int size, int minOrder, int maxOrder) noexcept;
} // namespace SpectrumTables
