#pragma once

#include "services/SystemOpener.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

/** The Linux opener: starts xdg-open with the address or path as its one argument (an argument
    array, no shell, output discarded) and keeps each child until it has exited, so that none is
    left as a zombie. One reaper thread per opener, started on the first launch and joined by the
    destructor. */
class XdgOpener : public SystemOpener
{
public:
    /** program: what is started ("xdg-open", found on PATH; tests give a script of their own). */
    explicit XdgOpener (juce::String program = "xdg-open");
    ~XdgOpener() override;

    bool openAddress (const juce::URL& address) override;
    bool openFolder (const juce::File& folder) override;
    bool openFileInFolder (const juce::File& file, const juce::File& folder) override;

    /** Children started and not yet seen to exit. */
    int getNumRunningChildren() const;

private:
    bool launch (const juce::String& argument);
    void reap();

    juce::String program;

    mutable std::mutex lock;
    std::condition_variable wake;
    std::vector<std::unique_ptr<juce::ChildProcess>> children;
    bool stopping = false;
    std::thread reaper;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XdgOpener)
};
