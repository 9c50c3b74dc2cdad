#include "migrations/MigrationFileStore.h"

#include "processor/PathConstants.h"
#include "services/JsonNesting.h"
#include "services/UserFileWriter.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Migration
{
namespace
{
constexpr const char* STATE_FOLDER_NAME = "state";
constexpr const char* UNREADABLE_PREFIX = "migrations.unreadable-";
constexpr const char* LOCK_TOKEN_KEY = "token";
constexpr int FOLDER_MUTEX_WAIT_MS = 5000;
constexpr int FOLDER_MUTEX_RETRY_MS = 2;
constexpr double MILLISECONDS_TO_MINUTES = 0.001 / 60.0;

/** Serialises the short check-and-write steps of every store on this machine (lock take-over,
    lock release, the rewrite of migrations.json) with an advisory lock on the state folder.
    Held for milliseconds only; a file system without such locks leaves the steps unguarded. */
class StateFolderMutex
{
public:
    explicit StateFolderMutex (const juce::File& folder)
    {
        descriptor = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);

        if (descriptor < 0)
            return;

        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) FOLDER_MUTEX_WAIT_MS;

        for (;;)
        {
            if (::flock (descriptor, LOCK_EX | LOCK_NB) == 0)
            {
                locked = true;
                return;
            }

            if (errno != EWOULDBLOCK && errno != EINTR)
                return;

            if (juce::Time::getMillisecondCounter() >= deadline)
            {
                timedOut = true;
                return;
            }

            juce::Thread::sleep (FOLDER_MUTEX_RETRY_MS);
        }
    }

    ~StateFolderMutex()
    {
        if (locked)
            ::flock (descriptor, LOCK_UN);

        if (descriptor >= 0)
            ::close (descriptor);
    }

    /** True when another store kept the folder locked for the whole wait. */
    bool hasTimedOut() const noexcept { return timedOut; }

private:
    int descriptor = -1;
    bool locked = false;
    bool timedOut = false;

    JUCE_DECLARE_NON_COPYABLE (StateFolderMutex)
};

juce::String withCrLf (const juce::String& text)
{
    return text.replace ("\r\n", "\n").replace ("\n", "\r\n");
}

bool writeAllBytes (int descriptor, const char* data, size_t size)
{
    while (size > 0)
    {
        const auto written = ::write (descriptor, data, size);

        if (written < 0)
        {
            if (errno == EINTR)
                continue;

            return false;
        }

        data += written;
        size -= static_cast<size_t> (written);
    }

    return true;
}

/** Writes the text (CR LF, UTF-8, no byte order mark) to a temporary file beside the target and
    renames it over the target only when every byte was written. */
bool replaceAtomically (const juce::File& target, const juce::String& text)
{
    return UserFileWriter::replaceWithText (target, text, "\r\n").wasOk();
}

/** Modification time with millisecond precision (JUCE's File rounds to seconds); 0 when it
    cannot be read. */
juce::int64 modificationTimeMs (const juce::File& file)
{
    struct stat info
    {
    };

    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return 0;

#ifdef JUCE_MAC
    const auto& stamp = info.st_mtimespec;
#else
    const auto& stamp = info.st_mtim;
#endif

    return static_cast<juce::int64> (stamp.tv_sec) * 1000 + static_cast<juce::int64> (stamp.tv_nsec) / 1000000;
}

/** Creates the folder and its missing parents. Unlike File::createDirectory this tolerates
    another program creating the same folders at the same moment. */
void createFolderTree (const juce::File& folder)
{
    if (folder.isDirectory())
        return;

    const auto parent = folder.getParentDirectory();

    if (parent != folder)
        createFolderTree (parent);

    ::mkdir (folder.getFullPathName().toRawUTF8(), 0755);
}

juce::String paddedNumber (int value, int digits)
{
    return juce::String (value).paddedLeft ('0', digits);
}
} // namespace

FileStore::FileStore (const juce::String& name)
    : productName (name)
{
}

FileStore::FileStore (const juce::String& name, const juce::File& sharedDirectory)
    : productName (name)
    , sharedDirectoryOverride (sharedDirectory)
{
}

FileStore::~FileStore() = default;

juce::String FileStore::formatTimeStamp (juce::Time localTime, int utcOffsetSeconds)
{
    juce::String text;
    text << paddedNumber (localTime.getYear(), 4) << '-' << paddedNumber (localTime.getMonth() + 1, 2) << '-'
         << paddedNumber (localTime.getDayOfMonth(), 2) << 'T' << paddedNumber (localTime.getHours(), 2) << ':'
         << paddedNumber (localTime.getMinutes(), 2) << ':' << paddedNumber (localTime.getSeconds(), 2) << '.'
         << paddedNumber (localTime.getMilliseconds(), 3);

    if (utcOffsetSeconds == 0)
        return text + "Z";

    const int offsetMinutes = std::abs (utcOffsetSeconds) / 60;
    text << (utcOffsetSeconds < 0 ? '-' : '+') << paddedNumber (offsetMinutes / 60, 2) << ':'
         << paddedNumber (offsetMinutes % 60, 2);
    return text;
}

juce::String FileStore::currentTimeStamp()
{
    const auto now = juce::Time::getCurrentTime();
    return formatTimeStamp (now, now.getUTCOffsetSeconds());
}

