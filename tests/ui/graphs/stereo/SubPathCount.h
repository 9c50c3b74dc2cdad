#pragma once

#include <juce_graphics/juce_graphics.h>

namespace StereoViewTest
{
/** The number of sub-paths of a path: each one starts with a move. */
inline int countSubPaths (const juce::Path& path)
{
    int count = 0;
    for (juce::Path::Iterator it (path); it.next();)
        count += it.elementType == juce::Path::Iterator::startNewSubPath ? 1 : 0;
    return count;
}
} // namespace StereoViewTest
