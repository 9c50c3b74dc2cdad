#pragma once

#include <juce_graphics/juce_graphics.h>

namespace TessaryTest
{
/** How two images of one size and format differ, channel by channel as their pixels are stored
    (premultiplied, for ARGB). */
struct ImageDifference
{
    int largest = 0;            ///< the largest difference of any channel of any pixel
    int differing = 0;          ///< pixels with a channel more than the level asked for apart
    int pixels = 0;             ///< pixels compared
    juce::Rectangle<int> where; ///< the box around the differing pixels

    /** The differing pixels' share of all. */
    double share() const { return pixels == 0 ? 0.0 : (double) differing / (double) pixels; }
};

/** Compares two images of one size and format; a pixel counts as differing when a channel is more
    than `level` apart (by default: at all). Images that cannot be compared fail the test. */
ImageDifference compareImages (const juce::Image& a, const juce::Image& b, int level = 0);
} // namespace TessaryTest
