#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The controls that another part of the window lays over a component: buttons, drop-downs,
    sliders and text fields (or small holders of one) that are drawn above it, found among the
    later siblings of the component and of each of its ancestors. A view uses them to keep its
    own texts out from under them. Message thread only. */
namespace ControlsAbove
{
/** Whether the component is a control, or directly holds a visible one. */
bool isControl (const juce::Component& component);

/** The bounds, in the component's own coordinates and clipped to it, of every visible control
    above it; the component's own children are not included. */
std::vector<juce::Rectangle<int>> find (const juce::Component& component);
} // namespace ControlsAbove
