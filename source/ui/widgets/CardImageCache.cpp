#include "ui/widgets/CardImageCache.h"

#include "ui/raster/DeviceImageBlit.h"
#include "ui/raster/PixelBlend.h"
#include "ui/raster/SoftwareRendererAccess.h"

#include <cmath>

CardImageCache::~CardImageCache()
{
    release();
}

bool CardImageCache::draw (juce::Graphics& g, const RoundedCardBody& body)
{
    return drawPicture (g, body, std::nullopt);
}

bool CardImageCache::draw (juce::Graphics& g, const RoundedCardBody& body, const ParentPart& parentPart)
{
    return drawPicture (g, body, parentPart);
}

std::optional<DeviceImageBlit::DeviceOrigin> CardImageCache::deviceOriginFor (
    juce::Graphics& g, const RoundedCardBody& body, const std::optional<ParentPart>& parentPart)
{
    if (! body.drawsAnything())
        return std::nullopt;

    // The border's stroke reaches half its width past the body, which a component's clip cuts
    // off; the picture holds the body's area only, so it stands in only inside that area.
    if (! juce::Rectangle<float> (body.width, body.height).contains (g.getClipBounds().toFloat()))
        return std::nullopt;

    const auto device = DeviceImageBlit::findDeviceOrigin (g);

    if (! device.has_value())
        return std::nullopt;

    // The parent card's pixels come from its own device grid, which must meet this card's; a
    // backdrop's picture is at one pixel per unit.
    if (parentPart.has_value())
    {
        if (parentPart->backdrop.has_value() && ! SoftwareRendererAccess::isSameScale (device->scale, 1.0f))
            return std::nullopt;

        if (! SoftwareRendererAccess::wholePixel ((float) parentPart->offset.x * device->scale).has_value()
            || ! SoftwareRendererAccess::wholePixel ((float) parentPart->offset.y * device->scale).has_value())
            return std::nullopt;
    }

    return device;
}

bool CardImageCache::drawsHeldPicture (juce::Graphics& g, const RoundedCardBody& body,
                                       const std::optional<ParentPart>& parentPart) const
{
    const auto device = deviceOriginFor (g, body, parentPart);
    return device.has_value() && holdsPictureOf (body, parentPart, device->scale);
}

std::optional<CardImageCache::Held> CardImageCache::getHeld() const
{
    if (! picture.isValid())
        return std::nullopt;

    return Held { picture, pictureGeneration, picturedScale };
}

bool CardImageCache::drawPicture (juce::Graphics& g, const RoundedCardBody& body,
                                  const std::optional<ParentPart>& parentPart)
{
    const auto device = deviceOriginFor (g, body, parentPart);
    if (! device.has_value())
        return false;

    const auto now = clock();

    if (holdsPictureOf (body, parentPart, device->scale))
    {
        lastScale = device->scale;
        lastPainted = now;
        unlink();
        link();
    }
    else
    {
        const bool askedTwice = hasLast && body == lastBody && parentPart == lastParentPart
                                && SoftwareRendererAccess::isSameScale (device->scale, lastScale);
        hasLast = true;
        lastBody = body;
        lastParentPart = parentPart;
        lastScale = device->scale;

        // A paint at another scale (a snapshot, a capture) leaves the picture of the same body
        // for the next paint at its own scale; a changed body's picture is of no further use.
        if (body != picturedBody || parentPart != picturedParentPart)
            releasePicture();

        if (! askedTwice)
            return false;

        releasePicture();
        // A size within a rounding of a whole pixel takes that pixel, not one more.
        const auto width =
            (int) std::ceil (body.width * device->scale - SoftwareRendererAccess::WHOLE_PIXEL_TOLERANCE_PX);
        const auto height =
            (int) std::ceil (body.height * device->scale - SoftwareRendererAccess::WHOLE_PIXEL_TOLERANCE_PX);
        // The pixels, and the rows' runs (usually one or two a row).
        const auto needed = (size_t) width * (size_t) height * 4u
                            + (size_t) height * (sizeof (int) + 2u * sizeof (DeviceImageBlit::Spans::Run));

        if (width <= 0 || height <= 0 || ! makeRoom (needed, now))
            return false;

        picture = makePicture (body, parentPart, device->scale, width, height);
        ++pictureGeneration;
        spans = DeviceImageBlit::Spans::of (picture);
        picturedBody = body;
        picturedParentPart = parentPart;
        picturedScale = device->scale;
        bytes = needed;
        lastPainted = now;
        totalBytes += bytes;
        link();
    }

    dropUnusedPictures (now);
    DeviceImageBlit::draw (g, picture, spans, *device);
    body.applyFinalFill (g);
    return true;
}

