/*
 * Translates between a parameter's value and an item index by way of the normalised 0 to 1
 * position. Parameter changes arrive in setValue and select an item; user choices arrive in
 * comboBoxChanged and become one gesture. Both directions read the item count at that moment, so
 * the box needs its items before it is attached.
 */
#include "ui/widgets/SafeComboBoxAttachment.h"

SafeComboBoxAttachment::SafeComboBoxAttachment (juce::RangedAudioParameter& parameter, juce::ComboBox& comboBoxToUse,
                                                juce::UndoManager* undoManager)
    : comboBox (comboBoxToUse)
{
    attach (parameter, undoManager);
}

SafeComboBoxAttachment::SafeComboBoxAttachment (juce::AudioProcessorValueTreeState& state,
                                                const juce::String& parameterID, juce::ComboBox& comboBoxToUse)
    : comboBox (comboBoxToUse)
{
    if (auto* parameter = state.getParameter (parameterID))
        attach (*parameter, state.undoManager);
    else
        jassertfalse; // no such parameter in the tree
}

SafeComboBoxAttachment::~SafeComboBoxAttachment()
{
    if (attachment != nullptr)
        comboBox.removeListener (this);
}

void SafeComboBoxAttachment::attach (juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager)
{
    // Must be set before sendInitialUpdate, whose callback lands in setValue and dereferences this
    // pointer.
    storedParameter = &parameter;
    attachment = std::make_unique<SafeParameterAttachment> (
        parameter, [this] (float value) { setValue (value); }, undoManager);
    attachment->sendInitialUpdate();
    comboBox.addListener (this);
}

void SafeComboBoxAttachment::setValue (float newValue)
{
    const auto normalised = storedParameter->convertTo0to1 (newValue);
    // With 5 items, a normalised 0.5 gives 0.5 * 4 = item 2; rounding picks the nearest item for
    // positions in between.
    const auto index = juce::roundToInt (normalised * (float) (comboBox.getNumItems() - 1));
    if (index == comboBox.getSelectedItemIndex())
        return;

    const juce::ScopedValueSetter<bool> guard (ignoreCallbacks, true);
    comboBox.setSelectedItemIndex (index, juce::sendNotificationSync);
}

void SafeComboBoxAttachment::comboBoxChanged (juce::ComboBox*)
{
    if (ignoreCallbacks)
        return;

    const auto numItems = comboBox.getNumItems();
    const auto selectedIndex = comboBox.getSelectedItemIndex();
    if (selectedIndex < 0) // a cleared box is no choice: keep the parameter
        return;

    const auto selected = (float) selectedIndex;
    // The reverse mapping: item 3 of 5 gives 3 / 4 = 0.75. A single item has no span to divide by,
    // so it maps to 0.
    const auto normalised = numItems > 1 ? selected / (float) (numItems - 1) : 0.0f;
    attachment->setValueAsCompleteGesture (storedParameter->convertFrom0to1 (normalised));
}
