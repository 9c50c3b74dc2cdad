/*
 * Tests the version check from version comparison up to complete HTTP exchanges with a local
 * server. Most tests register a reply under a folder of their own, point the service's base
 * address at that folder, call checkForUpdates and compare the returned flag, error text and
 * record. The base address and deadline are set through static calls, so the fixture resets them
 * after each test. Further tests cover redirects, a slow reply, an unreachable service, and a
 * request cancelled when the task pools shut down.
 */
#include "services/AppConstants.h"
#include "services/ServiceWaitLimit.h"
#include "services/TaskManager.h"
#include "services/VersionCheckService.h"

#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using TessaryTest::LocalHttpServer;
using Info = VersionCheckService::VersionInfo;

namespace
{
// Keys for errorText. The tests compare with the text it returns, so a change of wording does not
// break them.
constexpr const char* CONNECTION_FAILED = "version_check_connection_failed";
constexpr const char* SERVICE_ERROR = "version_check_service_error";
constexpr const char* INVALID_RESPONSE = "version_check_invalid_response";
// Builds a reply labelled as JSON whatever the body holds, so rows with HTML or broken JSON are
// refused for their content and not for their content type.
LocalHttpServer::Reply json (const std::string& body, int status = 200)
{
    LocalHttpServer::Reply reply;
    reply.status = status;
    reply.body = body;
    reply.headers.emplace_back ("Content-Type", "application/json");
    return reply;
}

/** The reply with the given Content-Length header, as it stands, and no other. */
LocalHttpServer::Reply withLengthHeader (LocalHttpServer::Reply reply, const std::string& length)
{
    reply.headersAsGiven = true;
    // Replaces the whole list, so the Content-Type that json() added is dropped as well.
    reply.headers = { { "Content-Length", length }, { "Connection", "close" } };
    return reply;
}

// Builds the record expected from a successful check. A reply without a usable update_message must
// still yield the default message, so even the row for an empty object expects withMessage ({})
// and not a plain Info.
Info withMessage (Info info, const juce::String& message = VersionCheckService::DEFAULT_UPDATE_MESSAGE)
{
    info.updateMessage = message;
    return info;
}

// Compares field by field so that a failure names the field that differs. A field added to
// VersionInfo needs a line here, or the table of replies will not check it.
void expectSameInfo (const Info& actual, const Info& expected)
{
    EXPECT_EQ (actual.currentVersion, expected.currentVersion);
    EXPECT_EQ (actual.releaseDate, expected.releaseDate);
    EXPECT_EQ (actual.releaseNotes, expected.releaseNotes);
    EXPECT_EQ (actual.updateMessage, expected.updateMessage);
    EXPECT_EQ (actual.downloadUrlMac, expected.downloadUrlMac);
    EXPECT_EQ (actual.downloadUrlMacX86, expected.downloadUrlMacX86);
    EXPECT_EQ (actual.downloadUrlMacAuv2, expected.downloadUrlMacAuv2);
    EXPECT_EQ (actual.downloadUrlMacX86Auv2, expected.downloadUrlMacX86Auv2);
    EXPECT_EQ (actual.downloadUrlWindows, expected.downloadUrlWindows);
    EXPECT_EQ (actual.forceUpdate, expected.forceUpdate);
}

/** A JSON object of exactly the given size in bytes. */
std::string jsonOfSize (size_t size)
{
    // The head is 35 bytes and the tail 2, so a size of 1048576 gets 1048539 bytes of padding. The
    // size must be at least 37, because the unsigned subtraction below would wrap around for less.
    const std::string head = "{\"current_version\": \"2.0\", \"pad\": \"";
    const std::string tail = "\"}";
    return head + std::string (size - head.size() - tail.size(), 'x') + tail;
}
} // namespace

