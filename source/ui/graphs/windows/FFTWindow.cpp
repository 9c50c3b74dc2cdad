#include "ui/graphs/windows/FFTWindow.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "ui/graphs/spectrum/SharedFftContainer.h"
#include "ui/graphs/windows/GraphWindowGeometry.h"

namespace VESKWindowing
{
FFTWindow::FFTWindow (VESKLimiterAudioProcessor& processorToUse, juce::AudioProcessorValueTreeState& state)
    : VESKMeterWindow ("FFTWindow", fft, 390, 280)
    , processor (processorToUse)
    , parameters (state)
{
    createContentComponent();
    setupWindowProperties();
    startTimer (GraphWindowGeometry::PUMP_INTERVAL_MS);
}

FFTWindow::~FFTWindow()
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

void FFTWindow::createContentComponent()
{
    auto newContainer = std::make_unique<SharedFftContainer> (parameters, false);
    auto newHost = std::make_unique<StandaloneGraphWindowHost> (parameters, newContainer.get());
    setContentNonOwned (newHost.get(), false);
    host = std::move (newHost);
    viewContainer = std::move (newContainer);
}

void FFTWindow::setupWindowProperties()
{
    constrainer = GraphWindowGeometry::applyAspectLimits (*this, GraphWindowGeometry::fftLimits());
}

void FFTWindow::updateFromSharedData()
{
    auto& ring = processor.fftBuffer;
    constexpr auto windowCursor =
        SharedVisualization::SharedFFTBuffer::cursorOf (SharedVisualization::SharedFFTBuffer::Consumer::fftWindow);

    if (viewContainer == nullptr || ring.getNumAvailable (windowCursor) <= 0)
        return;

    auto& view = viewContainer->view;
    view.setEnabled (true);

    if (const auto rate = processor.getSampleRate(); rate > 0.0)
        view.setSampleRate (rate);

    ring.read (windowCursor, SharedVisualization::SharedFFTBuffer::CAPACITY,
               [&view] (const StereoSampleEntry& entry) { view.pushSample (entry.left, entry.right); });
}

void FFTWindow::visibilityChanged()
{
    juce::DocumentWindow::visibilityChanged();

    if (viewContainer != nullptr)
        viewContainer->view.setEnabled (isVisible());

    reportVisibility (BUTTON_PARAMETER_ID);
}

void FFTWindow::closeButtonPressed()
{
    postCloseCallback();
}

void FFTWindow::timerCallback()
{
    if (isVisible())
        updateFromSharedData();
}
} // namespace VESKWindowing
