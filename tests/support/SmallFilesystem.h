#pragma once

#include <juce_core/juce_core.h>

namespace TessaryTest
{
/**
    Runs a test on a real file system that can fill up: the test binary runs the current test
    again in a child process with a private mount namespace (unshare -rm, which needs no privilege
    where user namespaces are enabled) in which a small tmpfs is the temporary folder. Every
    temporary home of the child, and so every file the test writes, lies on that tmpfs.

    In the test:

        if (! SmallFilesystem::isInside())
        {
            const auto run = SmallFilesystem::runCurrentTestInside (SIZE_KIB);
            if (! run.available)
                GTEST_SKIP() << run.output;
            EXPECT_EQ (run.exitCode, 0) << run.output;
            return;
        }
        ... the test itself, with Filler to fill the disk ...
*/
class SmallFilesystem
{
public:
    /** What the child run gave. */
    struct Run
    {
        /** False when no private tmpfs could be set up here; output then says why. */
        bool available = false;
        int exitCode = -1;
        juce::String output;
    };

    /** True in the child process, whose temporary folder is the small file system. */
    static bool isInside();

    /** Runs the current test in a child process on a tmpfs of the given size and waits for it. */
    static Run runCurrentTestInside (int sizeKiB);

    /** Fills the file system of a folder until only the given number of bytes (a multiple of the
        page size) is free, and frees the space again when it goes. */
    class Filler
    {
    public:
        Filler (const juce::File& folder, juce::int64 bytesLeftFree);
        ~Filler();

        /** True when the file system was filled as asked. */
        bool isFull() const noexcept { return full; }

    private:
        juce::File file;
        bool full = false;

        JUCE_DECLARE_NON_COPYABLE (Filler)
    };

private:
    SmallFilesystem() = delete;
};
} // namespace TessaryTest
