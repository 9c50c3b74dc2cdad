/*
 * Drives VersionManager against a local HTTP server and an editor component inside a plain window,
 * then reads back which dialog, card or hook each kind of check ends in. The usual path is: set
 * the server's reply, start a manual or automatic check, pump the message loop until one of the
 * three hooks has bumped its counter, and inspect the manager. The fixture's counters and the
 * reply stored for the version path are shared state, so the reply has to be in place before the
 * check starts. Cards are watched through SafePointers or deleted by the tests, because they can
 * disappear independently of the manager.
 */
#include "services/TaskManager.h"
#include "services/VersionManager.h"
#include "theme/FactoryThemePresets.h"
#include "theme/ThemeManager.h"
#include "ui/locale/LocaleManager.h"

#include "support/GuiTest.h"
#include "support/LocalHttpServer.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

using TessaryTest::LocalHttpServer;

namespace
{
// An upper limit rather than a delay: the waits that use it return as soon as their condition
// holds, so a generous value costs time just when a test is failing.
constexpr int WAIT_MS = 10000;

// The version is pasted into the JSON unescaped, so it must contain no quotes or backslashes.
LocalHttpServer::Reply versionReply (const std::string& version, bool withNotes = true)
{
    LocalHttpServer::Reply r;
    r.body =
        "{\"current_version\": \"" + version + "\", \"release_date\": \"2025-03-01\""
        + (withNotes ? ", \"release_notes\": {\"en\": [\"Faster meters\"]}" : "")
        + ", \"download_urls\": {\"mac\": \"https://brelmont.com/a.dmg\", \"macx86\": \"https://brelmont.com/b.dmg\"}}";
    r.headers.emplace_back ("Content-Type", "application/json");
    return r;
}

/** A stand-in editor window: a top-level component with the editor inside it. */
class VersionManagerTest : public TessaryTest::GuiTest
{
protected:
    // The English locale is loaded because later tests compare literal texts such as "OK". The
    // base address is redirected before the manager exists, so no check can go anywhere but the
    // local server. Each hook bumps its own counter, which lets a test tell a failure from an
    // up-to-date answer.
    void SetUp() override
    {
        GuiTest::SetUp();
        LocaleManager::getInstance().loadLocale ("en");
        window.setSize (1000, 700);
        editor = std::make_unique<juce::Component>();
        editor->setBounds (window.getLocalBounds());
        window.addAndMakeVisible (*editor);
        VersionCheckService::setBaseAddress (server.url ("/api/"));
        manager = std::make_unique<VersionManager>();
        manager->onCheckFailed = [this] (const juce::String&) { ++failures; };
        manager->onNoUpdateAvailable = [this] { ++upToDate; };
        manager->onUpdateAvailable = [this] (const VersionCheckService::VersionInfo&) { ++updates; };
    }

    // The manager goes while the editor that holds its cards and dialogs still exists. The short
    // pump afterwards gives messages that are still queued a turn before the base class tears the
    // GUI down.
    void TearDown() override
    {
        manager.reset();
        editor.reset();
        VersionCheckService::setBaseAddress ({});
        TessaryTest::pumpMessages (20);
        GuiTest::TearDown();
    }

    // Replaces the reply for the version path, and it stays in force for later checks until the
    // next call.
    void serve (const LocalHttpServer::Reply& reply) { server.setReply ("/api/crossfeed/version/", reply); }

    /** Waits for one more hook call. */
    bool waitForAnswer()
    {
        // The baseline is taken here, after the check has been started, so call this straight
        // after starting one. If messages were pumped in between, the answer could already be part
        // of the baseline and the wait would run into its timeout.
        const int before = failures + upToDate + updates;
        return TessaryTest::pumpMessagesUntil ([&] { return failures + upToDate + updates > before; }, WAIT_MS);
    }

