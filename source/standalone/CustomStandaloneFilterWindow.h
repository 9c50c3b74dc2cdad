#pragma once

#include "processor/MuteInputSource.h"
#include "standalone/CustomStandalonePluginHolder.h"
#include "standalone/RecursivePriorityMutex.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/**
    The standalone application's only top-level window: owns the plug-in holder, shows the
    processor's editor, remembers its position in window_state.xml, saves the processor state
    when it closes, offers the options menu and tells listeners about the input mute. While it
    exists it is the current MuteInputSource, through which the editor follows the mute.
*/
class CustomStandaloneFilterWindow : public juce::DocumentWindow,
                                     public MuteInputSource,
                                     private juce::Button::Listener,
                                     private juce::Timer
{
public:
    /** Follows the input mute; called on the message thread with the new state. The editor knows
        it as MuteInputSource::Listener. */
    using MuteInputListener = MuteInputSource::Listener;

    /** Creates the holder (which opens the audio device), the editor, places the window and
        shows it. */
    CustomStandaloneFilterWindow (const juce::String& title, juce::Colour backgroundColour);

    /** Saves position and processor state, then takes editor, processor and device down. */
    ~CustomStandaloneFilterWindow() override;

    /** The running window, or null (always null in the plug-in). */
    static CustomStandaloneFilterWindow*& getInstanceRef();

    /** The holder's input mute; false while there is no holder. */
    bool isInputMuted() const override;

    /** Switches the input mute and tells the listeners when it changed. */
    void setMuteInput (bool shouldMute) override;

    /** Calls every registered listener on the message thread with the state. */
    void notifyMuteInputListeners (bool isMuted);

    /** Registers a listener once. */
    void addMuteInputListener (MuteInputListener* listener) override
    {
        const std::scoped_lock lock (muteListenersLock);
        muteListeners.addIfNotAlreadyThere (listener);
    }

    /** Unregisters a listener. */
    void removeMuteInputListener (MuteInputListener* listener) override
    {
        const std::scoped_lock lock (muteListenersLock);
        muteListeners.removeAllInstancesOf (listener);
    }

    /** Replaces the processor by a new one in its default state and deletes plugin_state.bin;
        the device, the mute and the window position stay. */
    void restoreDefaultState();

    /** Writes the window's current position into window_state.xml, keeping other attributes. */
    void saveWindowPosition();

    /** The options button (for tests: the menu is attached to it). */
    juce::TextButton& getOptionsButton() noexcept { return optionsButton; }

    void resized() override;
    void moved() override;
    void visibilityChanged() override;
    void lookAndFeelChanged() override;
    void closeButtonPressed() override;

    /** The holder; empty only during construction and destruction. */
    std::unique_ptr<CustomStandalonePluginHolder> pluginHolder;

private:
    /** Keeps the window within the editor's own resize limits (plus the window's border), which
        follow the editor's view and display; the window manager learns them from its size hints. */
    class EditorBoundsConstrainer : public juce::ComponentBoundsConstrainer
    {
    public:
        explicit EditorBoundsConstrainer (CustomStandaloneFilterWindow& windowToFollow)
            : window (windowToFollow)
        {
        }

        /** Takes over the editor's current limits with the window's border and frame added, and
            hands changed limits to the window manager once the peer holds them. */
        void followEditor();

        void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                          const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                          bool isStretchingBottom, bool isStretchingRight) override;

    private:
        CustomStandaloneFilterWindow& window;
    };

    static constexpr int PLACEMENT_POLL_MS = 50;
    static constexpr int MAX_PLACEMENT_POLLS = 100;

    void buttonClicked (juce::Button* button) override;
    void timerCallback() override;
    void setEditorContent();
    void deleteEditorContent();
    void placeWindow();
    void withholdLimitsUntilPlaced();

    RecursivePriorityMutex muteListenersLock;
    juce::Array<MuteInputListener*> muteListeners;
    juce::TextButton optionsButton { "Options" };
    EditorBoundsConstrainer editorConstrainer { *this };
    int placementPolls = 0;
    bool placementSeen = false;
    bool limitsHandedOver = false;
    juce::Point<int> positionWhenShown;
    juce::Point<int> requestedCorner; ///< the frame corner placeWindow asked for

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomStandaloneFilterWindow)
};
