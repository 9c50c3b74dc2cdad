#include "services/HttpsFetch.h"

#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

namespace HttpsFetchTests
{
using TessaryTest::LocalHttpServer;

constexpr int TIMEOUT_MS = 10000;

LocalHttpServer::Reply answer (int status, const char* locationName = nullptr, const std::string& location = {})
{
    LocalHttpServer::Reply reply;
    reply.status = status;
    reply.body = "body";

    if (locationName != nullptr)
        reply.headers.emplace_back (locationName, location);

    return reply;
}

TEST (HttpsFetch, OnlyTheFiveRedirectStatusesWithALocationMoveOn)
{
    LocalHttpServer server;
    ASSERT_GT (server.getPort(), 0);
    server.setReply ("/end", answer (200));
    server.setReply ("/bare", answer (302));
    server.setReply ("/multiple-choices", answer (300, "Location", "/end"));
    server.setReply ("/lower-case", answer (307, "location", "/end"));

    const struct
    {
        const char* path;
        int status;
        const char* reached;
    } rows[] = {
        { "/bare", 302, "/bare" },
        { "/multiple-choices", 300, "/multiple-choices" },
        { "/lower-case", 200, "/end" },
    };

    for (const auto& row : rows)
    {
        HttpsFetch fetch ("Accept: */*\r\n", 5);
        EXPECT_EQ (fetch.follow (juce::URL (server.url (row.path)), TIMEOUT_MS), HttpsFetch::Outcome::answered)
            << row.path;
        EXPECT_EQ (fetch.getStatus(), row.status) << row.path;
        EXPECT_EQ (fetch.getAddress().toString (true), juce::String (server.url (row.reached))) << row.path;
        ASSERT_NE (fetch.getStream(), nullptr) << row.path;
        EXPECT_EQ (fetch.getStream()->readEntireStreamAsString(), "body") << row.path << ": the answer is readable";
    }
}

TEST (HttpsFetch, ACancelBeforeTheRequestSendsNothing)
{
    LocalHttpServer server;
    ASSERT_GT (server.getPort(), 0);
    server.setReply ("/end", answer (200));

    HttpsFetch fetch ("Accept: */*\r\n", 5);
    fetch.cancel();

    EXPECT_EQ (fetch.follow (juce::URL (server.url ("/end")), TIMEOUT_MS), HttpsFetch::Outcome::cancelled);
    EXPECT_EQ (fetch.getStream(), nullptr);
    EXPECT_TRUE (server.getRequests().empty());
}
} // namespace HttpsFetchTests
