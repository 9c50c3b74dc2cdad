#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace TessaryTest
{
/** A small HTTP/1.1 server on a loopback address (127.0.0.1 unless given; an ephemeral port) that
    serves canned replies by path, for tests of code that makes web requests. One connection at a
    time, every reply closes its connection; it stops when destroyed or, at the latest, after its
    lifetime. */
class LocalHttpServer
{
public:
    /** A canned reply. */
    struct Reply
    {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;

        /** Accept the request but never answer (the connection stays open until the server stops). */
        bool neverAnswer = false;

        /** The Content-Length sent: SEND_BODY_SIZE (the body's size), NO_LENGTH (no header, the
            body ends when the connection closes) or any other value as it stands, which may
            differ from the body (the connection then closes after the body). */
        long long declaredLength = SEND_BODY_SIZE;

        /** When not 0, the body goes out in pieces of this many bytes, each after a pause of
            chunkDelayMs (a slow stream). */
        size_t chunkBytes = 0;
        int chunkDelayMs = 0;

        /** When set, sent instead of body (large bodies are then not copied per request). */
        std::shared_ptr<const std::string> sharedBody;

        /** When set, the header lines are headers alone, in their order: the server adds neither
            Content-Length nor Connection (servers send their headers in any order). */
        bool headersAsGiven = false;

        static constexpr long long SEND_BODY_SIZE = -1;
        static constexpr long long NO_LENGTH = -2;
    };

    /** A request as received. */
    struct Request
    {
        std::string method;
        std::string path;
        std::vector<std::string> headerLines;
    };

    /** Binds to the IPv4 loopback address (any of 127.0.0.0/8) and starts serving; unknown paths
        get an empty 404. */
    explicit LocalHttpServer (int lifetimeMilliseconds = 60000, std::string loopbackAddress = "127.0.0.1");
    ~LocalHttpServer();

    /** Sets the reply for an exact path (such as "/a/b/"). */
    void setReply (const std::string& path, Reply reply);

    /** A 302 reply pointing at the location. */
    static Reply redirectTo (const std::string& location);

    /** The bound port, or 0 when binding failed. */
    int getPort() const noexcept { return port; }

    /** The address it is bound to, such as "127.0.0.1". */
    const std::string& getHost() const noexcept { return host; }

    /** "http://<host>:<port>" followed by the given path. */
    std::string url (const std::string& path = "/") const;

    /** The requests received so far. */
    std::vector<Request> getRequests() const;

    /** The connections accepted so far, also those that sent no request it could read (a TLS
        greeting, say). */
    size_t getConnectionCount() const noexcept { return connections.load(); }

    /** Waits until at least count requests have arrived; false on timeout. */
    bool waitForRequests (size_t count, int timeoutMilliseconds = 10000) const;

    /** Stops serving and closes every connection (also done by the destructor). */
    void stop();

private:
    void run();
    void serve (int connection);

    int listener = -1;
    int port = 0;
    int lifetimeMs;
    std::string host;
    std::atomic<bool> stopping { false };
    std::atomic<size_t> connections { 0 };
    mutable std::mutex mutex;
    mutable std::condition_variable requestArrived;
    std::map<std::string, Reply> replies;
    std::vector<Request> requests;
    std::vector<int> heldConnections;
    std::thread thread;
};
} // namespace TessaryTest
