#include "ui/widgets/pointer/X11Pointer.h"

// Xlib's macros clash with JUCE's names: no JUCE header here.
#include <X11/Xlib.h>

namespace WidgetTest
{
bool warpPointer (int screenX, int screenY)
{
    static Display* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return false;

    XWarpPointer (display, 0, DefaultRootWindow (display), 0, 0, 0, 0, screenX, screenY);
    XSync (display, False);
    return true;
}
} // namespace WidgetTest
