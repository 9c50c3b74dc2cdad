#pragma once

#include "ui/raster/SoftwareRendererAccess.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

/**
    Draws a picture made at a software context's device resolution onto that context, with its
    top-left corner on the local origin: what Graphics::drawImageTransformed with a scale of
    1 / device scale draws there, pixel for pixel, at full opacity.

    JUCE's software renderer blends an image one pixel at a time. When the target is a 32-bit ARGB
    image, this blends the rows inside the clip's rectangles itself, four pixels at a time where
    SSE2 is there, with the renderer's arithmetic (per premultiplied channel: source + destination
    × (256 − source alpha) >> 8, capped at 255). Other targets are left to JUCE's image draw.
*/
struct DeviceImageBlit
{
    /** Where the local origin of a software context lies on its device, and at what scale: where
        a picture made at the device's resolution is blended in. */
    using DeviceOrigin = SoftwareRendererAccess::DeviceOrigin;

    /** The device origin of the context's renderer, whatever its image (SoftwareRendererAccess's
        answer): nothing for another renderer, a clip with soft edges such as a path's, a
        rotation or shear, a fractional origin. */
    static std::optional<DeviceOrigin> findDeviceOrigin (juce::Graphics& g);

    /** The device origin, as findDeviceOrigin gives it, when it is also at `pictureScale` device
        pixels per local unit: where a picture made at that scale can be blended straight in. */
    static std::optional<DeviceOrigin> findDeviceOriginAt (juce::Graphics& g, float pictureScale);

    /** The runs of each row of a picture that hold anything but transparent black (short gaps
        are kept inside a run); only they are blended. */
    struct Spans
    {
        struct Run
        {
            int x = 0, width = 0;
        };

        std::vector<int> rowStarts; ///< row y's runs are runs[rowStarts[y]] to runs[rowStarts[y + 1]]
        std::vector<Run> runs;

        static Spans of (const juce::Image& picture);
    };

    /** Draws the premultiplied ARGB picture (device pixels), whose spans are given, at the
        device origin. Leaves the context's fill opaque black. */
    static void draw (juce::Graphics& g, const juce::Image& picture, const Spans& spans, const DeviceOrigin& device);

    /** Draws a picture made for a width × height view: blended straight in at the device
        origin when there is one (see findDeviceOriginAt), otherwise scaled to the view by JUCE's
        image draw. */
    static void drawToView (juce::Graphics& g, const juce::Image& picture, const Spans& spans,
                            const std::optional<DeviceOrigin>& device, float width, float height);
};
