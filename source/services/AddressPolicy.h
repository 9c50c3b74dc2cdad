#pragma once

#include <juce_core/juce_core.h>

/** Which addresses the product's own requests (the version check, the installer download) may
    go to, and how a redirect is read: the rules HttpsFetch applies to every hop.

    An address is read by libcurl's own URL parser, the one that makes the connection, never by
    juce::URL: JUCE ends the host at the first ":", so "http://localhost:1@other.host/" would pass
    for the loopback host while the request goes to other.host. */
namespace AddressPolicy
{
/** What an address may be requested as. */
enum class Verdict
{
    refused,     ///< not requested at all
    https,       ///< https to any host
    loopbackHttp ///< plain http, to the loopback host only
};

/** An address as the network library reads it. */
struct Judgement
{
    Verdict verdict = Verdict::refused;

    /** The address as libcurl writes it back (scheme and host in the form it connects to);
        empty when it could not be read. */
    juce::String address;

    /** The host as libcurl connects to it (percent escapes decoded, numeric forms normalised). */
    juce::String host;
};

/** Reads an address: https to a named host, or http to "localhost" or "127.0.0.1"; anything with
    user information ("user:password@"), another scheme, no host or a malformed port is refused. */
Judgement judge (const juce::String& address);

/** True for the addresses a request may go or be redirected to (judge() does not refuse them). */
bool isAllowedAddress (const juce::URL& address);

/** True for the numeric addresses of the loopback host that plain http may reach ("127.0.0.1",
    "::1"): checked against the address a connection was actually made to. */
bool isLoopbackConnection (const juce::String& numericAddress);

/** The target of a redirect's "Location" value, resolved against the address that sent it by
    libcurl's parser as a browser would (an absolute address, "//host/...", "/path", "?query" or a
    path relative to the request's folder). A value that cannot be resolved is returned as it
    stands, which the policy then refuses. */
juce::URL resolveRedirect (const juce::URL& request, const juce::String& location);

/** True for the HTTP statuses that redirect (301, 302, 303, 307, 308). */
bool isRedirectStatus (int status);
} // namespace AddressPolicy
