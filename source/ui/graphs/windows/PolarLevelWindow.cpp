#include "ui/graphs/windows/PolarLevelWindow.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "ui/graphs/stereo/SharedPolarLevelContainer.h"
#include "ui/graphs/windows/GraphWindowGeometry.h"
#include "ui/graphs/windows/StereoWindowDrain.h"

namespace
{
constexpr int SETUP_WIDTH = 800;
constexpr int SETUP_HEIGHT = 600;
} // namespace

namespace VESKWindowing
{
PolarLevelWindow::PolarLevelWindow (VESKLimiterAudioProcessor& processorToUse,
                                    juce::AudioProcessorValueTreeState& state)
    : VESKMeterWindow ("Polar Level", polarLevel, 532, 400)
    , processor (processorToUse)
    , parameters (state)
{
    createContentComponent();
    setupWindowProperties();

    constrainer = GraphWindowGeometry::makeStereoConstrainer (true);
    setConstrainer (constrainer.get());
    startTimer (GraphWindowGeometry::PUMP_INTERVAL_MS);
}

PolarLevelWindow::~PolarLevelWindow()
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

void PolarLevelWindow::createContentComponent()
{
    auto newContainer = std::make_unique<SharedPolarLevelContainer> (parameters, false);
    auto newHost = std::make_unique<StandaloneGraphWindowHost> (parameters, newContainer.get());
    setContentNonOwned (newHost.get(), false);
    host = std::move (newHost);
    viewContainer = std::move (newContainer);
}

void PolarLevelWindow::setupWindowProperties()
{
    setResizable (true, true);
    setSize (SETUP_WIDTH, SETUP_HEIGHT);
    centreWithSize (SETUP_WIDTH, SETUP_HEIGHT);
}

void PolarLevelWindow::updateFromSharedData()
{
    if (viewContainer == nullptr)
        return;

    auto& container = *viewContainer;
    StereoWindowDrain::drainAll (
        processor.polarLevelBuffer, PolarRingCursor::WINDOW, [] {},
        [&container] (float left, float right) { container.view.pushSample (left, right); },
        container.correlationDisplay, container.balanceDisplay);
}

void PolarLevelWindow::resized()
{
    juce::DocumentWindow::resized();
}

void PolarLevelWindow::visibilityChanged()
{
    juce::DocumentWindow::visibilityChanged();

    reportVisibility (BUTTON_PARAMETER_ID);
}

void PolarLevelWindow::closeButtonPressed()
{
    postCloseCallback();
}

void PolarLevelWindow::timerCallback()
{
    if (isVisible())
        updateFromSharedData();
}
} // namespace VESKWindowing
