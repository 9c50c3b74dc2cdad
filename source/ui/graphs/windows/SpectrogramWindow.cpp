#include "ui/graphs/windows/SpectrogramWindow.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "ui/graphs/spectrum/SharedSpectrogramContainer.h"
#include "ui/graphs/windows/GraphWindowGeometry.h"
#include "ui/locale/LocaleManager.h"

namespace VESKWindowing
{
SpectrogramWindow::SpectrogramWindow (VESKLimiterAudioProcessor& processorToUse,
                                      juce::AudioProcessorValueTreeState& state)
    : VESKMeterWindow (LocaleManager::getInstance().getString ("spectrogram_title"), spectrogram, 800, 500)
    , processor (processorToUse)
    , parameters (state)
{
    createContentComponent();
    setupWindowProperties();
    startTimer (GraphWindowGeometry::PUMP_INTERVAL_MS);
}

SpectrogramWindow::~SpectrogramWindow()
{
    stopTimer();
    clearContentComponent();
    windowStateCallback = nullptr;
    closeCallback = nullptr;
    setConstrainer (nullptr);
    constrainer.reset();
    host.reset();
    viewContainer.reset();
}

void SpectrogramWindow::createContentComponent()
{
    auto newContainer = std::make_unique<SharedSpectrogramContainer> (parameters, false, false);
    auto newHost = std::make_unique<StandaloneGraphWindowHost> (parameters, newContainer.get());
    setContentNonOwned (newHost.get(), false);
    host = std::move (newHost);
    viewContainer = std::move (newContainer);
}

void SpectrogramWindow::setupWindowProperties()
{
    constrainer = GraphWindowGeometry::applyAspectLimits (*this, GraphWindowGeometry::spectrogramLimits());
}

void SpectrogramWindow::updateFromSharedData()
{
    if (viewContainer == nullptr)
        return;

    viewContainer->view.setEnabled (true);

    if (const auto rate = processor.getSampleRate(); rate > 0.0)
        viewContainer->setSampleRate (rate);

    viewContainer->processAvailableSamples (processor.fftBuffer,
                                            SharedVisualization::SharedFFTBuffer::Consumer::spectrogramWindow);
}

void SpectrogramWindow::visibilityChanged()
{
    juce::DocumentWindow::visibilityChanged();

    if (viewContainer != nullptr)
        viewContainer->view.setEnabled (isVisible());

    reportVisibility (BUTTON_PARAMETER_ID);
}

void SpectrogramWindow::closeButtonPressed()
{
    postCloseCallback();
}

void SpectrogramWindow::timerCallback()
{
    if (isVisible())
        updateFromSharedData();
}
} // namespace VESKWindowing
