#include "services/UserFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Temporary names are random; a clash with a file of another writer is only retried this often.
constexpr int TEMPORARY_NAME_ATTEMPTS = 16;
constexpr mode_t NEW_FILE_MODE = 0666; // narrowed by the process's umask, as for any new file

/** Bytes each write on this thread may put into its file before the disk counts as full;
    negative when there is no limit. */
thread_local long long diskFullLimitBytes = -1;

juce::Result failure (const juce::String& what, const juce::File& file, int error)
{
    return juce::Result::fail (what + " " + file.getFullPathName() + ": " + juce::String (std::strerror (error)));
}

/** Writes every byte or reports why not: a short write is followed up, and EINTR retried. */
bool writeEveryByte (int descriptor, const char* data, size_t size, int& error)
{
    auto limit = diskFullLimitBytes;

    while (size > 0)
    {
        auto chunk = size;

        if (limit >= 0)
        {
            if (limit == 0)
            {
                error = ENOSPC;
                return false;
            }

            chunk = std::min (chunk, (size_t) limit);
        }

        const auto written = ::write (descriptor, data, chunk);

        if (written < 0)
        {
            if (errno == EINTR)
                continue;

            error = errno;
            return false;
        }

        if (written == 0)
        {
            error = ENOSPC;
            return false;
        }

        data += written;
        size -= (size_t) written;

        if (limit >= 0)
            limit -= (long long) written;
    }

    return true;
}

/** Makes the rename itself last: without this a crash soon after could bring back the old name's
    entry. A folder that cannot be synced changes nothing about the write. */
void syncFolder (const juce::File& folder)
{
    const auto descriptor = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (descriptor < 0)
        return;

    [[maybe_unused]] const auto synced = ::fsync (descriptor);
    ::close (descriptor);
}

/** Creates a new hidden temporary file beside the target; -1 when none could be created. Its name
    keeps the target's extension out of the end, so no folder scan for "*.xml" or "*.json" ever
    takes it for a finished file. */
int createTemporaryBeside (const juce::File& target, juce::File& temporary, int& error)
{
    juce::Random random;

    for (int attempt = 0; attempt < TEMPORARY_NAME_ATTEMPTS; ++attempt)
    {
        temporary = target.getSiblingFile ("." + target.getFileName() + ".tmp-"
                                           + juce::String::toHexString (random.nextInt64()));

        const auto descriptor =
            ::open (temporary.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NEW_FILE_MODE);

        if (descriptor >= 0)
            return descriptor;

        error = errno;

        if (error != EEXIST)
            return -1;
    }

    return -1;
}
} // namespace

juce::Result UserFileWriter::replaceWithData (const juce::File& target, const void* data, size_t numBytes)
{
    if (target == juce::File())
        return juce::Result::fail ("No file to write");

    if (target.isDirectory())
        return juce::Result::fail ("A folder is in the place of " + target.getFullPathName());

    if (! target.getParentDirectory().isDirectory())
        return juce::Result::fail ("The folder of " + target.getFullPathName() + " does not exist");

    juce::File temporary;
    int error = 0;
    const auto descriptor = createTemporaryBeside (target, temporary, error);

    if (descriptor < 0)
        return failure ("Could not create a temporary file for", target, error);

    auto written = writeEveryByte (descriptor, static_cast<const char*> (data), numBytes, error);

    // A disk that accepted the writes may still fail to store them: only a clean sync and close
    // say that every byte is there.
    if (written && ::fsync (descriptor) != 0)
    {
        error = errno;
        written = false;
    }

    if (::close (descriptor) != 0 && written)
    {
        error = errno;
        written = false;
    }

    if (! written)
    {
        ::unlink (temporary.getFullPathName().toRawUTF8());
        return failure ("Could not write", target, error);
    }

    // rename(2) replaces the target in one step: a reader finds the old file or the new one,
    // never none and never a part.
    if (std::rename (temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
    {
        error = errno;
        ::unlink (temporary.getFullPathName().toRawUTF8());
        return failure ("Could not replace", target, error);
    }

    syncFolder (target.getParentDirectory());
    return juce::Result::ok();
}

juce::Result UserFileWriter::replaceWithText (const juce::File& target, const juce::String& text, const char* lineEnd)
{
    juce::MemoryOutputStream bytes;

    if (! bytes.writeText (text, false, false, lineEnd))
        return juce::Result::fail ("Could not encode the text for " + target.getFullPathName());

    return replaceWithData (target, bytes.getData(), bytes.getDataSize());
}

juce::Result UserFileWriter::replaceWithXml (const juce::File& target, const juce::XmlElement& element,
                                             const juce::XmlElement::TextFormat& format)
{
    juce::MemoryOutputStream bytes;
    element.writeTo (bytes, format);
    return replaceWithData (target, bytes.getData(), bytes.getDataSize());
}

bool UserFileWriter::moveAside (const juce::File& file)
{
    return file.moveFileTo (file.getSiblingFile (file.getFileName() + UNREADABLE_SUFFIX).getNonexistentSibling());
}

//==============================================================================
UserFileWriter::ScopedDiskFullForTesting::ScopedDiskFullForTesting (size_t bytesThatFit) noexcept
    : previousLimit (diskFullLimitBytes)
{
    diskFullLimitBytes = (long long) bytesThatFit;
}

UserFileWriter::ScopedDiskFullForTesting::~ScopedDiskFullForTesting()
{
    diskFullLimitBytes = previousLimit;
}
