#pragma once

/** Asks the X server, as another client would, to resize a window: under a window manager the
    request goes to the window manager, which applies the window's size limits. */
namespace X11WindowResize
{
/** Sends the request for the window id on the default display; false without a display. */
bool request (unsigned long window, int width, int height);
} // namespace X11WindowResize
