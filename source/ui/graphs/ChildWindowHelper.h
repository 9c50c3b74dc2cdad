#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class WindowOrdering;

/** Window ordering of the detached graph windows relative to the editor window. Both operations
    forward to the installed WindowOrdering (the desktop one unless a test installed another).
    Message thread only. */
namespace ChildWindowHelper
{
/** Keeps a detached window in front of the window of the parent component; with a null parent,
    or one that is not on the desktop, in front of the open editor's window. Without a window of
    its own, or with neither reference window, nothing changes. */
void orderWindowAboveParent (juce::TopLevelWindow* window, juce::Component* parent);

/** Releases the child windows attached to the native window of the component's peer. Detached
    graph windows are separate top-level windows here and are never attached as child windows, so
    there is nothing to release; a null component or one without a window is ignored alike. */
void detachChildWindowsForParent (juce::Component* parent);

/** Installs the ordering both operations use (not owned; null restores the desktop one) and
    returns the one installed before. */
WindowOrdering* setWindowOrdering (WindowOrdering* ordering) noexcept;
} // namespace ChildWindowHelper
