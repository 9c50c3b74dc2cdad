#include "ui/navigation/ProductLinks.h"

// The values come from the build's settings, given to this file alone.
juce::String ProductLinks::getOnlineManualUrl()
{
    return juce::String::fromUTF8 (TESSARY_MANUAL_URL);
}

juce::String ProductLinks::getContactEmail()
{
    return juce::String::fromUTF8 (TESSARY_CONTACT_EMAIL);
}

juce::String ProductLinks::getCommunityUrl()
{
    return juce::String::fromUTF8 (TESSARY_COMMUNITY_URL);
}

juce::String ProductLinks::getCommunityLabel()
{
    return juce::String::fromUTF8 (TESSARY_COMMUNITY_LABEL);
}

juce::String ProductLinks::getWebsiteUrl()
{
    return juce::String::fromUTF8 (TESSARY_WEBSITE_URL);
}
