/*
 * Fetches a small JSON reply from the web, turns it into a VersionInfo and compares dotted version
 * strings. A check builds the address, lets fetch() collect the body under a deadline, a size
 * limit and a stop request, and hands the bytes to readReplyBody(), which decodes and parses them
 * and picks the texts for the caller's language. The helpers report failures as an outcome or a
 * status, and the public methods turn these into the message for the user. The base address and
 * the deadline override are shared by the whole process, behind a mutex and an atomic, so one
 * thread may set them while another runs a check.
 */
#include "services/VersionCheckService.h"

#include "services/AppConstants.h"
#include "services/HttpsFetch.h"
#include "services/JsonNesting.h"
#include "services/TaskDispatcher.h"
#include "ui/locale/LocaleManager.h"

#include <atomic>
#include <limits>
#include <mutex>

namespace
{
constexpr const char* ACCEPT_HEADER = "Accept: application/json\r\n";
constexpr int READ_CHUNK_BYTES = 16384;
constexpr int FIRST_CHECK_SUCCESS_STATUS = 200;
constexpr int LAST_CHECK_SUCCESS_STATUS = 299;

constexpr const char* KEY_CONNECTION_FAILED = "version_check_connection_failed";
constexpr const char* KEY_SERVICE_ERROR = "version_check_service_error";
constexpr const char* KEY_INVALID_RESPONSE = "version_check_invalid_response";
constexpr const char* KEY_EXCEPTION = "version_check_exception";

// A function-local static is built on first use, so the address can be set or read even while
// other static objects are still being initialised.
std::mutex& baseAddressMutex()
{
    static std::mutex mutex;
    return mutex;
}

juce::String& baseAddressOverride()
{
    static juce::String address;
    return address;
}

// Zero means that no override is set. Relaxed ordering is enough because the number stands alone
// and announces no other data.
std::atomic<int>& deadlineOverrideMs()
{
    static std::atomic<int> milliseconds { 0 };
    return milliseconds;
}

int requestDeadlineMs()
{
    const int overrideMs = deadlineOverrideMs().load (std::memory_order_relaxed);
    return overrideMs > 0 ? overrideMs : VersionCheckService::REQUEST_DEADLINE_MS;
}

/** Cancels the fetch when the dispatcher task (or the juce::Thread) running the check is asked
    to stop, so a shutdown never waits for a request blocked in the network library. */
class RequestCancellation : private juce::Thread::Listener
{
public:
    // The handler comes last in the initialiser list, as in the declarations: its callback can run
    // from another thread as soon as it is registered, and by then the fetch reference must be
    // bound.
    explicit RequestCancellation (HttpsFetch& fetchToCancel)
        : fetch (fetchToCancel)
        , handler ([this] { exitSignalSent(); })
    {
        // Without a registered handler the stop request can only come through the current
        // juce::Thread. On a thread that JUCE did not create, getCurrentThread() gives null and
        // nothing is listened to.
        if (! handler.isRegistered())
            if ((thread = juce::Thread::getCurrentThread()) != nullptr)
                thread->addListener (this);

        // A stop asked before this object listened is reported by nothing else.
        if (TaskDispatcher::isCurrentTaskCancelled())
            fetch.cancel();
    }

    // The pointer is set only when the constructor added the listener, so a check covered by the
    // handler has nothing to remove here.
    ~RequestCancellation() override
    {
        if (thread != nullptr)
            thread->removeListener (this);
    }

    /** True once the stop request came (also before this object listened). */
    bool isCancelled() const { return fetch.isCancelled() || TaskDispatcher::isCurrentTaskCancelled(); }

private:
    /** Called on the thread that asks the check to stop. */
    void exitSignalSent() override { fetch.cancel(); }

    HttpsFetch& fetch;
    juce::Thread* thread = nullptr;

