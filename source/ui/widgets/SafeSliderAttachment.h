#pragma once

#include "ui/widgets/SafeParameterAttachment.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** Binds a slider to a parameter like juce::SliderParameterAttachment (range, skew, interval,
    text conversion, double-click default, a gesture per drag) but never posts from the audio
    thread: automation arriving there reaches the slider on the shared message-thread timer.
    Delete it before the slider and the parameter. Message thread only. */
class SafeSliderAttachment final : private juce::Slider::Listener
{
public:
    SafeSliderAttachment (juce::RangedAudioParameter& parameter, juce::Slider& slider,
                          juce::UndoManager* undoManager = nullptr);

    /** The tree's parameter with this id; an unknown id leaves the slider unattached. */
    SafeSliderAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID,
                          juce::Slider& slider);

    ~SafeSliderAttachment() override;

    /** Whether a parameter was found and bound. */
    bool isAttached() const noexcept { return attachment != nullptr; }

private:
    void attach (juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager);
    void setValue (float newValue);
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

    juce::Slider& slider;
    std::unique_ptr<SafeParameterAttachment> attachment;
    bool ignoreCallbacks = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SafeSliderAttachment)
};
