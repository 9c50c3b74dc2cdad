#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/**
    Stack Blur: an in-place blur that approximates a Gaussian with a triangle-weighted window of
    2 × radius + 1 pixels, one horizontal pass over the rows and one vertical pass over the
    columns. Its cost per pixel does not depend on the radius. The four bytes of a pixel
    (premultiplied ARGB as stored, alpha included) are blurred alike; pixels beyond an edge repeat
    the edge pixel. The sum of the window is scaled by the published multiplier and shift tables,
    (sum × stackBlurMul[radius]) >> stackBlurShr[radius], an integer stand-in for division by
    (radius + 1)². The window moves with running sums, so the cost does not depend on the radius.
*/
class StackBlur
{
public:
    /** The largest radius; larger ones (and negative ones) blur at this radius. */
    static constexpr int MAX_RADIUS = 254;

    /** Multipliers, indexed by radius. */
    static const std::array<juce::uint16, MAX_RADIUS + 1> stackBlurMul;

    /** Shifts, indexed by radius. */
    static const std::array<juce::uint8, MAX_RADIUS + 1> stackBlurShr;

    /** Blurs the image in place. Does nothing to a null or empty image, and refuses (returning
        false) one whose pixels are not four bytes: convert RGB or single-channel images to ARGB
        first. Radius 0 leaves the image as it is. */
    static bool apply (juce::Image& image, int radius);
};
