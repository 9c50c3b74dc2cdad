/*
 * Composes background layers in an image of device pixels and puts the result on the target when
 * the canvas is destroyed. Layers are drawn either by pixel loops that follow the JUCE software
 * renderer's arithmetic or, where these don't apply, by a juce::Graphics on the same image. Both
 * share the frame, so layers must pass through prepare() or graphics(), which settle what lies
 * beneath first. A last full colour layer can be held back and blended during the final copy,
 * which saves one pass over the frame. Only the region inside the target's clip is drawn.
 */
#include "ui/raster/BackgroundCanvas.h"

#include "ui/raster/BackgroundShapeCache.h"
#include "ui/raster/EdgeTableColourFiller.h"
#include "ui/raster/EdgeTablePixelFiller.h"
#include "ui/raster/LinearGradientRows.h"
#include "ui/raster/RadialGradientRows.h"
#include "ui/raster/PixelBlend.h"
#include "ui/raster/SoftwareRendererAccess.h"

#include <cmath>
#include <cstring>

namespace
{
const juce::PixelARGB TRANSPARENT_PIXEL (0, 0, 0, 0);

/** A gradient's pixels row by row, made by the canvas's own loops, for EdgeTablePixelFiller. */
template <typename Rows>
struct GradientRowSource
{
    // Both are borrowed. The buffer must hold the longest run asked for; the canvas makes it as
    // wide as its region, to which the edge tables are clipped.
    Rows& rows;
    std::vector<juce::PixelARGB>& row;

    void setRow (int y) noexcept { rows.setRow (y); }

    const juce::PixelARGB* pixels (int x, int count) noexcept
    {
        rows.make (x, count, row.data());
        return row.data();
    }

    // Here line points at column 0 of the row, not at x. Gradients with long runs of one colour
    // are blended run by run; others are first written to the buffer pixel by pixel.
    void blendRun (juce::PixelARGB* line, int x, int count) noexcept
    {
        if (rows.hasLongRuns())
        {
            rows.blendRuns (line, x, x + count, row.data());
            return;
        }

        PixelBlend::blendRun (line + x, pixels (x, count), count);
    }
};
} // namespace

//==============================================================================
BackgroundCanvas::BackgroundCanvas (juce::Image& frameImage, juce::Graphics& targetContext, int width, int height)
    : frame (frameImage)
    , target (targetContext)
    , bounds (0, 0, juce::jmax (0, width), juce::jmax (0, height))
    , fastPaths (SoftwareRendererAccess::isEnabled())
{
    // An empty canvas leaves the region empty and the pixel access unset. The drawing calls test
    // for that, so nothing is started and the destructor leaves the target alone.
    if (bounds.isEmpty())
        return;

    scale = target.getInternalContext().getPhysicalPixelScaleFactor();

    // Written as a negated comparison so that NaN is caught too, along with zero, negative and
    // infinite factors.
    if (! (scale > 0.0f) || ! std::isfinite (scale))
        scale = 1.0f;

    // Rounded outwards so that a partly covered edge pixel has room: a width of 101 at scale 1.5
    // is 151.5 and gives 152 pixels.
    frameBounds = (bounds.toFloat() * scale).getSmallestIntegerContainer();
    region = (target.getClipBounds().toFloat() * scale).getSmallestIntegerContainer().getIntersection (frameBounds);

    if (region.isEmpty())
        return;

    // An image that fits is used again with its old pixels, and a new one isn't cleared either.
    // Pixels are therefore undefined until prepare() has run. The software type keeps them in
    // memory that the loops can address.
    if (! frame.isValid() || frame.getWidth() != frameBounds.getWidth() || frame.getHeight() != frameBounds.getHeight()
        || frame.getFormat() != juce::Image::ARGB)
        frame = juce::Image (juce::Image::ARGB, frameBounds.getWidth(), frameBounds.getHeight(), false,
                             juce::SoftwareImageType());

    // As the renderer places a gradient: in device pixels, sampled half a pixel up and left.
    gradientTransform = juce::AffineTransform::scale (scale).translated (-0.5f, -0.5f);
    // Stays open as long as the canvas draws, since linePixels() reads its addresses from it.
    pixels.emplace (frame, juce::Image::BitmapData::readWrite);
    row.resize (static_cast<size_t> (region.getWidth()));
}

