#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

class BackgroundShapeCache;
struct LinearGradientRows;
struct RadialGradientRows;

/** One frame of a procedural background, drawn into the style's own software image and put on
    the target in a single draw when the canvas goes out of scope.

    The full-bounds layers every style has (the base fill, glows, washes, the dark veil) are drawn
    here by tight pixel loops that follow the software renderer's arithmetic (the same gradient
    look-up tables, pixel positions and premultiplied blend), instead of its generic edge-table
    fillers. Pixels that a gradient leaves transparent are skipped, since blending them changes
    nothing. Shapes go through graphics(), a context on the same image, so the layers keep their
    order.

    Only the part of the frame inside the target's clip is drawn. The image is kept at the
    device's pixel scale (the target's physical scale factor), so a scaled target gets a sharp
    picture. While the fast paths are off (SoftwareRendererAccess::setEnabled) every layer goes
    through graphics() instead, and the frame onto the target through drawImageAt. Message thread
    only, like the paint that makes it. */
class BackgroundCanvas
{
public:
    /** Starts a frame of width × height (component units) for the target; frame is the style's
        image, reallocated when the size or scale changes. */
    BackgroundCanvas (juce::Image& frame, juce::Graphics& target, int width, int height);

    /** Draws what was painted onto the target. */
    ~BackgroundCanvas();

    /** False when the bounds or the target's clip are empty: nothing will be drawn. */
    bool isVisible() const noexcept { return ! region.isEmpty(); }

    /** A context on the frame, in component units, clipped to what the target shows. */
    juce::Graphics& graphics();

    /** Fills the area (component units) with a colour. */
    void fillRect (juce::Rectangle<int> area, juce::Colour colour);

    /** Fills the area (component units) with a linear or radial gradient. */
    void fillRect (juce::Rectangle<int> area, const juce::ColourGradient& gradient);

    /** Fills the bounds with a colour. */
    void fill (juce::Colour colour) { fillRect (bounds, colour); }

    /** Fills the bounds with a gradient. */
    void fill (const juce::ColourGradient& gradient) { fillRect (bounds, gradient); }

    /** Fills the bounds with a colour as the frame's last layer, blended as the frame goes onto
        the target instead of in a pass of its own. Whatever is drawn after it still comes after
        it. */
    void fillLast (juce::Colour colour);

    /** Fills a path (component units, moved by the transform) with a colour, as
        juce::Graphics::fillPath does. */
    void fillPath (const juce::Path& path, juce::Colour colour, const juce::AffineTransform& transform = {});

    /** Fills a rectangle (component units, moved by the transform) with a colour, as
        juce::Graphics::fillRect does after addTransform. */
    void fillRect (juce::Rectangle<float> area, juce::Colour colour, const juce::AffineTransform& transform);

    /** Strokes a path with a colour, as juce::Graphics::strokePath does. */
    void strokePath (const juce::Path& path, const juce::PathStrokeType& stroke, juce::Colour colour);

    /** Fills a path (component units) with a linear or radial gradient. */
    void fillPath (const juce::Path& path, const juce::ColourGradient& gradient);

    /** Fills one of the cached shapes with a colour, as juce::Graphics::fillPath would. */
    void fillShape (const BackgroundShapeCache& shapes, int shape, juce::Colour colour);

    /** Draws an image of the component's size at the origin with an opacity, as
        juce::Graphics::drawImageAt does after setOpacity. */
    void drawImage (const juce::Image& image, float opacity);

    /** The scale from component units to the frame's pixels. */
    float getScale() const noexcept { return scale; }

    /** The whole frame in its pixels (what a shape cache is made for). */
    juce::Rectangle<int> getFrameBounds() const noexcept { return frameBounds; }

private:
    /** Starts the frame on its first layer; true when that layer covers the whole region and so
        may write its pixels instead of blending them over transparent ones. */
    bool prepare (juce::Rectangle<int> firstArea);

    /** Puts the frame straight into the target's image where the target is a software renderer
        that allows it; false when drawImageAt must do it. */
    bool drawOntoRenderer();

    /** Blends the last layer over the frame, where something else comes after it or the frame
        goes onto the target through drawImageAt. */
    void applyLastLayer();
    juce::Rectangle<int> toFrame (juce::Rectangle<int> area) const;
    juce::PixelARGB* linePixels (int x, int y) const noexcept;
    void clear (juce::Rectangle<int> framePixels);

    /** Prepares the gradient's rows; false on a scaled device, where fillTransformed draws. */
    bool makeRows (const juce::ColourGradient& gradient, LinearGradientRows& linear, RadialGradientRows& radial);
    void fillGradient (juce::Rectangle<int> framePixels, const juce::ColourGradient& gradient, bool replace);
    void fillTransformed (juce::Rectangle<int> framePixels, const juce::ColourGradient& gradient);

    juce::Image& frame;
    juce::Graphics& target;
    juce::Rectangle<int> bounds; ///< the component's bounds, component units
    bool fastPaths = true;       ///< the layers go through the pixel loops (the switch as the frame began)
    float scale = 1.0f;
    juce::Rectangle<int> frameBounds; ///< the frame image's bounds
    juce::Rectangle<int> region;      ///< the frame pixels this frame draws
    juce::AffineTransform gradientTransform;
    bool started = false;
    bool opaque = false;                      ///< every pixel of the region is opaque
    std::optional<juce::PixelARGB> lastLayer; ///< the last layer's colour, not yet blended
    std::optional<juce::Image::BitmapData> pixels;
    juce::Image nowhere;
    std::optional<juce::Graphics> context;
    juce::HeapBlock<juce::PixelARGB> lookupTable;
    std::vector<juce::PixelARGB> row;
    std::vector<double> radialLimits;

    JUCE_DECLARE_NON_COPYABLE (BackgroundCanvas)
};
