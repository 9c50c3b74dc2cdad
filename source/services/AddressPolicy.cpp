#include "services/AddressPolicy.h"

#include <curl/curl.h>

#include <memory>

namespace
{
constexpr const char* LOOPBACK_HOST_NAME = "localhost";
constexpr const char* LOOPBACK_IPV4 = "127.0.0.1";
constexpr const char* LOOPBACK_IPV6 = "::1";

struct UrlHandleDeleter
{
    void operator() (CURLU* handle) const noexcept { curl_url_cleanup (handle); }
};

using UrlHandle = std::unique_ptr<CURLU, UrlHandleDeleter>;

/** One part of a parsed address, or empty text when it has none; present tells whether it has
    one at all (an empty user name in "http://@host/" is still user information). */
juce::String urlPart (CURLU* handle, CURLUPart part, bool& present)
{
    char* text = nullptr;
    present = curl_url_get (handle, part, &text, 0) == CURLUE_OK;
    const auto value = text != nullptr ? juce::String::fromUTF8 (text) : juce::String();
    curl_free (text);
    return value;
}

juce::String urlPart (CURLU* handle, CURLUPart part)
{
    bool present = false;
    return urlPart (handle, part, present);
}

juce::URL unparsedAddress (const juce::String& text)
{
    // Never parsed into parameters: JUCE would percent-decode them into text that need not be
    // UTF-8, and a server chooses this text.
    return juce::URL::createWithoutParsing (text);
}
} // namespace

namespace AddressPolicy
{
Judgement judge (const juce::String& address)
{
    Judgement judgement;
    const UrlHandle handle (curl_url());

    // No flags: a scheme is required (nothing is guessed) and only schemes libcurl speaks parse.
    if (handle == nullptr || curl_url_set (handle.get(), CURLUPART_URL, address.toRawUTF8(), 0) != CURLUE_OK)
        return judgement;

    bool hasUser = false, hasPassword = false, hasHost = false;
    urlPart (handle.get(), CURLUPART_USER, hasUser);
    urlPart (handle.get(), CURLUPART_PASSWORD, hasPassword);
    judgement.host = urlPart (handle.get(), CURLUPART_HOST, hasHost);
    judgement.address = urlPart (handle.get(), CURLUPART_URL);
    const auto scheme = urlPart (handle.get(), CURLUPART_SCHEME);

    // User information is never sent: it would go out as a Basic authorisation, and it is the
    // form that makes an address read as one host while it names another.
    if (hasUser || hasPassword || ! hasHost || judgement.host.isEmpty())
        return judgement;

    if (scheme.equalsIgnoreCase ("https"))
        judgement.verdict = Verdict::https;
    else if (scheme.equalsIgnoreCase ("http")
             && (judgement.host == LOOPBACK_IPV4 || judgement.host.equalsIgnoreCase (LOOPBACK_HOST_NAME)))
        judgement.verdict = Verdict::loopbackHttp;

    return judgement;
}

bool isAllowedAddress (const juce::URL& address)
{
    return judge (address.toString (true)).verdict != Verdict::refused;
}

bool isLoopbackConnection (const juce::String& numericAddress)
{
    return numericAddress == LOOPBACK_IPV4 || numericAddress == LOOPBACK_IPV6;
}

bool isRedirectStatus (int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

juce::URL resolveRedirect (const juce::URL& request, const juce::String& location)
{
    const UrlHandle handle (curl_url());

    // With an address in the handle, libcurl reads the value as a redirect: absolute when it
    // starts with a scheme, else relative to the request (a "://" in its query is no scheme).
    if (handle == nullptr
        || curl_url_set (handle.get(), CURLUPART_URL, request.toString (true).toRawUTF8(), 0) != CURLUE_OK
        || curl_url_set (handle.get(), CURLUPART_URL, location.toRawUTF8(), 0) != CURLUE_OK)
        return unparsedAddress (location);

    const auto resolved = urlPart (handle.get(), CURLUPART_URL);
    return unparsedAddress (resolved.isNotEmpty() ? resolved : location);
}
} // namespace AddressPolicy
