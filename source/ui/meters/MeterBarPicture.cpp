/*
 * Draws a rounded, gradient-filled meter bar straight into the pixels of a software-rendered
 * target, using a cached picture of the full bar. A draw finds the target, refreshes the cache if
 * an input changed, and splits the picture into a body taken from the cache and a cap at the
 * moving end. Only the cap is filled by JUCE on each draw, into a scratch image, and then blended.
 * Picture and scratch share one size, origin and transform, so the two parts meet on the same
 * pixel grid.
 */
#include "ui/meters/MeterBarPicture.h"

#include "ui/widgets/PixelBlend.h"
#include "ui/widgets/SoftwareRendererAccess.h"

#include <cmath>
#include <cstring>

namespace
{
/** Blends the source picture, whose top-left lands on `sourceOrigin` of the target image, over
    the target inside `area` (target pixels) and the target's clip. */
void blendPictureArea (const SoftwareRendererAccess::Target& target, const juce::Image& source,
                       juce::Point<int> sourceOrigin, juce::Rectangle<int> area)
{
    // The three intersections keep both pixel windows below inside their images; without the
    // source term, an area beyond the picture would address pixels it does not have.
    area = area.getIntersection (target.image.getBounds())
               .getIntersection (target.clip.getBounds())
               .getIntersection (source.getBounds() + sourceOrigin);

    if (area.isEmpty())
        return;

    const juce::Image::BitmapData out (target.image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                       juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData in (source, area.getX() - sourceOrigin.x, area.getY() - sourceOrigin.y,
                                      area.getWidth(), area.getHeight());

    // Both windows start at the corner of area, so one offset serves source and target alike. A
    // clip rectangle outside area leaves nothing to blend.
    for (auto rectangle : target.clip)
    {
        rectangle = rectangle.getIntersection (area);

        for (int y = rectangle.getY(); y < rectangle.getBottom(); ++y)
            PixelBlend::blendRun (reinterpret_cast<juce::PixelARGB*> (
                                      out.getPixelPointer (rectangle.getX() - area.getX(), y - area.getY())),
                                  reinterpret_cast<const juce::PixelARGB*> (
                                      in.getPixelPointer (rectangle.getX() - area.getX(), y - area.getY())),
                                  rectangle.getWidth());
    }
}

int floorToInt (float value) noexcept
{
    // A plain cast would truncate towards zero and turn -0.5 into 0 instead of -1, moving an edge
    // inwards at negative coordinates.
    return (int) std::floor (value);
}

int ceilToInt (float value) noexcept
{
    return (int) std::ceil (value);
}
} // namespace

MeterBarPicture::Split MeterBarPicture::split (juce::Rectangle<int> pictureBounds, juce::Rectangle<float> bar,
                                               float scale, float cornerSize, FarEnd farEnd) noexcept
{
    const bool alongX = farEnd == FarEnd::right || farEnd == FarEnd::left;
    // Measured in unscaled units, like the corner: with a corner of 3, a bar shorter than 9 goes
    // wholly to the cap.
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
            // With the bar's right end at 50, scale 2 and a corner of 3, start is floor(94) - 1 =
            // 93. The cap then runs from 93 to ceil(100) + 1 = 101, or to the picture's edge if
            // that comes first. Body and cap meet at start without overlapping, because a shared
            // column would be blended twice.
            const int start = floorToInt (scale * (bar.getRight() - cornerSize)) - 1;
            parts.body = b.withRight (start);
            parts.cap =
                b.withLeft (start).withRight (juce::jmin (b.getRight(), ceilToInt (scale * bar.getRight()) + 1));
            break;
        }
        case FarEnd::left:
        {
            const int end = ceilToInt (scale * (bar.getX() + cornerSize)) + 1;
            parts.body = b.withLeft (end);
            parts.cap = b.withRight (end).withLeft (juce::jmax (b.getX(), floorToInt (scale * bar.getX()) - 1));
            break;
        }
        case FarEnd::top:
        {
            const int end = ceilToInt (scale * (bar.getY() + cornerSize)) + 1;
            parts.body = b.withTop (end);
            parts.cap = b.withBottom (end).withTop (juce::jmax (b.getY(), floorToInt (scale * bar.getY()) - 1));
            break;
        }
        case FarEnd::bottom:
        {
            const int start = floorToInt (scale * (bar.getBottom() - cornerSize)) - 1;
            parts.body = b.withBottom (start);
            parts.cap =
                b.withTop (start).withBottom (juce::jmin (b.getBottom(), ceilToInt (scale * bar.getBottom()) + 1));
            break;
        }
    }

    // A bar that reaches beyond the picture can push the boundary past its edge and stretch a part
    // with it; this keeps the cap within the scratch image.
    parts.body = parts.body.getIntersection (b);
    parts.cap = parts.cap.getIntersection (b);
    return parts;
}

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
    // The scaled bar is rounded outwards and given one spare pixel on each side for soft edges: a
    // side from 0 to 10.3 at scale 1.5 becomes 0 to 16, then -1 to 17.
    bounds = inner.transformedBy (juce::AffineTransform::scale (scale)).getSmallestIntegerContainer().expanded (1);

    picture = juce::Image (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true, juce::SoftwareImageType());
    scratch = juce::Image (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true, juce::SoftwareImageType());

    juce::Graphics pictureContext (picture);
    // Scaling comes first and the shift second, so the shift is in whole device pixels and puts
    // the corner of bounds at the image's (0, 0).
    pictureContext.addTransform (
        juce::AffineTransform::scale (scale).translated ((float) -bounds.getX(), (float) -bounds.getY()));
    pictureContext.setGradientFill (gradient);
    pictureContext.fillRoundedRectangle (inner, cornerSize);
    ++buildCount;
}

