#pragma once

#include "migrations/MigrationStore.h"

#include <juce_core/juce_core.h>

namespace Migration
{
/** The store kept in three files of the state folder that the maker's products share:
    migrations.json (completion records), migrations.log (appended lines) and migrations.lock
    (the cross-process lock). Every operation opens, changes and closes its file; failures are
    not reported, and a migrations.json that cannot be read is moved aside, never overwritten. */
class FileStore : public Store
{
public:
    /** A store in the "state" folder of PathConstants::getSharedDirectory(). */
    explicit FileStore (const juce::String& productName);

    /** A store in the "state" folder of the given shared folder. */
    FileStore (const juce::String& productName, const juce::File& sharedDirectory);

    ~FileStore() override;

    bool isRecordedDone (const std::string& id) const override;
    void recordCompletion (const std::string& id, const Result& result) override;
    void appendLog (const std::string& line) override;
    bool tryAcquireSharedLock() override;
    void releaseSharedLock() override;

    /** The product name written into records and log lines. */
    const juce::String& getProductName() const noexcept { return productName; }

    /** The time stamp form of the files: local date and time with milliseconds, then "Z" for a
        zero offset or the signed offset "+hh:mm". */
    static juce::String formatTimeStamp (juce::Time localTime, int utcOffsetSeconds);

    /** formatTimeStamp for the current time and the local offset. */
    static juce::String currentTimeStamp();

    /** A lock file at least this old is taken over. */
    static constexpr double STALE_LOCK_MINUTES = 10.0;

    static constexpr const char* DONE_FILE_NAME = "migrations.json";
    static constexpr const char* LOG_FILE_NAME = "migrations.log";
    static constexpr const char* LOCK_FILE_NAME = "migrations.lock";

private:
    /** The state folder, created when missing. */
    juce::File stateDirectory() const;

    /** The parsed migrations.json, or void when it does not exist as a file. */
    juce::var readDoneLog() const;

    juce::String productName;
    juce::File sharedDirectoryOverride;

    /** The token written into the lock file we hold; empty while we hold none. */
    juce::String heldLockToken;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileStore)
};
} // namespace Migration
