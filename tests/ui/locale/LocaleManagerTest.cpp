/*
 * Exercises the process-wide locale manager: loading by code, text lookup, listener notification,
 * use from other threads and the JSON parser. A load on the message thread swaps the table at once
 * but reports it through a posted message, so tests must pump messages before they count calls.
 * The manager outlives every test, which is why the fixture starts from English with an empty
 * queue and unregisters its listeners at the end. A probe listener marks the point where earlier
 * notifications have been delivered.
 */
#include "ui/locale/LocaleManager.h"

#include "support/MessageLoop.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

namespace LocaleManagerTests
{
// The count is raised before onChange runs, so a callback that removes its own listener is still
// counted.
struct CountingListener final : LocaleListener
{
    void localeChanged() override
    {
        ++calls;

        if (onChange)
            onChange();
    }

    int calls = 0;
    std::function<void()> onChange;
};

/** Registers listeners for one test and always unregisters them, so the process-wide manager
    never keeps a pointer to a listener that is gone. */
class LocaleManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The load posts a notification; pumping here delivers it before a test adds listeners, so
        // their counts start at 0.
        manager.loadLocale ("en");
        TessaryTest::pumpMessages (10);
    }

    void TearDown() override
    {
        // Slots can be null because a test may delete a listener. Listeners are removed before the
        // pump, so an onChange that captured a test's locals cannot run after they are gone.
        for (auto& listener : listeners)
            if (listener != nullptr)
                manager.removeLocaleListener (listener.get());

        // Repeated here because loadAndDrain() can return early on a failed ASSERT with the probe
        // still registered.
        manager.removeLocaleListener (&probe);
        TessaryTest::pumpMessages (10);
    }

    CountingListener& addListener()
    {
        // Held by pointer so a listener's address, which the manager keeps, stays the same when
        // the vector grows.
        listeners.push_back (std::make_unique<CountingListener>());
        manager.addLocaleListener (listeners.back().get());
        return *listeners.back();
    }

    // Posts a load that is known to notify and pumps until that notification arrives; anything
    // posted before it has been delivered by then, because posted messages run in order.
    void loadAndDrain (const juce::String& code)
    {
        manager.addLocaleListener (&probe);
        // The probe's count carries over between calls, so arrival is judged by an increase and
        // not by a fixed number.
        const auto before = probe.calls;
        manager.loadLocale (code);
        ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return probe.calls > before; }));
        manager.removeLocaleListener (&probe);
    }

    LocaleManager& manager = LocaleManager::getInstance();
    std::vector<std::unique_ptr<CountingListener>> listeners;
    CountingListener probe;
};

TEST_F (LocaleManagerTest, MatchesLanguageCodesIgnoringCaseAndKeepsTheCodeAsPassed)
{
    struct Row
    {
        const char* code;
        // The "_comment" entry differs in every locale file, so it shows which table was really
        // loaded.
        const char* expectedComment;
    };

    const Row rows[] = {
        { "EN", "Tessary 2 - English Locale" },  { "Ru", "Tessary 2 - Russian Locale" },
        { "JP", "Tessary 2 - Japanese Locale" }, { "pT", "Tessary 2 - Portuguese Locale" },
        { "DE", "Tessary 2 - German Locale" },   { "Es", "Tessary 2 - Spanish Locale" },
        { "FR", "Tessary 2 - French Locale" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.code);
        manager.loadLocale (row.code);
        // The reported language is in lower case however the code was written: "pT" gives "pt".
        EXPECT_EQ (manager.getCurrentLanguage(), juce::String (row.code).toLowerCase());
        EXPECT_EQ (manager.getString ("_comment"), juce::String::fromUTF8 (row.expectedComment));
    }

    manager.loadLocale ("en");
}

