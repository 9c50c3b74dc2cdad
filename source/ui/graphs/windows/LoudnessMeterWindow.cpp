/*
 * Shows a loudness panel, wrapped in a host, in a detached window. The constructor builds the
 * content first, then the size limits, then the tooltip. The window owns the panel, host and
 * constrainer, while the JUCE base class holds plain pointers to the last two, so teardown has a
 * fixed order. Becoming hidden is reported through the base class, and the close button posts the
 * owner's callback.
 */
#include "ui/graphs/windows/LoudnessMeterWindow.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "ui/graphs/windows/GraphWindowGeometry.h"
#include "ui/meters/LoudnessMeterContainer.h"
#include "ui/widgets/EventDrivenTooltip.h"

namespace VESKWindowing
{
LoudnessMeterWindow::LoudnessMeterWindow (VESKLimiterAudioProcessor& processorToUse,
                                          juce::AudioProcessorValueTreeState& state)
    : VESKMeterWindow ("Loudness Meter", loudnessMeter, 555, 300)
    , processor (processorToUse)
    , parameters (state)
{
    createContentComponent();
    setupWindowProperties();

    tooltip = std::make_unique<EventDrivenTooltip>();
    tooltip->setShowDelayMs (TOOLTIP_DELAY_MS);
    tooltip->attachToComponent (this);
}

LoudnessMeterWindow::~LoudnessMeterWindow()
{
    if (tooltip != nullptr)
        tooltip->detachFromComponent (this);

    // The base class must let go of the content and the constrainer before they are freed, and the
    // host goes before the panel it shows.
    clearContentComponent();
    windowStateCallback = nullptr;
    closeCallback = nullptr;
    setConstrainer (nullptr);
    constrainer.reset();
    host.reset();
    viewContainer.reset();
    tooltip.reset();
}

void LoudnessMeterWindow::createContentComponent()
{
    auto newContainer = std::make_unique<LoudnessMeterContainer> ("Loudness", processor, parameters, nullptr,
                                                                  LoudnessMeterContainer::Source::graph, false);
    auto newHost = std::make_unique<StandaloneGraphWindowHost> (parameters, newContainer.get());
    setContentNonOwned (newHost.get(), true);
    // On a repeated call the old host is freed here, once the window shows the new one and before
    // the old panel is replaced.
    host = std::move (newHost);
    viewContainer = std::move (newContainer);
}

void LoudnessMeterWindow::setupWindowProperties()
{
    const auto limits = GraphWindowGeometry::loudnessLimits();
    constrainer = GraphWindowGeometry::makeConstrainer (limits);
    setConstrainer (constrainer.get());
    setResizable (true, true);
    setSize (limits.width, limits.height);
    centreWithSize (limits.width, limits.height);
}

void LoudnessMeterWindow::visibilityChanged()
{
    juce::DocumentWindow::visibilityChanged();
    reportVisibility (BUTTON_PARAMETER_ID);
}

void LoudnessMeterWindow::closeButtonPressed()
{
    postCloseCallback();
}
} // namespace VESKWindowing
