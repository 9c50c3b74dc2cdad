#pragma once

#include <juce_core/juce_core.h>

/** Hands an address, a folder or a file to the desktop's own handler (the browser, the file
    manager). Never goes through a shell: the text given here may come from a server.

    The process-wide instance is the xdg-open one; tests install a fake with ScopedOverride. */
class SystemOpener
{
public:
    virtual ~SystemOpener() = default;

    /** Opens an https: or mailto: address; false (and nothing started) for anything else. */
    virtual bool openAddress (const juce::URL& address) = 0;

    /** Opens an existing folder in the file manager; false for anything else. */
    virtual bool openFolder (const juce::File& folder) = 0;

    /** Opens an existing file that lies inside the given folder; false for anything else. */
    virtual bool openFileInFolder (const juce::File& file, const juce::File& folder) = 0;

    /** The opener in use: the override when one is installed, else the xdg-open one. Message
        thread. */
    static SystemOpener& getInstance();

    /** Installs an opener for its lifetime (tests); the previous one comes back afterwards. */
    class ScopedOverride
    {
    public:
        explicit ScopedOverride (SystemOpener& opener);
        ~ScopedOverride();

    private:
        SystemOpener* previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedOverride)
    };

    /** True for the addresses openAddress accepts: https with a host, or mailto with a
        recipient; no white space or control characters anywhere in the text. */
    static bool isOpenableAddress (const juce::URL& address);

    /** True for an absolute path of an existing folder. */
    static bool isOpenableFolder (const juce::File& folder);

    /** True for an existing file below the folder (links resolved on both sides). */
    static bool isOpenableFileInFolder (const juce::File& file, const juce::File& folder);
};
