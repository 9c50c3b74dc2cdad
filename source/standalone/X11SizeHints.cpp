#include "standalone/X11SizeHints.h"

#if defined(__linux__) || defined(__FreeBSD__)

// Xlib's macros (None, Bool, Status...) clash with JUCE's names: this file includes no JUCE header.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace X11SizeHints
{
namespace
{
/** Our own connection to the display JUCE uses ($DISPLAY): window ids are the server's, so a
    second connection may set the hints of JUCE's windows. Opened on first use, kept open. */
Display* getDisplay()
{
    static Display* display = nullptr;
    static std::once_flag opened;
    std::call_once (opened, [] { display = XOpenDisplay (nullptr); });
    return display;
}
} // namespace

bool setSizeLimits (void* nativeWindowHandle, int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    auto* display = getDisplay();

    if (display == nullptr || nativeWindowHandle == nullptr)
        return false;

    auto* hints = XAllocSizeHints();

    if (hints == nullptr)
        return false;

    const auto window = static_cast<Window> (reinterpret_cast<std::uintptr_t> (nativeWindowHandle));
    long supplied = 0;

    if (XGetWMNormalHints (display, window, hints, &supplied) == 0)
        hints->flags = 0;

    hints->flags |= PMinSize | PMaxSize;
    hints->min_width = std::max (1, minWidth);
    hints->min_height = std::max (1, minHeight);
    hints->max_width = std::max (1, maxWidth);
    hints->max_height = std::max (1, maxHeight);
    XSetWMNormalHints (display, window, hints);
    XFree (hints);
    XSync (display, False);
    return true;
}
} // namespace X11SizeHints

#else

namespace X11SizeHints
{
bool setSizeLimits (void*, int, int, int, int)
{
    return false;
}
} // namespace X11SizeHints

#endif
