#pragma once

/**
    The size limits that an X window tells the window manager (its WM_NORMAL_HINTS), in the
    server's pixels and for the window without its frame. JUCE rewrites them whenever the window
    is moved or resized; this hands new limits over at once. Without an X display it does nothing.
*/
namespace X11SizeHints
{
/** Sets the minimum and maximum size of the X window (a peer's native handle), keeping its other
    hints; returns whether they were set. */
bool setSizeLimits (void* nativeWindowHandle, int minWidth, int minHeight, int maxWidth, int maxHeight);
} // namespace X11SizeHints
