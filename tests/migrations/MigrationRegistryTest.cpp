/*
 * Checks how Registry detects pending migrations, tells its listeners and carries out a run.
 * Definitions are built from lambdas that return chosen counts and results, and a fake store turns
 * the calls it receives into strings. Comparing that event list with an expected one fixes the
 * order of locking, detecting, running, logging, recording and releasing. The later tests cover
 * the ways a run can differ: unshared scope, refusal, a selection of items and a callback that
 * throws.
 */
#include "migrations/MigrationRegistry.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace MigrationRegistryTests
{
using namespace Migration;

namespace
{
/** Records every call in a shared event list, so tests can check the order of steps. */
class RecordingStore : public Store
{
public:
    explicit RecordingStore (std::vector<std::string>& eventList)
        : events (eventList)
    {
    }

    bool isRecordedDone (const std::string& id) const override
    {
        // Writing from a const method compiles because the member is a reference, and constness
        // does not extend to the list it refers to. The list must outlive the store; the tests
        // ensure this by declaring it before the registry.
        events.push_back ("done?:" + id);
        return false;
    }

    void recordCompletion (const std::string& id, const Result& result) override
    {
        // Counts are packed as migrated/skipped/failed, so 2 migrated and 1 skipped reads
        // "record:shared:2/1/0".
        events.push_back ("record:" + id + ":" + std::to_string (result.migrated) + "/"
                          + std::to_string (result.skipped) + "/" + std::to_string (result.failed));
    }

    void appendLog (const std::string& line) override { events.push_back ("log:" + line); }

    bool tryAcquireSharedLock() override
    {
        // The attempt is logged even when it is refused, which lets a test tell a refused lock
        // from one that was never requested.
        events.push_back ("lock");
        return lockAvailable;
    }

    void releaseSharedLock() override { events.push_back ("release"); }

    bool lockAvailable = true;

private:
    std::vector<std::string>& events;
};

// Builds a definition whose detection returns a fixed count, also after it has run, so running it
// does not change what is pending. The lambdas copy the events pointer, not the list, so a list
// passed in must live as long as the definition; with null they log nothing.
Definition makeDefinition (const std::string& id, int count, std::vector<std::string>* events = nullptr)
{
    Definition d;
    d.id = id;
    d.detect = [count, events, id]
    {
        if (events != nullptr)
            events->push_back ("detect:" + id);

        return count;
    };
    d.run = [events, id] (RunProgress& progress)
    {
        // Logging the total shows which count the registry handed to the run.
        if (events != nullptr)
            events->push_back ("run:" + id + ":total=" + std::to_string (progress.total));

        Result r;
        r.migrated = 2;
        r.skipped = 1;
        r.lines = { "first", "second" };
        return r;
    };
    return d;
}
} // namespace

TEST (MigrationRegistry, WithoutDefinitionsDetectionFindsNothingAndNotifiesNobody)
{
    Registry registry;
    int calls = 0;
    EXPECT_EQ (registry.addListener ([&calls] { ++calls; }), 1);

    // Two passes with an empty result are no change, not even the first one, so the listener stays
    // silent.
    registry.refreshDetection();
    registry.refreshDetection();

    EXPECT_TRUE (registry.pending.empty());
    EXPECT_EQ (calls, 0);
    EXPECT_EQ (registry.find ("anything"), nullptr);
}

TEST (MigrationRegistry, DetectionKeepsPositiveCountsAndCollectsFailedPreconditions)
{
    Registry registry;
    registry.definitions.push_back (makeDefinition ("zero", 0));
    // Zero and negative counts both mean nothing to do, and a definition without a detect function
    // is skipped instead of being called. Of the five definitions only "blocked" and "ready"
    // become pending.
    registry.definitions.push_back (makeDefinition ("negative", -4));
    registry.definitions.push_back (makeDefinition ("none", 1));
    registry.definitions.back().detect = nullptr;

    auto blocked = makeDefinition ("blocked", 5);
    int checksCalled = 0;
    blocked.preconditions.push_back ({ [&checksCalled]
                                       {
                                           ++checksCalled;
                                           return false;
                                       },
                                       "a",
                                       nullptr,
                                       {} });
    // A precondition with an empty check counts as fulfilled. It must not be called, since
    // invoking an empty std::function throws.
    blocked.preconditions.push_back ({ {}, "no check", nullptr, {} });
    blocked.preconditions.push_back ({ [&checksCalled]
                                       {
                                           ++checksCalled;
                                           return true;
                                       },
                                       "holds",
                                       nullptr,
                                       {} });
    blocked.preconditions.push_back ({ [&checksCalled]
                                       {
                                           ++checksCalled;
                                           return false;
                                       },
                                       "b",
                                       nullptr,
                                       {} });
    registry.definitions.push_back (std::move (blocked));
    registry.definitions.push_back (makeDefinition ("ready", 2));

    registry.refreshDetection();

    ASSERT_EQ (registry.pending.size(), 2u);
    // Entries hold the address of the element in the definitions list, not a copy, so here the
    // list is completely filled before detection runs. Pending entries keep the order of the
    // definitions: indices 3 and 4.
    EXPECT_EQ (registry.pending[0].definition, &registry.definitions[3]);
    EXPECT_EQ (registry.pending[0].count, 5);
    ASSERT_EQ (registry.pending[0].failedPreconditions.size(), 2u);
    EXPECT_STREQ (registry.pending[0].failedPreconditions[0]->messageKey, "a");
    EXPECT_STREQ (registry.pending[0].failedPreconditions[1]->messageKey, "b");
    // The three are "a", "holds" and "b". A failed precondition does not remove the entry; it
    // stays pending with its failures listed in order.
    EXPECT_EQ (checksCalled, 3) << "every check runs, also after a first failure";
    EXPECT_EQ (registry.pending[1].definition, &registry.definitions[4]);
    EXPECT_TRUE (registry.pending[1].failedPreconditions.empty());
    EXPECT_EQ (registry.find ("ready"), &registry.definitions[4]);
}

TEST (MigrationRegistry, DetectionNotifiesOnlyWhenDefinitionCountOrNumberOfFailuresChanges)
{
    Registry registry;
    int count = 3;
    bool firstHolds = false;
    bool secondHolds = true;

    Definition d;
    d.id = "m";
    // Captured by reference, so each step below can change what the next detection sees without
    // replacing the definition.
    d.detect = [&count] { return count; };
    d.run = [] (RunProgress&) { return Result {}; };
    d.preconditions.push_back ({ [&firstHolds] { return firstHolds; }, "first", nullptr, {} });
    d.preconditions.push_back ({ [&secondHolds] { return secondHolds; }, "second", nullptr, {} });
    registry.definitions.push_back (std::move (d));

    int notifications = 0;
    registry.addListener ([&notifications] { ++notifications; });

    struct Step
    {
        const char* what;
        int count;
        bool firstHolds;
        bool secondHolds;
        int expectedNotifications;
    };

    // The expected numbers are running totals. In the third step the failing precondition changes
    // from the first to the second, but the number of failures stays 1, so nobody is notified. In
    // the fifth it rises from 1 to 2 and the total goes from 2 to 3.
    const Step steps[] = {
        { "becomes pending", 3, false, true, 1 },
        { "nothing changed", 3, false, true, 1 },
        { "other precondition fails instead", 3, true, false, 1 },
        { "count changes", 4, true, false, 2 },
        { "both fail", 4, false, false, 3 },
        { "no longer pending", 0, false, false, 4 },
        { "still not pending", 0, true, true, 4 },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        count = step.count;
        firstHolds = step.firstHolds;
        secondHolds = step.secondHolds;
        registry.refreshDetection();
        EXPECT_EQ (notifications, step.expectedNotifications);
    }
}

TEST (MigrationRegistry, ListenerIdsGrowAndNotifyWorksOnACopy)
{
    Registry registry;
    std::vector<std::string> calls;

    const int first = registry.addListener ([&] { calls.push_back ("first"); });
    int second = 0;
    int third = 0;
    // The id is only known once addListener returns, so the callback must capture it by reference;
    // a copy would still hold 0. That is fine because the callback first runs in notify, after the
    // assignment.
    second = registry.addListener (
        [&]
        {
            calls.push_back ("second");
            registry.removeListener (second); // itself
            registry.removeListener (third);  // not reached yet
            registry.addListener ([&] { calls.push_back ("added"); });
        });
    third = registry.addListener ([&] { calls.push_back ("third"); });
    EXPECT_EQ (first, 1);
    EXPECT_EQ (second, 2);
    EXPECT_EQ (third, 3);
    registry.addListener ({}); // 4: empty, skipped

    registry.notify();
    // The round works on the listeners present at its start: "third" is still called although it
    // was just removed, and "added" has to wait for the next round.
    EXPECT_EQ (calls, (std::vector<std::string> { "first", "second", "third" }));

    calls.clear();
    registry.notify();
    EXPECT_EQ (calls, (std::vector<std::string> { "first", "added" }));

    registry.removeListener (first);
    registry.removeListener (99);
    // Ids 1 to 3 are the named listeners, 4 the empty one and 5 the one added during notify, so 6
    // comes next. Removing the unknown id 99 has no effect.
    EXPECT_EQ (registry.addListener ([] {}), 6) << "removed ids are never handed out again";
}

TEST (MigrationRegistry, RunDefinitionFollowsItsStepsInOrder)
{
    std::vector<std::string> events;
    Registry registry;
    registry.store = std::make_shared<RecordingStore> (events);
    registry.definitions.push_back (makeDefinition ("shared", 2, &events));
    registry.definitions.back().scope = 1;

    // Detects once up front so that the definition is already pending. Otherwise the detection
    // after the run would find a change and cause a second notification.
    registry.refreshDetection();
    events.clear();

    registry.addListener (
        [&]
        {
            // Captures the state a listener sees: the session record must already be stored and
            // the running flag cleared by the time it is called.
            events.push_back ("listener:records=" + std::to_string (registry.sessionRecords.size())
                              + ":running=" + std::to_string (registry.running));
        });

    int reports = 0;
    const auto result = registry.runDefinition (
        registry.definitions[0], [&reports] (int, int) { ++reports; }, nullptr);

    // Detection runs again under the lock, because another instance may have done the work in the
    // meantime, and its count becomes the run's total. Log lines get the id as prefix. The record
    // is written before the release, and the last detection comes after it.
    const std::vector<std::string> expected = {
        "lock",
        "detect:shared",
        "run:shared:total=2",
        "log:shared: first",
        "log:shared: second",
        "record:shared:2/1/0",
        "release",
        "detect:shared",
        "listener:records=1:running=0",
    };
    EXPECT_EQ (events, expected);
    EXPECT_EQ (result.migrated, 2);
    EXPECT_EQ (result.lines, (std::vector<std::string> { "first", "second" }));
    ASSERT_EQ (registry.sessionRecords.size(), 1u);
    EXPECT_EQ (registry.sessionRecords[0].definitionId, "shared");
    EXPECT_EQ (registry.sessionRecords[0].result.skipped, 1);
    EXPECT_FALSE (registry.running);
    // The progress callback belongs to the run function, which never uses it here; the registry
    // makes no reports of its own.
    EXPECT_EQ (reports, 0);
}

TEST (MigrationRegistry, UnsharedRunTakesNoLockAndPendingChangeNotifiesTwice)
{
    std::vector<std::string> events;
    Registry registry;
    registry.store = std::make_shared<RecordingStore> (events);

    int remaining = 1;
    Definition d;
    d.id = "local";
    d.scope = 0;
    d.detect = [&remaining] { return remaining; };
    d.run = [&remaining] (RunProgress&)
    {
        // Makes the detection after the run return 0, so the entry disappears from the pending
        // list.
        remaining = 0;
        Result r;
        r.failed = 1;
        return r;
    };
    registry.definitions.push_back (std::move (d));
    registry.refreshDetection();
    ASSERT_EQ (registry.pending.size(), 1u);

    int notifications = 0;
    registry.addListener ([&notifications] { ++notifications; });
    events.clear();

    registry.runDefinition (registry.definitions[0], {}, nullptr);

    // With scope 0 neither "lock" nor "release" appears.
    EXPECT_EQ (events, (std::vector<std::string> { "record:local:0/0/1" })) << "every item failed, still recorded once";
    EXPECT_TRUE (registry.pending.empty());
    // One notification comes from the pending list changing from one entry to none, the other from
    // the end of the run itself.
    EXPECT_EQ (notifications, 2);
}

TEST (MigrationRegistry, RefusedRunsLeaveNoTrace)
{
    struct Row
    {
        const char* name;
        bool nested;
        bool lockAvailable;
        std::string expectedLine;
    };

    // The first row calls runDefinition from inside a run, the second has the store refuse the
    // lock. The refusal is reported only through the returned lines, and neither case writes it to
    // the log.
    const Row rows[] = {
        { "another run in progress", true, true, "outer: another migration is running" },
        { "lock held elsewhere", false, false, "outer: shared migration lock held by another instance; try again" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        std::vector<std::string> events;
        Registry registry;
        auto store = std::make_shared<RecordingStore> (events);
        store->lockAvailable = row.lockAvailable;
        registry.store = store;

        Result innerResult;
        Definition d;
        d.id = "outer";
        d.scope = 1;
        d.detect = [] { return 1; };
        d.run = [&] (RunProgress&)
        {
            if (row.nested)
                innerResult = registry.runDefinition (registry.definitions[0], {}, nullptr);

            Result r;
            r.migrated = 1;
            return r;
        };
        registry.definitions.push_back (std::move (d));

        int notifications = 0;
        registry.addListener ([&notifications] { ++notifications; });

        const auto result = registry.runDefinition (registry.definitions[0], {}, nullptr);

        if (row.nested)
        {
            EXPECT_EQ (innerResult.lines, (std::vector<std::string> { row.expectedLine }));
            EXPECT_EQ (innerResult.migrated, 0);
            EXPECT_EQ (result.migrated, 1) << "the outer run is unaffected";
            EXPECT_EQ (registry.sessionRecords.size(), 1u);
            // A single "lock" shows that the nested call was turned away before it touched the
            // store. It also must not release the outer run's lock, which happens just once at the
            // end.
            EXPECT_EQ (events, (std::vector<std::string> { "lock", "record:outer:1/0/0", "release" }));
        }
        else
        {
            EXPECT_EQ (result.lines, (std::vector<std::string> { row.expectedLine }));
            EXPECT_TRUE (registry.sessionRecords.empty());
            // No "release" may follow a refused lock, since it belongs to someone else, and
            // nothing is recorded.
            EXPECT_EQ (events, (std::vector<std::string> { "lock" }));
            EXPECT_EQ (notifications, 0);
        }

        EXPECT_FALSE (registry.running);
    }
}

TEST (MigrationRegistry, SelectionChoosesBetweenRunAndRunSelected)
{
    struct Row
    {
        const char* name;
        bool giveSelection;
        bool all;
        bool hasRunSelected;
        std::string expectedCall;
    };

    // runSelected is used only when a selection is given, it is not marked as all, and the
    // definition offers the function. Its total is then the number of chosen items, 3, instead of
    // the detected 7. In the third row the run falls back to everything detected, despite the
    // narrower selection.
    const Row rows[] = {
        { "no selection", false, false, true, "run total=7" },
        { "selection of all", true, true, true, "run total=7" },
        { "selection without runSelected", true, false, false, "run total=7" },
        { "selection of items", true, false, true, "runSelected total=3 items=3" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        Registry registry;
        std::string call;

        Definition d;
        d.id = "pick";
        d.detect = [] { return 7; };
        d.run = [&call] (RunProgress& p)
        {
            call = "run total=" + std::to_string (p.total);
            return Result {};
        };

        if (row.hasRunSelected)
            d.runSelected = [&call] (RunProgress& p, const Selection& s)
            {
                call = "runSelected total=" + std::to_string (p.total) + " items=" + std::to_string (s.itemIds.size());
                return Result {};
            };

        registry.definitions.push_back (std::move (d));

        Selection selection;
        selection.all = row.all;
        // Filled in every row, also when all is set, to show that the item list is then ignored.
        selection.itemIds = { "a", "b", "c" };

        registry.runDefinition (registry.definitions[0], {}, row.giveSelection ? &selection : nullptr);
        EXPECT_EQ (call, row.expectedCall);
        EXPECT_EQ (registry.sessionRecords.size(), 1u) << "a run without store still keeps its record";
    }
}

TEST (MigrationRegistry, ThrowingCallbackIsRecordedAsFailedAndReleasesTheLock)
{
    struct Row
    {
        const char* name;
        std::function<void()> thrower;
        std::string expectedLine;
    };

    // The second row throws an int, which a handler for std::exception does not catch, so it needs
    // a catch-all and a fixed text.
    const Row rows[] = {
        { "standard exception", [] { throw std::runtime_error ("disk gone"); }, "run failed: disk gone" },
        { "anything else", [] { throw 42; }, "run failed: unknown error" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        std::vector<std::string> events;
        Registry registry;
        registry.store = std::make_shared<RecordingStore> (events);

        bool shouldThrow = true;
        Definition d;
        d.id = "fragile";
        d.scope = 1;
        d.detect = [] { return 2; };
        d.run = [&] (RunProgress&)
        {
            // Read through a reference, so the flag still takes effect after the definition has
            // been moved into the registry.
            if (shouldThrow)
                row.thrower();

            Result r;
            r.migrated = 2;
            return r;
        };
        registry.definitions.push_back (std::move (d));

        const auto result = registry.runDefinition (registry.definitions[0], {}, nullptr);

        // An exception leaves no usable result, so the whole detected count of 2 is reported as
        // failed.
        EXPECT_EQ (result.failed, 2);
        EXPECT_EQ (result.lines, (std::vector<std::string> { row.expectedLine }));
        // Logging, recording and releasing follow as after a normal run. Skipping the release
        // would leave the shared lock held. The log line carries the id, while the returned line
        // does not.
        EXPECT_EQ (events, (std::vector<std::string> { "lock", "log:fragile: " + row.expectedLine,
                                                       "record:fragile:0/0/2", "release" }));
        EXPECT_FALSE (registry.running);
        ASSERT_EQ (registry.sessionRecords.size(), 1u);
        EXPECT_EQ (registry.sessionRecords[0].result.failed, 2);

        shouldThrow = false;
        // This would be refused if the exception had left the running flag set.
        EXPECT_EQ (registry.runDefinition (registry.definitions[0], {}, nullptr).migrated, 2)
            << "a later run is not refused";
    }
}
} // namespace MigrationRegistryTests
