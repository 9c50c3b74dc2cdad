/*
 * Exercises FileStore against real files: the completion records in migrations.json, the text log
 * and the shared lock file. Each test gets its stores from one fixture, and stores made there
 * point at the same folder, so several of them can stand for several running products. The tests
 * place files or set their age first, drive the store, then compare the raw bytes or parsed JSON
 * left on disk. The last two tests start threads that wait for each other before calling the
 * stores, to make lock attempts and record updates overlap.
 */
#include "migrations/MigrationFileStore.h"
#include "processor/PathConstants.h"

#include "support/TemporaryHomeTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <regex>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

namespace MigrationFileStoreTests
{
using namespace Migration;

namespace
{
constexpr const char* PRODUCT = "Brelmont Tessary 2";
// Accepts exactly three millisecond digits, then either Z or a signed hh:mm offset. It is spliced
// into larger expressions below, so it must stay free of anchors.
const std::string TIME_STAMP_PATTERN = R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}(Z|[+-]\d{2}:\d{2}))";

Result makeResult (int migrated, int skipped, int failed)
{
    Result r;
    r.migrated = migrated;
    r.skipped = skipped;
    r.failed = failed;
    return r;
}

/** Sets a file's modification time to the millisecond (JUCE's setter rounds to seconds). */
void setModificationTime (const juce::File& file, juce::int64 millisecondsSince1970)
{
    timespec times[2];
    times[0].tv_sec = static_cast<time_t> (millisecondsSince1970 / 1000);
    // The remainder is whole milliseconds, scaled to nanoseconds: 1234 ms becomes 1 s and
    // 234000000 ns. This only works for times from 1970 on, because a negative remainder would
    // give a nanosecond value that utimensat rejects.
    times[0].tv_nsec = static_cast<long> ((millisecondsSince1970 % 1000) * 1000000);
    times[1] = times[0];
    // A failing ASSERT here only leaves this helper. The calling test records the failure but
    // carries on.
    ASSERT_EQ (::utimensat (AT_FDCWD, file.getFullPathName().toRawUTF8(), times, 0), 0);
}

std::string bytesOf (const juce::File& file)
{
    // Loading as data instead of text keeps CR LF pairs visible to the comparisons. The load
    // result is ignored, so an absent file reads as an empty string.
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block.toString().toStdString();
}
} // namespace

// Supplies the paths below one shared folder inside the temporary home, and stores bound to that
// folder. The path helpers only compute names and create nothing, so a test that prepares a file
// by hand first creates the state folder itself. Stores made with different product names still
// share the same records, log and lock.
class MigrationFileStoreTest : public TessaryTest::TemporaryHomeTest
{
protected:
    juce::File sharedFolder() const { return home().getChildFile ("shared"); }
    juce::File stateFolder() const { return sharedFolder().getChildFile ("state"); }
    juce::File doneFile() const { return stateFolder().getChildFile ("migrations.json"); }
    juce::File lockFile() const { return stateFolder().getChildFile ("migrations.lock"); }
    std::unique_ptr<FileStore> makeStore (const juce::String& product = PRODUCT) const
    {
        return std::make_unique<FileStore> (product, sharedFolder());
    }
};

TEST_F (MigrationFileStoreTest, DefaultStoreLivesInTheSharedStateFolder)
{
    FileStore store (PRODUCT);
    EXPECT_FALSE (PathConstants::getSharedDirectory().getChildFile ("state").exists())
        << "constructing creates nothing";

    // The first write has to create the state folder as well, since the check above has just shown
    // that it does not exist.
    store.appendLog ("x");
    EXPECT_TRUE (PathConstants::getSharedDirectory().getChildFile ("state/migrations.log").existsAsFile());
}

TEST_F (MigrationFileStoreTest, FirstCompletionWritesTheGoldenLayout)
{
    auto store = makeStore();
    // Asking before any record exists must answer false without needing the file.
    EXPECT_FALSE (store->isRecordedDone ("presets.v2"));

    store->recordCompletion ("presets.v2", makeResult (3, 1, 0));

    const auto bytes = bytesOf (doneFile());
    // regex_match has to cover the whole content, so this pins member order, two-space
    // indentation, CR LF line ends and the lack of a line break after the last brace. Only the
    // time stamp may vary.
    const std::regex golden ("\\{\r\n"
                             "  \"presets\\.v2\": \\{\r\n"
                             "    \"completedAt\": \""
                             + TIME_STAMP_PATTERN
                             + "\",\r\n"
                               "    \"product\": \"Brelmont Tessary 2\",\r\n"
                               "    \"migrated\": 3,\r\n"
                               "    \"skipped\": 1,\r\n"
                               "    \"failed\": 0\r\n"
                               "  \\}\r\n"
                               "\\}");
    EXPECT_TRUE (std::regex_match (bytes, golden)) << bytes;
    EXPECT_TRUE (store->isRecordedDone ("presets.v2"));
    EXPECT_FALSE (store->isRecordedDone ("other"));
}

