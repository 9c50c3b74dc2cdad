#pragma once

#include "ui/widgets/SafeParameterAttachment.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** Binds a button's toggle state to a parameter like juce::ButtonParameterAttachment (on at 0.5
    and above, a click is one complete gesture) but never posts from the audio thread.
    Delete it before the button and the parameter. Message thread only. */
class SafeButtonAttachment final : private juce::Button::Listener
{
public:
    SafeButtonAttachment (juce::RangedAudioParameter& parameter, juce::Button& button,
                          juce::UndoManager* undoManager = nullptr);

    /** The tree's parameter with this id; an unknown id leaves the button unattached. */
    SafeButtonAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID,
                          juce::Button& button);

    ~SafeButtonAttachment() override;

    /** Whether a parameter was found and bound. */
    bool isAttached() const noexcept { return attachment != nullptr; }

private:
    void attach (juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager);
    void setValue (float newValue);
    void buttonClicked (juce::Button*) override;

    juce::Button& button;
    std::unique_ptr<SafeParameterAttachment> attachment;
    bool ignoreCallbacks = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SafeButtonAttachment)
};
