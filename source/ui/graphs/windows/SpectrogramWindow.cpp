/*
 * Shows a spectrogram view in a detached, hosted window and feeds it from the processor's FFT
 * buffer. Each update switches analysis on, passes on a valid sample rate and then lets the view
 * read through its own consumer slot. Visibility changes switch the same analysis flag.
 */
#include "ui/graphs/windows/SpectrogramWindow.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "ui/graphs/spectrum/SharedSpectrogramContainer.h"
#include "ui/locale/LocaleManager.h"

namespace VESKWindowing
{
SpectrogramWindow::SpectrogramWindow (VESKLimiterAudioProcessor& processorToUse,
                                      juce::AudioProcessorValueTreeState& state)
    : HostedGraphWindow (processorToUse, state, LocaleManager::getInstance().getString ("spectrogram_title"),
                         spectrogram, 800, 500, BUTTON_PARAMETER_ID)
{
    createContentComponent();
    setupWindowProperties();
}

SpectrogramWindow::~SpectrogramWindow() = default;

void SpectrogramWindow::createContentComponent()
{
    hostViewContainer (std::make_unique<SharedSpectrogramContainer> (parameters, false, false));
}

void SpectrogramWindow::setupWindowProperties()
{
    constrainer = GraphWindowGeometry::applyAspectLimits (*this, GraphWindowGeometry::spectrogramLimits());
}

void SpectrogramWindow::updateFromSharedData()
{
    if (viewContainer == nullptr)
        return;

    viewContainer->view.setAnalysisEnabled (true);

    // The processor's rate is 0 until it has been prepared; the view then keeps the rate it had.
    if (const auto rate = processor.getSampleRate(); rate > 0.0)
        viewContainer->setSampleRate (rate);

    viewContainer->processAvailableSamples (processor.fftBuffer,
                                            SharedVisualization::SharedFFTBuffer::Consumer::spectrogramWindow);
}

// An update switches analysis back on, so hiding only lasts while no update runs.
void SpectrogramWindow::switchViewWithVisibility (bool visible)
{
    viewContainer->view.setAnalysisEnabled (visible);
}
} // namespace VESKWindowing
