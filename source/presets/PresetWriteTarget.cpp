/*
 * Decides between the name-matched file and the canonical one, then writes the choice before
 * removing what it supersedes.
 */
#include "presets/PresetWriteTarget.h"

#include "presets/PresetIdentity.h"
#include "presets/PresetRoots.h"
#include "presets/PresetXml.h"

PresetWriteTarget PresetWriteTarget::choose (const juce::File& existing, const juce::File& canonical,
                                             const juce::String& uuid, bool replaceSameIdentity)
{
    if (! existing.existsAsFile() || existing == canonical)
        return { canonical, existing.existsAsFile() ? existing : canonical, {} };

    // A folder holding the canonical name cannot be overwritten, so the older file stays in use.
    if (canonical.isDirectory())
        return { existing, existing, {} };

    if (! canonical.exists())
        return { canonical, existing, existing };

    if (replaceSameIdentity && getPresetUuidFromXmlIfValid (canonical) == uuid)
        return { canonical, canonical, existing };

    return { existing, existing, {} };
}

bool PresetWriteTarget::write (const juce::XmlElement& element) const
{
    if (! PresetRoots::isInsidePresetRoots (target) || ! PresetXml::writeFile (element, target))
        return false;

    // Reached only after a successful write; a failed delete leaves two files yet still reports
    // success.
    if (obsolete != juce::File() && obsolete != target)
        (void) obsolete.deleteFile();

    return true;
}
