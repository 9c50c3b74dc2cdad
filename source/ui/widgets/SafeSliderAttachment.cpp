/*
 * Gives the slider the parameter's range, text conversion and default, then carries values both
 * ways. Parameter changes pass through setValue under ignoreCallbacks, so sliderValueChanged does
 * not echo them. User changes go out through sliderValueChanged, while the drag callbacks open and
 * close the gesture around them. attach does all the setup before it adds the listener, so
 * configuring the slider cannot write to the parameter.
 */
#include "ui/widgets/SafeSliderAttachment.h"

SafeSliderAttachment::SafeSliderAttachment (juce::RangedAudioParameter& parameter, juce::Slider& sliderToUse,
                                            juce::UndoManager* undoManager)
    : slider (sliderToUse)
{
    attach (parameter, undoManager);
}

SafeSliderAttachment::SafeSliderAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID,
                                            juce::Slider& sliderToUse)
    : slider (sliderToUse)
{
    if (auto* parameter = state.getParameter (parameterID))
        attach (*parameter, state.undoManager);
    else
        jassertfalse; // no such parameter in the tree
}

SafeSliderAttachment::~SafeSliderAttachment()
{
    if (attachment != nullptr)
        slider.removeListener (this);
}

void SafeSliderAttachment::attach (juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager)
{
    attachment = std::make_unique<SafeParameterAttachment> (
        parameter, [this] (float value) { setValue (value); }, undoManager);

    auto* param = &parameter;
    // The parameter converts text to and from normalised values while the slider holds
    // denormalised ones, hence the extra conversion in each direction.
    slider.valueFromTextFunction = [param] (const juce::String& text)
    { return (double) param->convertFrom0to1 (param->getValueForText (text)); };
    slider.textFromValueFunction = [param] (double value)
    { return param->getText (param->convertTo0to1 ((float) value), 0); };
    slider.setDoubleClickReturnValue (true, param->convertFrom0to1 (param->getDefaultValue()));

    // The slider's range follows the parameter's own mapping, so skews and custom conversions
    // match what the host sees.
    const auto range = parameter.getNormalisableRange();
    // Captures the range by value, because the slider keeps the mapping functions after attach
    // returns; the bounds they are called with replace the copied ones.
    auto withBounds = [range] (double start, double end)
    {
        auto r = range;
        r.start = (float) start;
        r.end = (float) end;
        return r;
    };
    juce::NormalisableRange<double> sliderRange {
        (double) range.start, (double) range.end,
        [withBounds] (double start, double end, double normalised)
        { return (double) withBounds (start, end).convertFrom0to1 ((float) normalised); },
        [withBounds] (double start, double end, double mapped)
        { return (double) withBounds (start, end).convertTo0to1 ((float) mapped); },
        [withBounds] (double start, double end, double mapped)
        { return (double) withBounds (start, end).snapToLegalValue ((float) mapped); }
    };
    // The constructor taking functions does not set these fields. The functions still do the
    // mapping, but code that reads the interval or skew from the range sees the parameter's
    // values.
    sliderRange.interval = range.interval;
    sliderRange.skew = range.skew;
    sliderRange.symmetricSkew = range.symmetricSkew;
    slider.setNormalisableRange (sliderRange);

    attachment->sendInitialUpdate();
    // setValue sends nothing when the slider already holds the value, so this runs the slider's
    // own hook in that case too.
    slider.valueChanged();
    slider.addListener (this);
}

void SafeSliderAttachment::setValue (float newValue)
{
    // The notification is synchronous so that sliderValueChanged runs while the flag is set.
    const juce::ScopedValueSetter<bool> guard (ignoreCallbacks, true);
    slider.setValue (newValue, juce::sendNotificationSync);
}

void SafeSliderAttachment::sliderValueChanged (juce::Slider*)
{
    if (! ignoreCallbacks)
        attachment->setValueAsPartOfGesture ((float) slider.getValue());
}

void SafeSliderAttachment::sliderDragStarted (juce::Slider*)
{
    attachment->beginGesture();
}

void SafeSliderAttachment::sliderDragEnded (juce::Slider*)
{
    attachment->endGesture();
}
