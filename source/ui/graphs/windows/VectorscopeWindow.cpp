#include "ui/graphs/windows/VectorscopeWindow.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "ui/graphs/stereo/SharedVectorscopeContainer.h"
#include "ui/graphs/windows/GraphWindowGeometry.h"
#include "ui/graphs/windows/StereoWindowDrain.h"

namespace
{
constexpr int SETUP_WIDTH = 800;
constexpr int SETUP_HEIGHT = 600;
} // namespace

namespace VESKWindowing
{
VectorscopeWindow::VectorscopeWindow (VESKLimiterAudioProcessor& processorToUse,
                                      juce::AudioProcessorValueTreeState& state)
    : VESKMeterWindow ("Vectorscope", vectorscope, 800, 600)
    , processor (processorToUse)
    , parameters (state)
{
    createContentComponent();
    setupWindowProperties();

    constrainer = GraphWindowGeometry::makeStereoConstrainer (false);
    setConstrainer (constrainer.get());
    startTimer (GraphWindowGeometry::PUMP_INTERVAL_MS);
}

VectorscopeWindow::~VectorscopeWindow()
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

void VectorscopeWindow::createContentComponent()
{
    auto newContainer = std::make_unique<SharedVectorscopeContainer> (parameters, false);
    auto newHost = std::make_unique<StandaloneGraphWindowHost> (parameters, newContainer.get());
    setContentNonOwned (newHost.get(), false);
    host = std::move (newHost);
    viewContainer = std::move (newContainer);
}

void VectorscopeWindow::setupWindowProperties()
{
    setResizable (true, true);
    setSize (SETUP_WIDTH, SETUP_HEIGHT);
    centreWithSize (SETUP_WIDTH, SETUP_HEIGHT);
}

void VectorscopeWindow::updateFromSharedData()
{
    if (viewContainer == nullptr)
        return;

    auto& container = *viewContainer;
    StereoWindowDrain::drainAll (
        processor.vectorscopeBuffer, VectorscopeCursor::WINDOW,
        [&container]
        {
            if (! container.view.isAnalysisEnabled())
                container.view.setEnabled (true);
        },
        [&container] (float left, float right) { container.view.pushSample (left, right); },
        container.correlationDisplay, container.balanceDisplay);
}

void VectorscopeWindow::visibilityChanged()
{
    juce::DocumentWindow::visibilityChanged();

    if (viewContainer != nullptr)
        viewContainer->view.setEnabled (isVisible());

    reportVisibility (BUTTON_PARAMETER_ID);
}

void VectorscopeWindow::closeButtonPressed()
{
    postCloseCallback();
}

void VectorscopeWindow::timerCallback()
{
    if (isVisible())
        updateFromSharedData();
}
} // namespace VESKWindowing
