/*
 * Finds, hashes and moves windows over an Xlib connection of its own, apart from any toolkit's.
 * When the display did not open, the public calls return early with an empty or zero result;
 * otherwise they hold a QuietErrors for their duration, so a failed request shows up as a zero or
 * null return instead of ending the process. The window search walks the tree down from the root
 * and filters on title, owner and visibility. The connection lives as long as the probe, and the
 * redirection that watch() asks for ends with it.
 */
#include "X11WindowProbe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>

#include <unistd.h>

namespace
{
// Xlib's default handler exits the process on a protocol error. Returning lets the failing call
// report failure through its own result; Xlib ignores the value returned here.
int ignoreErrors (Display*, XErrorEvent*)
{
    return 0;
}

bool isTitled (Display* display, Window window, const std::string& title)
{
    // The toolkit may store the name as UTF-8 rather than Latin-1: compare the bytes.
    XTextProperty name {};
    if (XGetWMName (display, window, &name) == 0 || name.value == nullptr)
        return false;

    const bool matches =
        name.format == 8 && std::string (reinterpret_cast<const char*> (name.value), name.nitems) == title;
    XFree (name.value);
    return matches;
}

bool belongsToThisProcess (Display* display, Window window)
{
    // With True the atom is looked up but not created. None means that no client has named this
    // property yet, so no window can carry it.
    const auto pidAtom = XInternAtom (display, "_NET_WM_PID", True);
    if (pidAtom == 0)
        return false;

    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty (display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining,
                            &data)
            != Success
        || data == nullptr)
        return false;

    // Xlib hands back format 32 items as C longs, even where long is 64 bits, hence the cast to
    // unsigned long and not to a 32-bit type.
    const bool ours =
        format == 32 && count == 1 && *reinterpret_cast<unsigned long*> (data) == (unsigned long) getpid();
    XFree (data);
    return ours;
}

// Adds a matching window before its descendants and keeps descending after a match, so nested
// matches are reported too. IsViewable also requires the ancestors to be mapped.
void collect (Display* display, Window window, const std::string& title, std::vector<unsigned long>& found)
{
    XWindowAttributes attributes {};
    if (isTitled (display, window, title) && belongsToThisProcess (display, window)
        && XGetWindowAttributes (display, window, &attributes) != 0 && attributes.map_state == IsViewable)
        found.push_back (window);

    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return;

    for (unsigned int i = 0; i < count; ++i)
        collect (display, children[i], title, found);

    if (children != nullptr)
        XFree (children);
}

void sendConfigureNotify (Display* display, Window window)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return;

    XWindowAttributes attributes {};
    if (XGetWindowAttributes (display, window, &attributes) != 0)
    {
        XEvent event {};
        event.xconfigure.type = ConfigureNotify;
        event.xconfigure.event = window;
        event.xconfigure.window = window;
        event.xconfigure.x = attributes.x;
        event.xconfigure.y = attributes.y;
        event.xconfigure.width = attributes.width;
        event.xconfigure.height = attributes.height;
        event.xconfigure.border_width = attributes.border_width;
        event.xconfigure.override_redirect = attributes.override_redirect;
        XSendEvent (display, window, False, StructureNotifyMask, &event);
    }

    for (unsigned int i = 0; i < count; ++i)
        sendConfigureNotify (display, children[i]);

    if (children != nullptr)
        XFree (children);
}

/** Ignores the errors of a window that vanishes while it is looked at. */
struct QuietErrors
{
    explicit QuietErrors (Display* d)
        : display (d)
        , previous (XSetErrorHandler (ignoreErrors))
    {
    }

    ~QuietErrors()
    {
        // Errors arrive some time after the buffered requests that caused them, so the queue is
        // flushed and answered before the old handler returns. A caller's requests have therefore
        // been processed by the server when its scope ends. The display must not be null here.
        XSync (display, False);
        XSetErrorHandler (previous);
    }

    Display* display;
    XErrorHandler previous;
};
} // namespace

struct X11WindowProbe::Connection
{
    Display* display = XOpenDisplay (nullptr);

    ~Connection()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }
};

X11WindowProbe::X11WindowProbe()
    : connection (std::make_unique<Connection>())
{
}

// Defined here because unique_ptr needs the complete Connection type to delete it.
X11WindowProbe::~X11WindowProbe() = default;

std::vector<unsigned long> X11WindowProbe::findViewableWindows (const std::string& title)
{
    std::vector<unsigned long> found;
    auto* display = connection->display;
    if (display == nullptr)
        return found;

    const QuietErrors quiet (display);
    collect (display, DefaultRootWindow (display), title, found);
    return found;
}

void X11WindowProbe::watch (unsigned long window)
{
    auto* display = connection->display;
    int eventBase = 0, errorBase = 0;
    if (display == nullptr || ! XCompositeQueryExtension (display, &eventBase, &errorBase))
        return;

    // Held while this connection lives.
    const QuietErrors quiet (display);
    XCompositeRedirectWindow (display, window, CompositeRedirectAutomatic);
}

std::uint64_t X11WindowProbe::contentHash (unsigned long window)
{
    auto* display = connection->display;
    if (display == nullptr)
        return 0;

    const QuietErrors quiet (display);
    std::uint64_t hash = 0;
    XWindowAttributes attributes {};

    if (XGetWindowAttributes (display, window, &attributes) != 0 && attributes.width > 0 && attributes.height > 0)
    {
        // XGetImage gives null if the window is not viewable or has shrunk since its size was
        // read; the hash then stays 0.
        if (auto* image = XGetImage (display, window, 0, 0, (unsigned int) attributes.width,
                                     (unsigned int) attributes.height, AllPlanes, ZPixmap))
        {
            hash = 1469598103934665603ull; // FNV-1a
            for (int y = 0; y < image->height; ++y)
                for (int x = 0; x < image->width; ++x)
                {
                    // Mixes in a whole pixel value per step, not a byte. XGetPixel also leaves out
                    // any row padding in the image data.
                    hash ^= XGetPixel (image, x, y);
                    hash *= 1099511628211ull;
                }

            XDestroyImage (image);
        }
    }

    return hash;
}

void X11WindowProbe::configureChildrenThenMove (unsigned long window, int x, int y)
{
    auto* display = connection->display;
    if (display == nullptr)
        return;

    const QuietErrors quiet (display);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (display, window, &root, &parent, &children, &count) != 0)
    {
        // Requests on one connection are handled in order, so these events go out before the move.
        // The window itself gets no repeated event.
        for (unsigned int i = 0; i < count; ++i)
            sendConfigureNotify (display, children[i]);

        if (children != nullptr)
            XFree (children);
    }

    XMoveWindow (display, window, x, y);
}