    // Googletest builds a new fixture for each test, so the counters start at zero and a server
    // stopped by one test is running again in the next.
    LocalHttpServer server;
    juce::Component window;
    std::unique_ptr<juce::Component> editor;
    std::unique_ptr<VersionManager> manager;
    int failures = 0, upToDate = 0, updates = 0;
};

TEST_F (VersionManagerTest, AutomaticAndManualChecks)
{
    struct Row
    {
        const char* what;
        std::string version;
        bool manual;
        bool updateDialog, expanded, card;
    };

    // The rows hold as long as the running version is at least 0.9.17 and below 0.9.18: the first
    // must count as not newer, the second as newer. Raising the application's version past that
    // range means raising these numbers too, along with the other 0.9.17 replies in these tests.
    const Row rows[] = {
        { "automatic, not newer", "0.9.17", false, false, false, false },
        { "automatic, newer", "0.9.18", false, true, false, false },
        { "manual, not newer", "0.9.17", true, false, false, true },
        { "manual, newer", "1.0", true, true, true, false },
        { "manual, no version", "", true, false, false, true },
    };

    for (const auto& row : rows)
    {
        serve (versionReply (row.version));
        // Drops the dialog of the row before, so that a dialog found below was opened by this
        // row's check.
        manager->currentDialog.reset();

        if (row.manual)
            manager->checkNow (*editor);
        else
            manager->startAutomaticChecks (*editor);

        ASSERT_TRUE (waitForAnswer()) << row.what;
        // Gives messages queued around the hook call a turn before the manager's state is read.
        TessaryTest::pumpMessages (10);

        EXPECT_EQ (manager->currentDialog != nullptr, row.updateDialog) << row.what;
        EXPECT_EQ (manager->getNoUpdateCard() != nullptr, row.card) << row.what;
        // Demands a cleared flag just for rows without an update. After a manual check that found
        // one, either value passes, because the second operand is then false.
        EXPECT_FALSE (manager->manualCheck && ! row.updateDialog) << row.what << ": cleared after nothing newer";

        if (row.updateDialog)
        {
            EXPECT_EQ (manager->currentDialog->getParentComponent(), editor.get()) << row.what;
            EXPECT_EQ (manager->currentDialog->isNotesExpanded(), row.expanded) << row.what;
            EXPECT_TRUE (manager->currentDialog->isAlwaysOnTop()) << row.what;
        }

        if (row.card)
        {
            auto* card = manager->getNoUpdateCard();
            // The card is 380 by 200 and centred in the 1000 by 700 editor: (1000 - 380) / 2 = 310
            // and (700 - 200) / 2 = 250.
            EXPECT_EQ (card->getBounds(), juce::Rectangle<int> (310, 250, 380, 200)) << row.what;
            // Removes the card early instead of waiting for it to close itself. The next row
            // expects getNoUpdateCard() to be null, so the manager has to notice a card deleted
            // from outside.
            delete card;
        }
    }

    // The automatic rows started the timer and the manual rows after them must leave it running.
    // The interval is one day: 24 * 60 * 60 * 1000 = 86400000 ms.
    EXPECT_TRUE (manager->isTimerRunning());
    EXPECT_EQ (manager->getTimerInterval(), 86400000);
}

TEST_F (VersionManagerTest, TheUpToDateCardClosesOnOkOrAfterThreeSeconds)
{
    serve (versionReply ("0.9.17"));
    // Smaller than the card's normal 380 by 200, which forces it to shrink: 300 - 32 = 268 wide
    // and 150 - 32 = 118 high, leaving 16 px on each side.
    editor->setBounds (0, 0, 300, 150);

    // Timed from before the check: the card appears later, so a busy machine cannot make its three
    // seconds look shorter than they were.
    const auto askedAt = juce::Time::getMillisecondCounter();
    manager->checkNow (*editor);
    ASSERT_TRUE (waitForAnswer());
    TessaryTest::pumpMessages (10);
    juce::Component::SafePointer<juce::Component> card (manager->getNoUpdateCard());
    ASSERT_NE (card, nullptr);
    EXPECT_EQ (card->getBounds(), juce::Rectangle<int> (16, 16, 268, 118)) << "the editor less 32 px";

    // The SafePointer turns null when the card is deleted, so this waits for real deletion and not
    // just for hiding. The limit is far above three seconds to allow for a slow machine; the lower
    // bound is checked separately below.
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return card == nullptr; }, 20000));
    EXPECT_GE (juce::Time::getMillisecondCounter() - askedAt, 3000u);

    manager->checkNow (*editor);
    ASSERT_TRUE (waitForAnswer());
    TessaryTest::pumpMessages (10);
    card = manager->getNoUpdateCard();
    ASSERT_NE (card, nullptr);
    // The OK button is the card's third child, after its two labels. Adding a child in front of it
    // breaks this lookup, here and in the other tests that use index 2.
    auto* ok = dynamic_cast<juce::TextButton*> (card->getChildComponent (2));
    ASSERT_NE (ok, nullptr);
    EXPECT_EQ (ok->getButtonText(), "OK");
    // triggerClick() posts the click as a message, so nothing happens until the loop is pumped.
    // The two waits then separate the steps: first the card has left the editor, later it is
    // deleted. A null pointer satisfies the first as well, since both may happen within one pump.
    ok->triggerClick();
    TessaryTest::pumpMessagesUntil ([&] { return card == nullptr || card->getParentComponent() == nullptr; });
    EXPECT_TRUE (card == nullptr || card->getParentComponent() == nullptr) << "gone from the editor at once";
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return card == nullptr; }));
}

