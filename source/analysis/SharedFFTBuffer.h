#pragma once

#include "analysis/SequencedRing.h"
#include "analysis/StereoSampleEntry.h"

namespace SharedVisualization
{
/** The processed stereo samples that the spectrum views, the spectrogram and the noise-grain
    background analyse. Each consumer reads through its own cursor, named by `Consumer`. */
class SharedFFTBuffer : public SequencedRing<StereoSampleEntry, 8192, 5>
{
public:
    /** The cursor owners: cursor c belongs to consumer c. */
    enum class Consumer
    {
        fftWindow = 0,            ///< the detached FFT window
        noiseGrainBackground = 1, ///< the noise-grain background
        graphSpectrum = 2,        ///< the FFT view of the graph panel and the graph host
        spectrogramWindow = 3,    ///< the detached spectrogram window
        graphSpectrogram = 4      ///< the spectrogram view of the graph panel and the graph host
    };

    /** The cursor index of a consumer. */
    static constexpr int cursorOf (Consumer consumer) noexcept { return static_cast<int> (consumer); }

    SharedFFTBuffer() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedFFTBuffer)
};
} // namespace SharedVisualization
