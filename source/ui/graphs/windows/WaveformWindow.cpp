/*
 * Hosts the waveform view in its own window. Construction builds the view container first and then
 * applies the resize limits; afterwards updates pass on the sample rate, and visibility changes
 * switch the view's analysis on or off.
 */
#include "ui/graphs/windows/WaveformWindow.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "ui/graphs/stereo/SharedWaveformContainer.h"

namespace VESKWindowing
{
WaveformWindow::WaveformWindow (VESKLimiterAudioProcessor& processorToUse, juce::AudioProcessorValueTreeState& state)
    : HostedGraphWindow (processorToUse, state, "Waveform", waveform, 600, 400, BUTTON_PARAMETER_ID)
{
    // Virtual calls made in a constructor reach this class's overrides, not those of a class
    // derived from it.
    createContentComponent();
    setupWindowProperties();
}

WaveformWindow::~WaveformWindow() = default;

void WaveformWindow::createContentComponent()
{
    hostViewContainer (std::make_unique<SharedWaveformContainer> (parameters, processor, false,
                                                                  WaveformComponent::ConsumerMode::waveformWindow));
}

void WaveformWindow::setupWindowProperties()
{
    constrainer = GraphWindowGeometry::applyAspectLimits (*this, GraphWindowGeometry::waveformLimits());
}

void WaveformWindow::updateFromSharedData()
{
    const auto rate = processor.getSampleRate();
    // JUCE reports a rate of 0 until one has been set; the view's rate is left alone until then.
    if (rate > 0.0 && viewContainer != nullptr && viewContainer->waveformView != nullptr)
        viewContainer->waveformView->setViewSampleRate (rate);
}

void WaveformWindow::switchViewWithVisibility (bool visible)
{
    if (viewContainer->waveformView != nullptr)
        viewContainer->waveformView->setAnalysisEnabled (visible);
}
} // namespace VESKWindowing
