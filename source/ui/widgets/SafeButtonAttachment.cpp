/*
 * Feeds parameter values to the button through setValue and sends clicks back through
 * buttonClicked. Both constructors bind through attach, which pushes the current value first and
 * starts listening to the button afterwards. ignoreCallbacks keeps the two directions apart, so a
 * value that comes from the parameter is not written back to it.
 */
#include "ui/widgets/SafeButtonAttachment.h"

SafeButtonAttachment::SafeButtonAttachment (juce::RangedAudioParameter& parameter, juce::Button& buttonToUse,
                                            juce::UndoManager* undoManager)
    : button (buttonToUse)
{
    attach (parameter, undoManager);
}

SafeButtonAttachment::SafeButtonAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID,
                                            juce::Button& buttonToUse)
    : button (buttonToUse)
{
    if (auto* parameter = state.getParameter (parameterID))
        attach (*parameter, state.undoManager);
    else
        jassertfalse; // no such parameter in the tree
}

SafeButtonAttachment::~SafeButtonAttachment()
{
    if (attachment != nullptr)
        button.removeListener (this);
}

void SafeButtonAttachment::attach (juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager)
{
    attachment = std::make_unique<SafeParameterAttachment> (
        parameter, [this] (float value) { setValue (value); }, undoManager);
    attachment->sendInitialUpdate();
    button.addListener (this);
}

void SafeButtonAttachment::setValue (float newValue)
{
    // The synchronous notification runs buttonClicked while the guard is still in scope; an
    // asynchronous one would arrive after the flag was restored and write to the parameter.
    const juce::ScopedValueSetter<bool> guard (ignoreCallbacks, true);
    button.setToggleState (newValue >= 0.5f, juce::sendNotificationSync);
}

void SafeButtonAttachment::buttonClicked (juce::Button*)
{
    if (! ignoreCallbacks)
        attachment->setValueAsCompleteGesture (button.getToggleState() ? 1.0f : 0.0f);
}
