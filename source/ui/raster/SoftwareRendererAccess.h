#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

/**
    The one place that reads the current state of JUCE's software renderer: the image it draws
    into, the rectangles of its clip and its transform, and where the context's local origin lies
    on that image. The fast drawing paths (the background canvas, the device image blit, the
    curves, the coverage masks, the meter bars) ask it "may I write into the device, and where?"
    and write into that image themselves, with the renderer's own arithmetic, where the state
    allows it.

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

    /** How far a position may lie from a whole device pixel and still be taken for it. */
    static constexpr float WHOLE_PIXEL_TOLERANCE_PX = 1.0e-3f;

    /** How far a transform's horizontal and vertical scales may differ, relative to them, and still
        be one uniform scale (over 10,000 device pixels, a hundredth of one). */
    static constexpr float UNIFORM_SCALE_TOLERANCE_RATIO = 1.0e-6f;

    /** How far two scales may differ, relative to them, for a picture made at one to be drawn
        pixel for pixel at the other. */
    static constexpr float SAME_SCALE_TOLERANCE_RATIO = 1.0e-4f;

    /** The whole device pixel a position stands on, when it lies within WHOLE_PIXEL_TOLERANCE_PX
        of one. */
    static std::optional<int> wholePixel (float position) noexcept;

    /** Whether a picture made at `pictureScale` is drawn at `scale` pixel for pixel. */
    static bool isSameScale (float scale, float pictureScale) noexcept;

    /** Where a context's local origin lies on the device, and at what scale: where a picture made
        at the device's resolution is blended in. */
    struct DeviceOrigin
    {
        juce::Point<int> origin; ///< the local origin, in the image's pixels
        float scale = 1.0f;      ///< image pixels per local unit
    };

    /** The software renderer's current state, as it stands while the context is drawn on. */
    struct Target
    {
        juce::Image& image;                   ///< the image the renderer draws into
        const juce::RectangleList<int>& clip; ///< the clip in the image's pixels (empty: nothing shows)
        juce::AffineTransform transform;      ///< from the context's coordinates to the image's pixels

        /** The device origin, where the transform is a positive uniform scale (1 for a plain
            translation) that puts the local origin on a whole pixel; nothing for a rotation or
            shear, a scale that differs across, a mirror or a fractional origin. */
        std::optional<DeviceOrigin> device;

        /** The device origin, when there is one at `pictureScale` (isSameScale). */
        std::optional<DeviceOrigin> deviceAt (float pictureScale) const noexcept;

        /** True when the transform neither rotates, shears nor mirrors (its scales may differ
            and its origin lie between pixels). */
        bool isAxisAligned() const noexcept;
    };

    /** The images a caller can work with: every path that writes pixels writes 32-bit ARGB. */
    enum class Pixels
    {
        argb, ///< a 32-bit ARGB image
        any   ///< any image (the caller looks at its format, or only asks where it is drawn)
    };

    /** The state of the context's renderer, when it is JUCE's software renderer clipped to whole
        rectangles and its image is of the kind asked for; nothing for another renderer, a clip with
        soft edges (a path's, an image's), another image, a JUCE version this was not written
        for, or while the fast paths are off. Valid until the context's state next changes. */
    static std::optional<Target> find (juce::Graphics& g, Pixels pixels = Pixels::argb);

    /** True when the context is JUCE's software renderer and the fast paths are on, whatever its
        clip or image: for a path that renders for the renderer and lets it draw the result. */
    static bool isSoftwareRenderer (juce::Graphics& g) noexcept;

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