TEST_F (LocaleManagerTest, IgnoresUnknownCodesWithoutNotifying)
{
    // Starting from German makes a silent fall back to English visible. The listener is added only
    // after this load has been delivered, so it does not count it.
    loadAndDrain ("de");
    auto& listener = addListener();
    const auto germanTitle = manager.getString ("update_title");

    // "ja" is unknown because the code in use is "jp"; "english" and "e" show that neither a
    // longer word nor a prefix matches.
    for (const auto* code : { "ja", "it", "", "english", "e" })
    {
        SCOPED_TRACE (code);
        manager.loadLocale (code);
        EXPECT_EQ (manager.getCurrentLanguage(), "de");
        EXPECT_EQ (manager.getString ("update_title"), germanTitle);
    }

    // Messages arrive in order, so a notification posted by one of the five bad codes would be
    // counted before this one and make the total more than 1.
    loadAndDrain ("de");
    EXPECT_EQ (listener.calls, 1) << "only the known code notifies";
    loadAndDrain ("en");
}

TEST_F (LocaleManagerTest, MissingKeyGivesTheKeyInBrackets)
{
    EXPECT_EQ (manager.getString ("no_such_key_anywhere"), "[no_such_key_anywhere]");
    EXPECT_EQ (manager.getString (""), "[]");
    EXPECT_EQ (manager.getString ("UPDATE_TITLE"), "[UPDATE_TITLE]") << "keys are case-sensitive";
    // Relies on the English table loaded in SetUp, and shows that the key does exist in lower
    // case.
    EXPECT_EQ (manager.getString ("update_title"), "UPDATE AVAILABLE");
}

TEST_F (LocaleManagerTest, KeepsLineBreaksAndSurroundingSpacesOfTexts)
{
    EXPECT_EQ (manager.getString ("update_version_prefix"), "Version ");
    // The line breaks and {0} come back as they are; getString does not fill placeholders.
    EXPECT_EQ (manager.getString ("presetdialog_delete_confirmation_message"),
               "ARE YOU SURE YOU WANT TO PERMANENTLY DELETE THE PRESET:\n\n\"{0}\"\n\nTHIS ACTION CANNOT BE UNDONE.");
}

TEST_F (LocaleManagerTest, CopyrightNoticeIgnoresTheProductName)
{
    const auto notice = manager.getProductCopyrightString ("Tessary 2");
    // Without this check a missing key would go unnoticed, since the bracketed key would be equal
    // in all three calls.
    EXPECT_FALSE (notice.startsWith ("["));
    EXPECT_EQ (manager.getProductCopyrightString ("anything else"), notice);
    EXPECT_EQ (manager.getProductCopyrightString ({}), notice);
}

TEST_F (LocaleManagerTest, NotifiesAsynchronouslyAfterTheSwapAlsoForTheSameLanguage)
{
    auto& listener = addListener();
    juce::String textSeenInCallback;
    listener.onChange = [&] { textSeenInCallback = manager.getString ("update_title"); };

    manager.loadLocale ("de");
    EXPECT_EQ (listener.calls, 0) << "no listener is called inside loadLocale";
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return listener.calls == 1; }));
    // The callback must already see the new table: equal to the text after the load, and different
    // from the English one.
    EXPECT_EQ (textSeenInCallback, manager.getString ("update_title"));
    EXPECT_NE (textSeenInCallback, "UPDATE AVAILABLE");

    manager.loadLocale ("de");
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return listener.calls == 2; }))
        << "loading the language already loaded notifies again";

    loadAndDrain ("en");
    // The German load, its repeat and this return to English make three calls.
    EXPECT_EQ (listener.calls, 3);
}

TEST_F (LocaleManagerTest, RegistersEachListenerOnceAndIgnoresNullAndUnknownPointers)
{
    auto& listener = addListener();
    // Added a second time on purpose; a duplicate entry would make the count below 2 instead of 1.
    manager.addLocaleListener (&listener);
    manager.addLocaleListener (nullptr);
    CountingListener neverAdded;
    manager.removeLocaleListener (&neverAdded);
    manager.removeLocaleListener (nullptr);

    loadAndDrain ("en");
    EXPECT_EQ (listener.calls, 1);
    EXPECT_EQ (neverAdded.calls, 0);
}

