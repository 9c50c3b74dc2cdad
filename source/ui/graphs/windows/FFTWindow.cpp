/*
 * Builds the spectrum view into the shared window host, sizes it, and on each tick of the base
 * class moves waiting samples from the processor's ring into the view.
 */
#include "ui/graphs/windows/FFTWindow.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "ui/graphs/spectrum/SharedFftContainer.h"

namespace VESKWindowing
{
FFTWindow::FFTWindow (VESKLimiterAudioProcessor& processorToUse, juce::AudioProcessorValueTreeState& state)
    : HostedGraphWindow (processorToUse, state, "FFTWindow", fft, 390, 280, BUTTON_PARAMETER_ID)
{
    // The content goes in first, so the sizing that follows already lays it out; the 390 × 280
    // given to the base is replaced there by 532 × 400.
    createContentComponent();
    setupWindowProperties();
}

FFTWindow::~FFTWindow() = default;

void FFTWindow::createContentComponent()
{
    hostViewContainer (std::make_unique<SharedFftContainer> (parameters, false));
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
    view.setAnalysisEnabled (true);

    // A rate of 0 means none is set yet, so the view keeps the one it has.
    if (const auto rate = processor.getSampleRate(); rate > 0.0)
        view.setSampleRate (rate);

    ring.read (windowCursor, SharedVisualization::SharedFFTBuffer::CAPACITY,
               [&view] (const StereoSampleEntry& entry) { view.pushSample (entry.left, entry.right); });
}

void FFTWindow::switchViewWithVisibility (bool visible)
{
    viewContainer->view.setAnalysisEnabled (visible);
}
} // namespace VESKWindowing
