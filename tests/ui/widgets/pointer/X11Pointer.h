#pragma once

namespace WidgetTest
{
/** Moves the X pointer to a screen position through a connection of its own. (JUCE's own warp
    leaves the resulting enter and motion events in its connection's queue until some later event
    wakes its loop, seconds later; events from another connection arrive at once.) Returns false
    without a display. */
bool warpPointer (int screenX, int screenY);
} // namespace WidgetTest