bool MeterBarPicture::draw (juce::Graphics& g, const DeviceImageBlit::Placement& placement,
                            juce::Rectangle<float> inner, juce::Rectangle<float> bar,
                            const juce::ColourGradient& gradient, float cornerSize, FarEnd farEnd)
{
    const auto target = SoftwareRendererAccess::find (g);

    // False means nothing was drawn. The format matters because the blend reads the target's
    // memory as PixelARGB. True also covers the cases below where there is nothing to paint.
    if (! target.has_value() || target->image.getFormat() != juce::Image::ARGB)
        return false;

    if (bar.isEmpty() || inner.isEmpty() || target->clip.isEmpty())
        return true;

    rebuildIfNeeded (inner, placement.scale, gradient, cornerSize);

    const auto parts = split (bounds, bar, placement.scale, cornerSize, farEnd);
    // The placement's origin is added here and is not part of the cache key, so a bar that only
    // moves keeps its picture.
    const auto pictureOrigin = bounds.getPosition() + placement.origin;

    blendPictureArea (*target, picture, pictureOrigin, parts.body + placement.origin);

    // The far end: filled by JUCE into the scratch picture, only where the target's clip needs it.
    const auto cap = (parts.cap + placement.origin).getIntersection (target->clip.getBounds());

    if (cap.isEmpty() || ! target->clip.intersects (cap))
        return true;

    const auto local = cap - pictureOrigin;

    {
        // Scratch still holds the cap of an earlier draw, and the new fill would blend over it.
        // The scope ends the pixel access before JUCE draws into the image.
        const juce::Image::BitmapData cleared (scratch, local.getX(), local.getY(), local.getWidth(), local.getHeight(),
                                               juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < cleared.height; ++y)
            std::memset (cleared.getLinePointer (y), 0, (size_t) cleared.width * (size_t) cleared.pixelStride);
    }

    {
        juce::Graphics scratchContext (scratch);
        // The clip matches the area just cleared, so the fill cannot touch pixels that still hold
        // old content.
        scratchContext.reduceClipRegion (local);
        scratchContext.addTransform (
            juce::AffineTransform::scale (placement.scale).translated ((float) -bounds.getX(), (float) -bounds.getY()));
        scratchContext.setGradientFill (gradient);
        scratchContext.fillRoundedRectangle (bar, cornerSize);
    }

    blendPictureArea (*target, scratch, pictureOrigin, cap);
    return true;
}