BackgroundCanvas::~BackgroundCanvas()
{
    // Without any layer the frame may hold old pixels, so it must not be shown.
    if (! started)
        return;

    // The context goes first, so that nothing else is using the frame while it is copied out.
    context.reset();

    if (drawOntoRenderer())
    {
        pixels.reset();
        return;
    }

    // The direct copy was declined and has left the held layer in place, so it must be blended in
    // before the frame is drawn as an image.
    applyLastLayer();
    pixels.reset();

    const juce::Graphics::ScopedSaveState saved (target);
    target.setOpacity (1.0f);

    // The frame is in device pixels but the target draws in logical units, so any other scale is
    // undone by its inverse.
    if (scale == 1.0f)
        target.drawImageAt (frame, 0, 0);
    else
        target.drawImageTransformed (frame, juce::AffineTransform::scale (1.0f / scale));
}

// Returns false before touching the target or the held layer, so that the destructor can still
// take the ordinary route.
bool BackgroundCanvas::drawOntoRenderer()
{
    // The renderer draws an image at the origin by blending each of its pixels inside the clip
    // (juce::PixelARGB::blend, which leaves the source itself where it is opaque). On a software
    // renderer with a plain clip and no scaling the same blend is done here, row by row, straight
    // into its image; anything else is left to drawImageAt.
    const auto state = SoftwareRendererAccess::find (target, SoftwareRendererAccess::Pixels::any);

    if (! state.has_value() || ! state->device.has_value() || scale != 1.0f || state->device->scale != 1.0f
        || state->clip.isEmpty())
        return false;

    const auto format = state->image.getFormat();

    // A frame that may be see-through is not copied to an RGB target here, as that branch
    // overwrites pixels without blending.
    if (! (format == juce::Image::ARGB || (format == juce::Image::RGB && opaque)))
        return false;

    // Clip rows come in the target image's coordinates; taking the origin off again gives the
    // matching frame pixel.
    const auto offset = state->device->origin;
    const juce::Image::BitmapData dest (state->image, juce::Image::BitmapData::readWrite);
    const auto last = lastLayer;
    lastLayer.reset();

    SoftwareRendererAccess::forEachClipRow (
        *state, region + offset,
        [&] (int y, int left, int right)
        {
            const auto width = right - left;
            const auto* source = linePixels (left - offset.x, y - offset.y);
            auto* out = dest.getPixelPointer (left, y);
            auto* outPixels = reinterpret_cast<juce::PixelARGB*> (out);

            if (last.has_value())
            {
                // The last layer on the way: over the frame's row, then onto the target's.
                if (format == juce::Image::RGB)
                {
                    // The row buffer is wide enough, because the rows are clipped to the region's
                    // width.
                    PixelBlend::blendColourOver (row.data(), source, width, *last, false);
                    PixelBlend::copyOpaqueRow (out, row.data(), width);
                }
                else
                {
                    // An opaque frame hides the target's pixels, so only one that may be
                    // see-through has to be blended with them.
                    PixelBlend::blendColourOver (outPixels, source, width, *last, ! opaque);
                }
            }
            else if (format == juce::Image::RGB)
                PixelBlend::copyOpaqueRow (out, source, width);
            else if (opaque)
                std::memcpy (out, source, static_cast<size_t> (width) * sizeof (juce::PixelARGB));
            else
                PixelBlend::blendRun (outPixels, source, width);
        });

    return true;
}

void BackgroundCanvas::fillLast (juce::Colour colour)
{
    // Before the first layer nothing may be held back, since the destructor skips a canvas that
    // hasn't started and the colour would be lost. There is room for one held layer, so a second
    // goes to fill() as well.
    if (! fastPaths || ! started || lastLayer.has_value())
    {
        fill (colour);
        return;
    }

    // A fully transparent colour changes nothing and isn't held.
    if (! region.isEmpty() && colour.getAlpha() != 0)
        lastLayer = colour.getPixelARGB();
}

// Blends the held layer into the frame. It must run before anything further is drawn, or the held
// colour would end up above later layers. A held layer implies a started canvas with a non-empty
// region.
void BackgroundCanvas::applyLastLayer()
{
    if (! lastLayer.has_value())
        return;

    const auto colour = *lastLayer;
    lastLayer.reset();

    for (int y = region.getY(); y < region.getBottom(); ++y)
        PixelBlend::fillRun (linePixels (region.getX(), y), region.getWidth(), colour, false);
}

