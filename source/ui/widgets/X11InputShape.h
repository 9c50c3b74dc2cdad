#pragma once

/**
    The X Shape extension's input shape of a window. A window whose input shape is empty lets the
    pointer through to what lies below: it takes no enter, leave, motion or button events. (JUCE's
    "ignores mouse clicks" flag only drops button events, so a bubble shown under the pointer would
    still take the pointer's enter and leave.) Without an X display these do nothing.
*/
namespace X11InputShape
{
/** Empties the input shape of the X window (a peer's native handle); returns whether it was set. */
bool makeTransparentToInput (void* nativeWindowHandle);

/** The number of rectangles of the window's input shape, or -1 when it cannot be read. */
int countInputRectangles (void* nativeWindowHandle);
} // namespace X11InputShape