TEST_F (MigrationFileStoreTest, RerecordingKeepsPositionAndForeignMembers)
{
    // Starts from compact, single-line JSON with records of other products around "mine".
    // Rewriting may change the formatting, but must keep the foreign members, including "extra"
    // and "note", which the store does not write itself.
    stateFolder().createDirectory();
    doneFile().replaceWithText ("{\"other.first\": {\"completedAt\": \"then\", \"product\": \"Other\", \"migrated\": 1,"
                                " \"skipped\": 0, \"failed\": 0, \"extra\": [1, \"two\"]},"
                                " \"mine\": {\"completedAt\": \"old\", \"product\": \"Old\", \"migrated\": 9,"
                                " \"skipped\": 9, \"failed\": 9},"
                                " \"other.last\": {\"note\": \"kept\"}}");

    auto store = makeStore();
    store->recordCompletion ("mine", makeResult (4, 0, 2));
    // An unknown id goes to the end, while "mine" keeps its second place and has its old counts of
    // 9 replaced by 4, 0 and 2. A result of all zeros is still written as a completion.
    store->recordCompletion ("new.one", makeResult (0, 0, 0));

    const auto bytes = bytesOf (doneFile());
    const std::regex expected ("\\{\r\n"
                               "  \"other\\.first\": \\{\r\n"
                               "    \"completedAt\": \"then\",\r\n"
                               "    \"product\": \"Other\",\r\n"
                               "    \"migrated\": 1,\r\n"
                               "    \"skipped\": 0,\r\n"
                               "    \"failed\": 0,\r\n"
                               "    \"extra\": \\[\r\n"
                               "      1,\r\n"
                               "      \"two\"\r\n"
                               "    \\]\r\n"
                               "  \\},\r\n"
                               "  \"mine\": \\{\r\n"
                               "    \"completedAt\": \""
                               + TIME_STAMP_PATTERN
                               + "\",\r\n"
                                 "    \"product\": \"Brelmont Tessary 2\",\r\n"
                                 "    \"migrated\": 4,\r\n"
                                 "    \"skipped\": 0,\r\n"
                                 "    \"failed\": 2\r\n"
                                 "  \\},\r\n"
                                 "  \"other\\.last\": \\{\r\n"
                                 "    \"note\": \"kept\"\r\n"
                                 "  \\},\r\n"
                                 "  \"new\\.one\": \\{\r\n"
                                 "    \"completedAt\": \""
                               + TIME_STAMP_PATTERN
                               + "\",\r\n"
                                 "    \"product\": \"Brelmont Tessary 2\",\r\n"
                                 "    \"migrated\": 0,\r\n"
                                 "    \"skipped\": 0,\r\n"
                                 "    \"failed\": 0\r\n"
                                 "  \\}\r\n"
                                 "\\}");
    EXPECT_TRUE (std::regex_match (bytes, expected)) << bytes;
}

TEST_F (MigrationFileStoreTest, UnreadableRecordsAreMovedAsideNotOverwritten)
{
    // 200000 unclosed brackets: parsing this must end in an ordinary failure and not exhaust the
    // stack through recursion.
    const std::string deepNesting (200000, '[');

    struct Row
    {
        const char* name;
        std::string content;
    };

    // The array, number and string rows are valid JSON but not objects, so they cannot hold
    // records by id and are treated like text that does not parse.
    const Row rows[] = {
        { "not JSON", "{ this is not json" },
        { "array", "[1, 2, 3]" },
        { "number", "42" },
        { "string", "\"text\"" },
        { "empty file", "" },
        { "hostile nesting", deepNesting },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // Files moved aside by the previous row would otherwise still be there and break the count
        // of exactly one below.
        stateFolder().deleteRecursively();
        stateFolder().createDirectory();
        ASSERT_TRUE (doneFile().replaceWithText (juce::String::fromUTF8 (row.content.c_str())));

        auto store = makeStore();
        EXPECT_FALSE (store->isRecordedDone ("fresh"));
        store->recordCompletion ("fresh", makeResult (1, 0, 0));

        auto parsed = juce::JSON::parse (doneFile());
        ASSERT_NE (parsed.getDynamicObject(), nullptr);
        EXPECT_EQ (parsed.getDynamicObject()->getProperties().size(), 1);
        EXPECT_TRUE (store->isRecordedDone ("fresh"));

        // The name carries a variable part, hence the wildcard. The old content must survive byte
        // for byte, so that replacing an unusable file loses nothing.
        const auto aside = stateFolder().findChildFiles (juce::File::findFiles, false, "migrations.unreadable-*.json");
        ASSERT_EQ (aside.size(), 1);
        EXPECT_EQ (bytesOf (aside[0]), row.content);
    }
}