// Call it before writing pixels. True means that this is the first layer, nothing was cleared, and
// the caller must write every pixel of the region. False means that the pixels are defined and the
// caller blends. Passing an empty rectangle always gives false, for layers that may leave gaps.
bool BackgroundCanvas::prepare (juce::Rectangle<int> firstArea)
{
    applyLastLayer();

    if (started)
        return false;

    started = true;

    // What lies beneath the first layer is transparent, as on a fresh target. A first layer over
    // the whole region may simply write its pixels.
    if (firstArea == region)
        return true;

    clear (region);
    return false;
}

// Takes frame coordinates. The cast relies on the frame being ARGB, which the constructor ensures.
juce::PixelARGB* BackgroundCanvas::linePixels (int x, int y) const noexcept
{
    return reinterpret_cast<juce::PixelARGB*> (pixels->getPixelPointer (x, y));
}

juce::Graphics& BackgroundCanvas::graphics()
{
    // Needed even when the context exists already, as the caller is about to draw above the held
    // layer.
    applyLastLayer();

    if (! context.has_value())
    {
        if (region.isEmpty())
        {
            // Nothing shows: a context that draws nowhere.
            nowhere = juce::Image (juce::Image::ARGB, 1, 1, true, juce::SoftwareImageType());
            context.emplace (nowhere);
            context->reduceClipRegion (juce::Rectangle<int>());
            return *context;
        }

        // What the caller will draw is unknown, so the region is cleared rather than left to be
        // replaced.
        prepare ({});
        context.emplace (frame);
        // The clip is in device pixels, so it is set before the scale is added; callers then draw
        // in logical units. The context is kept, so colours, clips and transforms set by one
        // caller remain for the next unless saved and restored.
        context->reduceClipRegion (region);
        context->addTransform (juce::AffineTransform::scale (scale));
    }

    return *context;
}

// Rounds outwards to whole device pixels, then clips: at scale 1.5, x 1 with width 3 covers 1.5 to
// 6 and becomes pixels 1 to 6, a width of 5.
juce::Rectangle<int> BackgroundCanvas::toFrame (juce::Rectangle<int> area) const
{
    return (area.toFloat() * scale).getSmallestIntegerContainer().getIntersection (region);
}

void BackgroundCanvas::fillRect (juce::Rectangle<int> area, juce::Colour colour)
{
    if (! fastPaths)
    {
        auto& g = graphics();
        g.setColour (colour);
        g.fillRect (area);
        return;
    }

    const auto r = toFrame (area);

    if (r.isEmpty())
        return;

    const bool replace = prepare (r);

    // Blending over opaque pixels leaves them opaque: a frame that starts opaque stays so.
    if (replace && colour.getAlpha() == 255)
        opaque = true;

    // Must come after prepare(): when replacing, the region still holds old pixels, so even a
    // transparent colour has to be written.
    if (! replace && colour.getAlpha() == 0)
        return;

    const auto pixel = colour.getPixelARGB();

    for (int y = r.getY(); y < r.getBottom(); ++y)
        PixelBlend::fillRun (linePixels (r.getX(), y), r.getWidth(), pixel, replace);
}

void BackgroundCanvas::fillRect (juce::Rectangle<int> area, const juce::ColourGradient& gradient)
{
    if (! fastPaths)
    {
        auto& g = graphics();
        g.setGradientFill (gradient);
        g.fillRect (area);
        return;
    }

    const auto r = toFrame (area);

    // Leaves before prepare(), so that a layer that draws nothing doesn't count as the first one.
    if (r.isEmpty() || gradient.getNumColours() < 2)
        return;

    fillGradient (r, gradient, prepare (r));
}

void BackgroundCanvas::fillShape (const BackgroundShapeCache& shapes, int shape, juce::Colour colour)
{
    if (region.isEmpty() || colour.getAlpha() == 0 || shape < 0 || shape >= shapes.size())
        return;

    // A shape for which the cache gives a path is filled by the context; the others are replayed
    // from the cache onto the pixels.
    if (const auto* path = shapes.pathOf (shape))
    {
        auto& g = graphics();
        g.setColour (colour);
        g.fillPath (*path);
        return;
    }

    prepare ({});
    EdgeTableColourFiller filler { *pixels, colour.getPixelARGB() };
    shapes.iterate (shape, region, filler);
}