TEST (VersionCheckService, ParseVersionAndTheNewerThanRule)
{
    struct Row
    {
        const char* version;
        std::vector<int> parsed;
        bool newerThanRunning;
    };

    const Row rows[] = {
        { "0.9.17", { 0, 9, 17 }, false },
        { "0.9.18", { 0, 9, 18 }, true },
        { "0.10", { 0, 10 }, true },
        { "1", { 1 }, true },
        { "0.9.17.1", { 0, 9, 17, 1 }, true },
        { "0.9.17.0", { 0, 9, 17, 0 }, false },
        { "0.9.16.9", { 0, 9, 16, 9 }, false },
        { "0.9.17-beta", { 0, 9, 17 }, false },
        { "beta1.0", { 0, 0 }, false },
        { "", {}, false },
        { "1..2", { 1, 0, 2 }, true },
        { "1.2.", { 1, 2, 0 }, true },
        { " 0.+9.rc1", { 0, 9, 0 }, false },
        { "0.-1.99999999999", { 0, -1, 2147483647 }, false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.version);
        EXPECT_EQ (VersionCheckService::parseVersion (row.version), row.parsed);
        EXPECT_EQ (VersionCheckService::isNewerVersion (row.version, "0.9.17"), row.newerThanRunning);
    }

    EXPECT_FALSE (VersionCheckService::isNewerVersion ("", ""));
    // The table compares with the literal 0.9.17. This fails as soon as the application's version
    // changes, a reminder to bring the rows up to date with it.
    EXPECT_STREQ (AppConstants::VERSION_STRING, "0.9.17");
}

class VersionCheckServiceTest : public ::testing::Test
{
protected:
    // Without this a later test would start with the address of a server that has since been
    // destroyed, or with the shortened deadline of the trickle test.
    void TearDown() override
    {
        VersionCheckService::setBaseAddress ({});
        VersionCheckService::setRequestDeadline (0);
    }

    /** Serves the reply at the version path below the given folder and points the service there. */
    void serve (const std::string& folder, const LocalHttpServer::Reply& reply)
    {
        // The service adds crossfeed/version/ to its base address itself, so the reply is
        // registered at the full path while the address ends at the folder.
        server.setReply ("/" + folder + "/crossfeed/version/", reply);
        VersionCheckService::setBaseAddress (server.url ("/" + folder + "/"));
    }

    // A new server for each test, so its list of requests starts empty.
    LocalHttpServer server;
};