TEST_F (LocaleManagerTest, RemovingListenersDuringTheWalkNeitherSkipsNorCallsRemovedOnes)
{
    enum class Action
    {
        removeSelf,
        removeNext,
        removePrevious,
        deleteNext
    };

    struct Row
    {
        const char* name;
        Action action;
        // Listeners are called in the order they were added. When the second removes the first,
        // the first has already had its call, so all three expect 1; when the first removes the
        // second, the second expects 0.
        int expectedCalls[3]; // first, second, third listener
    };

    const Row rows[] = {
        { "first removes itself", Action::removeSelf, { 1, 1, 1 } },
        { "first removes the second", Action::removeNext, { 1, 0, 1 } },
        { "second removes the first", Action::removePrevious, { 1, 1, 1 } },
        { "first deletes the second", Action::deleteNext, { 1, 0, 1 } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // The listeners of the previous row were unregistered at the end of its pass, so they can
        // be destroyed here.
        listeners.clear();
        auto& first = addListener();
        auto& second = addListener();
        auto& third = addListener();
        // Kept separately so the callbacks compare and remove by address, without relying on an
        // object that one of the rows deletes.
        auto* secondPointer = &second;

        switch (row.action)
        {
            case Action::removeSelf: first.onChange = [&] { manager.removeLocaleListener (&first); }; break;
            case Action::removeNext: first.onChange = [&] { manager.removeLocaleListener (secondPointer); }; break;
            case Action::removePrevious: second.onChange = [&] { manager.removeLocaleListener (&first); }; break;
            case Action::deleteNext:
                first.onChange = [&]
                {
                    // Unregistered before it is destroyed, so the manager is not left holding a
                    // dead pointer in the middle of its walk.
                    manager.removeLocaleListener (secondPointer);
                    listeners[1].reset();
                };
                break;
        }

        // Added last, so its call shows that the walk has passed the three listeners under test,
        // even when some of them were removed.
        manager.addLocaleListener (&probe);
        manager.loadLocale ("en");
        ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return probe.calls > 0; }));
        manager.removeLocaleListener (&probe);
        probe.calls = 0;

        EXPECT_EQ (first.calls, row.expectedCalls[0]);
        // In the delete row the object and its count are gone; the calls of the first and third
        // listeners still show that the walk went on correctly.
        if (listeners[1] != nullptr)
        {
            EXPECT_EQ (second.calls, row.expectedCalls[1]);
        }
        EXPECT_EQ (third.calls, row.expectedCalls[2]);

        for (auto& listener : listeners)
            if (listener != nullptr)
                manager.removeLocaleListener (listener.get());
    }
}

TEST_F (LocaleManagerTest, LoadFromAnotherThreadIsHandedToTheMessageThread)
{
    auto& listener = addListener();
    juce::String languageSeenOnWorker;

    struct Loader final : juce::Thread
    {
        explicit Loader (juce::String& seen)
            : juce::Thread ("locale loader")
            , languageSeen (seen)
        {
        }

        void run() override
        {
            LocaleManager::getInstance().loadLocale ("FR");
            languageSeen = LocaleManager::getInstance().getCurrentLanguage();
        }

        // Refers to a string declared before the thread object, so it outlives the thread. The
        // test reads it only after the thread has exited.
        juce::String& languageSeen;
    };

    Loader loader (languageSeenOnWorker);
    loader.startThread();
    // No messages are pumped while waiting, so the load that was handed over cannot run yet and
    // the language must still be English in the next checks.
    ASSERT_TRUE (loader.waitForThreadToExit (5000));

    EXPECT_EQ (languageSeenOnWorker, "en") << "the worker must not load the table itself";
    EXPECT_EQ (manager.getCurrentLanguage(), "en");

    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return listener.calls == 1; }));
    // Once the message thread has handled the request, the code "FR" has been applied and is
    // reported in lower case.
    EXPECT_EQ (manager.getCurrentLanguage(), "fr");
    loadAndDrain ("en");
}