void BackgroundCanvas::drawImage (const juce::Image& image, float opacity)
{
    // As the renderer draws an image at the origin with an opacity: the opacity as a channel
    // value, a scaled blend below 253 and a plain one above.
    const int alpha = juce::Colours::black.withAlpha (opacity).getAlpha();

    if (region.isEmpty() || alpha == 0 || ! image.isValid())
        return;

    if (! fastPaths || scale != 1.0f || image.getFormat() != juce::Image::ARGB)
    {
        auto& g = graphics();
        const juce::Graphics::ScopedSaveState saved (g);
        g.setOpacity (opacity);
        g.drawImageAt (image, 0, 0);
        return;
    }

    // The image may be smaller than the region; what it doesn't cover keeps the layers beneath.
    const auto r = region.getIntersection (image.getBounds());

    if (r.isEmpty())
        return;

    prepare ({});
    const juce::Image::BitmapData source (image, juce::Image::BitmapData::readOnly);

    // The renderer walks the image's area as an edge table: the first pixel of a row comes as a
    // full pixel, blended with alpha + 1, and the rest as a run at level 255, whose opacity is
    // (255 × (alpha + 1)) >> 8, blended plainly from 254 up.
    const int extraAlpha = alpha + 1;
    // At alpha 128 the first pixel is blended with 129 and the rest with (255 × 129) >> 8 = 128.
    // At alpha 254 the result is 254, so the rest is passed 256, the full weight.
    const int runAlpha = (255 * extraAlpha) >> 8;

    for (int y = r.getY(); y < r.getBottom(); ++y)
    {
        const auto* from = reinterpret_cast<const juce::PixelARGB*> (source.getPixelPointer (r.getX(), y));
        auto* dest = linePixels (r.getX(), y);
        dest->blend (*from, static_cast<juce::uint32> (extraAlpha));

        PixelBlend::blendRunScaled (dest + 1, from + 1, r.getWidth() - 1, runAlpha < 0xfe ? runAlpha : 256);
    }
}

// Sets up only the row maker that fits the gradient's kind, and returns false on a scaled device,
// leaving both unset. The row makers are given the canvas's shared lookup table, so finish with
// one gradient before preparing the next.
bool BackgroundCanvas::makeRows (const juce::ColourGradient& gradient, LinearGradientRows& linear,
                                 RadialGradientRows& radial)
{
    // As the renderer prepares a gradient: an untransformed one has its points moved into device
    // space; its table spans the points' distance there.
    auto g2 = gradient;
    auto transform = gradientTransform;

    if (! transform.isOnlyTranslation())
        return false;

    g2.point1.applyTransform (transform);
    g2.point2.applyTransform (transform);
    // The points are in device space now; keeping the transform would move them twice.
    transform = {};

    // The call returns the number of entries; one less is the index of the last, which the row
    // makers expect.
    const int numEntries = g2.createLookupTable (transform, lookupTable) - 1;

    if (g2.isRadial)
        radial.reset (g2, lookupTable.get(), numEntries, radialLimits);
    else
        linear.reset (g2, lookupTable.get(), numEntries);

    return true;
}

void BackgroundCanvas::fillPath (const juce::Path& path, juce::Colour colour, const juce::AffineTransform& transform)
{
    if (region.isEmpty() || path.isEmpty() || colour.getAlpha() == 0)
        return;

    if (! fastPaths)
    {
        auto& g = graphics();
        g.setColour (colour);
        g.fillPath (path, transform);
        return;
    }

    // The renderer makes a shape's edge table as tall as its whole clip; one that spans only the
    // shape (and a pixel around it) holds the same levels, as the shape lies inside it either way.
    const auto trans = transform.followedBy (juce::AffineTransform::scale (scale));
    const auto area =
        path.getBoundsTransformed (trans).getSmallestIntegerContainer().expanded (1).getIntersection (region);

    // A path outside the region leaves before prepare(), so it neither starts the canvas nor
    // clears anything.
    if (area.isEmpty())
        return;

    prepare ({});
    const juce::EdgeTable edges (area, path, trans);
    EdgeTableColourFiller filler { *pixels, colour.getPixelARGB() };
    edges.iterate (filler);
}

