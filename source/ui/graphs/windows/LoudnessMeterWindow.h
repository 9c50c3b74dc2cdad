#pragma once

#include "ui/graphs/windows/StandaloneGraphWindowHost.h"
#include "ui/graphs/windows/VESKMeterWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class EventDrivenTooltip;
class LoudnessMeterContainer;
class VESKLimiterAudioProcessor;

namespace VESKWindowing
{
/**
    The detached loudness panel in a host, 580 × 300, resizable up to 750 × 400 with a free ratio.
    The panel ticks itself; the window's own tooltip bubble serves the panel's controls.
    Message thread only.
*/
class LoudnessMeterWindow : public VESKMeterWindow
{
public:
    static constexpr const char* BUTTON_PARAMETER_ID = "loudnessWindowButton";
    /** The hover delay of the window's tooltip bubble. */
    static constexpr int TOOLTIP_DELAY_MS = 900;

    LoudnessMeterWindow (VESKLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& parameters);
    ~LoudnessMeterWindow() override;

    void createContentComponent() override;
    void updateFromMeteringData() override {}
    void setupWindowProperties() override;

    void visibilityChanged() override;
    void closeButtonPressed() override;

    LoudnessMeterContainer* getViewContainer() const noexcept { return viewContainer.get(); }
    StandaloneGraphWindowHost* getHost() const noexcept { return host.get(); }
    juce::ComponentBoundsConstrainer* getBoundsConstrainer() const noexcept { return constrainer.get(); }
    EventDrivenTooltip* getTooltip() const noexcept { return tooltip.get(); }

private:
    VESKLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
    std::unique_ptr<LoudnessMeterContainer> viewContainer;
    std::unique_ptr<StandaloneGraphWindowHost> host;
    std::unique_ptr<juce::ComponentBoundsConstrainer> constrainer;
    std::unique_ptr<EventDrivenTooltip> tooltip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoudnessMeterWindow)
};
} // namespace VESKWindowing