TEST (LocaleManagerParse, AcceptsOnlyAnObjectAndKeepsItsStringMembers)
{
    struct Row
    {
        const char* name;
        const char* json;
        bool accepted;
        LocaleManager::StringTable expected;
    };

    // Each row starts from a copy of this table. Rejected input must leave it alone, while
    // accepted input replaces it completely: "{}" gives an empty table without "kept".
    const LocaleManager::StringTable untouched { { "kept", "before" } };

    // Top-level values other than an object are refused even when they are valid JSON. Inside an
    // object, members that are not strings are dropped one by one, but an empty string is a string
    // and stays.
    const Row rows[] = {
        { "empty text", "", false, untouched },
        { "top-level array", R"(["a", "b"])", false, untouched },
        { "top-level string", R"("text")", false, untouched },
        { "top-level number", "42", false, untouched },
        { "not JSON", "{ \"a\": ", false, untouched },
        { "empty object", "{}", true, {} },
        { "strings only",
          R"({ "_comment": "c", "_version": "1.0.0", "a": "x" })",
          true,
          { { "_comment", "c" }, { "_version", "1.0.0" }, { "a", "x" } } },
        { "non-string members skipped",
          R"({ "a": "x", "n": 5, "b": true, "z": null, "arr": ["y"], "o": { "c": "d" }, "e": "" })",
          true,
          { { "a", "x" }, { "e", "" } } },
        { "escapes decoded",
          R"({ "q": "say \"hi\"\nthere", "u": "\u00e9" })",
          true,
          { { "q", "say \"hi\"\nthere" }, { "u", juce::String::fromUTF8 ("\xc3\xa9") } } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        auto table = untouched;
        EXPECT_EQ (LocaleManager::parseLocaleString (row.json, table), row.accepted);
        EXPECT_EQ (table, row.expected);
    }
}

TEST_F (LocaleManagerTest, LookupsAndRegistrationFromAWorkerRunWhileLanguagesLoad)
{
    // A worker reads texts and registers and unregisters a listener while the message thread
    // swaps tables and notifies; every text it sees must be a whole text of one language.
    std::atomic<bool> stop { false };
    std::atomic<int> badTexts { 0 };
    std::atomic<int> lookups { 0 };

    struct Worker final : juce::Thread
    {
        Worker (std::atomic<bool>& stopToUse, std::atomic<int>& badToUse, std::atomic<int>& lookupsToUse)
            : juce::Thread ("locale reader")
            , stopFlag (stopToUse)
            , bad (badToUse)
            , count (lookupsToUse)
        {
        }

        void run() override
        {
            auto& locale = LocaleManager::getInstance();
            // Lives on the worker's stack, so every pass of the loop has to end with it
            // unregistered.
            CountingListener transient;

            while (! stopFlag.load())
            {
                const auto text = locale.getString ("update_title");

                // An empty or bracketed text would mean the lookup hit a table that was empty or
                // only partly in place.
                if (text.isEmpty() || text.startsWith ("["))
                    ++bad;

                locale.addLocaleListener (&transient);
                locale.removeLocaleListener (&transient);
                ++count;
            }
        }

        std::atomic<bool>& stopFlag;
        std::atomic<int>& bad;
        std::atomic<int>& count;
    };

    auto& listener = addListener();
    Worker worker (stop, badTexts, lookups);
    worker.startThread();

    const char* const codes[] = { "de", "jp", "ru", "fr", "es", "pt", "en" };
    // Each of the 7 codes is loaded 20 times without pumping, so 140 notifications wait in the
    // queue.
    constexpr int ROUNDS = 20;

    for (int round = 0; round < ROUNDS; ++round)
        for (const auto* code : codes)
            manager.loadLocale (code);

    // Exactly 140 calls are expected, so notifications must not be merged. The lookup condition
    // makes sure the worker finished at least one pass before it is told to stop.
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return listener.calls == ROUNDS * 7 && lookups.load() > 0; }));
    stop = true;
    ASSERT_TRUE (worker.waitForThreadToExit (5000));

    EXPECT_EQ (badTexts.load(), 0);
    // The list of codes ends with "en", so the last load decides the final language.
    EXPECT_EQ (manager.getCurrentLanguage(), "en");
}
} // namespace LocaleManagerTests