TEST_F (MigrationFileStoreTest, LogLinesAreAppendedInTheirFormat)
{
    stateFolder().createDirectory();
    stateFolder().getChildFile ("migrations.log").replaceWithText ("earlier line\r\n");

    auto store = makeStore();
    store->appendLog ("presets.v2: moved 3 files");
    // A bare line feed inside a message comes out as CR LF, and the continuation gets no time
    // stamp or product prefix of its own.
    store->appendLog ("presets.v2: two\nlines");

    const auto bytes = bytesOf (stateFolder().getChildFile ("migrations.log"));
    const std::regex expected ("earlier line\r\n" + TIME_STAMP_PATTERN
                               + " \\[Brelmont Tessary 2\\] presets\\.v2: moved 3 files\r\n" + TIME_STAMP_PATTERN
                               + " \\[Brelmont Tessary 2\\] presets\\.v2: two\r\nlines\r\n");
    EXPECT_TRUE (std::regex_match (bytes, expected)) << bytes;
}

TEST_F (MigrationFileStoreTest, TimeStampsEndInZOrTheSignedOffset)
{
    // JUCE counts months from 0, so 2 is March, as the expected text shows. The fields are given
    // as local time, which makes the expected clock digits independent of the machine's time zone.
    const juce::Time moment (2026, 2, 7, 4, 5, 6, 7, true);

    struct Row
    {
        int offsetSeconds;
        const char* suffix;
    };

    // The offset only selects the suffix; the clock digits stay the same in every row. 19800 s is
    // 5 h 30 min. The -1800 row matters because its hour part is 0, so the sign must come from the
    // whole offset and not from the hours.
    for (const auto& row : { Row { 0, "Z" }, Row { 3600, "+01:00" }, Row { 19800, "+05:30" }, Row { -16200, "-04:30" },
                             Row { -1800, "-00:30" }, Row { 50400, "+14:00" } })
    {
        SCOPED_TRACE (row.offsetSeconds);
        EXPECT_EQ (FileStore::formatTimeStamp (moment, row.offsetSeconds),
                   juce::String ("2026-03-07T04:05:06.007") + row.suffix);
    }

    EXPECT_TRUE (std::regex_match (FileStore::currentTimeStamp().toStdString(), std::regex (TIME_STAMP_PATTERN)));
}

