#include "ui/navigation/SystemLinkButton.h"

#include "services/SystemOpener.h"

SystemLinkButton::SystemLinkButton (const juce::String& linkText, const juce::URL& address)
    : juce::HyperlinkButton (linkText, address)
{
}

void SystemLinkButton::clicked()
{
    // JUCE's own click would launch the address through /bin/sh.
    lastOpenResult = SystemOpener::getInstance().openAddress (getURL());
}
