// This file alone is compiled with JUCE's web browser switched on (see source/CMakeLists.txt), so
// the rest of the program keeps its precompiled header.
#include "ui/navigation/ManualWebView.h"

#include <juce_gui_extra/juce_gui_extra.h>

namespace
{
/** A juce::WebBrowserComponent filling the view. New windows (target="_blank" links) are refused:
    the viewer shows one page. */
class WebBrowserManualView final : public ManualWebView
{
public:
    WebBrowserManualView() { addAndMakeVisible (browser); }

    void navigateTo (const juce::String& address) override { browser.goToURL (address); }

    void resized() override { browser.setBounds (getLocalBounds()); }

private:
    class Browser final : public juce::WebBrowserComponent
    {
    public:
        Browser()
            : juce::WebBrowserComponent (juce::WebBrowserComponent::Options {})
        {
        }

        void newWindowAttemptingToLoad (const juce::String&) override {}
    };

    Browser browser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WebBrowserManualView)
};
} // namespace

std::unique_ptr<ManualWebView> ManualWebView::createSystemView()
{
    return std::make_unique<WebBrowserManualView>();
}
