#pragma once

#include <juce_core/juce_core.h>

/** The maker's addresses, settings of the build (checked when the build is configured: https
    addresses and a plain e-mail address). */
namespace ProductLinks
{
/** The online user manual page. */
juce::String getOnlineManualUrl();

/** The maker's contact e-mail address (without "mailto:"). */
juce::String getContactEmail();

/** The invite address of the maker's community server and the text its link shows. */
juce::String getCommunityUrl();
juce::String getCommunityLabel();

/** The maker's website. */
juce::String getWebsiteUrl();
} // namespace ProductLinks
