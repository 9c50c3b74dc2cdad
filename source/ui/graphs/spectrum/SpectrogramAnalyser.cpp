/*
 * Turns stereo samples into rows of spectrogram history. Samples arrive through a ring drain or
 * singly through pushSample; each goes to the analysis, and when that reports a finished frame,
 * the selected channel's levels are appended to the history. The history belongs to the caller and
 * is reset when the analysis is switched on or off or changes size, so that its rows match the
 * current point count.
 */
#include "ui/graphs/spectrum/SpectrogramAnalyser.h"

SpectrogramAnalyser::SpectrogramAnalyser (SpectrogramHistory& historyToFill)
    : history (historyToFill)
    , analysis (MIN_ORDER, MAX_ORDER, MIN_ORDER, SpectrumTables::DEFAULT_WINDOW_KIND)
{
    analysis.setAveragingTime (DEFAULT_AVERAGING_S);
    analysis.setAttackTime (ATTACK_TIME_S);
    analysis.setReleaseTime (DEFAULT_RELEASE_S);
}

int SpectrogramAnalyser::processAvailableSamples (SharedVisualization::SharedFFTBuffer& ring,
                                                  SharedVisualization::SharedFFTBuffer::Consumer consumer)
{
    using Ring = SharedVisualization::SharedFFTBuffer;
    const int cursor = Ring::cursorOf (consumer);

    // Everything waiting when the call starts; the ring itself stops at an entry still torn after
    // its retry and leaves the cursor on it for the next call. The analysis is locked once for
    // the whole drain rather than once per sample.
    const juce::ScopedLock sl (analysis.getLock());
    return ring.read (cursor, Ring::CAPACITY,
                      [this] (const StereoSampleEntry& entry)
                      {
                          // Several frames can complete within one drain; each adds its own row
                          // here, in order.
                          if (analysis.pushSample (entry.left, entry.right))
                              appendSelectedChannel();
                      });
}

bool SpectrogramAnalyser::pushSample (float left, float right)
{
    const juce::ScopedLock sl (analysis.getLock());

    if (! analysis.pushSample (left, right))
        return false;

    appendSelectedChannel();
    return true;
}

bool SpectrogramAnalyser::setEnabled (bool shouldBeEnabled)
{
    if (! analysis.setEnabled (shouldBeEnabled))
        return false;

    history.reset (analysis.getDisplayPointCount());
    return true;
}

bool SpectrogramAnalyser::setFftSize (int size, int windowKind)
{
    const juce::ScopedLock sl (analysis.getLock());

    if (! analysis.setFftSize (size, windowKind))
        return false;

    history.reset (analysis.getDisplayPointCount());
    return true;
}

int SpectrogramAnalyser::getChannelUpdatedFlags() const noexcept
{
    // Frames for channels 0 and 2 alone give 1 + 4 = 5; zero means no channel has one yet.
    int flags = 0;
    for (int channel = 0; channel < FftSpectrumAnalyser::NUM_CHANNELS; ++channel)
        if (analysis.hasFrame (channel))
            flags |= 1 << channel;

    return flags;
}

void SpectrogramAnalyser::appendSelectedChannel()
{
    // The setter keeps the channel as given, so it is clamped here before use: 7 reads channel 4
    // and -2 reads channel 0.
    const auto& levels =
        analysis.getDisplayLevels (juce::jlimit (0, FftSpectrumAnalyser::NUM_CHANNELS - 1, selectedChannel));
    if (levels.empty())
        return;

    history.append (levels.data(), (int) levels.size(), analysis.getDisplayPointCount());
}
