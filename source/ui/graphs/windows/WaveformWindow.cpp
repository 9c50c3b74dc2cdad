#include "ui/graphs/windows/WaveformWindow.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "ui/graphs/stereo/SharedWaveformContainer.h"
#include "ui/graphs/windows/GraphWindowGeometry.h"

namespace VESKWindowing
{
WaveformWindow::WaveformWindow (VESKLimiterAudioProcessor& processorToUse, juce::AudioProcessorValueTreeState& state)
    : VESKMeterWindow ("Waveform", waveform, 600, 400)
    , processor (processorToUse)
    , parameters (state)
{
    createContentComponent();
    setupWindowProperties();
    startTimer (GraphWindowGeometry::PUMP_INTERVAL_MS);
}

WaveformWindow::~WaveformWindow()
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

void WaveformWindow::createContentComponent()
{
    auto newContainer = std::make_unique<SharedWaveformContainer> (parameters, processor, false,
                                                                   WaveformComponent::ConsumerMode::waveformWindow);
    auto newHost = std::make_unique<StandaloneGraphWindowHost> (parameters, newContainer.get());
    setContentNonOwned (newHost.get(), false);
    host = std::move (newHost);
    viewContainer = std::move (newContainer);
}

void WaveformWindow::setupWindowProperties()
{
    constrainer = GraphWindowGeometry::applyAspectLimits (*this, GraphWindowGeometry::waveformLimits());
}

void WaveformWindow::updateFromSharedData()
{
    const auto rate = processor.getSampleRate();
    if (rate > 0.0 && viewContainer != nullptr && viewContainer->waveformView != nullptr)
        viewContainer->waveformView->setViewSampleRate (rate);
}

void WaveformWindow::visibilityChanged()
{
    juce::DocumentWindow::visibilityChanged();

    if (viewContainer != nullptr && viewContainer->waveformView != nullptr)
        viewContainer->waveformView->setEnabled (isVisible());

    reportVisibility (BUTTON_PARAMETER_ID);
}

void WaveformWindow::closeButtonPressed()
{
    postCloseCallback();
}

void WaveformWindow::timerCallback()
{
    if (isVisible())
        updateFromSharedData();
}
} // namespace VESKWindowing
