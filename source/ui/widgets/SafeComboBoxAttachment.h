#pragma once

#include "ui/widgets/SafeParameterAttachment.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** Binds a combo box to a parameter like juce::ComboBoxParameterAttachment (items spread evenly
    over the parameter's range, a choice is one complete gesture) but never posts from the audio
    thread. Delete it before the combo box and the parameter. Message thread only. */
class SafeComboBoxAttachment final : private juce::ComboBox::Listener
{
public:
    SafeComboBoxAttachment (juce::RangedAudioParameter& parameter, juce::ComboBox& comboBox,
                            juce::UndoManager* undoManager = nullptr);

    /** The tree's parameter with this id; an unknown id leaves the combo box unattached. */
    SafeComboBoxAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID,
                            juce::ComboBox& comboBox);

    ~SafeComboBoxAttachment() override;

    /** Whether a parameter was found and bound. */
    bool isAttached() const noexcept { return attachment != nullptr; }

private:
    void attach (juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager);
    void setValue (float newValue);
    void comboBoxChanged (juce::ComboBox*) override;

    juce::ComboBox& comboBox;
    juce::RangedAudioParameter* storedParameter = nullptr;
    std::unique_ptr<SafeParameterAttachment> attachment;
    bool ignoreCallbacks = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SafeComboBoxAttachment)
};
