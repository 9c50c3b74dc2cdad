#include "services/HttpsFetch.h"

#include "services/AddressPolicy.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
/** The longest wait for the network between two looks at a cancel; cancel() also wakes the wait. */
constexpr int POLL_INTERVAL_MS = 1000;

/** Below this many bytes a second for the whole timeout, a transfer counts as stalled. */
constexpr long LOW_SPEED_BYTES_PER_SECOND = 100;

bool libraryReady()
{
    static const bool ready = curl_global_init (CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

/** One header line as text, without its line end and control characters: UTF-8 when the bytes
    are canonical UTF-8, else each byte as the Latin-1 character of that value (what HTTP headers
    historically carry). */
juce::String headerLineText (const char* data, size_t size)
{
    std::string bytes;
    bytes.reserve (size);

    for (size_t i = 0; i < size; ++i)
        if (static_cast<unsigned char> (data[i]) >= 0x20 || data[i] == '\t')
            bytes.push_back (data[i]);

    const auto length = static_cast<int> (bytes.size());

    if (juce::CharPointer_UTF8::isValidString (bytes.data(), length))
    {
        // An over-long form passes the check above but is no canonical text.
        auto text = juce::String::fromUTF8 (bytes.data(), length);

        if (text.getNumBytesAsUTF8() == bytes.size())
            return text;
    }

    juce::String text;

    for (const auto byte : bytes)
        text << juce::String::charToString (static_cast<juce::juce_wchar> (static_cast<unsigned char> (byte)));

    return text;
}
} // namespace

//==============================================================================
/** One request through a libcurl handle of its own, driven on the fetch's thread; wakeUp() may
    be called from any thread. */
class HttpsFetch::Transfer
{
public:
    Transfer (const AddressPolicy::Judgement& target, const juce::String& headerLines, int timeoutMs,
              int overallDeadlineMs, const std::atomic<bool>& cancelFlag)
        : cancelled (cancelFlag)
        , judgement (target)
    {
        if (! libraryReady() || (multi = curl_multi_init()) == nullptr || (easy = curl_easy_init()) == nullptr
            || (url = curl_url()) == nullptr)
            return;

        // The library connects through the very parse that was judged, not through a second
        // reading of the text.
        if (curl_url_set (url, CURLUPART_URL, judgement.address.toRawUTF8(), 0) != CURLUE_OK)
            return;

        for (const auto& line : juce::StringArray::fromLines (headerLines))
        {
            if (line.isEmpty())
                continue;

            auto* appended = curl_slist_append (requestHeaders, line.toRawUTF8());

            if (appended == nullptr)
                return; // the list so far is freed with the transfer

            requestHeaders = appended;
        }

        const bool loopback = judgement.verdict == AddressPolicy::Verdict::loopbackHttp;
        const auto timeoutSeconds = static_cast<long> ((timeoutMs + 999) / 1000);
        const auto userAgent = juce::String ("curl/") + curl_version_info (CURLVERSION_NOW)->version;

        // Each hop is followed by HttpsFetch after the address policy, never by the library, and
        // the library speaks nothing but the protocol the policy allowed for this hop. A proxy
        // would stand between us and the loopback host that plain http may reach.
        ready = curl_easy_setopt (easy, CURLOPT_CURLU, url) == CURLE_OK
                && curl_easy_setopt (easy, CURLOPT_PROTOCOLS_STR, loopback ? "http" : "https") == CURLE_OK
                && curl_easy_setopt (easy, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK
                && curl_easy_setopt (easy, CURLOPT_DISALLOW_USERNAME_IN_URL, 1L) == CURLE_OK
                && (! loopback || curl_easy_setopt (easy, CURLOPT_NOPROXY, "*") == CURLE_OK)
                && curl_easy_setopt (easy, CURLOPT_HTTPGET, 1L) == CURLE_OK
                && curl_easy_setopt (easy, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK
                && curl_easy_setopt (easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK
                && curl_easy_setopt (easy, CURLOPT_USERAGENT, userAgent.toRawUTF8()) == CURLE_OK
                && curl_easy_setopt (easy, CURLOPT_HTTPHEADER, requestHeaders) == CURLE_OK
                && curl_easy_setopt (easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L) == CURLE_OK
                && curl_easy_setopt (easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long> (timeoutMs)) == CURLE_OK
                && curl_easy_setopt (easy, CURLOPT_TIMEOUT_MS, static_cast<long> (overallDeadlineMs)) == CURLE_OK
                && curl_easy_setopt (easy, CURLOPT_LOW_SPEED_LIMIT, LOW_SPEED_BYTES_PER_SECOND) == CURLE_OK
                && curl_easy_setopt (easy, CURLOPT_LOW_SPEED_TIME, timeoutSeconds) == CURLE_OK
                && curl_easy_setopt (easy, CURLOPT_PREREQFUNCTION, &Transfer::onConnected) == CURLE_OK
                && curl_easy_setopt (easy, CURLOPT_PREREQDATA, this) == CURLE_OK
                && curl_easy_setopt (easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeaderLine) == CURLE_OK
                && curl_easy_setopt (easy, CURLOPT_HEADERDATA, this) == CURLE_OK
                && curl_easy_setopt (easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody) == CURLE_OK
                && curl_easy_setopt (easy, CURLOPT_WRITEDATA, this) == CURLE_OK
                && curl_multi_add_handle (multi, easy) == CURLM_OK;
    }

    ~Transfer()
    {
        if (multi != nullptr && easy != nullptr)
            curl_multi_remove_handle (multi, easy);

        if (easy != nullptr)
            curl_easy_cleanup (easy);

        if (multi != nullptr)
            curl_multi_cleanup (multi);

        curl_url_cleanup (url);
        curl_slist_free_all (requestHeaders);
    }

    /** Runs the request until the answer's headers are in (true) or it has ended without them,
        or a cancel came (false). */
    bool awaitHeaders()
    {
        if (! ready)
            return false;

        while (! headersComplete && ! cancelled.load (std::memory_order_acquire) && advance())
        {
        }

        return headersComplete;
    }

    int getStatus() const noexcept { return status; }

    /** True when the connection was made somewhere the request may not go: nothing was sent. */
    bool wasMisdirected() const noexcept { return misdirected; }

    /** True when the answer cannot be read as HTTP: a malformed status or header line, or a
        Content-Length the library cannot hold (it would take the body for a complete one at
        whatever length the connection ends). */
    bool isMalformed() const
    {
        return (ended && result == CURLE_WEIRD_SERVER_REPLY)
               || (headersComplete && sawLength && getContentLength() < 0);
    }

    juce::String findHeader (const juce::String& name) const
    {
        for (const auto& [key, value] : headers)
            if (key.equalsIgnoreCase (name))
                return value;

        return {};
    }

    juce::int64 getContentLength() const
    {
        curl_off_t length = -1;

        if (curl_easy_getinfo (easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK)
            return -1;

        return static_cast<juce::int64> (length);
    }

    int read (void* buffer, int maxBytes)
    {
        while (readPosition == body.size() && ! cancelled.load (std::memory_order_acquire) && advance())
        {
        }

        if (cancelled.load (std::memory_order_acquire))
            return -1;

        if (readPosition == body.size())
            return ended && result == CURLE_OK ? 0 : -1;

        const auto count = std::min (body.size() - readPosition, static_cast<size_t> (juce::jmax (0, maxBytes)));

        if (count > 0)
            std::memcpy (buffer, body.data() + readPosition, count);

        readPosition += count;

        if (readPosition == body.size())
        {
            body.clear();
            readPosition = 0;
        }

        return static_cast<int> (count);
    }

    /** Ends a wait for the network at once (any thread). */
    void wakeUp()
    {
        if (multi != nullptr)
            curl_multi_wakeup (multi);
    }

private:
    /** Waits for the network (not before the first step) and lets the library work; false once
        the transfer has ended. */
    bool advance()
    {
        if (ended)
            return false;

        if (started)
            curl_multi_poll (multi, nullptr, 0, POLL_INTERVAL_MS, nullptr);

        started = true;
        int running = 0;

        if (curl_multi_perform (multi, &running) != CURLM_OK)
        {
            ended = true;
            result = CURLE_RECV_ERROR;
            return false;
        }

        if (running > 0)
            return true;

        int queued = 0;
        result = CURLE_RECV_ERROR;

        while (auto* message = curl_multi_info_read (multi, &queued))
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
                result = message->data.result;

        ended = true;
        return false;
    }

    /** Called once the connection is made and before the request goes out on it: the request
        must go where the policy judged it would, plain http to the loopback host alone. */
    static int onConnected (void* user, char* primaryAddress, char*, int, int)
    {
        auto& self = *static_cast<Transfer*> (user);
        char* effective = nullptr;
        curl_easy_getinfo (self.easy, CURLINFO_EFFECTIVE_URL, &effective);
        const auto reached =
            AddressPolicy::judge (effective != nullptr ? juce::String::fromUTF8 (effective) : juce::String());
        const auto connectedTo = juce::String::fromUTF8 (primaryAddress != nullptr ? primaryAddress : "");

        const bool asJudged = reached.verdict == self.judgement.verdict && reached.host == self.judgement.host;
        const bool reachable = self.judgement.verdict != AddressPolicy::Verdict::loopbackHttp
                               || AddressPolicy::isLoopbackConnection (connectedTo);

        if (asJudged && reachable)
            return CURL_PREREQFUNC_OK;

        self.misdirected = true;
        return CURL_PREREQFUNC_ABORT;
    }

    /** Called for every header line: a status line starts an answer's headers afresh (an
        interim 1xx answer comes before the real one), the empty line ends them. */
    static size_t onHeaderLine (char* data, size_t size, size_t count, void* user)
    {
        auto& self = *static_cast<Transfer*> (user);
        const auto bytes = size * count;

        if (self.headersComplete)
            return bytes; // trailers after the body

        const auto line = headerLineText (data, bytes);

        if (line.startsWith ("HTTP/"))
        {
            self.headers.clear();
            self.sawLength = false;
        }
        else if (line.trim().isEmpty())
        {
            long code = 0;
            curl_easy_getinfo (self.easy, CURLINFO_RESPONSE_CODE, &code);

            if (code >= 200)
            {
                self.status = static_cast<int> (code);
                self.headersComplete = true;
            }
        }
        else if ((line.startsWithChar (' ') || line.startsWithChar ('\t')) && ! self.headers.empty())
        {
            // A folded line continues the value above it.
            auto& value = self.headers.back().second;
            value = (value + " " + line.trim()).trim();
        }
        else if (line.containsChar (':'))
        {
            self.headers.emplace_back (line.upToFirstOccurrenceOf (":", false, false).trim(),
                                       line.fromFirstOccurrenceOf (":", false, false).trim());
            self.sawLength = self.sawLength || self.headers.back().first.equalsIgnoreCase ("Content-Length");
        }

        return bytes;
    }

    static size_t onBody (char* data, size_t size, size_t count, void* user)
    {
        auto& self = *static_cast<Transfer*> (user);
        const auto bytes = size * count;
        self.body.insert (self.body.end(), data, data + bytes);
        return bytes;
    }

    const std::atomic<bool>& cancelled;
    const AddressPolicy::Judgement judgement;

    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    CURLU* url = nullptr;
    curl_slist* requestHeaders = nullptr;
    bool ready = false;
    bool misdirected = false;

    bool started = false;
    bool ended = false;
    CURLcode result = CURLE_OK;

    bool headersComplete = false;
    bool sawLength = false;
    int status = 0;
    std::vector<std::pair<juce::String, juce::String>> headers;

    /** Body bytes received and not yet read, from readPosition on. */
    std::vector<char> body;
    size_t readPosition = 0;

    JUCE_DECLARE_NON_COPYABLE (Transfer)
};

//==============================================================================
HttpsFetch::HttpsFetch (juce::String headers, int redirectLimit, int requestDeadlineMs)
    : extraHeaders (std::move (headers))
    , maxRedirects (redirectLimit)
    , deadlineMs (requestDeadlineMs)
{
}

HttpsFetch::~HttpsFetch()
{
    close();
}

HttpsFetch::Deadline HttpsFetch::deadlineFromNow() const
{
    return Clock::now() + std::chrono::milliseconds (juce::jmax (0, deadlineMs));
}

HttpsFetch::Outcome HttpsFetch::open (const juce::URL& target, int connectionTimeoutMs)
{
    return openBefore (target, connectionTimeoutMs, deadlineFromNow());
}

HttpsFetch::Outcome HttpsFetch::openBefore (const juce::URL& target, int connectionTimeoutMs, Deadline deadline)
{
    close();
    // Built afresh rather than copy-assigned: JUCE 7.0.5's MemoryBlock copy-assignment hands memcpy a
    // null pointer when the address has no POST data.
    address = juce::URL (target);
    status = 0;

    if (isCancelled())
        return Outcome::cancelled;

    const auto judgement = AddressPolicy::judge (address.toString (true));

    if (judgement.verdict == AddressPolicy::Verdict::refused)
        return Outcome::refused;

    const auto remainingMs = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - Clock::now()).count();

    if (remainingMs <= 0)
        return Outcome::noConnection;

    auto opened = std::make_unique<Transfer> (judgement, extraHeaders, connectionTimeoutMs,
                                              static_cast<int> (remainingMs), cancelled);

    {
        const std::lock_guard<std::mutex> guard (transferLock);

        // Checked under the lock that cancel() takes: a cancel either sees this transfer or is seen here.
        if (isCancelled())
            return Outcome::cancelled;

        transfer = std::move (opened);
    }

    const bool answered = transfer->awaitHeaders();

    if (isCancelled())
    {
        close();
        return Outcome::cancelled;
    }

    const auto ending = transfer->wasMisdirected() ? Outcome::refused
                        : transfer->isMalformed()  ? Outcome::badAnswer
                        : ! answered               ? Outcome::noConnection
                                                   : Outcome::answered;

    if (ending != Outcome::answered)
    {
        close();
        return ending;
    }

    status = transfer->getStatus();
    return Outcome::answered;
}

HttpsFetch::Outcome HttpsFetch::follow (const juce::URL& start, int connectionTimeoutMs)
{
    const auto deadline = deadlineFromNow();
    auto next = start;

    for (int redirects = 0;; ++redirects)
    {
        const auto outcome = openBefore (next, connectionTimeoutMs, deadline);

        if (outcome != Outcome::answered || ! AddressPolicy::isRedirectStatus (status))
            return outcome;

        const auto location = getHeader ("Location");

        if (location.isEmpty())
            return outcome;

        close();

        if (redirects >= maxRedirects)
            return Outcome::tooManyRedirects;

        next = AddressPolicy::resolveRedirect (address, location);
    }
}

juce::String HttpsFetch::getHeader (const juce::String& name) const
{
    return transfer != nullptr ? transfer->findHeader (name) : juce::String();
}

juce::int64 HttpsFetch::getContentLength() const
{
    return transfer != nullptr ? transfer->getContentLength() : -1;
}

int HttpsFetch::read (void* buffer, int maxBytes)
{
    return transfer != nullptr ? transfer->read (buffer, maxBytes) : -1;
}

void HttpsFetch::close()
{
    std::unique_ptr<Transfer> closing;

    {
        const std::lock_guard<std::mutex> guard (transferLock);
        closing = std::move (transfer);
    }

    // Destroyed outside the lock: tearing a connection down may take a while, and cancel() need not wait for it.
    closing.reset();
}

void HttpsFetch::cancel()
{
    cancelled.store (true, std::memory_order_release);

    const std::lock_guard<std::mutex> guard (transferLock);

    if (transfer != nullptr)
        transfer->wakeUp();
}
