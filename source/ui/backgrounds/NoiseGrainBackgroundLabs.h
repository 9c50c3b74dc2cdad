#pragma once

#include "analysis/SharedFFTBuffer.h"
#include "ui/raster/BackgroundShapeCache.h"
#include "ui/backgrounds/BackgroundStyleBase.h"
#include "ui/backgrounds/GrainSpectrumAnalyser.h"
#include "ui/graphs/SharedVisualizationData.h"

/** "Grain B": the audio-reactive style. It drains the processor's FFT ring on its own timer and
    draws a mirrored spectrum of small rounded tiles around the horizontal centre line: one column
    per band, lit tiles stacked from the centre by the band's level, unlit tiles as faint
    outlines. It ticks every 100 ms while there is signal above -35 dB and every 500 ms
    otherwise (also without a ring or before the first analysis). */
class NoiseGrainBackgroundLabs : public BackgroundStyleBase
{
public:
    explicit NoiseGrainBackgroundLabs (bool startPaused);

    void paint (juce::Graphics& g) override;
    void resized() override { repaint(); }
    void timerCallback() override;

    /** Set by the container; stored, never read. */
    VESKVisualization::SharedVisualizationData* visualizationData = nullptr;

    /** The processor's FFT ring, set by the container; not owned. */
    SharedVisualization::SharedFFTBuffer* fftBuffer = nullptr;

    /** Scales the two accent glows of lit tiles; the container sets 0.38 with the data. */
    float accentIntensity = 1.0f;

    /** The period the timer currently runs at. */
    int getTimerIntervalMs() const noexcept { return timerIntervalMs; }

    const GrainSpectrumAnalyser& getAnalyser() const noexcept { return analyser; }

private:
    GrainSpectrumAnalyser analyser;
    BackgroundShapeCache tileShapes; ///< per tile: its fill, then its outline
    int timerIntervalMs = FRAME_INTERVAL_MS;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoiseGrainBackgroundLabs)
};