void BackgroundCanvas::fillRect (juce::Rectangle<float> area, juce::Colour colour,
                                 const juce::AffineTransform& transform)
{
    // The renderer fills a rotated rectangle as a path through the whole transform; others it
    // snaps to the pixel grid, which its own context does here.
    const auto trans = transform.followedBy (juce::AffineTransform::scale (scale));

    // Off-diagonal terms mean rotation or shear, negative diagonal ones a flip.
    if (trans.mat01 != 0.0f || trans.mat10 != 0.0f || trans.mat00 < 0.0f || trans.mat11 < 0.0f)
    {
        juce::Path rectangle;
        rectangle.addRectangle (area);
        // Passes the caller's transform, not the combined one, because fillPath() adds the device
        // scale itself.
        fillPath (rectangle, colour, transform);
        return;
    }

    auto& g = graphics();
    // The context is shared with later layers, so the added transform must not outlast this call.
    const juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (transform);
    g.setColour (colour);
    g.fillRect (area);
}

void BackgroundCanvas::strokePath (const juce::Path& path, const juce::PathStrokeType& stroke, juce::Colour colour)
{
    // As juce::Graphics::strokePath: the outline made at the device's scale, then filled.
    juce::Path outline;
    // The scale only refines the curves here; the outline stays in logical units and fillPath()
    // scales it.
    stroke.createStrokedPath (outline, path, {}, scale);
    fillPath (outline, colour);
}

void BackgroundCanvas::fillPath (const juce::Path& path, const juce::ColourGradient& gradient)
{
    if (region.isEmpty() || gradient.getNumColours() < 2)
        return;

    LinearGradientRows linear;
    RadialGradientRows radial;

    // One of the two stays unused; makeRows() fills the one for the gradient's kind.
    if (! fastPaths || ! makeRows (gradient, linear, radial))
    {
        auto& g = graphics();
        g.setGradientFill (gradient);
        g.fillPath (path);
        return;
    }

    const auto trans = juce::AffineTransform::scale (scale);

    if (! path.getBoundsTransformed (trans).getSmallestIntegerContainer().intersects (region))
        return;

    prepare ({});
    // Unlike the plain colour version, this table spans the whole region, so its runs can be as
    // wide as the region but no wider than the row buffer.
    const juce::EdgeTable edges (region, path, trans);

    if (gradient.isRadial)
    {
        GradientRowSource<RadialGradientRows> source { radial, row };
        EdgeTablePixelFiller<GradientRowSource<RadialGradientRows>> filler { *pixels, source };
        edges.iterate (filler);
    }
    else
    {
        GradientRowSource<LinearGradientRows> source { linear, row };
        EdgeTablePixelFiller<GradientRowSource<LinearGradientRows>> filler { *pixels, source };
        edges.iterate (filler);
    }
}

// With replace set, r is the whole region and still holds old pixels, so each branch must either
// overwrite all of it or clear it first.
void BackgroundCanvas::fillGradient (juce::Rectangle<int> r, const juce::ColourGradient& gradient, bool replace)
{
    LinearGradientRows linear;
    RadialGradientRows radial;

    if (! makeRows (gradient, linear, radial))
    {
        // fillTransformed() only blends, so it needs defined pixels beneath.
        if (replace)
            clear (r);

        fillTransformed (r, gradient);
        return;
    }

    const int width = r.getWidth();

    if (! gradient.isRadial)
    {
        for (int y = r.getY(); y < r.getBottom(); ++y)
        {
            auto* dest = linePixels (r.getX(), y);
            linear.setRow (y);

            // One colour for the whole row, as in a vertical gradient: no pixels have to be worked
            // out one by one.
            if (linear.isConstantRow())
            {
                PixelBlend::fillRun (dest, width, linear.rowPixel(), replace);
                continue;
            }

            // Both loops take column 0 of the row together with the left and right columns, as the
            // gradient's position depends on the absolute column.
            if (linear.hasLongRuns())
                linear.fillRuns (linePixels (0, y), r.getX(), r.getRight(), replace);
            else
                linear.fillPixels (linePixels (0, y), r.getX(), r.getRight(), replace, row.data());
        }

        return;
    }

    // The radial loop may skip rows and row ends, so it can't replace the old pixels by itself.
    // Clearing precedes the visibility test, or an invisible gradient would leave old pixels
    // showing.
    if (replace)
        clear (r);

    if (radial.lastVisible < 0)
        return;

    for (int y = r.getY(); y < r.getBottom(); ++y)
    {
        radial.setRow (y);
        int x0 = r.getX(), x1 = r.getRight();

        // Narrows x0 and x1 to the part of the row that has something to draw; a row without any
        // is skipped.
        if (! radial.chord (x0, x1))
            continue;

        radial.fillRuns (linePixels (0, y), x0, x1, row.data());
    }
}