    // Declared last so that it is unregistered (waiting for a call in progress) first.
    TaskDispatcher::ScopedCancelHandler handler;
};

// The value received covers every HTTP status, errors included, so the caller still has to look at
// the status before using the body.
enum class FetchOutcome
{
    received,
    connectionFailed,
    unreadableAnswer,
    bodyTooLarge
};

// Appends to the body, which the caller passes in empty, and sets the status only once the server
// has answered. Both stay untouched when no usable answer came.
FetchOutcome fetch (const juce::URL& address, juce::MemoryBlock& body, int& status)
{
    // The order of these two matters: the cancellation holds a reference to the request, and as
    // the later one it is destroyed first, so a late stop request cannot reach a dead object.
    HttpsFetch request (ACCEPT_HEADER, VersionCheckService::MAX_REDIRECTS, requestDeadlineMs());
    const RequestCancellation cancellation (request);

    switch (request.follow (address, VersionCheckService::CONNECTION_TIMEOUT_MS))
    {
        case HttpsFetch::Outcome::answered: break;
        case HttpsFetch::Outcome::badAnswer: return FetchOutcome::unreadableAnswer;

        case HttpsFetch::Outcome::refused:
        case HttpsFetch::Outcome::noConnection:
        case HttpsFetch::Outcome::tooManyRedirects:
        case HttpsFetch::Outcome::cancelled: return FetchOutcome::connectionFailed;
    }

    status = request.getStatus();

    // An error status is reported as it is; its body is never read.
    if (status < FIRST_CHECK_SUCCESS_STATUS || status > LAST_CHECK_SUCCESS_STATUS)
        return FetchOutcome::received;

    juce::HeapBlock<char> chunk (READ_CHUNK_BYTES);

    for (;;)
    {
        // A negative count is a broken transfer and drops what came so far, while zero is the
        // regular end of the body.
        const int read = request.read (chunk.get(), READ_CHUNK_BYTES);

        if (read < 0)
            return FetchOutcome::connectionFailed;

        if (read == 0)
            break;

        body.append (chunk.get(), static_cast<size_t> (read));

        // Tested after the append, so memory use is bounded by the limit plus one read: 1048576 +
        // 16384 bytes at most. A body of exactly 1048576 bytes still passes.
        if (body.getSize() > static_cast<size_t> (VersionCheckService::MAX_BODY_BYTES))
            return FetchOutcome::bodyTooLarge;
    }

    // A stop request during the reads turns even a body that seemed to end normally into a
    // failure, so a reply that may be cut off is not parsed.
    return cancellation.isCancelled() ? FetchOutcome::connectionFailed : FetchOutcome::received;
}

// Decodes only well-formed UTF-8; otherwise valid becomes false and the text is empty. The size is
// clamped because the JUCE calls take an int.
juce::String bodyAsText (const void* bytes, size_t byteCount, bool& valid)
{
    auto* data = static_cast<const char*> (bytes);
    auto size = static_cast<int> (juce::jmin (byteCount, static_cast<size_t> (std::numeric_limits<int>::max())));

    // Skips a UTF-8 byte-order mark, which would otherwise become a character in front of the
    // JSON. The casts are needed because a plain char may be signed, and 0xef would then compare
    // as a negative number.
    if (size >= 3 && static_cast<unsigned char> (data[0]) == 0xef && static_cast<unsigned char> (data[1]) == 0xbb
        && static_cast<unsigned char> (data[2]) == 0xbf)
    {
        data += 3;
        size -= 3;
    }

    valid = juce::CharPointer_UTF8::isValidString (data, size);
    return valid ? juce::String::fromUTF8 (data, size) : juce::String();
}

/** The member of an object named by the language code when it qualifies, else the "en" one. */
const juce::var* pickLanguageMember (juce::DynamicObject& object, const juce::String& languageCode,
                                     bool (*qualifies) (const juce::var&))
{
    // The result points into the object's own properties, so it holds only as long as the object
    // lives unchanged. A requested member that does not qualify is passed over for the English
    // one.
    for (const auto& code : { languageCode, juce::String ("en") })
    {
        // An Identifier must not be made from an empty string, so an empty language code goes
        // straight to "en".
        if (code.isEmpty())
            continue;

        const juce::Identifier key (code);

        if (object.hasProperty (key))
            if (const auto* value = object.getProperties().getVarPointer (key); qualifies (*value))
                return value;
    }

    return nullptr;
}

// Numbers count as true unless zero. A string such as "true", a null or a missing member is false,
// so a malformed reply cannot force an update.
bool isTruthy (const juce::var& value)
{
    if (value.isBool() || value.isInt() || value.isInt64() || value.isDouble())
        return static_cast<double> (value) != 0.0;

    return false;
}

// Absent members read as void values, whose text is empty, so a partial reply still gives a usable
// VersionInfo. An empty current version compares as all zeros in isNewerVersion().
VersionCheckService::VersionInfo readReply (juce::DynamicObject& reply, const juce::String& languageCode)
{
    VersionCheckService::VersionInfo info;
    info.currentVersion = reply.getProperty ("current_version").toString();
    info.releaseDate = reply.getProperty ("release_date").toString();

    if (auto* notes = reply.getProperty ("release_notes").getDynamicObject())
    {
        // Only an array qualifies: notes given as a plain string in the user's language fall back
        // to the English array, and without either the notes stay empty.
        if (const auto* lines =
                pickLanguageMember (*notes, languageCode, [] (const juce::var& v) { return v.isArray(); }))
        {
            juce::StringArray text;

            for (const auto& line : *lines->getArray())
                text.add (line.toString());

            info.releaseNotes = text.joinIntoString ("\n");
        }
    }

    // Set first so that it remains when the reply has no message in either language. Unlike the
    // notes, a message of any type is accepted and converted to text.
    info.updateMessage = VersionCheckService::DEFAULT_UPDATE_MESSAGE;

    if (auto* messages = reply.getProperty ("update_message").getDynamicObject())
        if (const auto* message = pickLanguageMember (*messages, languageCode, [] (const juce::var&) { return true; }))
            info.updateMessage = message->toString();

    info.forceUpdate = isTruthy (reply.getProperty ("force_update"));

    if (auto* urls = reply.getProperty ("download_urls").getDynamicObject())
    {
        info.downloadUrlMac = urls->getProperty ("mac").toString();
        info.downloadUrlMacX86 = urls->getProperty ("macx86").toString();
        info.downloadUrlMacAuv2 = urls->getProperty ("mac_auv2").toString();
        info.downloadUrlMacX86Auv2 = urls->getProperty ("macx86_auv2").toString();
        info.downloadUrlWindows = urls->getProperty ("windows").toString();
    }

    return info;
}

/** atoi of one piece: leading white space, optional sign, digits up to the first other
    character; saturates instead of overflowing. */
int pieceToInt (const juce::String& piece)
{
    auto p = piece.getCharPointer();

    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r')
        ++p;

    bool negative = false;

    if (*p == '+' || *p == '-')
    {
        negative = *p == '-';
        ++p;
    }

    long long value = 0;

    for (; *p >= '0' && *p <= '9'; ++p)
    {
        value = value * 10 + static_cast<long long> (*p - '0');

        // Stops at 2147483648, one above the largest int, so that the negated value is exactly the
        // smallest int. For "99999999999" the value is cut to 2147483648 at the tenth digit and
        // again at the eleventh, and the final limit gives 2147483647.
        if (value > static_cast<long long> (std::numeric_limits<int>::max()) + 1)
            value = static_cast<long long> (std::numeric_limits<int>::max()) + 1;
    }

    if (negative)
        value = -value;

    return static_cast<int> (juce::jlimit (static_cast<long long> (std::numeric_limits<int>::min()),
                                           static_cast<long long> (std::numeric_limits<int>::max()), value));
}
} // namespace

