#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

/** Recolours a background picture to two theme colours while keeping its light and shade.

    sampleAnchors finds a picture's two anchor colours once (its two dominant hues, or a dark and
    a light shade of its one dominant hue); recolor turns every coloured pixel's hue towards the
    two targets by its closeness to each anchor and multiplies every pixel's brightness by a
    factor. Both are pure functions that only read their source, so they may run on any thread
    while others read the same picture. */
class BackgroundImageRecolorer
{
public:
    /** One anchor colour. A weight of 0 means that there is no anchor. */
    struct Anchor
    {
        juce::Colour colour { juce::Colours::black };
        float hue = 0.0f;
        float saturation = 0.0f;
        float brightness = 0.0f;
        float weight = 0.0f;
    };

    /** The two anchors; `darker` maps to the first target colour, `brighter` to the second. */
    struct SampledAnchors
    {
        Anchor darker;
        Anchor brighter;
    };

    /** Asked between rows by the long passes; true abandons the pass. */
    using StopCheck = std::function<bool()>;

    /** The anchors of a picture (a null picture gives two empty anchors). */
    static SampledAnchors sampleAnchors (const juce::Image& source);

    /** A recoloured copy in the source's pixel format: the darker anchor's hue moves to colour
        A's, the brighter anchor's to B's, every brightness is multiplied by k. A null source gives
        a null image; anchors that do not qualify (empty or nearly grey) give the source itself,
        unchanged (as do anchors with numbers that are not finite). A k that is not finite counts
        as 1, a negative one as 0. When shouldStop answers true between rows the pass is abandoned
        and a null image returned. */
    static juce::Image recolor (const juce::Image& source, const SampledAnchors& anchors, juce::Colour a,
                                juce::Colour b, float k, const StopCheck& shouldStop = {});

    /** False when recolor would change nothing and return the source itself: an anchor is empty
        or nearly grey. */
    static bool anchorsQualify (const SampledAnchors& anchors) noexcept;

private:
    BackgroundImageRecolorer() = delete;
};
