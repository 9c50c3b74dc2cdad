/*
 * Draws a gradient-filled bar with rounded corners by blending most of it from a kept picture of
 * the full bar and filling only its far end anew. The kept images are rebuilt first, since the
 * split into body and cap works on their bounds. The body comes straight from the full bar's
 * picture; the cap is filled into a scratch image, with colours read from a second kept image, and
 * then blended. The three images share one size and one origin, so a position in one is the same
 * pixel in the others.
 */
#include "ui/raster/MeterBarPicture.h"

#include "ui/raster/EdgeTablePixelFiller.h"
#include "ui/raster/PixelBlend.h"
#include "ui/raster/PixelRounding.h"
#include "ui/raster/SoftwareRendererAccess.h"

#include <algorithm>
#include <cstring>

namespace
{
/** Blends the source picture, whose top-left lands on `sourceOrigin` of the target image, over
    the target inside `area` (target pixels) and the target's clip. */
void blendPictureArea (const SoftwareRendererAccess::Target& target, const juce::Image& source,
                       juce::Point<int> sourceOrigin, juce::Rectangle<int> area)
{
    // The source's bounds are moved into target pixels before they are intersected, so both bitmap
    // views below stay inside their images.
    area = area.getIntersection (target.image.getBounds())
               .getIntersection (target.clip.getBounds())
               .getIntersection (source.getBounds() + sourceOrigin);

    if (area.isEmpty())
        return;

    const juce::Image::BitmapData out (target.image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                       juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData in (source, area.getX() - sourceOrigin.x, area.getY() - sourceOrigin.y,
                                      area.getWidth(), area.getHeight());

    SoftwareRendererAccess::forEachClipRow (
        target, area,
        [&] (int y, int left, int right)
        {
            // Both views begin at the area's corner, so the same offset finds the matching pixel
            // in each.
            PixelBlend::blendRun (
                reinterpret_cast<juce::PixelARGB*> (out.getPixelPointer (left - area.getX(), y - area.getY())),
                reinterpret_cast<const juce::PixelARGB*> (in.getPixelPointer (left - area.getX(), y - area.getY())),
                right - left);
        });
}

/** A picture's pixels row by row, for EdgeTablePixelFiller. */
struct PictureRowSource
{
    // Held by reference: the bitmap data must outlive this source.
    const juce::Image::BitmapData& picture;
    // Null until setRow is called, which has to come before pixels or blendRun.
    const juce::PixelARGB* line = nullptr;

    void setRow (int y) noexcept { line = reinterpret_cast<const juce::PixelARGB*> (picture.getLinePointer (y)); }
    const juce::PixelARGB* pixels (int x, int) const noexcept { return line + x; }
    void blendRun (juce::PixelARGB* out, int x, int count) const noexcept
    {
        PixelBlend::blendRun (out + x, line + x, count);
    }
};
} // namespace

// Divides the picture's bounds into the body, whose pixels equal the full bar's, and the cap
// around the bar's far end, which must be drawn for this bar length. Body and cap meet at one cut
// without overlapping, as a translucent pixel blended twice would come out too strong.
MeterBarPicture::Split MeterBarPicture::split (juce::Rectangle<int> pictureBounds, juce::Rectangle<float> bar,
                                               float scale, float cornerSize, FarEnd farEnd) noexcept
{
    const bool alongX = farEnd == FarEnd::right || farEnd == FarEnd::left;
    const float length = alongX ? bar.getWidth() : bar.getHeight();

    // A short bar's rounding reaches its origin end: JUCE fills all of it. Otherwise the pixels more
    // than a corner (and one pixel for the anti-aliasing) away from the far end are those of the
    // full bar.
    if (length < 2.0f * cornerSize + 3.0f)
        return { {}, pictureBounds };

    Split parts;
    auto& b = pictureBounds;

    switch (farEnd)
    {
        case FarEnd::right:
        {
            // With scale 2, a right edge at 50 and a corner of 4, start is floor (2 × 46) - 1 =
            // 91. The body then ends before column 91 and the cap runs from 91 up to, but not
            // including, ceil (100) + 1 = 101.
            const int start = PixelRounding::floorToInt (scale * (bar.getRight() - cornerSize)) - 1;
            parts.body = b.withRight (start);
            parts.cap = b.withLeft (start).withRight (
                juce::jmin (b.getRight(), PixelRounding::ceilToInt (scale * bar.getRight()) + 1));
            break;
        }
        case FarEnd::left:
        {
            // Towards the left or the top the roundings swap: the cut is rounded up and moved one
            // pixel on, away from the far end, and the cap's outer edge is rounded down.
            const int end = PixelRounding::ceilToInt (scale * (bar.getX() + cornerSize)) + 1;
            parts.body = b.withLeft (end);
            parts.cap =
                b.withRight (end).withLeft (juce::jmax (b.getX(), PixelRounding::floorToInt (scale * bar.getX()) - 1));
            break;
        }
        case FarEnd::top:
        {
            const int end = PixelRounding::ceilToInt (scale * (bar.getY() + cornerSize)) + 1;
            parts.body = b.withTop (end);
            parts.cap =
                b.withBottom (end).withTop (juce::jmax (b.getY(), PixelRounding::floorToInt (scale * bar.getY()) - 1));
            break;
        }
        case FarEnd::bottom:
        {
            const int start = PixelRounding::floorToInt (scale * (bar.getBottom() - cornerSize)) - 1;
            parts.body = b.withBottom (start);
            parts.cap = b.withTop (start).withBottom (
                juce::jmin (b.getBottom(), PixelRounding::ceilToInt (scale * bar.getBottom()) + 1));
            break;
        }
    }

    // Moving an edge can also stretch a rectangle past the picture, when the cut lies outside it;
    // the intersections bring both parts back to pixels that exist.
    parts.body = parts.body.getIntersection (b);
    parts.cap = parts.cap.getIntersection (b);
    return parts;
}

// Builds a shape with the same far end as the bar but with square corners at `cut`, somewhere
// short of the origin end. It returns the whole rounded bar when a cut would change the far
// corners or take nothing off.
juce::Path MeterBarPicture::farEndPath (juce::Rectangle<float> bar, float cornerSize, FarEnd farEnd, float cut)
{
    const auto x = bar.getX(), y = bar.getY(), x2 = bar.getRight(), y2 = bar.getBottom();
    const auto w = bar.getWidth(), h = bar.getHeight();
    juce::Path path;

    // The far corners come from the far edge's coordinates and the corner size: a cut that keeps
    // at least two corners' length, and whose kept length adds back to the far edge exactly, leaves
    // them as they are.
    const auto keeps = [cornerSize] (float from, float length, float to)
    { return length >= 2.0f * cornerSize && from + length == to; };
    const auto reach = 2.0f * cornerSize + 1.0f;

    switch (farEnd)
    {
        case FarEnd::top: cut = std::max (cut, y + reach); break;
        case FarEnd::left: cut = std::max (cut, x + reach); break;
        case FarEnd::bottom: cut = std::min (cut, y2 - reach); break;
        // A cut too close to the far edge is moved away from it: with x2 = 50 and a corner of 4,
        // reach is 9, so a cut at 44.5 becomes 41.
        case FarEnd::right: cut = std::min (cut, x2 - reach); break;
    }

    switch (farEnd)
    {
        case FarEnd::top:
            // A cut at or beyond the origin end would lengthen the bar instead of shortening it,
            // so it falls through to the whole bar.
            if (keeps (y, cut - y, cut) && cut < y2)
            {
                path.addRoundedRectangle (x, y, w, cut - y, cornerSize, cornerSize, true, true, false, false);
                return path;
            }
            break;
        case FarEnd::left:
            if (keeps (x, cut - x, cut) && cut < x2)
            {
                path.addRoundedRectangle (x, y, cut - x, h, cornerSize, cornerSize, true, false, true, false);
                return path;
            }
            break;
        case FarEnd::bottom:
            if (keeps (cut, y2 - cut, y2) && cut > y)
            {
                path.addRoundedRectangle (x, cut, w, y2 - cut, cornerSize, cornerSize, false, false, true, true);
                return path;
            }
            break;
        case FarEnd::right:
            if (keeps (cut, x2 - cut, x2) && cut > x)
            {
                path.addRoundedRectangle (cut, y, x2 - cut, h, cornerSize, cornerSize, false, true, false, true);
                return path;
            }
            break;
    }

    path.addRoundedRectangle (bar, cornerSize);
    return path;
}

// Renders the full bar and its bare gradient again when an input differs from the last build. The
// current bar's length is not among the inputs, so a moving level alone keeps the images.
void MeterBarPicture::rebuildIfNeeded (juce::Rectangle<float> inner, float scale, const juce::ColourGradient& gradient,
                                       float cornerSize)
{
    if (picture.isValid() && inner == builtInner && scale == builtScale && cornerSize == builtCorner
        && gradient == builtGradient)
        return;

    builtInner = inner;
    builtScale = scale;
    builtCorner = cornerSize;
    builtGradient = gradient;
    // Rounded outwards to whole device pixels, with one more on each side that takes in the cap's
    // extra pixel at the bar's edge.
    bounds = inner.transformedBy (juce::AffineTransform::scale (scale)).getSmallestIntegerContainer().expanded (1);

    picture = juce::Image (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true, juce::SoftwareImageType());
    colours = juce::Image (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true, juce::SoftwareImageType());
    scratch = juce::Image (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true, juce::SoftwareImageType());

    // Both under the same transform, so that a pixel's gradient colour is worked out alike.
    const auto toPicture =
        juce::AffineTransform::scale (scale).translated ((float) -bounds.getX(), (float) -bounds.getY());
    // The picture gets the rounded shape with its anti-aliased edge; `colours` gets the gradient
    // over its whole area, so that each pixel there has its colour at full coverage, ready to be
    // weighed by another shape.
    for (auto* image : { &picture, &colours })
    {
        juce::Graphics context (*image);
        context.addTransform (toPicture);
        context.setGradientFill (gradient);
        if (image == &picture)
            context.fillRoundedRectangle (inner, cornerSize);
        else
            context.fillRect (juce::Rectangle<float> ((float) bounds.getWidth(), (float) bounds.getHeight())
                                  .transformedBy (toPicture.inverted())
                                  .expanded (2.0f / scale)); // past the edges: no pixel partly covered
    }
    ++buildCount;
}

// Returns false only when no software renderer is found, before a pixel is touched. An empty or
// fully clipped bar counts as drawn.
bool MeterBarPicture::draw (juce::Graphics& g, const DeviceImageBlit::DeviceOrigin& placement,
                            juce::Rectangle<float> inner, juce::Rectangle<float> bar,
                            const juce::ColourGradient& gradient, float cornerSize, FarEnd farEnd)
{
    const auto target = SoftwareRendererAccess::find (g);

    if (! target.has_value())
        return false;

    // Checked before the rebuild, so a call with nothing to show leaves the kept images as they
    // are.
    if (bar.isEmpty() || inner.isEmpty() || target->clip.isEmpty())
        return true;

    rebuildIfNeeded (inner, placement.scale, gradient, cornerSize);

    const auto parts = split (bounds, bar, placement.scale, cornerSize, farEnd);
    // `bounds` counts device pixels from the placement's origin; adding that origin gives target
    // pixels.
    const auto pictureOrigin = bounds.getPosition() + placement.origin;

    blendPictureArea (*target, picture, pictureOrigin, parts.body + placement.origin);

    // The far end: filled by JUCE into the scratch picture, only where the target's clip needs it.
    const auto cap = (parts.cap + placement.origin).getIntersection (target->clip.getBounds());

    // The clip's bounding box can overlap the cap while none of its rectangles does, hence the
    // second test.
    if (cap.isEmpty() || ! target->clip.intersects (cap))
        return true;

    // From target pixels to the scratch image's own; the cap was limited to `bounds` by the split,
    // so this lies inside the image.
    const auto local = cap - pictureOrigin;

    {
        // The scratch image still holds an earlier cap, which would show through the new one's
        // partly covered pixels. Only the area about to be filled and blended is cleared.
        const juce::Image::BitmapData cleared (scratch, local.getX(), local.getY(), local.getWidth(), local.getHeight(),
                                               juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < cleared.height; ++y)
            std::memset (cleared.getLinePointer (y), 0, (size_t) cleared.width * (size_t) cleared.pixelStride);
    }

    {
        // Cut two pixels beyond the cap's, towards the bar's origin.
        const auto margin = 2.0f;
        // The cut is worked out in device pixels and divided by the scale into the bar's units: a
        // right-hand cap starting at column 91 with scale 2 gives (91 - 2) / 2 = 44.5. It uses the
        // split's cap, not the clipped one, so the shape does not depend on the clip.
        const auto cut = [&]
        {
            switch (farEnd)
            {
                case FarEnd::top: return ((float) parts.cap.getBottom() + margin) / placement.scale;
                case FarEnd::left: return ((float) parts.cap.getRight() + margin) / placement.scale;
                case FarEnd::bottom: return ((float) parts.cap.getY() - margin) / placement.scale;
                case FarEnd::right: break;
            }
            return ((float) parts.cap.getX() - margin) / placement.scale;
        }();

        // The edge table the renderer's fillPath makes for a context clipped to `local`, and the
        // blend its gradient filler does per pixel: the colour weighed by the pixel's level.
        const juce::EdgeTable table (
            local, farEndPath (bar, cornerSize, farEnd, cut),
            juce::AffineTransform::scale (placement.scale).translated ((float) -bounds.getX(), (float) -bounds.getY()));
        const juce::Image::BitmapData out (scratch, juce::Image::BitmapData::readWrite);
        // Drawn under the same transform as the edge table's, so a pixel's colour is found at the
        // position being filled.
        const juce::Image::BitmapData in (colours, juce::Image::BitmapData::readOnly);
        PictureRowSource source { in };
        EdgeTablePixelFiller<PictureRowSource> filler { out, source };
        table.iterate (filler);
    }

    // Limited to the cap, as the rest of the scratch image may hold pixels of earlier calls.
    blendPictureArea (*target, scratch, pictureOrigin, cap);
    return true;
}
