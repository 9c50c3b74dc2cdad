#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace TessaryTest
{
/** The pointer as the window system reports it over a window on the desktop: every move, press
    and release goes in through the window's peer, so it reaches whatever lies under the pointer
    (and nothing below what takes it), with the enter and exit calls JUCE makes on its way. Its
    events are half a second apart, so no two presses make a double click. Message thread only. */
class WindowPointer
{
public:
    /** For a window on the desktop (one with a peer). */
    explicit WindowPointer (juce::Component& windowOnTheDesktop) noexcept
        : window (windowOnTheDesktop)
    {
    }

    /** Moves the pointer to a point of the window; a point outside it takes the pointer off it. */
    void moveTo (juce::Point<int> where);

    /** Presses and releases the left button over the centre of a component inside the window. */
    void click (juce::Component& target);

private:
    void send (juce::Point<float> where, juce::ModifierKeys modifiers);

    juce::Component& window;
    juce::int64 time = juce::Time::currentTimeMillis();

    JUCE_DECLARE_NON_COPYABLE (WindowPointer)
};
} // namespace TessaryTest
