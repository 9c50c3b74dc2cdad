#pragma once

#include <juce_core/juce_core.h>

/**
    Which file a preset save writes, whose content it replaces, and which older file of the same
    preset goes once the new file is safely written.

    A preset's older file (found by its name) moves to the canonical file name built from its name
    and identity. The move is done by writing the canonical file first and removing the older one
    only after that write succeeded, so a failed write never loses the preset. When the canonical
    name is taken by a folder, or by a file of another preset, the older file is written in place.
*/
struct PresetWriteTarget
{
    /** The file to write. */
    juce::File target;

    /** The file whose version and identity the new content carries on (the target itself when
        nothing older exists). */
    juce::File replaced;

    /** The older file to delete after a successful write; none when the preset stays in place. */
    juce::File obsolete;

    /** The choice for a preset whose file of the same name is existing (possibly none) and whose
        canonical file is canonical, of identity uuid. With replaceSameIdentity, a canonical file
        already carrying that identity is overwritten and the older file retired; without, the
        older file is written in place. */
    static PresetWriteTarget choose (const juce::File& existing, const juce::File& canonical, const juce::String& uuid,
                                     bool replaceSameIdentity);

    /** Writes the element to the target, when it lies inside the preset folders, then removes the
        obsolete file. False when nothing was written. */
    bool write (const juce::XmlElement& element) const;
};