TEST_F (MigrationFileStoreTest, LockYoungerThanTenMinutesBlocksAndOlderIsTakenOver)
{
    struct Row
    {
        const char* name;
        juce::int64 ageMs;
        bool expectAcquired;
    };

    // The limit is inclusive: a lock aged exactly 600 s may be taken over. Time passing before the
    // attempt can only make a lock older, so the 10:00 row is stable, while 9:59 leaves one second
    // of slack.
    const Row rows[] = {
        { "fresh", 0, false },           { "9:59", 599 * 1000, false },
        { "10:00", 600 * 1000, true },   { "an hour", 3600 * 1000, true },
        { "unreadable time", -1, true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        stateFolder().deleteRecursively();
        stateFolder().createDirectory();
        ASSERT_TRUE (lockFile().replaceWithText ("{\"product\": \"Other\", \"acquiredAt\": \"then\"}"));
        // The negative age is a marker, not an age: it sets the modification time to 0, which must
        // count as stale.
        setModificationTime (lockFile(), row.ageMs < 0 ? 0 : juce::Time::currentTimeMillis() - row.ageMs);

        auto store = makeStore();
        EXPECT_EQ (store->tryAcquireSharedLock(), row.expectAcquired);

        // Reading the file back shows who owns the lock: a refused attempt must leave the other
        // product's content untouched, and a take-over must replace it.
        auto content = juce::JSON::parse (lockFile());
        EXPECT_EQ (content["product"].toString(), row.expectAcquired ? PRODUCT : "Other");

        if (row.expectAcquired)
        {
            EXPECT_TRUE (
                std::regex_match (content["acquiredAt"].toString().toStdString(), std::regex (TIME_STAMP_PATTERN)));
            store->releaseSharedLock();
            EXPECT_FALSE (lockFile().exists());
        }
    }
}

TEST_F (MigrationFileStoreTest, LockIsExclusiveAndReleaseRemovesOnlyOurOwn)
{
    auto first = makeStore ("First");
    auto second = makeStore ("Second");

    second->releaseSharedLock(); // nothing held, no file: nothing happens
    EXPECT_FALSE (lockFile().exists());

    ASSERT_TRUE (first->tryAcquireSharedLock());
    EXPECT_FALSE (second->tryAcquireSharedLock());
    second->releaseSharedLock();
    EXPECT_TRUE (lockFile().existsAsFile()) << "a store that does not hold the lock must not remove it";

    first->releaseSharedLock();
    EXPECT_FALSE (lockFile().exists());
    ASSERT_TRUE (second->tryAcquireSharedLock());

    // The second holder's lock goes stale and the first takes it over; the second's release
    // must leave the first's lock alone.
    setModificationTime (lockFile(), juce::Time::currentTimeMillis() - 11 * 60 * 1000);
    // 11 minutes is past the limit, so this succeeds although the second store never released and
    // still believes it holds the lock. Release therefore has to check whose lock is on disk, not
    // just whether this store once acquired one.
    ASSERT_TRUE (first->tryAcquireSharedLock());
    second->releaseSharedLock();
    ASSERT_TRUE (lockFile().existsAsFile());
    EXPECT_EQ (juce::JSON::parse (lockFile())["product"].toString(), "First");

    first->releaseSharedLock();
    EXPECT_FALSE (lockFile().exists());
}

TEST_F (MigrationFileStoreTest, CompetingStoresNeverBothWinTheLock)
{
    constexpr int STORES = 8;
    constexpr int ROUNDS = 20;

    for (int round = 0; round < ROUNDS; ++round)
    {
        SCOPED_TRACE (round);

        // Every other round starts from a stale lock, so the take-over path competes as well.
        if (round % 2 == 1)
        {
            stateFolder().createDirectory();
            ASSERT_TRUE (lockFile().replaceWithText ("{}"));
            setModificationTime (lockFile(), juce::Time::currentTimeMillis() - 20 * 60 * 1000);
        }

        std::vector<std::unique_ptr<FileStore>> stores;

        for (int i = 0; i < STORES; ++i)
            stores.push_back (makeStore ("Store " + juce::String (i)));

        std::atomic<int> ready { 0 };
        std::atomic<int> winners { 0 };
        std::vector<std::thread> threads;

        for (auto& store : stores)
            threads.emplace_back (
                [&ready, &winners, s = store.get()]
                {
                    // Counts arrivals and spins until all eight threads are here, so the attempts
                    // start as close together as possible.
                    ++ready;

                    while (ready.load() < STORES)
                        std::this_thread::yield();

                    if (s->tryAcquireSharedLock())
                        ++winners;
                });

        for (auto& t : threads)
            t.join();

        // The winner keeps its lock until all threads have been joined, so a second success could
        // only mean that two stores held it at once. In stale rounds this also covers a store that
        // judged the old lock expired just before another one replaced it.
        EXPECT_EQ (winners.load(), 1);

        // Every store releases, including the seven that lost. Theirs must do nothing, and the
        // winner's must remove the file so that the next round starts without a lock.
        for (auto& store : stores)
            store->releaseSharedLock();

        EXPECT_FALSE (lockFile().exists());
    }
}

// Each completion rewrites one common file, so two overlapping read-and-write cycles could drop a
// record. Six stores writing ten ids each must leave 60 members.
TEST_F (MigrationFileStoreTest, ConcurrentCompletionsLoseNoRecord)
{
    constexpr int STORES = 6;
    constexpr int RECORDS_EACH = 10;

    std::atomic<int> ready { 0 };
    std::vector<std::thread> threads;

    for (int i = 0; i < STORES; ++i)
        threads.emplace_back (
            [this, i, &ready]
            {
                auto store = makeStore ("Store " + juce::String (i));
                ++ready;

                while (ready.load() < STORES)
                    std::this_thread::yield();

                for (int n = 0; n < RECORDS_EACH; ++n)
                {
                    // Ids such as "s0.m0" and "s5.m9" are unique across threads. A repeated id
                    // would replace a record and spoil the final count.
                    const auto id = juce::String ("s") + juce::String (i) + ".m" + juce::String (n);
                    store->recordCompletion (id.toStdString(), makeResult (n, 0, 0));
                }
            });

    for (auto& t : threads)
        t.join();

    auto parsed = juce::JSON::parse (doneFile());
    ASSERT_NE (parsed.getDynamicObject(), nullptr);
    EXPECT_EQ (parsed.getDynamicObject()->getProperties().size(), STORES * RECORDS_EACH);
}
} // namespace MigrationFileStoreTests
