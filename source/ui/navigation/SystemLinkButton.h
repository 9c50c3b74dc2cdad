#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A hyperlink button that opens its address through the system opener (an argument list, never
    a shell; only https: and mailto: addresses). */
class SystemLinkButton : public juce::HyperlinkButton
{
public:
    SystemLinkButton (const juce::String& linkText, const juce::URL& address);

    /** Whether the last click was handed to the opener and accepted. */
    bool lastOpenSucceeded() const noexcept { return lastOpenResult; }

protected:
    void clicked() override;

private:
    // Both forms are overridden, so neither hides the other.
    void clicked (const juce::ModifierKeys&) override { clicked(); }

    bool lastOpenResult = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SystemLinkButton)
};
