#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Hides a viewport's scroll bars while keeping vertical scrolling (wheel and drag), as touch
    layouts do. */
struct MobileScrollBarStyle
{
    /** No scroll bars, vertical scrolling allowed, horizontal not; both bars transparent, zero
        thick, auto-hiding, invisible and deaf to the mouse. */
    static void applyToViewport (juce::Viewport& viewport);
};