TEST_F (VersionCheckServiceTest, RepliesMapToRecordsOrFailures)
{
    // Port 0 would mean that the server is not listening, and each row would then fail for the
    // wrong reason.
    ASSERT_NE (server.getPort(), 0);

    Info full;
    full.currentVersion = "1.2.0";
    full.releaseDate = "1 December 2026";
    full.releaseNotes = "Line one\nLine two";
    full.updateMessage = "Update now";
    full.downloadUrlMac = "https://dl/mac";
    full.downloadUrlMacX86 = "https://dl/macx86";
    full.downloadUrlMacAuv2 = "https://dl/mac_auv2";
    full.downloadUrlMacX86Auv2 = "https://dl/macx86_auv2";
    full.downloadUrlWindows = "https://dl/win";
    full.forceUpdate = true;

    // The record for jsonOfSize bodies: their version is read, and the unknown "pad" member is
    // ignored.
    Info versionOnly = withMessage ({});
    versionOnly.currentVersion = "2.0";

    Info notesDe = withMessage ({});
    // The entries of a notes array are joined with a line break, with none after the last.
    notesDe.releaseNotes = "Neu\nSchneller";
    Info notesEn = withMessage ({});
    notesEn.releaseNotes = "New";
    // Expected for force_update given as 1 or 0.5. The fraction matters, since cutting it to a
    // whole number would give 0 and lose the flag. Zero and text must leave the flag unset.
    Info forced = withMessage ({});
    forced.forceUpdate = true;

    // Asked for "de" this gives the German notes; asked for "fr", which it lacks, it gives the
    // English ones.
    const std::string notesBody = R"({"release_notes": {"de": ["Neu", "Schneller"], "en": ["New"]}})";
    // At 2 MiB this is over the 1 MiB body limit, yet the row expects the error with the status
    // code: a failed status is reported ahead of an oversized body.
    const std::string hugeError (2 * 1024 * 1024, 'e');

    struct Row
    {
        const char* name;
        LocalHttpServer::Reply reply;
        const char* language;
        bool ok;
        // Not a reliable sign of failure by itself: a null "error" member makes the check fail
        // with an empty text, so callers have to go by the returned flag.
        juce::String error;
        Info info;
    };

    // Each failing row expects a default record, even when its body names a version. The nested
    // body is 300000 bytes, well under the 1 MiB limit, so its content and not its size must get
    // it refused. The 19-digit integer would fit in 64 bits but is still refused, and it spoils
    // the whole reply, not just its own member. Members of an unexpected type, such as notes given
    // as a plain string, are milder: they are passed over and the check succeeds.
    const Row rows[] = {
        { "empty object", json ("{}"), "en", true, {}, withMessage ({}) },
        { "every member",
          json (R"({"current_version": "1.2.0", "release_date": "1 December 2026",
                    "release_notes": {"en": ["Line one", "Line two"]}, "update_message": {"en": "Update now"},
                    "force_update": true,
                    "download_urls": {"mac": "https://dl/mac", "macx86": "https://dl/macx86",
                                      "mac_auv2": "https://dl/mac_auv2", "macx86_auv2": "https://dl/macx86_auv2",
                                      "windows": "https://dl/win"}})"),
          "en",
          true,
          {},
          full },
        { "error member wins",
          json (R"({"error": "maintenance", "current_version": "9.9"})"),
          "en",
          false,
          "maintenance",
          {} },
        { "null error", json (R"({"error": null})"), "en", false, "", {} },
        { "404", json ("{}", 404), "en", false, VersionCheckService::errorText (SERVICE_ERROR) + "404", {} },
        { "503 with a huge body",
          json (hugeError, 503),
          "en",
          false,
          VersionCheckService::errorText (SERVICE_ERROR) + "503",
          {} },
        { "HTML with 200",
          json ("<html><body>Oops</body></html>"),
          "en",
          false,
          VersionCheckService::errorText (INVALID_RESPONSE),
          {} },
        { "top-level array", json ("[1, 2]"), "en", false, VersionCheckService::errorText (INVALID_RESPONSE), {} },
        { "bare string", json ("\"1.0\""), "en", false, VersionCheckService::errorText (INVALID_RESPONSE), {} },
        { "empty body", json (""), "en", false, VersionCheckService::errorText (INVALID_RESPONSE), {} },
        { "a length that cannot be read",
          withLengthHeader (json (R"({"current_version": "2.0"})"), "100000000000000000000000"),
          "en",
          false,
          VersionCheckService::errorText (INVALID_RESPONSE),
          {} },
        { "hostile nesting",
          json (std::string (300000, '[')),
          "en",
          false,
          VersionCheckService::errorText (INVALID_RESPONSE),
          {} },
        { "integer literal of 19 digits",
          json (R"({"current_version": "2.0", "force_update": 1234567890123456789})"),
          "en",
          false,
          VersionCheckService::errorText (INVALID_RESPONSE),
          {} },
        { "exponent of 5 digits",
          json (R"({"current_version": "2.0", "force_update": 1e10000})"),
          "en",
          false,
          VersionCheckService::errorText (INVALID_RESPONSE),
          {} },
        { "invalid UTF-8",
          json ("{\"current_version\": \"\xff\xfe\"}"),
          "en",
          false,
          VersionCheckService::errorText (INVALID_RESPONSE),
          {} },
        { "body of exactly 1 MiB", json (jsonOfSize (1024 * 1024)), "en", true, {}, versionOnly },
        { "body one byte over 1 MiB",
          json (jsonOfSize (1024 * 1024 + 1)),
          "en",
          false,
          VersionCheckService::errorText (INVALID_RESPONSE),
          {} },
        { "notes in the asked language", json (notesBody), "de", true, {}, notesDe },
        { "notes fall back to English", json (notesBody), "fr", true, {}, notesEn },
        { "language member not an array",
          json (R"({"release_notes": {"jp": "Neu", "en": ["New"]}})"),
          "jp",
          true,
          {},
          notesEn },
        { "notes as a plain string", json (R"({"release_notes": "New"})"), "en", true, {}, withMessage ({}) },
        { "message as a plain string", json (R"({"update_message": "Hello"})"), "en", true, {}, withMessage ({}) },
        { "empty English message wins",
          json (R"({"update_message": {"en": ""}})"),
          "de",
          true,
          {},
          withMessage ({}, "") },
        { "message in the asked language",
          json (R"({"update_message": {"de": "Neu da", "en": "New"}})"),
          "de",
          true,
          {},
          withMessage ({}, "Neu da") },
        { "download_urls as an array",
          json (R"({"download_urls": ["https://dl/mac"]})"),
          "en",
          true,
          {},
          withMessage ({}) },
        { "force_update as a number", json (R"({"force_update": 1})"), "en", true, {}, forced },
        { "force_update as a fraction", json (R"({"force_update": 0.5})"), "en", true, {}, forced },
        { "force_update zero", json (R"({"force_update": 0})"), "en", true, {}, withMessage ({}) },
        { "force_update as text", json (R"({"force_update": "yes"})"), "en", true, {}, withMessage ({}) },
    };

    int index = 0;

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // A folder for each row (row0, row1 and so on) keeps a reply from being mistaken for that
        // of an earlier row.
        serve ("row" + std::to_string (index++), row.reply);

        Info info;
        // Both outputs start with old values to show that the check overwrites them: success must
        // clear the error, and failure must reset the record.
        info.currentVersion = "stale";
        juce::String error = "stale";
        const bool ok = VersionCheckService::checkForUpdates (info, error, row.language);

        EXPECT_EQ (ok, row.ok);
        EXPECT_EQ (error, row.error);
        expectSameInfo (info, row.info);
    }
}

