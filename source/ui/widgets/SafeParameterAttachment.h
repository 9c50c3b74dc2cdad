#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>

/** Keeps one parameter and one control in step without ever posting from the audio thread.

    Hosts deliver automation on their audio thread. JUCE's own attachment answers that with
    triggerAsyncUpdate, which takes a lock and may allocate on Linux. This one only stores the new
    value in an atomic and raises a flag there; one message-thread timer, shared by every attachment
    of the process, applies the flagged values. A change that arrives on the message thread is
    applied at once. Gestures, undo transactions and host notification are JUCE's.

    Constructed, used and destroyed on the message thread; only the parameter listener may run
    elsewhere. The control wrappers (SafeSliderAttachment, SafeButtonAttachment,
    SafeComboBoxAttachment) build on it. */
class SafeParameterAttachment final : private juce::AudioProcessorParameter::Listener
{
public:
    /** Listens to the parameter; the callback receives denormalised values on the message thread. */
    SafeParameterAttachment (juce::RangedAudioParameter& parameter,
                             std::function<void (float)> parameterChangedCallback,
                             juce::UndoManager* undoManager = nullptr);
    ~SafeParameterAttachment() override;

    /** Calls the callback with the parameter's current value (message thread). */
    void sendInitialUpdate();

    /** Begins a gesture, sets the value and ends the gesture, unless the value is unchanged. */
    void setValueAsCompleteGesture (float newDenormalisedValue);

    /** Starts a new undo transaction (with an undo manager) and a change gesture. */
    void beginGesture();

    /** Sets the value inside a running gesture, unless it is unchanged. */
    void setValueAsPartOfGesture (float newDenormalisedValue);

    /** Ends the change gesture. */
    void endGesture();

    /** Applies a value flagged by another thread, if any (the shared timer calls it). */
    void applyPendingValue();

    juce::RangedAudioParameter& getParameter() const noexcept { return parameter; }

    /** Whether the shared timer exists: from the first attachment until the last one is deleted
        outside the timer's own pass (message thread). */
    static bool hasSharedPump() noexcept;

private:
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int, bool) override {}
    void apply (float normalisedValue);

    juce::RangedAudioParameter& parameter;
    juce::UndoManager* undoManager = nullptr;
    std::function<void (float)> setValue;
    std::atomic<float> lastValue { 0.0f };
    std::atomic<bool> dirty { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SafeParameterAttachment)
};
