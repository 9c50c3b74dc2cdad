/*
 * Turns a time, a window index or an FFT size into the numbers the spectrum views work with. The
 * functions keep no state, so they can be called in any order. An unknown window index falls back
 * to the default kind, and an unlisted size keeps the starting framing.
 */
#include "ui/graphs/spectrum/SpectrumTables.h"

#include <cmath>

namespace SpectrumTables
{
float coefficientForTime (float seconds) noexcept
{
    // 0.1 s is 6 frames, which gives 1 - exp(-1/6), about 0.154; a time of 0 gives 1, no
    // smoothing.
    return static_cast<float> (1.0 - std::exp (-1.0 / (NOMINAL_FRAME_RATE_HZ * static_cast<double> (seconds))));
}

int sanitiseWindowKind (int kind) noexcept
{
    return kind >= 0 && kind < NUM_WINDOW_KINDS ? kind : DEFAULT_WINDOW_KIND;
}

juce::dsp::WindowingFunction<float>::WindowingMethod windowingMethodFor (int kind) noexcept
{
    // The kinds are the windowing methods in the order JUCE declares them.
    return static_cast<juce::dsp::WindowingFunction<float>::WindowingMethod> (sanitiseWindowKind (kind));
}

Framing framingForSize (int fftSize) noexcept
{
    float overlap = 0.25f;
    // Sizes without a case keep these values: 512 gets gain 1 and 32768 gets 12.
    float binGain = fftSize < 8192 ? 1.0f : 12.0f;
    int repaintIntervalMs = 16;

    switch (fftSize)
    {
        case 1024:
        case 2048: binGain = 1.0f; break;
        case 4096:
            overlap = 0.6f;
            binGain = 2.0f;
            repaintIntervalMs = 41;
            break;
        case 8192:
            overlap = 0.65f;
            binGain = 2.0f;
            repaintIntervalMs = 83;
            break;
        case 16384:
            overlap = 0.85f;
            binGain = 12.0f;
            repaintIntervalMs = 83;
            break;
        default: break;
    }

    Framing framing;
    // The single-precision product, rounded half to even, as the sizes were tuned with.
    framing.hop = juce::roundToInt ((1.0f - overlap) * static_cast<float> (fftSize));
    // 4096 has a hop of 1638 (0.4 × 4096 = 1638.4) and a factor of 1.6.
    framing.levelFactor = 1.0f + overlap;
    framing.binGain = binGain;
    framing.repaintIntervalMs = repaintIntervalMs;
    return framing;
}

bool isOfferedSize (int size, int minOrder, int maxOrder) noexcept
{
    // Orders must lie in 0 … 30 so that the shift stays a positive int.
    for (int order = minOrder; order <= maxOrder; ++order)
        if (size == (1 << order))
            return true;

    return false;
}
} // namespace SpectrumTables