TEST_F (VersionCheckServiceTest, RequestIsAPlainGetAskingForJson)
{
    serve ("shape", json ("{}"));

    Info info;
    juce::String error;
    ASSERT_TRUE (VersionCheckService::checkForUpdates (info, error, "en")) << error;

    const auto requests = server.getRequests();
    // Exactly one request: the check neither probes the address first nor repeats a successful
    // call.
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].method, "GET");
    EXPECT_EQ (requests[0].path, "/shape/crossfeed/version/");
    // Looks for the whole header line, so a different spelling or a longer list of accepted types
    // would fail.
    EXPECT_NE (std::find (requests[0].headerLines.begin(), requests[0].headerLines.end(), "Accept: application/json"),
               requests[0].headerLines.end());
}

TEST_F (VersionCheckServiceTest, RedirectsAreFollowedOnlyToAllowedAddressesAndAtMostFiveTimes)
{
    struct Row
    {
        const char* name;
        int hops;                // redirects before the final reply
        std::string finalTarget; // where the last redirect points
        bool ok;
        // Counts requests that reach this server, the first one included. Five hops therefore take
        // 6. Six hops also take 6, because the sixth redirect is received but not followed.
        size_t expectedRequests;
    };

    // The last two rows expect a single request: the redirect itself is fetched, then its target
    // is refused. Names under .invalid are reserved and never resolve, so that row cannot reach a
    // real host.
    const Row rows[] = {
        { "absolute loopback target", 1, "", true, 2 },
        { "five hops", 5, "", true, 6 },
        { "six hops", 6, "", false, 6 },
        { "plain http elsewhere", 1, "http://example.invalid/crossfeed/version/", false, 1 },
        { "another scheme", 1, "file:///etc/passwd", false, 1 },
    };

    int index = 0;

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        const auto folder = "redirect" + std::to_string (index++);
        // The server's list grows over all rows, so each row counts from where the previous one
        // ended.
        const auto before = server.getRequests().size();

        // Hop i serves a redirect to hop i + 1; the last one to the real reply (or the given target).
        for (int hop = 0; hop < row.hops; ++hop)
        {
            const auto from =
                hop == 0 ? "/" + folder + "/crossfeed/version/" : "/" + folder + "/hop" + std::to_string (hop);
            // With two hops, hop 0 would lead from the version path to /hop1, and hop 1, being the
            // last, from there to /final or to the row's own target.
            const bool last = hop == row.hops - 1;
            const auto to = last ? (row.finalTarget.empty() ? server.url ("/" + folder + "/final") : row.finalTarget)
                                 : server.url ("/" + folder + "/hop" + std::to_string (hop + 1));
            server.setReply (from, LocalHttpServer::redirectTo (to));
        }

        server.setReply ("/" + folder + "/final", json (R"({"current_version": "3.0"})"));
        VersionCheckService::setBaseAddress (server.url ("/" + folder + "/"));

        Info info;
        juce::String error;
        EXPECT_EQ (VersionCheckService::checkForUpdates (info, error, "en"), row.ok);
        // A refused target and too many hops both end in the same connection error, with no
        // version in the record.
        EXPECT_EQ (error, row.ok ? juce::String() : VersionCheckService::errorText (CONNECTION_FAILED));
        EXPECT_EQ (info.currentVersion, row.ok ? "3.0" : "");
        EXPECT_EQ (server.getRequests().size() - before, row.expectedRequests);
    }
}

