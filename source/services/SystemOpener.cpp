/*
 * Keeps the process's current opener in one atomic slot and decides which addresses, folders and
 * files are fit to open. A lookup takes the installed override first and falls back to a shared
 * XdgOpener. The checks hold no state: they judge the address text or query the file system at the
 * time of the call.
 */
#include "services/SystemOpener.h"

#include "services/XdgOpener.h"

#include <atomic>
#include <climits>
#include <cstdlib>

namespace
{
std::atomic<SystemOpener*>& overrideSlot()
{
    static std::atomic<SystemOpener*> slot { nullptr };
    return slot;
}

bool hasWhiteSpaceOrControl (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;

        // Compares decoded code points, not UTF-8 bytes, so the 0x80 to 0x9f range does not hit
        // the trailing bytes of accented letters.
        if (c <= 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) || c == 0x2028 || c == 0x2029)
            return true;
    }

    return false;
}

/** The path with every link resolved, or an empty file when it does not exist. */
juce::File resolvedPath (const juce::File& file)
{
    char buffer[PATH_MAX];

    if (::realpath (file.getFullPathName().toRawUTF8(), buffer) == nullptr)
        return {};

    return juce::File (juce::CharPointer_UTF8 (buffer));
}
} // namespace

SystemOpener& SystemOpener::getInstance()
{
    if (auto* installed = overrideSlot().load (std::memory_order_acquire))
        return *installed;

    static XdgOpener xdgOpener;
    return xdgOpener;
}

// Nested overrides must end in reverse order, since each one puts back the pointer it found here.
SystemOpener::ScopedOverride::ScopedOverride (SystemOpener& opener)
    : previous (overrideSlot().exchange (&opener, std::memory_order_acq_rel))
{
}

SystemOpener::ScopedOverride::~ScopedOverride()
{
    overrideSlot().store (previous, std::memory_order_release);
}

bool SystemOpener::isOpenableAddress (const juce::URL& address)
{
    const auto text = address.toString (true);

    if (text.isEmpty() || hasWhiteSpaceOrControl (text))
        return false;

    if (text.startsWithIgnoreCase ("https://"))
    {
        // The path, query and fragment go first, so an "@" in them cannot pass for the end of the
        // user info: "me@host:80/a@b" gives "me@host:80", then "host".
        const auto authority = text.substring (8)
                                   .upToFirstOccurrenceOf ("/", false, false)
                                   .upToFirstOccurrenceOf ("?", false, false)
                                   .upToFirstOccurrenceOf ("#", false, false);
        const auto host = authority.fromLastOccurrenceOf ("@", false, false).upToFirstOccurrenceOf (":", false, false);
        return host.isNotEmpty();
    }

    // "mailto:" is 7 characters long, so index 7 is where the recipient starts;
    // "mailto:?subject=x" is refused.
    if (text.startsWithIgnoreCase ("mailto:"))
        return text.length() > 7 && text[7] != '/' && text[7] != '?';

    return false;
}

bool SystemOpener::isOpenableFolder (const juce::File& folder)
{
    return folder.getFullPathName().startsWithChar ('/') && folder.isDirectory();
}

bool SystemOpener::isOpenableFileInFolder (const juce::File& file, const juce::File& folder)
{
    if (! file.existsAsFile() || ! isOpenableFolder (folder))
        return false;

    // Resolving both sides means a link inside the folder that points to a file elsewhere is
    // refused.
    const auto realFile = resolvedPath (file);
    const auto realFolder = resolvedPath (folder);
    return realFile != juce::File() && realFolder != juce::File() && realFile.existsAsFile()
           && realFile.isAChildOf (realFolder);
}
