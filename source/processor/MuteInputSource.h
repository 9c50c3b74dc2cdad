#pragma once

/**
    The standalone application's input mute as the editor sees it: whether the input is muted,
    a way to switch it, and listeners that follow it. The standalone main window implements it and
    publishes itself as the current source for as long as it exists; the plug-in has no source, so
    the editor shows no mute there.

    Reached on the message thread only.
*/
class MuteInputSource
{
public:
    /** Follows the input mute; called on the message thread with the new state. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The input mute changed to the given state. */
        virtual void muteInputStateChanged (bool isMuted) = 0;
    };

    virtual ~MuteInputSource() = default;

    /** Whether the input is muted now. */
    virtual bool isInputMuted() const = 0;

    /** Switches the input mute and tells the listeners when it changed. */
    virtual void setMuteInput (bool shouldMute) = 0;

    /** Registers a listener once. */
    virtual void addMuteInputListener (Listener* listener) = 0;

    /** Unregisters a listener; nothing for one not registered. */
    virtual void removeMuteInputListener (Listener* listener) = 0;

    /** The running application's source, or null (always null in the plug-in). */
    static MuteInputSource* getCurrent() noexcept;

    /** Publishes the source (or null); its owner clears it before the source goes. */
    static void setCurrent (MuteInputSource* source) noexcept;
};
