#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

class TargetRegistry;

/**
    One owner's audio settings dialog in the standalone application: opens it or brings it
    forward, recolours it with the theme and takes it down when the controller goes.

    The standalone application installs the factory (setFactory) before it builds its window; the
    plug-in installs none, so create() gives nothing there and an editor shows no dialog. Message
    thread only.
*/
class AudioSettingsDialogController
{
public:
    /** Makes a controller with no dialog open yet. */
    using Factory = std::function<std::unique_ptr<AudioSettingsDialogController>()>;

    /** Closes the open dialog at once; what it still paints with may go a little later. */
    virtual ~AudioSettingsDialogController() = default;

    /** Brings the open dialog to the front, or opens a new one centred on the owner's window. With
        a parameter tree a paused background goes behind the settings; with a registry the
        dialog's parts are registered as demo targets. */
    virtual void open (juce::Component& owner, juce::AudioProcessorValueTreeState* state, TargetRegistry* registry) = 0;

    /** Takes the live palette over into the open dialog and its look-and-feel. */
    virtual void refreshThemeColours() = 0;

    /** The open dialog, or null. */
    virtual juce::DialogWindow* getDialog() const = 0;

    /** The look-and-feel the dialogs share, or null before the first one opened. */
    virtual juce::LookAndFeel* getLookAndFeel() const = 0;

    /** Installs the factory create() uses; an empty one removes it. */
    static void setFactory (Factory factory);

    /** A controller from the installed factory, or null without one. */
    static std::unique_ptr<AudioSettingsDialogController> create();
};
