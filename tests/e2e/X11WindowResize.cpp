#include "X11WindowResize.h"

// Xlib's macros (None, Bool, Status...) clash with JUCE's names: this file includes no JUCE header.
#include <X11/Xlib.h>

namespace X11WindowResize
{
bool request (unsigned long window, int width, int height)
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return false;

    XResizeWindow (display, static_cast<Window> (window), static_cast<unsigned int> (width),
                   static_cast<unsigned int> (height));
    XSync (display, False);
    XCloseDisplay (display);
    return true;
}
} // namespace X11WindowResize