juce::String VersionCheckService::errorText (const char* key)
{
    return LocaleManager::getInstance().getString (key);
}

// An empty address brings back AppConstants::API_BASE_URL. A check reads the address once at its
// start, so a running one is not affected.
void VersionCheckService::setBaseAddress (const juce::String& address)
{
    const std::lock_guard<std::mutex> lock (baseAddressMutex());
    baseAddressOverride() = address;
}

void VersionCheckService::setRequestDeadline (int milliseconds)
{
    deadlineOverrideMs().store (juce::jmax (0, milliseconds), std::memory_order_relaxed);
}

// Returns a copy made under the lock, so the caller can use it while another thread sets a new
// address.
juce::String VersionCheckService::getBaseAddress()
{
    const std::lock_guard<std::mutex> lock (baseAddressMutex());
    return baseAddressOverride().isNotEmpty() ? baseAddressOverride() : juce::String (AppConstants::API_BASE_URL);
}

bool VersionCheckService::checkForUpdates (VersionInfo& info, juce::String& error, const juce::String& languageCode)
{
    info = {};
    error = {};

    try
    {
        auto base = getBaseAddress();

        // VERSION_PATH has no leading slash, so a base without a trailing one would run into it.
        if (! base.endsWithChar ('/'))
            base << '/';

        juce::MemoryBlock body;
        int status = 0;

        switch (fetch (juce::URL (base + VERSION_PATH), body, status))
        {
            case FetchOutcome::connectionFailed: error = errorText (KEY_CONNECTION_FAILED); return false;

            case FetchOutcome::unreadableAnswer:
            case FetchOutcome::bodyTooLarge: error = errorText (KEY_INVALID_RESPONSE); return false;

            case FetchOutcome::received: break;
        }

        if (status < FIRST_CHECK_SUCCESS_STATUS || status > LAST_CHECK_SUCCESS_STATUS)
        {
            error = errorText (KEY_SERVICE_ERROR) + juce::String (status);
            return false;
        }

        return readReplyBody (body.getData(), body.getSize(), info, error, languageCode);
    }
    catch (const std::exception& e)
    {
        // Cleared again because the exception may have come at any step, and a failed check
        // promises empty info.
        info = {};
        error = errorText (KEY_EXCEPTION) + e.what();
    }
    catch (...)
    {
        info = {};
        error = errorText (KEY_EXCEPTION);
    }

    return false;
}

