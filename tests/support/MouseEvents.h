#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace TessaryTest
{
/** A mouse event for a component at a position in its own coordinates, as the main mouse source
    would send it now: the button went down where the pointer is and it has not moved since. */
juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position,
                               juce::ModifierKeys modifiers = {});

/** A mouse event of a drag on a component: the button went down at `downAt` and the pointer is
    now at `position` (it counts as moved where the two differ), the left button held by default. */
juce::MouseEvent dragEventAt (juce::Component& component, juce::Point<float> downAt, juce::Point<float> position,
                              juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier);

/** A click handed straight to the component: its mouseDown, then its mouseUp, at the position. */
void clickAt (juce::Component& component, juce::Point<float> position);
} // namespace TessaryTest
