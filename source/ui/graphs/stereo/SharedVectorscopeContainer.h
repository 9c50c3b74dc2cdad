#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/graphs/stereo/PolarityLineDisplay.h"
#include "ui/graphs/stereo/StereoBalanceDisplay.h"
#include "ui/graphs/stereo/VectorscopeComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

/**
    What a host shows for the vectorscope graph: the view ("Lissajous") with the correlation
    readout beside it and the balance readout below. The host feeds `view`, `correlationDisplay`
    and `balanceDisplay` from its cursor of the vectorscope ring; the container's 33 ms timer
    runs the readouts' smoothing and repaints while the container is visible.
*/
class SharedVectorscopeContainer : public juce::Component, private juce::Timer, public Theme::ThemeRefreshable
{
public:
    /** The flag has no effect. */
    SharedVectorscopeContainer (juce::AudioProcessorValueTreeState& state, bool flag = false);
    ~SharedVectorscopeContainer() override;

    void visibilityChanged() override;
    void paint (juce::Graphics&) override {}
    void resized() override;
    void refreshThemeColours() override;

    VectorscopeComponent view;
    SharedMetering::PolarityLineDisplay correlationDisplay;
    SharedMetering::StereoBalanceDisplay balanceDisplay;
    juce::Label titleLabel;

private:
    void timerCallback() override;

    juce::AudioProcessorValueTreeState& parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedVectorscopeContainer)
};