juce::File FileStore::stateDirectory() const
{
    const auto shared =
        sharedDirectoryOverride != juce::File() ? sharedDirectoryOverride : PathConstants::getSharedDirectory();
    auto folder = shared.getChildFile (STATE_FOLDER_NAME);

    createFolderTree (folder);

    return folder;
}

juce::var FileStore::readDoneLog() const
{
    const auto file = stateDirectory().getChildFile (DONE_FILE_NAME);

    if (! file.existsAsFile())
        return {};

    return JsonNesting::parseBounded (file.loadFileAsString());
}

bool FileStore::isRecordedDone (const std::string& id) const
{
    if (id.empty())
        return false;

    const auto parsed = readDoneLog();
    auto* records = parsed.getDynamicObject();
    return records != nullptr && records->hasProperty (juce::Identifier (juce::String::fromUTF8 (id.c_str())));
}

void FileStore::recordCompletion (const std::string& id, const Result& result)
{
    if (id.empty())
        return;

    const auto folder = stateDirectory();
    const StateFolderMutex mutex (folder);

    if (mutex.hasTimedOut())
        return;

    const auto file = folder.getChildFile (DONE_FILE_NAME);
    auto parsed = readDoneLog();
    juce::DynamicObject::Ptr records = parsed.getDynamicObject();

    if (records == nullptr)
    {
        // The file is shared with other products: what cannot be read here is kept for them (or
        // for the user) under another name instead of being overwritten.
        if (file.existsAsFile())
        {
            const auto now = juce::Time::getCurrentTime();
            const auto aside = folder.getChildFile (UNREADABLE_PREFIX + now.formatted ("%Y%m%dT%H%M%S") + ".json")
                                   .getNonexistentSibling (false);

            if (! file.moveFileTo (aside))
                return;
        }

        records = new juce::DynamicObject();
    }

    auto record = std::make_unique<juce::DynamicObject>();
    record->setProperty ("completedAt", currentTimeStamp());
    record->setProperty ("product", productName);
    record->setProperty ("migrated", result.migrated);
    record->setProperty ("skipped", result.skipped);
    record->setProperty ("failed", result.failed);

    records->setProperty (juce::Identifier (juce::String::fromUTF8 (id.c_str())), juce::var (record.release()));

    replaceAtomically (file, juce::JSON::toString (juce::var (records.get()), false));
}

void FileStore::appendLog (const std::string& line)
{
    const auto text =
        withCrLf (currentTimeStamp() + " [" + productName + "] " + juce::String::fromUTF8 (line.c_str()) + "\r\n");
    const auto path = stateDirectory().getChildFile (LOG_FILE_NAME).getFullPathName();

    // One write on a descriptor opened for appending keeps lines of several programs whole.
    const int descriptor = ::open (path.toRawUTF8(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);

    if (descriptor < 0)
        return;

    const char* utf8 = text.toRawUTF8();
    writeAllBytes (descriptor, utf8, text.getNumBytesAsUTF8());
    ::close (descriptor);
}

bool FileStore::tryAcquireSharedLock()
{
    const auto folder = stateDirectory();
    const StateFolderMutex mutex (folder);

    if (mutex.hasTimedOut())
        return false;

    const auto lockFile = folder.getChildFile (LOCK_FILE_NAME);

    if (lockFile.exists() && ! lockFile.isDirectory())
    {
        const auto nowMs = juce::Time::currentTimeMillis();
        const double ageMinutes = static_cast<double> (nowMs - modificationTimeMs (lockFile)) * MILLISECONDS_TO_MINUTES;

        if (ageMinutes < STALE_LOCK_MINUTES)
            return false;

        lockFile.deleteFile();
    }

    const auto token = juce::Uuid().toDashedString();

    auto content = std::make_unique<juce::DynamicObject>();
    content->setProperty ("product", productName);
    content->setProperty ("acquiredAt", currentTimeStamp());
    content->setProperty (LOCK_TOKEN_KEY, token);
    const auto text = withCrLf (juce::JSON::toString (juce::var (content.release()), false));

    // Creating the file exclusively makes the test and the taking of the lock one step, also
    // against programs that do not use the folder mutex.
    const int descriptor =
        ::open (lockFile.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);

    if (descriptor < 0)
        return false;

    const bool written = writeAllBytes (descriptor, text.toRawUTF8(), text.getNumBytesAsUTF8());

    if (::close (descriptor) != 0 || ! written)
    {
        lockFile.deleteFile();
        return false;
    }

    heldLockToken = token;
    return true;
}

void FileStore::releaseSharedLock()
{
    if (heldLockToken.isEmpty())
        return;

    const auto folder = stateDirectory();
    const StateFolderMutex mutex (folder);
    const auto lockFile = folder.getChildFile (LOCK_FILE_NAME);

    // A lock that is not ours (ours went stale and another program took it over) stays.
    if (lockFile.existsAsFile())
    {
        const auto content = JsonNesting::parseBounded (lockFile.loadFileAsString());

        if (content.getDynamicObject() != nullptr
            && content.getProperty (LOCK_TOKEN_KEY, {}).toString() == heldLockToken)
            lockFile.deleteFile();
    }

    heldLockToken = {};
}
} // namespace Migration
