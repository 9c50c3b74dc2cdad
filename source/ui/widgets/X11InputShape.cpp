#include "ui/widgets/X11InputShape.h"

#if defined(__linux__) || defined(__FreeBSD__)

// Xlib's macros (None, Bool, Status...) clash with JUCE's names: this file includes no JUCE header.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <cstdint>
#include <mutex>

namespace X11InputShape
{
namespace
{
/** Our own connection to the display JUCE uses ($DISPLAY): window ids are the server's, so a
    second connection may change the shape of JUCE's windows. Opened on first use, kept open. */
Display* getDisplay()
{
    static Display* display = nullptr;
    static std::once_flag opened;
    std::call_once (opened,
                    []
                    {
                        display = XOpenDisplay (nullptr);

                        int eventBase = 0, errorBase = 0;

                        if (display != nullptr && ! XShapeQueryExtension (display, &eventBase, &errorBase))
                        {
                            XCloseDisplay (display);
                            display = nullptr;
                        }
                    });
    return display;
}

Window toWindow (void* handle)
{
    return static_cast<Window> (reinterpret_cast<std::uintptr_t> (handle));
}
} // namespace

bool makeTransparentToInput (void* nativeWindowHandle)
{
    auto* display = getDisplay();

    if (display == nullptr || nativeWindowHandle == nullptr)
        return false;

    XShapeCombineRectangles (display, toWindow (nativeWindowHandle), ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    XSync (display, False);
    return true;
}

int countInputRectangles (void* nativeWindowHandle)
{
    auto* display = getDisplay();

    if (display == nullptr || nativeWindowHandle == nullptr)
        return -1;

    int count = 0, ordering = 0;
    auto* rectangles = XShapeGetRectangles (display, toWindow (nativeWindowHandle), ShapeInput, &count, &ordering);

    if (rectangles != nullptr)
        XFree (rectangles);

    return count;
}
} // namespace X11InputShape

#else

namespace X11InputShape
{
bool makeTransparentToInput (void*)
{
    return false;
}

int countInputRectangles (void*)
{
    return -1;
}
} // namespace X11InputShape

#endif
