#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Window ordering of the detached graph windows relative to the editor window. */
namespace ChildWindowHelper
{
/** Releases the child windows attached to the native window of the component's peer. Detached
    graph windows are separate top-level windows here and are never attached as child windows, so
    there is nothing to release; a null component or one without a window is ignored alike. */
void detachChildWindowsForParent (juce::Component* parent);
} // namespace ChildWindowHelper
