#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace TessaryTest
{
/** A value tree in JUCE's binary stream form, the form states were saved in before the XML one. */
inline juce::MemoryBlock streamOf (const juce::ValueTree& tree)
{
    juce::MemoryBlock blob;
    juce::MemoryOutputStream out (blob, false);
    tree.writeToStream (out);
    out.flush();
    return blob;
}
} // namespace TessaryTest