TEST_F (VersionManagerTest, AnUpToDateCardReplacesAnUpdateDialog)
{
    serve (versionReply ("2.0"));
    manager->checkNow (*editor);
    ASSERT_TRUE (waitForAnswer());
    TessaryTest::pumpMessages (10);
    ASSERT_NE (manager->currentDialog, nullptr);

    // The dialog is deliberately left open here, unlike in the table tests, so the manager itself
    // has to remove it when the second answer arrives.
    serve (versionReply ("0.9.17"));
    manager->checkNow (*editor);
    ASSERT_TRUE (waitForAnswer());
    TessaryTest::pumpMessages (10);
    EXPECT_EQ (manager->currentDialog, nullptr);
    EXPECT_NE (manager->getNoUpdateCard(), nullptr);

    // Quitting while the card shows deletes it with the manager.
    juce::Component::SafePointer<juce::Component> card (manager->getNoUpdateCard());
    // No messages are pumped before the check below, so the card must be deleted inside the
    // manager's destructor. The editor is still alive at this point and cannot be what removed it.
    manager.reset();
    EXPECT_EQ (card, nullptr);
}

// A check the user asked for gets an answer also when it fails; an automatic one stays silent.
TEST_F (VersionManagerTest, AFailedManualCheckSaysSoAndAnAutomaticOneStaysSilent)
{
    LocalHttpServer::Reply unavailable;
    unavailable.status = 503;
    LocalHttpServer::Reply garbled;
    garbled.body = "<html>maintenance</html>";

    // The reply is a pointer so that null can stand for a stopped server, which is a different
    // failure from a server that answers with an error.
    struct Row
    {
        const char* what;
        const LocalHttpServer::Reply* reply; // null: the server is gone (offline)
        bool manual;
    };

    // The offline rows come last: a stopped server stays stopped.
    const Row rows[] = {
        { "manual, service error", &unavailable, true },
        { "automatic, service error", &unavailable, false },
        { "manual, unreadable reply", &garbled, true },
        { "automatic, offline", nullptr, false },
        { "manual, offline", nullptr, true },
    };

    for (const auto& row : rows)
    {
        if (row.reply != nullptr)
            serve (*row.reply);
        else
            server.stop();

        // Failures add up over the rows, so each row is compared with its own starting count and
        // must add exactly one.
        const int failuresBefore = failures;

        if (row.manual)
            manager->checkNow (*editor);
        else
            manager->startAutomaticChecks (*editor);

        ASSERT_TRUE (waitForAnswer()) << row.what;
        TessaryTest::pumpMessages (10);
        EXPECT_EQ (failures, failuresBefore + 1) << row.what;
        EXPECT_EQ (manager->currentDialog, nullptr) << row.what;
        EXPECT_EQ (manager->getNoUpdateCard(), nullptr) << row.what;
        // The first row leaves the flag set, and the second expects it to be false. An automatic
        // check therefore has to clear the flag itself and cannot rely on the previous check
        // having done so.
        EXPECT_EQ (manager->manualCheck, row.manual) << row.what << ": a failed manual check leaves the flag";

        auto* card = manager->getCheckFailedCard();
        ASSERT_EQ (card != nullptr, row.manual) << row.what;

        if (card != nullptr)
        {
            EXPECT_EQ (card->getParentComponent(), editor.get()) << row.what;
            EXPECT_EQ (card->getBounds(), juce::Rectangle<int> (310, 250, 380, 200)) << row.what;

            // Labels are collected in child order, title first and message second. StringArray
            // returns an empty string for an index out of range, so a missing label fails the
            // comparison instead of crashing.
            juce::StringArray texts;
            for (auto* child : card->getChildren())
                if (auto* label = dynamic_cast<juce::Label*> (child))
                    texts.add (label->getText());

            EXPECT_EQ (texts[0], "Update Check Failed") << row.what;
            EXPECT_EQ (texts[1], LocaleManager::getInstance().getString ("update_check_failed_message")) << row.what;

            auto* ok = dynamic_cast<juce::TextButton*> (card->getChildComponent (2));
            ASSERT_NE (ok, nullptr);
            // The raw pointer dangles once the click has closed the card, so the wait needs a
            // pointer that notices the deletion. Closing it here also leaves the next row without
            // an old card.
            juce::Component::SafePointer<juce::Component> shown (card);
            ok->triggerClick();
            EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return shown == nullptr; })) << row.what;
        }
    }

    // An update dialog on show stays when a later manual check fails.
    manager->showUpdateDialog (
        []
        {
            VersionCheckService::VersionInfo info;
            info.currentVersion = "2.0";
            return info;
        }(),
        true);
    ASSERT_NE (manager->currentDialog, nullptr);
    // The offline rows have stopped the server, so this check fails with no further setup. The
    // dialog and the failure card are then present together, whereas an up-to-date answer takes
    // the dialog away.
    manager->checkNow (*editor);
    ASSERT_TRUE (waitForAnswer());
    TessaryTest::pumpMessages (10);
    EXPECT_NE (manager->currentDialog, nullptr);
    EXPECT_NE (manager->getCheckFailedCard(), nullptr);
}

