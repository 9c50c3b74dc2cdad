#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <mutex>

/**
    One GET request whose redirects are followed here, hop by hop, so that every address requested
    passes the version check's address policy (VersionCheckService::isAllowedAddress: https, or
    http to the loopback host). The network library follows no redirect by itself: it would not
    ask the policy.

    A 301, 302, 303, 307 or 308 answer with a "Location" moves on to its target, resolved against
    the address that sent it; any other answer, a redirect status without "Location" among them,
    ends the walk with its stream open for the caller to read. Used on one thread; cancel() may be
    called from any thread and stops the stream in flight and every request after it.
*/
class HttpsFetch
{
public:
    /** How a request ended. */
    enum class Outcome
    {
        answered,         ///< getStream() is open at the answer, getStatus() is its status
        refused,          ///< getAddress() fails the address policy; nothing was requested there
        noConnection,     ///< the connection to getAddress() could not be made
        tooManyRedirects, ///< the redirect after the last one allowed; getAddress() sent it
        cancelled         ///< cancel() was called
    };

    /** Requests send the extra header lines (each ending in CR LF) and follow at most maxRedirects
        redirects. */
    HttpsFetch (juce::String extraHeaders, int maxRedirects);
    ~HttpsFetch();

    /** One request to the address, following no redirect. */
    Outcome open (const juce::URL& address, int connectionTimeoutMs);

    /** A request to the address and to the redirects it is answered with. */
    Outcome follow (const juce::URL& address, int connectionTimeoutMs);

    /** The address of the latest request (of the refused one after Outcome::refused). */
    const juce::URL& getAddress() const noexcept { return address; }

    /** The HTTP status of the latest answer; 0 before one. */
    int getStatus() const noexcept { return status; }

    /** The open stream after Outcome::answered, else null. */
    juce::WebInputStream* getStream() const noexcept { return stream.get(); }

    /** The value of a header of the latest answer, found whatever the case of its name; empty
        without one. */
    juce::String getHeader (const juce::String& name) const;

    /** The value of a header in a response's headers, found whatever the case of its name and
        trimmed; empty without one. */
    static juce::String findHeader (const juce::StringPairArray& headers, const juce::String& name);

    /** Closes the stream, if one is open. */
    void close();

    /** Stops the request in flight and every later one (any thread). */
    void cancel();

    /** True once cancel() has been called. */
    bool isCancelled() const noexcept { return cancelled.load (std::memory_order_acquire); }

private:
    juce::String extraHeaders;
    int maxRedirects;

    juce::URL address;
    int status = 0;

    /** Replaced only under streamLock, so that cancel() never reaches a destroyed stream. */
    std::unique_ptr<juce::WebInputStream> stream;
    std::mutex streamLock;
    std::atomic<bool> cancelled { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HttpsFetch)
};
