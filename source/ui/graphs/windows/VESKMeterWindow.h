#pragma once

#include "theme/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <vector>

namespace VESKWindowing
{
/**
    The base of every detached graph window: a native-titled, resizable document window that
    follows the theme and registers itself by window type. The processor owns the windows, creates
    them on request and installs the two callbacks; the concrete windows fill in their content,
    their geometry and their pump.

    A window never deletes itself. A hidden window reports it through windowStateCallback, which
    may end in the window's deletion: the processor then retires it and deletes it once the report
    has returned (isReportingHidden tells it). The close button calls a copy of closeCallback later
    on the message thread. Message thread only.
*/
class VESKMeterWindow : public juce::DocumentWindow, public Theme::ThemeRefreshable, public juce::ChangeListener
{
public:
    /** The detached windows by number; 4 to 6 are not used. */
    enum WindowType : int
    {
        vectorscope = 0,
        polarSample = 1,
        polarLevel = 2,
        fft = 3,
        metering = 7,
        waveform = 8,
        loudnessMeter = 9,
        spectrogram = 10
    };

    /** Builds the window hidden on the desktop at the given size and registers it; the concrete
        window then builds its content and sets its geometry. */
    VESKMeterWindow (const juce::String& title, WindowType type, int width, int height);
    ~VESKMeterWindow() override;

    //==============================================================================
    /** Paints the background with getLiveWindowBackgroundColour, refreshes every themed component
        of the content and repaints. */
    void refreshThemeColours() override;

    /** Builds the view and sets it as the window's content. */
    virtual void createContentComponent() = 0;

    /** Not used by any window (every window leaves it empty). */
    virtual void updateFromMeteringData() = 0;

    /** The final size, size limits, resizability and centring. */
    virtual void setupWindowProperties() = 0;

    /** The colour a theme refresh gives the window background: the colour it has now, unless a
        window follows the palette. */
    virtual juce::Colour getLiveWindowBackgroundColour() const;

    /** One tick of the window's pump; nothing by default. */
    virtual void updateFromSharedData();

    /** A theme change refreshes the colours; other broadcasters are ignored. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** The content fills the window. */
    void resized() override;

    /** Hides the window (every concrete window replaces this with its close callback). */
    void closeButtonPressed() override;

    //==============================================================================
    WindowType getWindowType() const noexcept { return windowType; }

    /** Whether the window is inside its report of being hidden (its deletion must wait). */
    bool isReportingHidden() const noexcept { return reportingHidden; }

    /** Called with the window's button parameter id and false when the window becomes hidden. */
    std::function<void (const juce::String& parameterId, bool visible)> windowStateCallback;

    /** Called (on a copy, posted) after the title bar's close button was pressed. */
    std::function<void()> closeCallback;

    /** The live windows of each type, in the order they were created. */
    static std::map<WindowType, std::vector<VESKMeterWindow*>>& getActiveWindows();

protected:
    /** The close button of every concrete window: posts a call that, if the window still exists
        and has a close callback, calls a copy of it (the callback deletes the window). */
    void postCloseCallback();

    /** The last step of every concrete window's visibilityChanged: a hidden window reports its
        button parameter and false through a copy of windowStateCallback. */
    void reportVisibility (const juce::String& buttonParameterId);

private:
    const WindowType windowType;
    bool reportingHidden = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VESKMeterWindow)
};

/** Refreshes a component tree depth first, parent before children: each themed component's
    refreshThemeColours, then a repaint. A null component is ignored. */
void refreshWindowContentTree (juce::Component* component);
} // namespace VESKWindowing
