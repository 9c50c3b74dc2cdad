#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    How the detached graph windows are ordered relative to the editor's window. The desktop
    implementation is the one in use; tests install a recording one through
    ChildWindowHelper::setWindowOrdering. Message thread only.
*/
class WindowOrdering
{
public:
    virtual ~WindowOrdering() = default;

    /** Brings the detached window in front of the window of the parent component, or of the open
        editor when the parent is null or not on the desktop. */
    virtual void orderWindowAboveParent (juce::TopLevelWindow* window, juce::Component* parent) = 0;

    /** Releases the child windows attached to the native window of the parent component. */
    virtual void detachChildWindowsForParent (juce::Component* parent) = 0;
};
