#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The folders preset files may live in. A preset path can arrive from outside (a restored state,
    the clipboard), so every operation on one checks it against these roots first. */
class PresetRoots
{
public:
    /** The limiter, crossfeed, graph-layout and colour preset trees as they resolve now. */
    static std::vector<juce::File> getRoots();

    /** True when the file lies strictly inside one of the roots, after symbolic links and "." or
        ".." steps are resolved (a link out of the tree does not count as inside). */
    static bool isInsidePresetRoots (const juce::File& file);

    /** The path with links and dot steps of its existing part resolved; missing trailing steps are
        appended as they are. Empty when a missing step is "." or "..". */
    static juce::String canonicalPath (const juce::File& file);

private:
    PresetRoots() = delete;
};
