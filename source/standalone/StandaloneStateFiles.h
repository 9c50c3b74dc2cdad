#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/**
    The small XML files the standalone application keeps in the product's "state" folder.

    Every reader falls back quietly: a file that is missing, a folder, unreadable or unparsable
    yields nothing. A file that has content but cannot be read is moved aside first, so that no
    writer replaces it. Writers replace the file whole through UserFileWriter: a write that does
    not reach the disk whole (a full disk) leaves the old file as it was.
*/
namespace StandaloneStateFiles
{
/** The product state folder's "plugin_state.bin". */
juce::File getPluginStateFile();

/** The product state folder's "audio_device_state.xml". */
juce::File getAudioDeviceStateFile();

/** The product state folder's "window_state.xml". */
juce::File getWindowStateFile();

/** The root tag of "window_state.xml", which the window and the plug-in holder both write. */
inline constexpr const char* WINDOW_STATE_TAG = "WindowState";

/** The file's root element when it exists, is no folder and passes XmlGuard; otherwise null. A
    file with content that yields no root element is moved aside (see moveAside). */
std::unique_ptr<juce::XmlElement> readRootElement (const juce::File& file);

/** Renames the file to "<name>.unreadable" beside it ("<name> (2).unreadable" and so on when that
    is taken), where it stays for the user to recover. */
void moveAside (const juce::File& file);

/** The root element of the file when there is one, otherwise a new element of the given tag:
    the starting point of every writer that keeps attributes it does not set. */
std::unique_ptr<juce::XmlElement> readRootElementOrCreate (const juce::File& file, const juce::String& tagName);

/** Writes the element with the default XML text format. On failure the file keeps its old
    content; quit-time writers have no one to tell and ignore the result. */
juce::Result writeElement (const juce::XmlElement& element, const juce::File& file);

/** Reads a decimal integer the way the window position is stored: leading blanks are skipped,
    then an optional sign and the digits that follow; no digits give 0. Locale-free. */
int parseLeadingInteger (const juce::String& text);
} // namespace StandaloneStateFiles
