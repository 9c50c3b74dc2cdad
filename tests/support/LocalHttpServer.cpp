/*
 * Serves canned HTTP replies from one background thread. The constructor binds a socket and starts
 * run(), which accepts a connection and hands it to serve(); that reads the request head, records
 * it, looks up the reply by path and sends it before the next connection is accepted. The mutex
 * guards the replies and requests shared with the test's threads, while the atomic stopping flag
 * ends the loops. Replies are best set before the client connects, as a path without one gets a
 * 404.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <algorithm>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TessaryTest
{
namespace
{
// Each wait is cut into slices this long, so the loops notice stopping soon after it is set.
constexpr int POLL_INTERVAL_MS = 20;
// Checked before each read, so the head can pass this by up to one buffer.
constexpr size_t MAX_REQUEST_HEAD_BYTES = 64 * 1024;
constexpr int REQUEST_READ_TIMEOUT_MS = 5000;
constexpr int SEND_TIMEOUT_SECONDS = 5;

const char* reasonPhrase (int status)
{
    switch (status)
    {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

/** False when the client went away (for example after reading as much as it wanted). */
bool sendAll (int connection, const char* data, size_t size)
{
    size_t offset = 0;

    while (offset < size)
    {
        // MSG_NOSIGNAL makes a write to a closed connection return an error; otherwise SIGPIPE
        // would by default end the test program.
        const auto sent = ::send (connection, data + offset, size - offset, MSG_NOSIGNAL);

        if (sent < 0 && errno == EINTR)
            continue;

        if (sent <= 0)
            return false;

        // A send may take only part of the data, so the next one goes on from here.
        offset += static_cast<size_t> (sent);
    }

    return true;
}

bool sendAll (int connection, const std::string& data)
{
    return sendAll (connection, data.data(), data.size());
}
} // namespace

LocalHttpServer::LocalHttpServer (int lifetimeMilliseconds, std::string loopbackAddress)
    : lifetimeMs (lifetimeMilliseconds)
    , host (std::move (loopbackAddress))
{
    listener = ::socket (AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);

    if (listener < 0)
        return;

    sockaddr_in address {};
    address.sin_family = AF_INET;
    // Port 0 lets the system pick a free port, which getsockname() reads back below.
    address.sin_port = 0;

    socklen_t length = sizeof (address);

    if (::inet_pton (AF_INET, host.c_str(), &address.sin_addr) != 1
        || ::bind (listener, reinterpret_cast<sockaddr*> (&address), sizeof (address)) != 0
        || ::listen (listener, 16) != 0
        || ::getsockname (listener, reinterpret_cast<sockaddr*> (&address), &length) != 0)
    {
        ::close (listener);
        // Keeps stop() from closing the descriptor a second time; port stays 0 and no thread
        // starts.
        listener = -1;
        return;
    }

    // Written before the thread starts and not changed later, so getPort() and url() need no lock.
    port = ntohs (address.sin_port);
    thread = std::thread ([this] { run(); });
}

LocalHttpServer::~LocalHttpServer()
{
    stop();
}

void LocalHttpServer::stop()
{
    stopping = true;

    // The thread must end before the listener closes, since run() still polls it. A second call
    // finds nothing to join or close.
    if (thread.joinable())
        thread.join();

    if (listener >= 0)
    {
        ::close (listener);
        listener = -1;
    }
}

void LocalHttpServer::setReply (const std::string& path, Reply reply)
{
    const std::lock_guard<std::mutex> lock (mutex);
    replies[path] = std::move (reply);
}

LocalHttpServer::Reply LocalHttpServer::redirectTo (const std::string& location)
{
    Reply reply;
    reply.status = 302;
    reply.headers.emplace_back ("Location", location);
    return reply;
}

std::string LocalHttpServer::url (const std::string& path) const
{
    return "http://" + host + ":" + std::to_string (port) + path;
}

std::vector<LocalHttpServer::Request> LocalHttpServer::getRequests() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return requests;
}

bool LocalHttpServer::waitForRequests (size_t count, int timeoutMilliseconds) const
{
    std::unique_lock<std::mutex> lock (mutex);
    // The condition is tested before the first wait, so requests that have already arrived count.
    return requestArrived.wait_for (lock, std::chrono::milliseconds (timeoutMilliseconds),
                                    [this, count] { return requests.size() >= count; });
}

void LocalHttpServer::run()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (lifetimeMs);

    while (! stopping && std::chrono::steady_clock::now() < deadline)
    {
        pollfd entry { listener, POLLIN, 0 };

        if (::poll (&entry, 1, POLL_INTERVAL_MS) <= 0)
            continue;

        const int connection = ::accept4 (listener, nullptr, nullptr, SOCK_CLOEXEC);

        if (connection >= 0)
        {
            ++connections;
            serve (connection);
        }
    }

    // These are the neverAnswer connections. Only the server thread touches the list while
    // serving, so it has no lock.
    for (int connection : heldConnections)
        ::close (connection);

    heldConnections.clear();
}

