#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

/**
    The one way the program replaces a file of the user's: the standalone application's state
    files, the presets, the preset deletion log, the graph-layout settings, the theme file and the
    migration records.

    JUCE 7's File::replaceWithData and replaceWithText ignore their own failed write, and its
    stream quietly drops the rest of a buffer that the disk took only part of, so on a full disk
    they rename a short temporary file over a good one. Here the new content goes to a temporary
    file beside the target, every byte of it is written (a short write is followed up, a failed
    one ends the attempt), the file is synced and closed without error, and only then renamed over
    the target in one step. On any failure the temporary file is removed and the target is left
    exactly as it was.

    Every operation returns a failed result with a message naming the file when the new content
    did not replace the old one. Any thread; two writers of the same target end with one of the
    two contents whole.
*/
class UserFileWriter
{
public:
    /** Replaces the target's content with the bytes (an empty block gives an empty file). The
        target's folder must exist; a folder in the target's place is never replaced. */
    static juce::Result replaceWithData (const juce::File& target, const void* data, size_t numBytes);

    /** Replaces the target's content with the text as UTF-8 without a byte-order mark. With a line
        end ("\n" or "\r\n"), every line end of the text is written as that one, as JUCE's
        OutputStream::writeText does. */
    static juce::Result replaceWithText (const juce::File& target, const juce::String& text,
                                         const char* lineEnd = nullptr);

    /** Replaces the target's content with the element in the given XML text format. */
    static juce::Result replaceWithXml (const juce::File& target, const juce::XmlElement& element,
                                        const juce::XmlElement::TextFormat& format = {});

    /** Renames a file that cannot be read to "<name>.unreadable" beside it ("<name> (2).unreadable"
        and so on when that is taken), where it stays for the user to recover and no writer
        replaces it. False when it could not be moved. */
    static bool moveAside (const juce::File& file);

    /** The suffix moveAside() gives a file. */
    static constexpr const char* UNREADABLE_SUFFIX = ".unreadable";

    /** For tests: while one exists, every write started on the constructing thread takes only
        the given number of bytes of the new content and then fails as a full disk does (the
        temporary file really holds those bytes). Writes on other threads are not affected. */
    class ScopedDiskFullForTesting
    {
    public:
        explicit ScopedDiskFullForTesting (size_t bytesThatFit) noexcept;
        ~ScopedDiskFullForTesting();

    private:
        long long previousLimit;

        JUCE_DECLARE_NON_COPYABLE (ScopedDiskFullForTesting)
    };

private:
    UserFileWriter() = delete;
};
