#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

/**
    The one place that reads the current state of JUCE's software renderer: the image it draws
    into, the rectangles of its clip and its transform. The fast drawing paths (the background
    canvas, the device image blit) write into that image themselves, with the renderer's own
    arithmetic, where the state allows it.

    JUCE keeps that state in a protected member, so the access is tied to the JUCE version it was
    written against (major version 7). Built against any other, find() answers nothing and every
    caller takes its plain juce::Graphics path.

    It is also the pixel module's one off-switch: turned off (setEnabled, or TESSARY_FAST_PATHS=0
    in the program's environment), find() answers nothing, the background canvas
    draws its layers with juce::Graphics and the card's gradient fill is JUCE's, so everything on
    the screen is JUCE's own drawing. That tells a fault of a fast path from one elsewhere.
*/
struct SoftwareRendererAccess
{
    /** Turns the fast paths on or off, for the whole process, from the next paint on. Message
        thread. */
    static void setEnabled (bool shouldBeEnabled) noexcept;

    /** False while the fast paths are off: every caller draws with juce::Graphics. On unless the
        environment variable TESSARY_FAST_PATHS was 0 when first asked (it is read once). */
    static bool isEnabled() noexcept;

    /** The software renderer's current state, as it stands while the context is drawn on. */
    struct Target
    {
        juce::Image& image;                   ///< the image the renderer draws into
        const juce::RectangleList<int>& clip; ///< the clip in the image's pixels (empty: nothing shows)
        juce::AffineTransform transform;      ///< from the context's coordinates to the image's pixels
        bool isOnlyTranslated = true;         ///< the transform is the whole-pixel offset alone
        juce::Point<int> offset;              ///< that offset, where isOnlyTranslated
    };

    /** The state of the context's renderer, when it is JUCE's software renderer clipped to whole
        rectangles; nothing for another renderer, a clip with soft edges (a path's, an image's),
        a JUCE version this was not written for, or while the fast paths are off. Valid until the
        context's state next changes. */
    static std::optional<Target> find (juce::Graphics& g);

    /** Calls fn (rectangle) for each rectangle of the target's clip met with `area` (image
        pixels) and the image's bounds, leaving out those that meet nothing: for a path that
        walks the pixels it writes column by column. */
    template <typename Fn>
    static void forEachClipRectangle (const Target& target, juce::Rectangle<int> area, Fn&& fn)
    {
        area = area.getIntersection (target.image.getBounds());

        for (const auto& rectangle : target.clip)
            if (const auto part = rectangle.getIntersection (area); ! part.isEmpty())
                fn (part);
    }

    /** Calls fn (y, left, right) for each row of those rectangles: the pixels left … right − 1 of
        the image's row y that show. Every fast path writes the target's pixels through this (or,
        column by column, forEachClipRectangle), so none walks the clip itself. */
    template <typename Fn>
    static void forEachClipRow (const Target& target, juce::Rectangle<int> area, Fn&& fn)
    {
        forEachClipRectangle (target, area,
                              [&fn] (juce::Rectangle<int> part)
                              {
                                  for (int y = part.getY(); y < part.getBottom(); ++y)
                                      fn (y, part.getX(), part.getRight());
                              });
    }
};
