#pragma once

#include "ui/graphs/windows/VESKMeterWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>

class MeterContainerWithSliders;
class VESKLimiterAudioProcessor;

namespace VESKWindowing
{
/**
    The detached level meters: the column meter panel (graph source, ticking itself) as the
    window's owned content, 335 × 370 and freely resizable. Unlike the other windows its background
    follows the palette. Message thread only.
*/
class MeteringWindow : public VESKMeterWindow
{
public:
    static constexpr const char* BUTTON_PARAMETER_ID = "meteringWindowButton";

    MeteringWindow (VESKLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& parameters);
    ~MeteringWindow() override;

    void createContentComponent() override;
    void updateFromMeteringData() override {}
    void setupWindowProperties() override;

    /** The palette's near-black as it is now. */
    juce::Colour getLiveWindowBackgroundColour() const override;

    void visibilityChanged() override;
    void closeButtonPressed() override;

    /** The meter panel (owned by the window content). */
    MeterContainerWithSliders* getMeterPanel() const noexcept;

private:
    VESKLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeteringWindow)
};
} // namespace VESKWindowing
