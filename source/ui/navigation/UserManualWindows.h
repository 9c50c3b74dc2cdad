#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class ManualWebView;
class UserManualWindow;

/**
    The process-wide owner of the open manual windows. A window outlives the editor that opened it,
    but not the program or the plug-in's library: JUCE deletes this owner (and every window) at
    shutdown. Closing a window removes it after the click that closed it has returned. Message
    thread only.
*/
class UserManualWindows : public juce::DeletedAtShutdown
{
public:
    ~UserManualWindows() override;

    JUCE_DECLARE_SINGLETON (UserManualWindows, false)

    /** Opens another window: the English manual first, then the interface language's (an empty
        code reads as "en"), shown and brought to the front. */
    UserManualWindow* open (const juce::String& interfaceLanguage);

    /** Deletes the window after the current message (once). */
    void close (UserManualWindow* window);

    int getNumWindows() const noexcept { return windows.size(); }
    UserManualWindow* getWindow (int index) const noexcept { return windows[index]; }

    /** Makes the web view of new windows (tests give fakes); null gives the system's view. */
    std::function<std::unique_ptr<ManualWebView>()> viewFactory;

private:
    // Out of line: the window class is complete only in the .cpp.
    UserManualWindows();

    juce::OwnedArray<UserManualWindow> windows;

    JUCE_DECLARE_NON_COPYABLE (UserManualWindows)
};
