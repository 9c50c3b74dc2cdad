/*
 * Decides whether a preset path lies in one of the preset trees by comparing resolved paths as
 * text. Candidate and roots both pass through canonicalPath, so a link in a root's own path does
 * not hide a match; an empty result counts as outside.
 */
#include "presets/PresetRoots.h"

#include "processor/PathConstants.h"

#include <climits>
#include <cstdlib>

juce::String PresetRoots::canonicalPath (const juce::File& file)
{
    const auto path = file.getFullPathName();

    if (path.isEmpty())
        return {};

    juce::StringArray missingSteps;
    auto existing = juce::File (path);

    // Walk up to the longest part of the path that exists; realpath resolves that part.
    for (;;)
    {
        char resolved[PATH_MAX];

        if (::realpath (existing.getFullPathName().toRawUTF8(), resolved) != nullptr)
        {
            auto result = juce::String::fromUTF8 (resolved);

            for (const auto& step : missingSteps)
            {
                if (step == "." || step == "..")
                    return {};

                result = result.trimCharactersAtEnd ("/") + "/" + step;
            }

            return result;
        }

        const auto parent = existing.getParentDirectory();

        if (parent == existing)
            return {};

        // Steps go in front because the walk runs from the end upwards: for /a/new/x.xml with only
        // /a existing, the list becomes "new", "x.xml" and both are appended to the resolved /a.
        missingSteps.insert (0, existing.getFileName());
        existing = parent;
    }
}

std::vector<juce::File> PresetRoots::getRoots()
{
    return { PathConstants::getLimiterPresetDirectoryRealPath(), PathConstants::getSharedCrossfeedPresetDirectory(),
             PathConstants::getSharedGraphsPresetDirectory(), PathConstants::getSharedColorPresetDirectory() };
}

bool PresetRoots::isInsidePresetRoots (const juce::File& file)
{
    const auto candidate = canonicalPath (file);

    if (candidate.isEmpty())
        return false;

    for (const auto& root : getRoots())
    {
        const auto rootPath = canonicalPath (root);

        // The added slash keeps /presets2/x.xml out of /presets, and a root itself does not count
        // as inside.
        if (rootPath.isNotEmpty() && candidate.startsWith (rootPath.trimCharactersAtEnd ("/") + "/"))
            return true;
    }

    return false;
}