bool CardImageCache::drawHeldPicture (juce::Graphics& g, const RoundedCardBody& body)
{
    if (! picture.isValid() || picturedParentPart.has_value() || body != picturedBody)
        return false;

    if (! juce::Rectangle<float> (body.width, body.height).contains (g.getClipBounds().toFloat()))
        return false;

    const auto device = DeviceImageBlit::findDeviceOriginAt (g, picturedScale);

    if (! device.has_value())
        return false;

    DeviceImageBlit::draw (g, picture, spans, *device);
    body.applyFinalFill (g);
    return true;
}

juce::Image CardImageCache::makePicture (const RoundedCardBody& body, const std::optional<ParentPart>& parentPart,
                                         float scale, int width, int height)
{
    juce::Image own (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    {
        juce::Graphics composer (own);
        composer.addTransform (juce::AffineTransform::scale (scale));
        body.paint (composer);
    }

    if (! parentPart.has_value())
        return own;

    // The parent card's pixels under this card, as its own picture holds them (the same
    // device grid, moved by whole pixels), then this card's body blended over them as the
    // renderer would blend it there.
    juce::Image composed (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());

    // Under both, the backdrop's part as it is (the picture is then at one pixel per unit).
    if (parentPart->backdrop.has_value())
    {
        juce::Graphics composer (composed);
        composer.drawImageAt (parentPart->backdrop->still.image, -parentPart->backdrop->origin.x,
                              -parentPart->backdrop->origin.y);
    }

    {
        juce::Graphics composer (composed);
        composer.addTransform (juce::AffineTransform::scale (scale).translated (
            std::round (-(float) parentPart->offset.x * scale), std::round (-(float) parentPart->offset.y * scale)));
        composer.reduceClipRegion (
            juce::Rectangle<float> (parentPart->body.width, parentPart->body.height).getSmallestIntegerContainer());
        parentPart->body.paint (composer);
    }

    const juce::Image::BitmapData from (own, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData onto (composed, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < height; ++y)
        PixelBlend::blendRun (reinterpret_cast<juce::PixelARGB*> (onto.getLinePointer (y)),
                              reinterpret_cast<const juce::PixelARGB*> (from.getLinePointer (y)), width);

    return composed;
}

void CardImageCache::release() noexcept
{
    hasLast = false;
    lastParentPart.reset();
    releasePicture();
}

void CardImageCache::releasePicture() noexcept
{
    // What the picture was made of goes with it: a backdrop's still picture is held only as long.
    picturedParentPart.reset();

    if (! picture.isValid())
        return;

    unlink();
    totalBytes -= bytes;
    bytes = 0;
    picture = {};
    spans = {};
}

void CardImageCache::setClock (Clock newClock) noexcept
{
    clock = newClock != nullptr ? newClock : &juce::Time::getMillisecondCounter;
}

bool CardImageCache::makeRoom (size_t needed, juce::uint32 now)
{
    if (needed > BUDGET_BYTES)
        return false;

    while (totalBytes + needed > BUDGET_BYTES)
    {
        if (oldest == nullptr || now - oldest->lastPainted < STALE_MILLISECONDS)
            return false;

        oldest->releasePicture();
    }

    return true;
}

void CardImageCache::dropUnusedPictures (juce::uint32 now) noexcept
{
    // Least recently painted last: the walk stops at the first picture still in use (the one
    // just painted is the newest, so it always stays).
    while (oldest != nullptr && oldest != newest && now - oldest->lastPainted >= UNUSED_MILLISECONDS)
        oldest->releasePicture();
}

void CardImageCache::link() noexcept
{
    older = newest;
    newer = nullptr;

    if (newest != nullptr)
        newest->newer = this;
    else
        oldest = this;

    newest = this;
}

void CardImageCache::unlink() noexcept
{
    (newer != nullptr ? newer->older : newest) = older;
    (older != nullptr ? older->newer : oldest) = newer;
    newer = older = nullptr;
}
