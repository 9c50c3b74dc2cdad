#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The web view of the manual viewer, reduced to what the viewer does with it: go to an address.
    The system's view is a WebKit view in a child process; tests give a fake that records every
    navigation. Message thread only. */
class ManualWebView : public juce::Component
{
public:
    ~ManualWebView() override = default;

    /** Shows the page at the address (file:, data:, or the same page with a new fragment). */
    virtual void navigateTo (const juce::String& address) = 0;

    /** The system's web view (WebKitGTK, X11). Without the WebKit libraries it stays blank. */
    static std::unique_ptr<ManualWebView> createSystemView();
};
