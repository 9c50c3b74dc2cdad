/*
 * Writes a preset's descriptive attributes to an XML element, taking version and UUID from helpers
 * that are given the replaced preset. Name, description and group are written even when empty;
 * panel, lookupId and syncedFrom are not.
 */
#include "presets/PresetHeader.h"

#include "presets/PresetIdentity.h"

void PresetHeader::writeTo (juce::XmlElement& element) const
{
    // Skipping an empty value does not remove an attribute the element already has.
    const auto setUnlessEmpty = [&element] (const char* attribute, const juce::String& value)
    {
        if (value.isNotEmpty())
            element.setAttribute (attribute, value);
    };

    element.setAttribute ("name", name);
    element.setAttribute ("description", description);
    element.setAttribute ("category", group);
    element.setAttribute ("parameterGroupId", group);
    setUnlessEmpty ("panel", panel);
    element.setAttribute ("isFactory", "0");
    element.setAttribute ("version", getNextPresetVersion (replaced));
    element.setAttribute ("client_updated_at", formatPresetTimestamp (juce::Time::getCurrentTime()));

    // A mirrored copy names its source and lookup before its identity.
    if (syncedFrom.isNotEmpty())
    {
        // Attributes are stored in the order they are first set, which is why this branch repeats
        // the UUID and lookup calls in reverse.
        element.setAttribute ("syncedFrom", syncedFrom);
        setUnlessEmpty ("lookupId", lookupId);
        element.setAttribute ("preset_uuid", getPresetUuidForWrite (replaced, uuid));
        return;
    }

    element.setAttribute ("preset_uuid", getPresetUuidForWrite (replaced, uuid));
    setUnlessEmpty ("lookupId", lookupId);
}
