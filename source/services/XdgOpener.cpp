#include "services/XdgOpener.h"

#include <chrono>

namespace
{
constexpr int REAP_INTERVAL_MS = 200;
}

XdgOpener::XdgOpener (juce::String programToStart)
    : program (std::move (programToStart))
{
}

XdgOpener::~XdgOpener()
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        stopping = true;
    }

    wake.notify_all();

    if (reaper.joinable())
        reaper.join();

    // A child still running is left to itself; the system reaps it when this process ends.
}

bool XdgOpener::openAddress (const juce::URL& address)
{
    return isOpenableAddress (address) && launch (address.toString (true));
}

bool XdgOpener::openFolder (const juce::File& folder)
{
    return isOpenableFolder (folder) && launch (folder.getFullPathName());
}

bool XdgOpener::openFileInFolder (const juce::File& file, const juce::File& folder)
{
    return isOpenableFileInFolder (file, folder) && launch (file.getFullPathName());
}

int XdgOpener::getNumRunningChildren() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return static_cast<int> (children.size());
}

bool XdgOpener::launch (const juce::String& argument)
{
    // Every accepted argument starts with a scheme or "/", so the program never takes it for an
    // option; ChildProcess drops empty arguments, so there is always exactly this one.
    if (argument.isEmpty() || argument.startsWithChar ('-'))
        return false;

    auto child = std::make_unique<juce::ChildProcess>();

    if (! child->start (juce::StringArray { program, argument }, 0))
        return false;

    const std::lock_guard<std::mutex> guard (lock);

    if (stopping)
        return true;

    children.push_back (std::move (child));

    if (! reaper.joinable())
        reaper = std::thread ([this] { reap(); });

    wake.notify_all();
    return true;
}

void XdgOpener::reap()
{
    std::unique_lock<std::mutex> guard (lock);

    while (! stopping)
    {
        // isRunning collects the exit status of a child that has ended (waitpid).
        children.erase (
            std::remove_if (children.begin(), children.end(), [] (const auto& child) { return ! child->isRunning(); }),
            children.end());

        if (children.empty())
            wake.wait (guard, [this] { return stopping || ! children.empty(); });
        else
            wake.wait_for (guard, std::chrono::milliseconds (REAP_INTERVAL_MS));
    }
}
