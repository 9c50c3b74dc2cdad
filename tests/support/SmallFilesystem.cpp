#include "support/SmallFilesystem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <vector>

namespace TessaryTest
{
namespace
{
constexpr const char* INSIDE_ENV = "TESSARY_SMALL_FILESYSTEM";
constexpr const char* READY_MARK = "small-filesystem-ready";
constexpr const char* MOUNT_FOLDER_NAME = "small-filesystem";
constexpr size_t FILL_CHUNK_BYTES = 64 * 1024;

// Mounts the tmpfs on $1 with $2 KiB, says so, and runs the rest of the arguments with the tmpfs
// as their temporary folder.
constexpr const char* CHILD_SCRIPT = "mount -t tmpfs -o size=\"$2\"k tmpfs \"$1\" || exit 97\n"
                                     "echo small-filesystem-ready\n"
                                     "export TMPDIR=\"$1\" TESSARY_SMALL_FILESYSTEM=1\n"
                                     "shift 2\n"
                                     "exec \"$@\"\n";

juce::int64 freeBytesOf (const juce::File& folder)
{
    struct statvfs info
    {
    };

    if (::statvfs (folder.getFullPathName().toRawUTF8(), &info) != 0)
        return -1;

    return (juce::int64) info.f_bavail * (juce::int64) info.f_frsize;
}
} // namespace

bool SmallFilesystem::isInside()
{
    return std::getenv (INSIDE_ENV) != nullptr;
}

SmallFilesystem::Run SmallFilesystem::runCurrentTestInside (int sizeKiB)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto testName = juce::String (info->test_suite_name()) + "." + info->name();

    // The process's home is a temporary one of its own (the test main's or the fixture's).
    const auto mountPoint =
        juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (MOUNT_FOLDER_NAME);
    mountPoint.createDirectory();

    juce::ChildProcess child;
    Run run;

    const auto started = child.start (
        juce::StringArray { "unshare", "-rm", "sh", "-c", CHILD_SCRIPT, "sh", mountPoint.getFullPathName(),
                            juce::String (sizeKiB),
                            juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
                            "--gtest_filter=" + testName, "--gtest_color=no" },
        juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);

    if (started)
    {
        // Reads until the child ends; a child that hangs is ended by the test's CTest timeout.
        run.output = child.readAllProcessOutput();
        child.waitForProcessToFinish (-1);
        run.exitCode = (int) child.getExitCode();
    }

    run.available = started && run.output.contains (READY_MARK);

    if (! run.available)
        run.output = "no private tmpfs can be mounted here (unshare -rm): " + run.output;

    mountPoint.deleteRecursively();
    return run;
}

//==============================================================================
SmallFilesystem::Filler::Filler (const juce::File& folder, juce::int64 bytesLeftFree)
    : file (folder.getNonexistentChildFile (".filler", {}, false))
{
    const auto descriptor = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);

    if (descriptor < 0)
        return;

    const std::vector<char> chunk (FILL_CHUNK_BYTES, 'f');
    juce::int64 size = 0;
    bool reachedTheEnd = false;

    for (;;)
    {
        const auto written = ::write (descriptor, chunk.data(), chunk.size());

        if (written > 0)
        {
            size += written;
            continue;
        }

        if (written < 0 && errno == EINTR)
            continue;

        reachedTheEnd = written < 0 && errno == ENOSPC;
        break;
    }

    // What the disk took is whole pages; giving back the last few leaves exactly that much free.
    const auto truncated =
        reachedTheEnd && size >= bytesLeftFree && ::ftruncate (descriptor, size - bytesLeftFree) == 0;
    ::close (descriptor);

    const auto left = freeBytesOf (folder);
    full = truncated && left >= 0 && left <= bytesLeftFree;
}

SmallFilesystem::Filler::~Filler()
{
    file.deleteFile();
}
} // namespace TessaryTest