TEST_F (VersionManagerTest, ALaterAnswerReplacesTheFailureCard)
{
    LocalHttpServer::Reply unavailable;
    unavailable.status = 503;

    struct Row
    {
        const char* what;
        LocalHttpServer::Reply reply;
        bool manual;
        bool upToDateCard, updateDialog;
    };

    const Row rows[] = {
        { "asked again, failed again", unavailable, true, false, false },
        { "asked again, nothing newer", versionReply ("0.9.17"), true, true, false },
        { "the daily check finds an update", versionReply ("2.0"), false, false, true },
    };

    for (const auto& row : rows)
    {
        serve (unavailable);
        manager->currentDialog.reset();
        manager->checkNow (*editor);
        ASSERT_TRUE (waitForAnswer()) << row.what;
        // Remembers this particular card. In the first row a new failure card takes its place, and
        // asking the manager alone could not tell the new one from the old.
        juce::Component::SafePointer<juce::Component> failed (manager->getCheckFailedCard());
        ASSERT_NE (failed, nullptr) << row.what;

        serve (row.reply);

        // The automatic row calls the timer's callback directly, standing in for the daily tick.
        // The manual check above has already given the manager its editor.
        if (row.manual)
            manager->checkNow (*editor);
        else
            manager->timerCallback();

        ASSERT_TRUE (waitForAnswer()) << row.what;
        TessaryTest::pumpMessages (10);

        EXPECT_EQ (failed, nullptr) << row.what << ": the earlier failure card is gone";
        // A failure card is expected when the row names neither of the other two outcomes, which
        // is the case for the first row alone.
        EXPECT_EQ (manager->getCheckFailedCard() != nullptr, ! row.upToDateCard && ! row.updateDialog) << row.what;
        EXPECT_EQ (manager->getNoUpdateCard() != nullptr, row.upToDateCard) << row.what;
        EXPECT_EQ (manager->currentDialog != nullptr, row.updateDialog) << row.what;

        // At most one of the two exists here, and deleting a null pointer does nothing.
        for (auto* card : { manager->getCheckFailedCard(), manager->getNoUpdateCard() })
            delete card;
    }
}

