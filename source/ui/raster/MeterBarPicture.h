#pragma once

#include "ui/raster/DeviceImageBlit.h"

#include <juce_graphics/juce_graphics.h>

/**
    A gradient-filled rounded bar of any length, drawn from a picture of the bar at its full length
    that is made once per size, scale and gradient at the context's device resolution.

    Only the device pixels around the bar's far end, where the rounding and the anti-aliased edge
    depend on the length, are worked out on each draw: JUCE's edge table of the far end's path
    weighs, pixel by pixel, a second picture that holds the gradient's colour in every pixel,
    into a scratch picture placed like the full one, as the renderer's gradient fill weighs the
    gradient's colours (without making the gradient's table again on every draw). Both are then
    blended into the software renderer's image with the renderer's own arithmetic. What it leaves
    is what Graphics::fillRoundedRectangle with the gradient leaves. Message thread only.
*/
class MeterBarPicture
{
public:
    /** The end of the inner area the bar grows towards. */
    enum class FarEnd
    {
        right,
        left,
        top,
        bottom
    };

    /** Draws `bar`, the part of `inner` that starts at the end opposite `farEnd`, filled with
        `gradient` and corners of `cornerSize`. Answers false, having drawn nothing, when the
        context is not a software renderer drawing into an ARGB image, for the caller to fill the
        bar with JUCE. */
    bool draw (juce::Graphics& g, const DeviceImageBlit::DeviceOrigin& placement, juce::Rectangle<float> inner,
               juce::Rectangle<float> bar, const juce::ColourGradient& gradient, float cornerSize, FarEnd farEnd);

    /** The device pixels (relative to the local origin's) of the full picture and, for a bar, of
        the far-end part filled by JUCE; the rest is copied from the picture. */
    struct Split
    {
        juce::Rectangle<int> body, cap;
    };
    static Split split (juce::Rectangle<int> pictureBounds, juce::Rectangle<float> bar, float scale, float cornerSize,
                        FarEnd farEnd) noexcept;

    /** The bar's far end as a path: the bar cut square at `cut` (a coordinate along it, towards
        its origin; moved further towards it where the far corners need the room) with its far corners exactly those of the whole bar's rounded rectangle, so that
        JUCE fills every pixel on the far side of the cut as it fills them for the whole bar, at a
        fraction of the cost. The whole bar where a cut would change those corners. */
    static juce::Path farEndPath (juce::Rectangle<float> bar, float cornerSize, FarEnd farEnd, float cut);

    /** How many times the full picture has been made (a picture made on every draw is a fault). */
    int picturesMade() const noexcept { return buildCount; }

private:
    void rebuildIfNeeded (juce::Rectangle<float> inner, float scale, const juce::ColourGradient& gradient,
                          float cornerSize);

    juce::Rectangle<float> builtInner;
    float builtScale = 0.0f;
    float builtCorner = 0.0f;
    juce::ColourGradient builtGradient;
    juce::Rectangle<int> bounds; ///< the pictures' device pixels, relative to the local origin's
    juce::Image picture;         ///< the bar at its full length
    juce::Image colours;         ///< the gradient's colour in every pixel of the pictures
    juce::Image scratch;         ///< the far end of the bar being drawn
    int buildCount = 0;
};