void LocalHttpServer::serve (int connection)
{
    // Without a limit, a client that stops reading could block send() and, with it, the join in
    // stop().
    timeval sendTimeout { SEND_TIMEOUT_SECONDS, 0 };
    ::setsockopt (connection, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof (sendTimeout));

    std::string head;
    const auto readDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (REQUEST_READ_TIMEOUT_MS);

    // Reads up to the blank line that ends the head; anything after it, such as a request body, is
    // ignored.
    while (head.find ("\r\n\r\n") == std::string::npos && head.size() < MAX_REQUEST_HEAD_BYTES
           && std::chrono::steady_clock::now() < readDeadline && ! stopping)
    {
        pollfd entry { connection, POLLIN, 0 };

        if (::poll (&entry, 1, POLL_INTERVAL_MS) <= 0)
            continue;

        char buffer[4096];
        const auto received = ::recv (connection, buffer, sizeof (buffer), 0);

        if (received <= 0)
            break;

        head.append (buffer, static_cast<size_t> (received));
    }

    Request request;
    std::vector<std::string> lines;

    for (size_t start = 0; start < head.size();)
    {
        const auto end = head.find ("\r\n", start);

        if (end == std::string::npos || end == start)
            break;

        lines.push_back (head.substr (start, end - start));
        start = end + 2;
    }

    // Nothing readable came, so no request is recorded, though run() has already counted the
    // connection.
    if (lines.empty())
    {
        ::close (connection);
        return;
    }

    // In "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 6 - 3 - 1 = 2 characters
    // from index 4. A query string stays part of the path and of the lookup.
    const auto firstSpace = lines[0].find (' ');
    const auto secondSpace = lines[0].find (' ', firstSpace + 1);
    request.method = lines[0].substr (0, firstSpace);
    request.path = firstSpace == std::string::npos ? std::string()
                                                   : lines[0].substr (firstSpace + 1, secondSpace - firstSpace - 1);
    request.headerLines.assign (lines.begin() + 1, lines.end());

    Reply reply;
    reply.status = 404;

    {
        const std::lock_guard<std::mutex> lock (mutex);
        requests.push_back (request);

        // Copied under the lock, so a later setReply() cannot change a reply while it is being
        // sent.
        if (const auto found = replies.find (request.path); found != replies.end())
            reply = found->second;
    }

    // Comes before the reply is sent, so a waiting test may wake before its client has an answer.
    requestArrived.notify_all();

    if (reply.neverAnswer)
    {
        // Left open for run() to close at its end; returning lets the next connection be served.
        heldConnections.push_back (connection);
        return;
    }

    const std::string& body = reply.sharedBody != nullptr ? *reply.sharedBody : reply.body;
    std::string response = "HTTP/1.1 " + std::to_string (reply.status) + " " + reasonPhrase (reply.status) + "\r\n";

    if (! reply.headersAsGiven)
    {
        if (reply.declaredLength == Reply::SEND_BODY_SIZE)
            response += "Content-Length: " + std::to_string (body.size()) + "\r\n";
        else if (reply.declaredLength != Reply::NO_LENGTH)
            response += "Content-Length: " + std::to_string (reply.declaredLength) + "\r\n";

        response += "Connection: close\r\n";
    }

    for (const auto& [name, value] : reply.headers)
        response += name + ": " + value + "\r\n";

    response += "\r\n";

    if (sendAll (connection, response))
    {
        // With chunkBytes 0 the whole body is one piece, still after one chunkDelayMs pause. An
        // empty body never enters the loop, so a step of 0 cannot repeat forever.
        const size_t piece = reply.chunkBytes > 0 ? reply.chunkBytes : body.size();

        for (size_t offset = 0; offset < body.size() && ! stopping; offset += piece)
        {
            // A delay of 50 ms is slept as 20, 20 and 10, with stopping checked between.
            for (int waited = 0; waited < reply.chunkDelayMs && ! stopping; waited += POLL_INTERVAL_MS)
                std::this_thread::sleep_for (
                    std::chrono::milliseconds (std::min (POLL_INTERVAL_MS, reply.chunkDelayMs - waited)));

            // The last piece may be shorter: 10 bytes in pieces of 4 go out as 4, 4 and 2.
            if (! sendAll (connection, body.data() + offset, std::min (piece, body.size() - offset)))
                break;
        }
    }

    ::shutdown (connection, SHUT_WR);
    ::close (connection);
}
} // namespace TessaryTest