TEST_F (VersionCheckServiceTest, RelativeRedirectsResolveAgainstTheRequest)
{
    server.setReply ("/rel/crossfeed/version/", LocalHttpServer::redirectTo ("/rel/moved/"));
    // "again" has to be resolved against /rel/moved/, the address that sent this redirect.
    // Resolved against the first request it would become /rel/crossfeed/version/again, where no
    // reply is registered.
    server.setReply ("/rel/moved/", LocalHttpServer::redirectTo ("again"));
    server.setReply ("/rel/moved/again", json (R"({"current_version": "4.0"})"));
    // This base address has no slash at the end, unlike the one serve() sets, and the service must
    // still ask for /rel/crossfeed/version/.
    VersionCheckService::setBaseAddress (server.url ("/rel"));

    Info info;
    juce::String error;
    ASSERT_TRUE (VersionCheckService::checkForUpdates (info, error, "en")) << error;
    EXPECT_EQ (info.currentVersion, "4.0");
}

// A few hundred bytes a second keep above the low-speed limit: the check's deadline (shortened
// here) ends it.
TEST_F (VersionCheckServiceTest, ATrickleEndsAtTheDeadline)
{
    // The body is valid and under the size limit, so the check would succeed if it arrived in
    // full. At 30 bytes every 100 ms that takes over five minutes, far beyond the deadline.
    auto trickle = json (jsonOfSize (100000));
    trickle.declaredLength = LocalHttpServer::Reply::NO_LENGTH;
    trickle.chunkBytes = 30;
    trickle.chunkDelayMs = 100;
    serve ("trickle", trickle);
    VersionCheckService::setRequestDeadline (1000);

    Info info;
    juce::String error;
    EXPECT_FALSE (VersionCheckService::checkForUpdates (info, error, "en"));
    EXPECT_EQ (error, VersionCheckService::errorText (CONNECTION_FAILED));
}

TEST_F (VersionCheckServiceTest, UnreachableServiceIsAConnectionFailure)
{
    serve ("gone", json ("{}"));
    // Stopped only after serve() has set the address, so the service is pointed at a port where
    // this server no longer listens.
    server.stop();

    Info info;
    juce::String error;
    EXPECT_FALSE (VersionCheckService::checkForUpdates (info, error, "en"));
    EXPECT_EQ (error, VersionCheckService::errorText (CONNECTION_FAILED));

    VersionCheckService::setBaseAddress ("http://example.invalid/");
    EXPECT_FALSE (VersionCheckService::checkForUpdates (info, error, "en"));
    EXPECT_EQ (error, VersionCheckService::errorText (CONNECTION_FAILED))
        << "plain http to another host is never requested";
}

TEST_F (VersionCheckServiceTest, ShuttingThePoolsDownCancelsARequestInFlight)
{
    LocalHttpServer::Reply silent;
    silent.neverAnswer = true;
    serve ("silent", silent);

    auto& manager = TaskManager::getInstance();
    // The manager is shared by the whole process. The pools shut down when the last user leaves,
    // so a user left over from elsewhere would keep them running and removeUser() below would
    // cancel nothing.
    ASSERT_EQ (manager.getUserCount(), 0);
    manager.addUser();

    juce::WaitableEvent finished;
    // Starts as true so that the final check for false proves the task stored its result.
    std::atomic<bool> succeeded { true };
    juce::String error;

    manager.getAuthDispatcher()->queueTask (
        [&]
        {
            Info info;
            juce::String e;
            succeeded = VersionCheckService::checkForUpdates (info, e, "en");
            error = e;
            // Signalled last, once both results are stored. The error string has no lock of its
            // own; the test reads it only after the shutdown has joined the worker.
            finished.signal();
        });

    // An expectation, not an assertion: the task refers to this test's locals, so the pools are
    // shut down (and the task joined) on every path.
    EXPECT_TRUE (server.waitForRequests (1, WAIT_LIMIT_MS));

    // The shutdown joins the worker, so without cancellation the request, and the shutdown with
    // it, would sit in the network library until the connection goes away. Stopping the server
    // frees them should that happen.
    std::thread lastUserLeaves ([&manager] { manager.removeUser(); });
    const bool endedByShutdown = finished.wait (WAIT_LIMIT_MS);

    if (! endedByShutdown)
        server.stop();

    lastUserLeaves.join();

    // Only this flag tells the two endings apart: a request freed by stopping the server would
    // also fail, so the checks below would pass without any cancellation.
    EXPECT_TRUE (endedByShutdown) << "the shutdown did not cancel the request in flight";
    EXPECT_FALSE (succeeded.load());
    EXPECT_EQ (error, VersionCheckService::errorText (CONNECTION_FAILED));
}
