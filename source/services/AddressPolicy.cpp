#include "services/AddressPolicy.h"

namespace AddressPolicy
{
bool isAllowedAddress (const juce::URL& address)
{
    const auto scheme = address.getScheme();
    const auto host = address.getDomain();

    if (host.isEmpty())
        return false;

    if (scheme.equalsIgnoreCase ("https"))
        return true;

    return scheme.equalsIgnoreCase ("http") && (host == "127.0.0.1" || host.equalsIgnoreCase ("localhost"));
}

bool isRedirectStatus (int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

juce::URL resolveRedirect (const juce::URL& request, const juce::String& location)
{
    // Never parsed into parameters: JUCE would percent-decode them into text that need not be
    // UTF-8, and a server chooses this text.
    const auto address = [] (const juce::String& text) { return juce::URL::createWithoutParsing (text); };

    if (location.containsIgnoreCase ("://"))
        return address (location);

    const auto scheme = request.getScheme();

    if (location.startsWith ("//"))
        return address (scheme + ":" + location);

    const auto port = request.getPort();
    const auto origin = scheme + "://" + request.getDomain() + (port > 0 ? ":" + juce::String (port) : juce::String());

    if (location.startsWithChar ('/'))
        return address (origin + location);

    // The request's folder: its path up to and including the last "/" (nothing for "/file").
    const auto path =
        request.getSubPath (false).upToFirstOccurrenceOf ("?", false, false).upToFirstOccurrenceOf ("#", false, false);
    const auto folder = path.containsChar ('/') ? path.upToLastOccurrenceOf ("/", true, false) : juce::String();
    return address (origin + "/" + folder + location);
}
} // namespace AddressPolicy
