#pragma once

#include "analysis/SharedFFTBuffer.h"
#include "ui/graphs/spectrum/FftSpectrumAnalyser.h"
#include "ui/graphs/spectrum/SpectrogramHistory.h"

/**
    The spectrogram's analysis: drains one consumer's cursor of the FFT sample ring, analyses the
    five channels every hop (sizes 1024 and 2048, the framing of the FFT view at those sizes) and
    appends the selected channel's levels to the history after every frame.

    The attack time is fixed at 10 ms; averaging and release follow the view's settings. Message
    thread only.
*/
class SpectrogramAnalyser
{
public:
    static constexpr int MIN_ORDER = 10;
    static constexpr int MAX_ORDER = 11;
    static constexpr float ATTACK_TIME_S = 0.01f;
    static constexpr float DEFAULT_AVERAGING_S = 0.3f;
    static constexpr float DEFAULT_RELEASE_S = 0.05f;

    /** Analyses into `history`, which must outlive this object. */
    explicit SpectrogramAnalyser (SpectrogramHistory& history);

    /** Reads every entry of the consumer's cursor that is waiting when the call starts (stopping
        in place at an entry still being written after one retry) and analyses them while enabled;
        entries read while disabled are dropped. Returns the number of entries read. */
    int processAvailableSamples (SharedVisualization::SharedFFTBuffer& ring,
                                 SharedVisualization::SharedFFTBuffer::Consumer consumer);

    /** Takes one stereo sample; true when a frame was analysed (and a row appended). */
    bool pushSample (float left, float right);

    /** A change clears the analysis and the history. Returns true when the state changed. */
    bool setEnabled (bool shouldBeEnabled);
    bool isEnabled() const noexcept { return analysis.isEnabled(); }

    /** Changes to 1024 or 2048 points with the given window kind; other sizes change nothing. A
        change resets the history to rows of the new point count. True when the size changed. */
    bool setFftSize (int size, int windowKind);

    void setWindowKind (int kind) { analysis.setWindowKind (kind); }

    /** Sets the rate the frequency axis assumes; ignored unless above 0. */
    void setSampleRate (double rate) { analysis.setSampleRate (rate); }

    void setAveragingTime (float seconds) noexcept { analysis.setAveragingTime (seconds); }
    void setReleaseTime (float seconds) noexcept { analysis.setReleaseTime (seconds); }

    /** The channel whose frames enter the history; outside 0 … 4 the nearest of the two. */
    void setSelectedChannel (int channel) noexcept { selectedChannel = channel; }
    int getSelectedChannel() const noexcept { return selectedChannel; }

    /** Bit c is set once channel c has had a frame analysed. */
    int getChannelUpdatedFlags() const noexcept;

    const FftSpectrumAnalyser& getAnalysis() const noexcept { return analysis; }
    SpectrogramHistory& getHistory() noexcept { return history; }

private:
    void appendSelectedChannel();

    SpectrogramHistory& history;
    FftSpectrumAnalyser analysis;
    int selectedChannel = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrogramAnalyser)
};
