#pragma once

#include "ui/graphs/windows/WindowOrdering.h"

/**
    Window ordering on the desktop through JUCE's peers. A detached window is kept in front of the
    editor by raising it (without focus) over the editor's window whenever it is opened from the
    editor; the detached windows are ordinary top-level windows and never child windows of the
    editor's window, so there is nothing to release when the editor closes.
*/
class DesktopWindowOrdering final : public WindowOrdering
{
public:
    /** Raises the window's desktop component when it and the reference window (the parent's, else
        the open editor's) both have peers and the peers differ; otherwise does nothing. */
    void orderWindowAboveParent (juce::TopLevelWindow* window, juce::Component* parent) override;

    /** Does nothing (see the class comment). */
    void detachChildWindowsForParent (juce::Component*) override {}

    /** The component itself or its nearest ancestor that is on the desktop; null when none is. */
    static juce::Component* findDesktopComponent (juce::Component* component) noexcept;
};
