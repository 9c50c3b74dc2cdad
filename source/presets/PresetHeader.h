#pragma once

#include <juce_core/juce_core.h>

/**
    The attributes every preset file of ours begins with, in the order written: `name`,
    `description`, `category` and `parameterGroupId` (both the group), `isFactory` ("0"),
    `version`, `client_updated_at` and `preset_uuid`.

    Some kinds carry one of three further attributes among them: a graph layout's `panel` after
    `parameterGroupId`; a mirrored limiter copy's `syncedFrom` after `client_updated_at`, with its
    `lookupId` after that and before `preset_uuid`; any other file's `lookupId` after
    `preset_uuid`. An empty value leaves its attribute out.
*/
struct PresetHeader
{
    juce::String name;
    juce::String description;
    juce::String group;
    juce::String panel;
    juce::String syncedFrom;
    juce::String lookupId;

    /** The file this write replaces (possibly none): `version` counts on from its version, and
        `preset_uuid` keeps its identity when uuid is not a valid one. */
    juce::File replaced;

    /** The identity to write; when it is not valid, the replaced file's, else a new one. */
    juce::String uuid;

    /** Sets the header's attributes on the element, in the order above, stamped with the time now. */
    void writeTo (juce::XmlElement& element) const;
};