// Both cards take their colours when built; their OK reads in every factory theme, light ones too.
TEST_F (VersionManagerTest, TheCardsOkReadsInEveryFactoryTheme)
{
    // The show methods are called below without a check, so the parent that a check would have set
    // is supplied by hand.
    manager->dialogParent = editor.get();

    for (int preset = 0; preset < Theme::FactoryThemePresets::COUNT; ++preset)
    {
        Theme::ThemeManager::getInstance().setSeeds (Theme::FactoryThemePresets::get (preset));
        TessaryTest::pumpMessages (5);

        // The card is deleted at the end of each pass, so every one is built afresh under the
        // current preset. A card kept from an earlier preset would still wear the old colours.
        for (auto show : { &VersionManager::showCheckFailedDialog, &VersionManager::showNoUpdateDialog })
        {
            (manager.get()->*show)();
            auto* card = show == &VersionManager::showNoUpdateDialog ? manager->getNoUpdateCard()
                                                                     : manager->getCheckFailedCard();

            // No ASSERT here: the factory theme is put back below whatever happens.
            auto* ok = card != nullptr ? dynamic_cast<juce::TextButton*> (card->getChildComponent (2)) : nullptr;

            if (ok == nullptr)
            {
                ADD_FAILURE() << "no card with an OK button, preset " << preset;
                continue;
            }

            const auto text = ok->findColour (juce::TextButton::textColourOffId);
            const auto fill = ok->findColour (juce::TextButton::buttonColourId);
            // Perceived brightness runs from 0 to 1 and the difference is taken without its sign,
            // so light on dark and dark on light both count. Text at 0.9 on a fill at 0.3 passes
            // with 0.6; text at 0.6 on the same fill fails with 0.3.
            EXPECT_GT (std::abs (text.getPerceivedBrightness() - fill.getPerceivedBrightness()), 0.4f)
                << card->getName() << ", preset " << preset << ": text " << text.toDisplayString (true) << " on "
                << fill.toDisplayString (true);
            delete card;
        }
    }

    // The theme manager is a singleton, so without this the last preset would carry over into
    // later tests in the same process.
    Theme::ThemeManager::getInstance().setSeeds (Theme::ThemeSeeds::factory());
    TessaryTest::pumpMessages (5);
}

TEST_F (VersionManagerTest, AnEditorWithoutAParentStartsNothing)
{
    juce::Component loose;
    manager->checkNow (loose);
    manager->startAutomaticChecks (loose);
    // Gives a check started by mistake time to show up as a hook call or a request; the timer is
    // tested directly.
    TessaryTest::pumpMessages (100);
    EXPECT_EQ (failures + upToDate + updates, 0);
    EXPECT_TRUE (server.getRequests().empty());
    EXPECT_FALSE (manager->isTimerRunning());
}

TEST_F (VersionManagerTest, AnEditorClosedDuringACheckSeesNothing)
{
    // The body is roughly 200 bytes, so 16-byte chunks spread it over about 13 pieces with 20 ms
    // pauses, around a quarter of a second in all. That leaves time to destroy the manager in
    // mid-reply, and the 1500 ms pump below outlasts it.
    LocalHttpServer::Reply slow = versionReply ("5.0");
    slow.chunkBytes = 16;
    slow.chunkDelayMs = 20;
    serve (slow);

    manager->startAutomaticChecks (*editor);
    // Makes sure the request has reached the server before the manager goes; otherwise this would
    // test a check that had not begun.
    ASSERT_TRUE (server.waitForRequests (1));

    // The editor goes (its manager first, as the editor's members are destroyed).
    manager.reset();
    editor.reset();
    TessaryTest::pumpMessages (1500);
    EXPECT_EQ (updates, 0);
    EXPECT_EQ (window.getNumChildComponents(), 0);

    // The manager alone goes before its job starts: no request is made.
    const auto requests = server.getRequests().size();
    auto other = std::make_unique<VersionManager>();
    auto editor2 = std::make_unique<juce::Component>();
    window.addAndMakeVisible (*editor2);
    auto* pool = TaskManager::getInstance().getAuthDispatcher();
    // Manual reset, so one signal frees both blockers; both must have left
    // before the event goes out of scope.
    juce::WaitableEvent release { true };
    std::atomic<int> blockersDone { 0 };

    // The blockers keep the dispatcher busy so that the check queued behind them is still waiting
    // when its manager is destroyed. This relies on the dispatcher having no more than two
    // workers; with a third, the check could start early.
    for (int i = 0; i < 2; ++i)
        pool->queueTask (
            [&release, &blockersDone]
            {
                // The limit lets a blocker finish by itself if the signal does not come, so a
                // worker is not held for good.
                release.wait (2000);
                // The last use of the captured locals, made on a worker thread and therefore
                // atomic. A count of 2 means neither blocker still needs them.
                ++blockersDone;
            });

    other->startAutomaticChecks (*editor2);
    // The manager must go before the signal, or the check could run while it is still alive.
    other.reset();
    release.signal();
    TessaryTest::pumpMessages (300);
    EXPECT_EQ (server.getRequests().size(), requests);
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return blockersDone.load() == 2; }, WAIT_MS));
}
} // namespace
