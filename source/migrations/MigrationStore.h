#pragma once

#include "migrations/MigrationModel.h"

#include <string>

namespace Migration
{
/** Where the registry keeps completion records, log lines and the shared lock. */
class Store
{
public:
    virtual ~Store() = default;

    /** True when a completion of this id has been recorded. */
    virtual bool isRecordedDone (const std::string& id) const = 0;

    /** Records (or re-records) the completion of a run. */
    virtual void recordCompletion (const std::string& id, const Result& result) = 0;

    /** Appends one line to the log. */
    virtual void appendLog (const std::string& line) = 0;

    /** True when this program now holds the lock shared by every program using the store. */
    virtual bool tryAcquireSharedLock() = 0;

    /** Gives back a lock taken with tryAcquireSharedLock. */
    virtual void releaseSharedLock() = 0;
};
} // namespace Migration
