#pragma once

#include <juce_core/juce_core.h>

/** Which addresses the product's own requests (the version check, the installer download) may
    go to, and how a redirect is read: the rules HttpsFetch applies to every hop. */
namespace AddressPolicy
{
/** True for the addresses a request may go or be redirected to: https, or http to the loopback
    host. */
bool isAllowedAddress (const juce::URL& address);

/** The target of a redirect's "Location" value, resolved against the address that sent it
    (an absolute address, "//host/...", "/path" or a path relative to the request's folder). */
juce::URL resolveRedirect (const juce::URL& request, const juce::String& location);

/** True for the HTTP statuses that redirect (301, 302, 303, 307, 308). */
bool isRedirectStatus (int status);
} // namespace AddressPolicy
