/*
 * Builds mouse events by hand and passes them straight to a component's handlers, without the
 * desktop's own dispatch.
 */
#include "support/MouseEvents.h"

namespace TessaryTest
{
juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position, juce::ModifierKeys modifiers)
{
    // Equal positions make the moved flag false.
    return dragEventAt (component, position, position, modifiers);
}

juce::MouseEvent dragEventAt (juce::Component& component, juce::Point<float> downAt, juce::Point<float> position,
                              juce::ModifierKeys modifiers)
{
    const auto now = juce::Time::getCurrentTime();
    // The component is both the event's target and its originator, and now is both the event and
    // the button-down time, so no holding time is reported. The 1 is the click count.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, downAt, now, 1,
                             downAt != position);
}

void clickAt (juce::Component& component, juce::Point<float> position)
{
    // Passes no modifiers, so neither event reports a button as held.
    component.mouseDown (mouseEventAt (component, position));
    component.mouseUp (mouseEventAt (component, position));
}
} // namespace TessaryTest
