#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

/**
    One GET request whose redirects are followed here, hop by hop, so that every address requested
    passes the address policy (AddressPolicy::judge: https, or http to the loopback host, read by
    the network library's own parser). The network library follows no redirect by itself (it would
    not ask the policy), speaks only the protocol the policy allowed for the hop, and sends nothing
    on a connection that reached anything but the judged host (plain http: the loopback address).

    Requests go to libcurl directly, whose header callback hands over every header line of the
    answer: each header is kept whatever its place among the others (JUCE 7.0.5's web stream loses
    the first one of every answer).

    A 301, 302, 303, 307 or 308 answer with a "Location" moves on to its target, resolved against
    the address that sent it; any other answer, a redirect status without "Location" among them,
    ends the walk with its body ready for the caller to read. Used on one thread; cancel() may be
    called from any thread and stops the request in flight and every request after it.
*/
class HttpsFetch
{
public:
    /** How a request ended. */
    enum class Outcome
    {
        answered,         ///< the answer's headers are in: getStatus() is its status, read() gives its body
        refused,          ///< getAddress() fails the address policy; nothing was requested there
        noConnection,     ///< no answer came from getAddress() (no name, no connection, a timeout)
        badAnswer,        ///< the answer is no readable HTTP (a Content-Length that is no length among them)
        tooManyRedirects, ///< the redirect after the last one allowed; getAddress() sent it
        cancelled         ///< cancel() was called
    };

    /** Requests send the extra header lines (each ending in CR LF) and follow at most maxRedirects
        redirects. Each open() or follow() ends within deadlineMs of its call, its redirects and
        the reading of its body included: a server that trickles bytes is cut off there. */
    HttpsFetch (juce::String extraHeaders, int maxRedirects, int deadlineMs);
    ~HttpsFetch();

    /** One request to the address, following no redirect. The timeout bounds the connection
        (name look-up included) and any stretch of it in which fewer than 100 bytes a second
        arrive; the deadline bounds the whole request. */
    Outcome open (const juce::URL& address, int connectionTimeoutMs);

    /** A request to the address and to the redirects it is answered with, all within one deadline. */
    Outcome follow (const juce::URL& address, int connectionTimeoutMs);

    /** The address of the latest request (of the refused one after Outcome::refused). */
    const juce::URL& getAddress() const noexcept { return address; }

    /** The HTTP status of the latest answer; 0 before one. */
    int getStatus() const noexcept { return status; }

    /** The value of a header of the latest answer, found whatever the case of its name and
        trimmed; empty without one. */
    juce::String getHeader (const juce::String& name) const;

    /** The body's length as the latest answer declares it, or -1 when it declares none. */
    juce::int64 getContentLength() const;

    /** Reads up to maxBytes of the answer's body, waiting until some arrive: the number read,
        0 once the body has arrived whole, -1 when the transfer failed, ran past its deadline or
        was cancelled (and without an answer). */
    int read (void* buffer, int maxBytes);

    /** Ends the latest request, if one is open. */
    void close();

    /** Stops the request in flight and every later one (any thread). */
    void cancel();

    /** True once cancel() has been called. */
    bool isCancelled() const noexcept { return cancelled.load (std::memory_order_acquire); }

private:
    class Transfer;
    using Clock = std::chrono::steady_clock;
    using Deadline = Clock::time_point;

    Deadline deadlineFromNow() const;
    Outcome openBefore (const juce::URL& address, int connectionTimeoutMs, Deadline deadline);

    juce::String extraHeaders;
    int maxRedirects;
    int deadlineMs;

    juce::URL address;
    int status = 0;

    /** Replaced only under transferLock, so that cancel() never reaches a destroyed transfer. */
    std::unique_ptr<Transfer> transfer;
    std::mutex transferLock;
    std::atomic<bool> cancelled { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HttpsFetch)
};
