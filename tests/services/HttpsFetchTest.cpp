/*
 * Runs the fetch class against a local HTTP server whose answers are set per path, and checks what
 * it reports about each. A test registers its replies first, then builds a fetch and calls open
 * for an address or follow where redirects are to be walked. Only after that call do the status,
 * final address, headers and body mean anything, and readBody drains the body the way a caller
 * would. The outcome tells whether an answer came at all, while a body that breaks off shows
 * later, as a negative read.
 */
#include "services/HttpsFetch.h"

#include "services/HostileAddresses.h"

#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <numeric>

namespace HttpsFetchTests
{
using TessaryTest::LocalHttpServer;
using Headers = std::vector<std::pair<std::string, std::string>>;

// Passed to open and follow as the limit for getting an answer. The silent server's test passes
// 1000 in its place, so that it ends soon.
constexpr int TIMEOUT_MS = 10000;
// Given to the constructor and covers the transfer as a whole, body reads included: the trickle
// test lowers it to 1000 and sees a read fail while bytes are still arriving.
constexpr int DEADLINE_MS = 60000;

// The body has four bytes, which the "Content-Length" of 4 in the header order test relies on. A
// redirect header is added only when a name is given, so the caller decides its spelling, and an
// empty location would still send the header.
LocalHttpServer::Reply answer (int status, const char* locationName = nullptr, const std::string& location = {})
{
    LocalHttpServer::Reply reply;
    reply.status = status;
    reply.body = "body";

    if (locationName != nullptr)
        reply.headers.emplace_back (locationName, location);

    return reply;
}

/** The body as read through the fetch, or "(failed)" when a read reports a failure. */
std::string readBody (HttpsFetch& fetch)
{
    std::string body;
    char chunk[3]; // smaller than the body: reads pick it up piece by piece

    // A read gives the number of bytes, zero at the end, or a negative number on failure. "body"
    // takes at least two reads, since a chunk holds three bytes, and one more that returns zero.
    for (;;)
    {
        const int read = fetch.read (chunk, static_cast<int> (sizeof (chunk)));

        // What arrived before the failure is dropped, so a body cut short cannot pass for a short
        // but complete one.
        if (read < 0)
            return "(failed)";

        if (read == 0)
            return body;

        // The chunk has no terminating zero, so the count from the read has to set the length.
        body.append (chunk, static_cast<size_t> (read));
    }
}

/** Every order of the headers. */
std::vector<Headers> everyOrder (const Headers& headers)
{
    // Positions are permuted instead of the headers themselves. They must start in ascending
    // order, because next_permutation stops after the last order and would skip those before the
    // starting one. Four headers give 24 orders, three give 6, and an empty list gives one empty
    // order.
    std::vector<size_t> order (headers.size());
    std::iota (order.begin(), order.end(), size_t { 0 });
    std::vector<Headers> orders;

    do
    {
        Headers ordered;

        for (const auto index : order)
            ordered.push_back (headers[index]);

        orders.push_back (ordered);
    } while (std::next_permutation (order.begin(), order.end()));

    return orders;
}

// Names the order in a failure message, as in "Location, Connection, ". The values are left out
// because they are the same in each order.
std::string describe (const Headers& headers)
{
    std::string text;

    for (const auto& [name, value] : headers)
        text += name + ", ";

    return text;
}

// All four rows end in answered, so only the status and the address show whether the fetch moved
// on: a 302 without a location and a 300 with one stay where they are.
TEST (HttpsFetch, OnlyTheFiveRedirectStatusesWithALocationMoveOn)
{
    LocalHttpServer server;
    ASSERT_GT (server.getPort(), 0);
    server.setReply ("/end", answer (200));
    server.setReply ("/bare", answer (302));
    server.setReply ("/multiple-choices", answer (300, "Location", "/end"));
    server.setReply ("/lower-case", answer (307, "location", "/end"));
    // A "://" in a relative address's query makes it no absolute one.
    server.setReply ("/query-address", answer (302, "Location", "/end?next=https://other.example/"));
    // Registered together with its query, because the address reached is expected to keep it.
    server.setReply ("/end?next=https://other.example/", answer (200));

    const struct
    {
        const char* path;
        int status;
        // The path the fetch should end at, equal to the first one where no redirect is followed.
        const char* reached;
    } rows[] = {
        { "/bare", 302, "/bare" },
        { "/multiple-choices", 300, "/multiple-choices" },
        { "/lower-case", 200, "/end" },
        { "/query-address", 200, "/end?next=https://other.example/" },
    };

    for (const auto& row : rows)
    {
        HttpsFetch fetch ("Accept: */*\r\n", 5, DEADLINE_MS);
        EXPECT_EQ (fetch.follow (juce::URL (server.url (row.path)), TIMEOUT_MS), HttpsFetch::Outcome::answered)
            << row.path;
        EXPECT_EQ (fetch.getStatus(), row.status) << row.path;
        EXPECT_EQ (fetch.getAddress().toString (true), juce::String (server.url (row.reached))) << row.path;
        EXPECT_EQ (readBody (fetch), "body") << row.path << ": the answer is readable";
    }
}

// Servers send their headers in any order; each one counts wherever it stands, the first too.
TEST (HttpsFetch, EveryHeaderIsReadWhateverItsPlace)
{
    LocalHttpServer server;
    ASSERT_GT (server.getPort(), 0);

    // The length has to match the four bytes that answer() sends. The folded value spans two
    // lines, and its line break and two spaces are expected to come back as one space.
    const Headers fileHeaders = {
        { "Content-Length", "4" },
        { "Content-Disposition", "attachment; filename=\"Setup.dmg\"" },
        { "Connection", "close" },
        { "X-Folded", "one\r\n  two" },
    };
    const Headers redirectHeaders = {
        { "Location", "/end" },
        { "Content-Length", "0" },
        { "Connection", "close" },
    };
    server.setReply ("/end", answer (200));

    // Runs on through both loops, so each order has its own path: the files take 0 to 23 and the
    // redirects 24 to 29.
    int index = 0;

    for (const auto& headers : everyOrder (fileHeaders))
    {
        const auto path = "/file" + std::to_string (index++);
        auto reply = answer (200);
        // The list brings its own length and connection headers, so the order that is tested is
        // exactly the order of the list.
        reply.headersAsGiven = true;
        reply.headers = headers;
        server.setReply (path, reply);

        HttpsFetch fetch ("Accept: */*\r\n", 5, DEADLINE_MS);
        ASSERT_EQ (fetch.follow (juce::URL (server.url (path)), TIMEOUT_MS), HttpsFetch::Outcome::answered);
        EXPECT_EQ (fetch.getContentLength(), 4) << describe (headers);
        // Asked for in lower case though it was sent with capitals: the lookup must ignore case.
        EXPECT_EQ (fetch.getHeader ("content-disposition"), "attachment; filename=\"Setup.dmg\"") << describe (headers);
        EXPECT_EQ (fetch.getHeader ("Connection"), "close") << describe (headers);
        EXPECT_EQ (fetch.getHeader ("X-Folded"), "one two") << describe (headers) << ": a folded line continues";
        // A header that was not sent reads as an empty string, which a caller cannot tell from an
        // empty value.
        EXPECT_EQ (fetch.getHeader ("Location"), "") << describe (headers);
        EXPECT_EQ (readBody (fetch), "body") << describe (headers);
    }

    for (const auto& headers : everyOrder (redirectHeaders))
    {
        const auto path = "/redirect" + std::to_string (index++);
        LocalHttpServer::Reply reply;
        reply.status = 302;
        reply.headersAsGiven = true;
        reply.headers = headers;
        server.setReply (path, reply);

        HttpsFetch fetch ("Accept: */*\r\n", 5, DEADLINE_MS);
        ASSERT_EQ (fetch.follow (juce::URL (server.url (path)), TIMEOUT_MS), HttpsFetch::Outcome::answered);
        EXPECT_EQ (fetch.getStatus(), 200) << describe (headers);
        EXPECT_EQ (fetch.getAddress().toString (true), juce::String (server.url ("/end"))) << describe (headers);
    }
}

// Ten bytes are declared and four are sent. Opening still succeeds, because the headers are
// complete, so a caller learns of the missing six bytes only from the failing read.
TEST (HttpsFetch, ABodyCutShortOfItsLengthReadsAsAFailure)
{
    LocalHttpServer server;
    ASSERT_GT (server.getPort(), 0);
    auto cut = answer (200);
    cut.declaredLength = 10;
    server.setReply ("/cut", cut);

    HttpsFetch fetch ("Accept: */*\r\n", 5, DEADLINE_MS);
    ASSERT_EQ (fetch.open (juce::URL (server.url ("/cut")), TIMEOUT_MS), HttpsFetch::Outcome::answered);
    EXPECT_EQ (fetch.getContentLength(), 10);
    EXPECT_EQ (readBody (fetch), "(failed)");
}

// One address has a host but no listener expected on its port, the other a name under ".invalid",
// which is reserved so that it never resolves. Both must leave status 0 and nothing to read.
TEST (HttpsFetch, AnAddressWithoutAServerIsNoConnection)
{
    HttpsFetch fetch ("Accept: */*\r\n", 5, DEADLINE_MS);

    for (const char* address : { "http://127.0.0.1:9/", "https://tessary-fetch-test.invalid/" })
    {
        EXPECT_EQ (fetch.open (juce::URL (address), TIMEOUT_MS), HttpsFetch::Outcome::noConnection) << address;
        EXPECT_EQ (fetch.getStatus(), 0) << address;
        // A null buffer of size 0 is enough, since read has to fail before there is anything to
        // copy.
        EXPECT_EQ (fetch.read (nullptr, 0), -1) << address;
    }
}

TEST (HttpsFetch, AServerThatNeverAnswersTimesOut)
{
    LocalHttpServer server;
    ASSERT_GT (server.getPort(), 0);
    LocalHttpServer::Reply silent;
    silent.neverAnswer = true;
    server.setReply ("/silent", silent);

    // The connection is made at once; no byte follows. The server keeps it open for a minute.
    HttpsFetch fetch ("Accept: */*\r\n", 5, DEADLINE_MS);
    const auto startedAt = std::chrono::steady_clock::now();
    EXPECT_EQ (fetch.open (juce::URL (server.url ("/silent")), 1000), HttpsFetch::Outcome::noConnection);
    // Thirty seconds leave a slow machine plenty of room beyond the limit of one second, yet stay
    // below the minute for which the server holds the connection. A fetch that returns only once
    // the server hangs up would fail here.
    EXPECT_LT (std::chrono::steady_clock::now() - startedAt, std::chrono::seconds (30));
}

// The cancel comes while nothing is running, so the fetch has to remember it and check it before
// it connects.
TEST (HttpsFetch, ACancelBeforeTheRequestSendsNothing)
{
    LocalHttpServer server;
    ASSERT_GT (server.getPort(), 0);
    server.setReply ("/end", answer (200));

    HttpsFetch fetch ("Accept: */*\r\n", 5, DEADLINE_MS);
    fetch.cancel();

    EXPECT_EQ (fetch.follow (juce::URL (server.url ("/end")), TIMEOUT_MS), HttpsFetch::Outcome::cancelled);
    EXPECT_EQ (fetch.read (nullptr, 0), -1);
    EXPECT_TRUE (server.getRequests().empty());
}
// The address is read as the network library reads it: what passes for the loopback host to
// another parser never reaches the server on the other loopback address, asked for directly or
// by a redirect.
TEST (HttpsFetch, AnAddressThatLeadsElsewhereIsNeverRequested)
{
    LocalHttpServer server;
    LocalHttpServer elsewhere (60000, "127.0.0.2");
    ASSERT_GT (server.getPort(), 0);
    ASSERT_GT (elsewhere.getPort(), 0);
    server.setReply ("/end", answer (200));
    // A proper answer waits there, so a request that slips through would end in answered and not
    // in a connection error.
    elsewhere.setReply ("/x", answer (200));

    int index = 0;

    for (const auto& address : hostileAddresses (elsewhere))
    {
        const auto redirect = "/redirect" + std::to_string (index++);
        server.setReply (redirect, LocalHttpServer::redirectTo (address));

        HttpsFetch fetch ("Accept: */*\r\n", 5, DEADLINE_MS);
        // The text goes in without being split into address and parameters, so the fetch judges it
        // as it was written.
        EXPECT_EQ (fetch.open (juce::URL::createWithoutParsing (address), TIMEOUT_MS), HttpsFetch::Outcome::refused)
            << address;
        EXPECT_EQ (fetch.follow (juce::URL (server.url (redirect)), TIMEOUT_MS), HttpsFetch::Outcome::refused)
            << address << ", through a redirect";
    }

    // Connections are counted apart from requests, so one that was opened without sending anything
    // shows too.
    EXPECT_EQ (elsewhere.getConnectionCount(), 0u);
    EXPECT_TRUE (elsewhere.getRequests().empty());

    // The names of the loopback host still reach it, whatever their case.
    const auto port = std::to_string (server.getPort());

    // Without these, a policy that refuses every address would pass the loop above.
    for (const auto& address : { "http://localhost:" + port + "/end", "HTTP://LocalHost:" + port + "/end",
                                 "http://127.0.0.1:" + port + "/end" })
    {
        HttpsFetch fetch ("Accept: */*\r\n", 5, DEADLINE_MS);
        EXPECT_EQ (fetch.open (juce::URL::createWithoutParsing (address), TIMEOUT_MS), HttpsFetch::Outcome::answered)
            << address;
        EXPECT_EQ (fetch.getStatus(), 200) << address;
    }
}

// Without a length it can hold, the library takes whatever arrives before the connection ends
// for the whole body.
TEST (HttpsFetch, AnAnswerWhoseLengthCannotBeReadIsABadAnswer)
{
    LocalHttpServer server;
    ASSERT_GT (server.getPort(), 0);

    // The second length is 2^63, one more than a signed 64-bit number can hold. "-3" is a number
    // but no length, and "3" fits the body "abc".
    const struct
    {
        const char* length;
        HttpsFetch::Outcome outcome;
    } rows[] = {
        { "100000000000000000000000", HttpsFetch::Outcome::badAnswer },
        { "9223372036854775808", HttpsFetch::Outcome::badAnswer },
        { "junk", HttpsFetch::Outcome::badAnswer },
        { "-3", HttpsFetch::Outcome::badAnswer },
        { "3", HttpsFetch::Outcome::answered },
    };

    int index = 0;

    for (const auto& row : rows)
    {
        const auto path = "/length" + std::to_string (index++);
        LocalHttpServer::Reply reply;
        reply.body = "abc";
        reply.headersAsGiven = true;
        reply.headers = { { "Content-Length", row.length }, { "Connection", "close" } };
        server.setReply (path, reply);

        HttpsFetch fetch ("Accept: */*\r\n", 5, DEADLINE_MS);
        EXPECT_EQ (fetch.open (juce::URL (server.url (path)), TIMEOUT_MS), row.outcome) << row.length;
        // After a bad answer no byte may be handed out, even if the three of the body did arrive.
        EXPECT_EQ (readBody (fetch), row.outcome == HttpsFetch::Outcome::answered ? "abc" : "(failed)") << row.length;
    }
}

// A few hundred bytes a second keep above the low-speed limit: only the deadline ends the transfer.
TEST (HttpsFetch, ATrickleIsCutOffAtTheDeadline)
{
    LocalHttpServer server;
    ASSERT_GT (server.getPort(), 0);
    LocalHttpServer::Reply trickle;
    trickle.body = std::string (100000, 'x'); // minutes at this pace
    // With no declared length the failure cannot come from a count that falls short, so it has to
    // come from the deadline.
    trickle.declaredLength = LocalHttpServer::Reply::NO_LENGTH;
    // Thirty bytes every 100 ms make about 300 a second. The whole body would need some 333
    // seconds, while the fetch below has one.
    trickle.chunkBytes = 30;
    trickle.chunkDelayMs = 100;
    server.setReply ("/trickle", trickle);

    HttpsFetch fetch ("Accept: */*\r\n", 5, 1000);
    // The headers arrive well within the deadline, so the call itself succeeds and the cut shows
    // only while reading.
    ASSERT_EQ (fetch.follow (juce::URL (server.url ("/trickle")), TIMEOUT_MS), HttpsFetch::Outcome::answered);
    EXPECT_EQ (readBody (fetch), "(failed)");
}
} // namespace HttpsFetchTests
