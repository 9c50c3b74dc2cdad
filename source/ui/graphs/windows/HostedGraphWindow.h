#pragma once

#include "services/SharedTimer.h"
#include "ui/graphs/windows/GraphWindowGeometry.h"
#include "ui/graphs/windows/StandaloneGraphWindowHost.h"
#include "ui/graphs/windows/VESKMeterWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class VESKLimiterAudioProcessor;

namespace VESKWindowing
{
/**
    A detached window that shows one view container in a StandaloneGraphWindowHost and pumps it
    every 33 ms while visible. The concrete window builds the container (hostViewContainer), sets
    its geometry, and says what a tick and a change of visibility do to its view. The pump starts
    with the window; its ticks reach the concrete window once it is built. Message thread only.
*/
template <typename Container>
class HostedGraphWindow : public VESKMeterWindow, private SharedTimer
{
public:
    ~HostedGraphWindow() override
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

    void updateFromMeteringData() override {}

    /** Switches the view with the window's visibility, then reports a hidden window. */
    void visibilityChanged() override
    {
        juce::DocumentWindow::visibilityChanged();

        if (viewContainer != nullptr)
            switchViewWithVisibility (isVisible());

        reportVisibility (buttonParameterId);
    }

    void closeButtonPressed() override { postCloseCallback(); }

    Container* getViewContainer() const noexcept { return viewContainer.get(); }
    StandaloneGraphWindowHost* getHost() const noexcept { return host.get(); }
    juce::ComponentBoundsConstrainer* getBoundsConstrainer() const noexcept { return constrainer.get(); }

protected:
    HostedGraphWindow (VESKLimiterAudioProcessor& processorToUse, juce::AudioProcessorValueTreeState& state,
                       const juce::String& title, WindowType type, int width, int height,
                       const char* buttonParameterIdToReport)
        : VESKMeterWindow (title, type, width, height)
        , processor (processorToUse)
        , parameters (state)
        , buttonParameterId (buttonParameterIdToReport)
    {
        startTimer (GraphWindowGeometry::PUMP_INTERVAL_MS);
    }

    /** Takes the container and shows it through a fresh host as the window's content. */
    void hostViewContainer (std::unique_ptr<Container> newContainer)
    {
        auto newHost = std::make_unique<StandaloneGraphWindowHost> (parameters, newContainer.get());
        setContentNonOwned (newHost.get(), false);
        host = std::move (newHost);
        viewContainer = std::move (newContainer);
    }

    /** What the window's visibility does to the view (called only while the container exists);
        nothing by default. */
    virtual void switchViewWithVisibility (bool visible) { juce::ignoreUnused (visible); }

    VESKLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
    std::unique_ptr<Container> viewContainer;
    std::unique_ptr<StandaloneGraphWindowHost> host;
    std::unique_ptr<juce::ComponentBoundsConstrainer> constrainer;

private:
    void timerCallback() override
    {
        if (isVisible())
            updateFromSharedData();
    }

    const char* const buttonParameterId;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostedGraphWindow)
};
} // namespace VESKWindowing
