#include "ui/graphs/windows/PolarSampleWindow.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "ui/graphs/stereo/SharedPolarSampleContainer.h"
#include "ui/graphs/windows/GraphWindowGeometry.h"
#include "ui/graphs/windows/StereoWindowDrain.h"

namespace
{
constexpr int SETUP_WIDTH = 800;
constexpr int SETUP_HEIGHT = 600;
} // namespace

namespace VESKWindowing
{
PolarSampleWindow::PolarSampleWindow (VESKLimiterAudioProcessor& processorToUse,
                                      juce::AudioProcessorValueTreeState& state)
    : VESKMeterWindow ("Polar Sample", polarSample, 532, 400)
    , processor (processorToUse)
    , parameters (state)
{
    createContentComponent();
    setupWindowProperties();

    constrainer = GraphWindowGeometry::makeStereoConstrainer (true);
    setConstrainer (constrainer.get());
    startTimer (GraphWindowGeometry::PUMP_INTERVAL_MS);
}

PolarSampleWindow::~PolarSampleWindow()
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

void PolarSampleWindow::createContentComponent()
{
    auto newContainer = std::make_unique<SharedPolarSampleContainer> (parameters, false);
    auto newHost = std::make_unique<StandaloneGraphWindowHost> (parameters, newContainer.get());
    setContentNonOwned (newHost.get(), false);
    host = std::move (newHost);
    viewContainer = std::move (newContainer);
}

void PolarSampleWindow::setupWindowProperties()
{
    setResizable (true, true);
    setSize (SETUP_WIDTH, SETUP_HEIGHT);
    centreWithSize (SETUP_WIDTH, SETUP_HEIGHT);
}

void PolarSampleWindow::updateFromSharedData()
{
    if (viewContainer == nullptr)
        return;

    auto& container = *viewContainer;
    StereoWindowDrain::drainAll (
        processor.polarSampleBuffer, PolarRingCursor::WINDOW,
        [&container]
        {
            if (! container.view.isAnalysisEnabled())
                container.view.setEnabled (true);
        },
        [&container] (float left, float right) { container.view.pushSample (left, right); },
        container.correlationDisplay, container.balanceDisplay);
}

void PolarSampleWindow::resized()
{
    juce::DocumentWindow::resized();
}

void PolarSampleWindow::visibilityChanged()
{
    juce::DocumentWindow::visibilityChanged();

    if (viewContainer != nullptr)
        viewContainer->view.setEnabled (isVisible());

    reportVisibility (BUTTON_PARAMETER_ID);
}

void PolarSampleWindow::closeButtonPressed()
{
    postCloseCallback();
}

void PolarSampleWindow::timerCallback()
{
    if (isVisible())
        updateFromSharedData();
}
} // namespace VESKWindowing
