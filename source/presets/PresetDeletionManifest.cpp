#include "presets/PresetDeletionManifest.h"

#include "presets/PresetXml.h"
#include "processor/PathConstants.h"
#include "services/JsonNesting.h"
#include "services/UserFileWriter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace
{
constexpr const char* DELETED_UUIDS_KEY = "deleted_uuids";
constexpr const char* DELETED_AT_KEY = "deleted_at";
constexpr const char* LOCK_FILE_NAME = "preset_deletions.json.lock";
constexpr const char* UNREADABLE_SUFFIX = ".unreadable";
constexpr const char* LINE_END = "\r\n";
constexpr int LOCK_WAIT_MS = 5000;
constexpr int LOCK_RETRY_MS = 2;
constexpr int FOLDER_CREATION_ATTEMPTS = 4;

/** An exclusive advisory lock on a lock file beside the log, held for one read-modify-write. */
class ScopedLogLock
{
public:
    explicit ScopedLogLock (const juce::File& lockFile)
    {
        descriptor = ::open (lockFile.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);

        if (descriptor < 0)
            return;

        const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (LOCK_WAIT_MS);

        for (;;)
        {
            if (::flock (descriptor, LOCK_EX | LOCK_NB) == 0)
            {
                locked = true;
                return;
            }

            if ((errno != EWOULDBLOCK && errno != EINTR) || juce::Time::getMillisecondCounter() >= deadline)
                return;

            juce::Thread::sleep (LOCK_RETRY_MS);
        }
    }

    ~ScopedLogLock()
    {
        if (locked)
            ::flock (descriptor, LOCK_UN);

        if (descriptor >= 0)
            ::close (descriptor);
    }

    bool isLocked() const noexcept { return locked; }

private:
    int descriptor = -1;
    bool locked = false;

    JUCE_DECLARE_NON_COPYABLE (ScopedLogLock)
};

// Another writer may be creating the same folders at the same moment, which makes a creation step
// fail although the folder then exists: what counts is that it exists afterwards.
bool ensureFolderWithRetries (const juce::File& folder)
{
    for (int attempt = 0; attempt < FOLDER_CREATION_ATTEMPTS && ! folder.isDirectory(); ++attempt)
        (void) folder.createDirectory();

    return folder.isDirectory();
}

// Keeps a log that is not ours to understand: the next free sibling name, never overwritten.
bool moveAside (const juce::File& log)
{
    const auto aside = log.getSiblingFile (log.getFileName() + UNREADABLE_SUFFIX).getNonexistentSibling (false);
    return log.moveFileTo (aside);
}
} // namespace

juce::File PresetDeletionManifest::getLogFile()
{
    return PathConstants::getSharedDirectory().getChildFile (LOG_FILE_NAME);
}

juce::String PresetDeletionManifest::extractUuidFromPreset (const juce::File& presetFile)
{
    if (const auto root = PresetXml::parseFile (presetFile))
        return root->getStringAttribute ("preset_uuid");

    return {};
}

bool PresetDeletionManifest::logDeletion (const juce::String& uuid)
{
    return logDeletion (uuid, juce::Time::getCurrentTime());
}

bool PresetDeletionManifest::logDeletion (const juce::String& uuid, const juce::Time& deletedAt)
{
    if (uuid.isEmpty())
        return true;

    const auto log = getLogFile();
    const auto folder = log.getParentDirectory();

    if (! ensureFolderWithRetries (folder))
        return false;

    const ScopedLogLock lock (folder.getChildFile (LOCK_FILE_NAME));

    // Without the lock another product may be rewriting the log; writing now could lose its entry.
    if (! lock.isLocked())
        return false;

    juce::var content;

    if (log.existsAsFile())
    {
        const auto text = log.loadFileAsString();
        content = JsonNesting::parseBounded (text);

        if (content.getDynamicObject() == nullptr)
        {
            content = juce::var();

            if (text.isNotEmpty() && ! moveAside (log))
                return false;
        }
    }
    else if (log.exists())
    {
        return false;
    }

    if (content.getDynamicObject() == nullptr)
        content = new juce::DynamicObject();

    auto* object = content.getDynamicObject();
    auto uuids = object->getProperty (DELETED_UUIDS_KEY);

    if (! uuids.isArray())
        uuids = juce::Array<juce::var>();

    for (const auto& logged : *uuids.getArray())
        if (logged.toString() == uuid)
            return true;

    uuids.append (uuid);
    object->setProperty (DELETED_UUIDS_KEY, uuids);

    auto times = object->getProperty (DELETED_AT_KEY);

    if (times.getDynamicObject() == nullptr)
        times = new juce::DynamicObject();

    times.getDynamicObject()->setProperty (uuid, deletedAt.toISO8601 (true));
    object->setProperty (DELETED_AT_KEY, times);

    // A log the disk cannot take whole keeps its old content, entries of the other products included.
    return UserFileWriter::replaceWithText (log, juce::JSON::toString (content, false), LINE_END).wasOk();
}
