#pragma once

#include "theme/TemplateConstantsV2.h"
#include "ui/raster/DeviceImageBlit.h"
#include "ui/widgets/BorrowedCard.h"
#include "ui/widgets/CardLending.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <utility>
#include <variant>

/**
    The pictures a plot view keeps between paints: an underlay, drawn first, and an overlay, drawn
    last, made at the display's pixel density with the runs of their rows that hold anything (only
    those are blended). They are of one key, held by value: the view's geometry, the palette's
    revision (which every palette write moves) and the view's own settings (`Settings`, compared
    with ==); a paint with another key makes them again.

    Where the view's card lends it its part (see BorrowedCard), the underlay is drawn over that
    part: the two are composed into one picture once, and again only when the card's picture, the
    view's place in it or the underlay changes, so a repaint blends one picture where it blended
    the card's and then the view's. The draws ask the card for its part themselves, so that a
    paint takes the part exactly where it draws it. On whole device pixels at the pictures' scale
    their runs are blended straight in; anywhere else JUCE draws them scaled to the view. Message
    thread only.
*/
template <typename Settings = std::monostate>
class PlotLayers
{
public:
    /** A view's size and the device pixels a picture of it takes in a context. */
    struct Geometry
    {
        float width = 0.0f, height = 0.0f;
        float scale = 1.0f;      ///< device pixels per unit (1 when the context reports none)
        juce::Point<int> pixels; ///< a picture's size in device pixels, at least 1 x 1

        static Geometry of (juce::Graphics& g, float width, float height)
        {
            auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
            if (! (scale > 0.0f))
                scale = 1.0f;

            return { width,
                     height,
                     scale,
                     { juce::jmax (1, juce::roundToInt (width * scale)),
                       juce::jmax (1, juce::roundToInt (height * scale)) } };
        }

        bool operator== (const Geometry&) const noexcept = default;
    };

    /** What the pictures show besides the palette's colours. */
    struct Key
    {
        Geometry geometry;
        juce::uint32 paletteRevision = 0;
        Settings settings {};

        bool operator== (const Key&) const = default;
    };

    /** The key of a paint into `g` of a `width` x `height` view with `settings`. */
    static Key keyFor (juce::Graphics& g, float width, float height, Settings settings = {})
    {
        return { Geometry::of (g, width, height), TemplateConstantsV2::getPaletteRevision(), std::move (settings) };
    }

    /** Whether the pictures held are of `key`. */
    bool holds (const Key& key) const { return underlay.isValid() && key == heldKey; }

    /** Takes the pictures of `key`: premultiplied ARGB images of its geometry's pixels (the
        overlay may be left out). */
    void take (const Key& key, juce::Image newUnderlay, juce::Image newOverlay = {})
    {
        heldKey = key;
        underlay = std::move (newUnderlay);
        overlay = std::move (newOverlay);
        underlaySpans = DeviceImageBlit::Spans::of (underlay);
        overlaySpans = overlay.isValid() ? DeviceImageBlit::Spans::of (overlay) : DeviceImageBlit::Spans {};
        ++builds;
    }

    /** Lets the pictures go: the next paint makes them again. */
    void release()
    {
        underlay = {};
        overlay = {};
        underlaySpans = {};
        overlaySpans = {};
    }

    const Key& getKey() const noexcept { return heldKey; }
    const juce::Image& getUnderlay() const noexcept { return underlay; }

    /** The underlay as a paint lent `lent` draws it: over the lent part (composed once), or alone. */
    struct Shown
    {
        const juce::Image& picture;
        const DeviceImageBlit::Spans& spans;
    };
    Shown underlayOver (const std::optional<CardLending::LentPicture>& lent)
    {
        if (! lent.has_value())
            return { underlay, underlaySpans };

        compose (*lent, underlay, heldKey.geometry.pixels);
        return { composed, composedSpans };
    }

    /** Draws the underlay onto the view, over the part `card` lends this paint (null: no card). */
    void drawUnderlay (juce::Graphics& g, const BorrowedCard* card)
    {
        const auto shown = underlayOver (card != nullptr ? card->lentPicture (g) : std::nullopt);
        DeviceImageBlit::drawToView (g, shown.picture, shown.spans, deviceOriginIn (g), heldKey.geometry.width,
                                     heldKey.geometry.height);
    }

    /** Draws the part `card` lends this paint alone, for a `width` x `height` view with nothing of
        its own under what it draws (a view too small for its plot, a view drawing a picture of
        another kind). */
    void drawLentPart (juce::Graphics& g, const BorrowedCard* card, float width, float height)
    {
        const auto lent = card != nullptr ? card->lentPicture (g) : std::nullopt;
        if (! lent.has_value())
            return;

        const auto geometry = Geometry::of (g, width, height);
        compose (*lent, {}, geometry.pixels);
        DeviceImageBlit::drawToView (g, composed, composedSpans,
                                     DeviceImageBlit::findDeviceOriginAt (g, geometry.scale), geometry.width,
                                     geometry.height);
    }

    /** Draws the overlay onto the view. */
    void drawOverlay (juce::Graphics& g) const
    {
        DeviceImageBlit::drawToView (g, overlay, overlaySpans, deviceOriginIn (g), heldKey.geometry.width,
                                     heldKey.geometry.height);
    }

    /** How many times an underlay (with its overlay) has been taken: made again for another key. */
    int getUnderlayBuilds() const noexcept { return builds; }

    /** How many times a picture has been composed over a card's part (a new one on every paint is
        a fault). */
    int getCompositions() const noexcept { return compositions; }

private:
    /** Where the pictures go straight into the device pixels: whole pixels at their own scale. */
    std::optional<DeviceImageBlit::DeviceOrigin> deviceOriginIn (juce::Graphics& g) const
    {
        return DeviceImageBlit::findDeviceOriginAt (g, heldKey.geometry.scale);
    }

    /** Makes `composed` the lent part with `layer` over it (a transparent layer of `pixels` when
        none is given), unless it is that already. */
    void compose (const CardLending::LentPicture& lent, const juce::Image& layer, juce::Point<int> pixels)
    {
        Composition wanted { lent.picture, lent.generation, lent.offset, layer,
                             layer.isValid() ? layer.getBounds().getBottomRight() : pixels };
        if (composed.isValid() && wanted == composition)
            return;

        composed =
            lent.composeUnder (layer.isValid() ? layer : juce::Image (juce::Image::ARGB, pixels.x, pixels.y, true));
        composedSpans = DeviceImageBlit::Spans::of (composed);
        composition = std::move (wanted);
        ++compositions;
    }

    /** What the composed picture is of. */
    struct Composition
    {
        juce::Image picture; ///< held, so that neither picture's pixels can pass to another
        juce::uint32 generation = 0;
        juce::Point<int> offset;
        juce::Image layer;
        juce::Point<int> size;

        bool operator== (const Composition&) const = default;
    };

    Key heldKey;
    juce::Image underlay, overlay;
    DeviceImageBlit::Spans underlaySpans, overlaySpans;
    juce::Image composed;
    DeviceImageBlit::Spans composedSpans;
    Composition composition;
    int builds = 0;
    int compositions = 0;
};
