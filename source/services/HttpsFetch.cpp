#include "services/HttpsFetch.h"

#include "services/VersionCheckService.h"

HttpsFetch::HttpsFetch (juce::String headers, int redirectLimit)
    : extraHeaders (std::move (headers))
    , maxRedirects (redirectLimit)
{
}

HttpsFetch::~HttpsFetch()
{
    close();
}

HttpsFetch::Outcome HttpsFetch::open (const juce::URL& target, int connectionTimeoutMs)
{
    close();
    // Built afresh rather than copy-assigned: JUCE 7.0.5's MemoryBlock copy-assignment hands memcpy a
    // null pointer when the address has no POST data.
    address = juce::URL (target);
    status = 0;

    if (isCancelled())
        return Outcome::cancelled;

    if (! VersionCheckService::isAllowedAddress (address))
        return Outcome::refused;

    auto opened = std::make_unique<juce::WebInputStream> (address, false);
    opened->withExtraHeaders (extraHeaders)
        .withConnectionTimeout (connectionTimeoutMs)
        .withNumRedirectsToFollow (0); // each hop is followed here, after the address policy

    {
        const std::lock_guard<std::mutex> guard (streamLock);

        // Checked under the lock that cancel() takes: a cancel either sees this stream or is seen here.
        if (isCancelled())
            return Outcome::cancelled;

        stream = std::move (opened);
    }

    const bool connected = stream->connect (nullptr);

    if (isCancelled())
    {
        close();
        return Outcome::cancelled;
    }

    if (! connected)
    {
        close();
        return Outcome::noConnection;
    }

    status = stream->getStatusCode();
    return Outcome::answered;
}

HttpsFetch::Outcome HttpsFetch::follow (const juce::URL& start, int connectionTimeoutMs)
{
    auto next = start;

    for (int redirects = 0;; ++redirects)
    {
        const auto outcome = open (next, connectionTimeoutMs);

        if (outcome != Outcome::answered || ! VersionCheckService::isRedirectStatus (status))
            return outcome;

        const auto location = getHeader ("Location");

        if (location.isEmpty())
            return outcome;

        close();

        if (redirects >= maxRedirects)
            return Outcome::tooManyRedirects;

        next = VersionCheckService::resolveRedirect (address, location);
    }
}

juce::String HttpsFetch::getHeader (const juce::String& name) const
{
    return stream != nullptr ? findHeader (stream->getResponseHeaders(), name) : juce::String();
}

juce::String HttpsFetch::findHeader (const juce::StringPairArray& headers, const juce::String& name)
{
    for (int i = 0; i < headers.size(); ++i)
        if (headers.getAllKeys()[i].trim().equalsIgnoreCase (name))
            return headers.getAllValues()[i].trim();

    return {};
}

void HttpsFetch::close()
{
    std::unique_ptr<juce::WebInputStream> closing;

    {
        const std::lock_guard<std::mutex> guard (streamLock);
        closing = std::move (stream);
    }

    // Destroyed outside the lock: tearing a connection down may take a while, and cancel() need not wait for it.
    closing.reset();
}

void HttpsFetch::cancel()
{
    cancelled.store (true, std::memory_order_release);

    const std::lock_guard<std::mutex> guard (streamLock);

    if (stream != nullptr)
        stream->cancel();
}