void BackgroundCanvas::fillTransformed (juce::Rectangle<int> r, const juce::ColourGradient& gradient)
{
    // A scaled device: the renderer's transformed arithmetic, pixel by pixel.
    auto g2 = gradient;
    const auto transform = gradientTransform;
    // Here the points stay in the gradient's own space and the transform is passed along, unlike
    // in makeRows().
    const int numEntries = g2.createLookupTable (transform, lookupTable) - 1;
    const auto* table = lookupTable.get();

    if (! gradient.isRadial)
    {
        const LinearGradientPosition position (g2.point1, g2.point2, transform, numEntries);

        for (int y = r.getY(); y < r.getBottom(); ++y)
        {
            // A vertical gradient takes its index from y alone, so it needs no row start.
            const int start = position.vertical ? 0 : position.rowStart (y);

            for (int i = 0, x = r.getX(); i < r.getWidth(); ++i, ++x)
                row[static_cast<size_t> (i)] = position.vertical
                                                   ? table[position.indexAt (y * position.scale - position.start)]
                                                   : table[position.indexAt (x * position.scale - start)];

            PixelBlend::blendRun (linePixels (r.getX(), y), row.data(), r.getWidth());
        }

        return;
    }

    const auto diff = g2.point1 - g2.point2;
    const double maxDist = diff.x * diff.x + diff.y * diff.y;
    // Turns a distance into a table index. With points 30 across and 40 down apart, maxDist is
    // 2500 and the radius 50; for a last index of 100 the factor is 2, so a distance of 10 takes
    // entry 20.
    const double invScale = numEntries / std::sqrt (maxDist);
    const double gx1 = g2.point1.x, gy1 = g2.point1.y;
    // Leads from a device pixel back into the gradient's space, where the distance to the centre
    // is measured.
    const auto inverse = transform.inverted();
    const double tM10 = inverse.mat10, tM00 = inverse.mat00;

    for (int y = r.getY(); y < r.getBottom(); ++y)
    {
        const auto floatY = static_cast<float> (y);
        // The parts that depend on y alone, with the centre already taken off, are worked out once
        // per row.
        const double lineYM01 = inverse.mat01 * floatY + inverse.mat02 - gx1;
        const double lineYM11 = inverse.mat11 * floatY + inverse.mat12 - gy1;

        for (int i = 0, x = r.getX(); i < r.getWidth(); ++i, ++x)
        {
            double px = x;
            // Uses px while it is still the device column; the next line overwrites it.
            const auto py = tM10 * px + lineYM11;
            px = tM00 * px + lineYM01;
            px *= px;
            px += py * py;

            // Distances are compared squared, so pixels beyond the radius take the last colour
            // without a square root. The limit keeps a rounded index inside the table.
            row[static_cast<size_t> (i)] =
                px >= maxDist ? table[numEntries]
                              : table[juce::jmin (numEntries, juce::roundToInt (std::sqrt (px) * invScale))];
        }

        PixelBlend::blendRun (linePixels (r.getX(), y), row.data(), r.getWidth());
    }
}

// Writes the pixels instead of blending them, as a transparent blend would leave the old ones. The
// rectangle must lie within the frame.
void BackgroundCanvas::clear (juce::Rectangle<int> r)
{
    for (int y = r.getY(); y < r.getBottom(); ++y)
        std::fill_n (linePixels (r.getX(), y), r.getWidth(), TRANSPARENT_PIXEL);
}