bool VersionCheckService::readReplyBody (const void* data, size_t size, VersionInfo& info, juce::String& error,
                                         const juce::String& languageCode)
{
    info = {};
    error = {};

    // The parsed value owns the object that reply points to, so it has to stay in scope until
    // readReply() is done. Invalid text becomes a void value and takes the same path as JSON that
    // is not an object.
    bool validText = false;
    const auto text = bodyAsText (data, size, validText);
    const auto parsed = validText ? JsonNesting::parseBounded (text) : juce::var();
    auto* reply = parsed.getDynamicObject();

    if (reply == nullptr)
    {
        error = errorText (KEY_INVALID_RESPONSE);
        return false;
    }

    // The mere presence of the member makes the reply a failure, whatever its value; its text is
    // passed on as the server wrote it, not translated.
    if (reply->hasProperty ("error"))
    {
        error = reply->getProperty ("error").toString();
        return false;
    }

    info = readReply (*reply, languageCode);
    return true;
}

// "1.2.10" gives 1, 2, 10. An empty piece counts as 0, so "1..2" gives 1, 0, 2 and "1." gives 1,
// 0, while an empty string gives no numbers at all.
std::vector<int> VersionCheckService::parseVersion (const juce::String& version)
{
    std::vector<int> numbers;

    if (version.isEmpty())
        return numbers;

    int start = 0;

    for (;;)
    {
        const int dot = version.indexOfChar (start, '.');
        numbers.push_back (pieceToInt (version.substring (start, dot < 0 ? version.length() : dot)));

        if (dot < 0)
            break;

        start = dot + 1;
    }

    return numbers;
}

// The first differing number decides, compared as a number and not as text: "1.10" is newer than
// "1.9" because 10 > 9. "1.2" is padded to 1, 2, 0 and so equals "1.2.0", which is not newer.
bool VersionCheckService::isNewerVersion (const juce::String& candidate, const juce::String& reference)
{
    auto a = parseVersion (candidate);
    auto b = parseVersion (reference);
    const auto length = std::max (a.size(), b.size());
    a.resize (length, 0);
    b.resize (length, 0);

    for (size_t i = 0; i < length; ++i)
        if (a[i] != b[i])
            return a[i] > b[i];

    return false;
}
