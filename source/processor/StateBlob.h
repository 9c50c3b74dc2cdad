#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>
#include <memory>

/** The processor's saved state: one block of bytes holding the main and the crossfeed parameter
    trees, in the binary-XML layout that JUCE's audio processor uses for plug-in state.

    Bytes 0 to 3 hold the magic "VC2!", bytes 4 to 7 the length L of the XML text (unsigned,
    little-endian, the blob's size - 9), then the single-line XML text and a zero byte. The root
    element "VESKLimiterState" holds "Parameters" (the main tree) and "CrossfeedState" (the
    crossfeed tree, retagged from "CrossfeedVTS"). Reading also accepts the older forms: the main
    tree alone as binary XML, and the main tree as a binary value-tree stream.
*/
class StateBlob
{
public:
    /** "VC2!" read as a little-endian 32-bit number. */
    static constexpr std::uint32_t MAGIC = 0x21324356;

    /** Bytes before the XML text: magic and length. */
    static constexpr int HEADER_BYTES = 8;

    /** Bytes of a blob that are not XML text: the header and the closing zero byte. */
    static constexpr int FRAMING_BYTES = HEADER_BYTES + 1;

    static constexpr const char* ROOT_TAG = "VESKLimiterState";
    static constexpr const char* MAIN_TAG = "Parameters";
    static constexpr const char* CROSSFEED_TAG = "CrossfeedState";
    static constexpr const char* CROSSFEED_TREE_TYPE = "CrossfeedVTS";

    /** Builds the XML of a saved state from copies of the two trees (either may be invalid and is
        then left out). Unless the main copy's "persist_device_selection" is true, the device choice
        is removed from it first, so the saved state does not pin the audio device. */
    static std::unique_ptr<juce::XmlElement> createStateXml (juce::ValueTree mainTreeCopy,
                                                             const juce::ValueTree& crossfeedTreeCopy);

    /** Replaces the destination's content with the blob of an XML element. */
    static void write (const juce::XmlElement& xml, juce::MemoryBlock& destination);

    /** How a blob was read. */
    enum class Form
    {
        stateRoot,       ///< binary XML with the "VESKLimiterState" root
        mainTreeAlone,   ///< binary XML with any other root: the main tree saved alone
        legacyValueTree, ///< a binary value-tree stream holding a "Parameters" tree
        unreadable       ///< nothing usable; no tree is to be replaced
    };

    /** What a blob holds. Each tree is invalid when the blob does not carry it, and carries its
        canonical type ("Parameters", "CrossfeedVTS") whatever tag the blob used. */
    struct Contents
    {
        Form form = Form::unreadable;
        juce::ValueTree mainTree;
        juce::ValueTree crossfeedTree;
        juce::String error; ///< why nothing could be read; empty otherwise

        /** The ids of the PARAM entries whose value was no number (a NaN), per tree. Their
            values are removed from the trees: a parameter tree would give them their parameters. */
        juce::StringArray unreadableMainIds;
        juce::StringArray unreadableCrossfeedIds;

        /** The number of such entries in both trees. */
        int getNumUnreadable() const noexcept { return unreadableMainIds.size() + unreadableCrossfeedIds.size(); }
    };

    /** Reads a blob of any accepted form. Never throws; bytes that are none of the forms give
        Form::unreadable and no trees. */
    static Contents read (const void* data, int sizeInBytes);

    /** True when the bytes are a complete, well-formed binary value-tree stream whose counts and
        lengths stay within the data, so that JUCE's reader can take it without running away. */
    static bool isWellFormedValueTreeStream (const void* data, size_t sizeInBytes);

private:
    StateBlob() = delete;
};
