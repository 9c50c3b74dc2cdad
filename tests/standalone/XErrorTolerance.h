#pragma once

#include <dlfcn.h>

namespace TessaryTest
{
/** JUCE installs its forgiving X error handler only in an application; a test program gets
    Xlib's default one, which exits on the errors a display without a window manager produces
    (window-manager atoms that do not exist). Swallow them as the application does. */
inline void tolerateXErrors()
{
    using ErrorHandler = int (*) (void*, void*);
    using SetErrorHandler = ErrorHandler (*) (ErrorHandler);

    static const bool installed = []
    {
        if (auto* library = dlopen ("libX11.so.6", RTLD_NOW))
            if (auto* set = reinterpret_cast<SetErrorHandler> (dlsym (library, "XSetErrorHandler")))
            {
                set ([] (void*, void*) { return 0; });
                return true;
            }

        return false;
    }();

    (void) installed;
}
} // namespace TessaryTest
