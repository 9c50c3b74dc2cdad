#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/** Looks at the X server's windows from outside any toolkit: a plug-in loaded into the host keeps
    its own copy of the GUI library, so its windows are visible to the host only through X. Other
    programs may share the server: only this process's windows count, and a watched window keeps
    its own contents off screen, so windows over it do not change what it shows. */
class X11WindowProbe
{
public:
    /** Connects to the default display; nothing is found without one. */
    X11WindowProbe();
    ~X11WindowProbe();

    /** This process's viewable windows titled `title`. */
    std::vector<unsigned long> findViewableWindows (const std::string& title);

    /** Keeps the window's contents off screen from now on, whatever covers it. */
    void watch (unsigned long window);

    /** A hash of what the window shows now; 0 when it cannot be read. */
    std::uint64_t contentHash (unsigned long window);

    /** Sends every window inside the given one a configure event that repeats its geometry (as
        the server does when a window is restacked), then moves the window itself to (x, y); returns
        once the server has sent all the events that follow. */
    void configureChildrenThenMove (unsigned long window, int x, int y);

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
};
