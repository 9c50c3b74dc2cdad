#include "ui/widgets/CardImageCache.h"

#include "ui/widgets/DeviceImageBlit.h"

#include <cmath>

CardImageCache::~CardImageCache()
{
    release();
}

bool CardImageCache::draw (juce::Graphics& g, const RoundedCardBody& body)
{
    if (! body.drawsAnything())
        return false;

    // The border's stroke reaches half its width past the body, which a component's clip cuts
    // off; the picture holds the body's area only, so it stands in only inside that area.
    if (! juce::Rectangle<float> (body.width, body.height).contains (g.getClipBounds().toFloat()))
        return false;

    const auto placement = DeviceImageBlit::findPlacement (g);

    if (! placement.has_value())
        return false;

    const auto now = clock();

    if (picture.isValid() && body == picturedBody && placement->scale == picturedScale)
    {
        lastScale = placement->scale;
        lastPainted = now;
        unlink();
        link();
    }
    else
    {
        const bool askedTwice = hasLast && body == lastBody && placement->scale == lastScale;
        hasLast = true;
        lastBody = body;
        lastScale = placement->scale;

        // A paint at another scale (a snapshot, a capture) leaves the picture of the same body
        // for the next paint at its own scale; a changed body's picture is of no further use.
        if (body != picturedBody)
            releasePicture();

        if (! askedTwice)
            return false;

        releasePicture();
        const auto width = (int) std::ceil (body.width * placement->scale - 1.0e-3f);
        const auto height = (int) std::ceil (body.height * placement->scale - 1.0e-3f);
        // The pixels, and the rows' runs (usually one or two a row).
        const auto needed = (size_t) width * (size_t) height * 4u
                            + (size_t) height * (sizeof (int) + 2u * sizeof (DeviceImageBlit::Spans::Run));

        if (width <= 0 || height <= 0 || ! makeRoom (needed, now))
            return false;

        picture = juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        {
            juce::Graphics composer (picture);
            composer.addTransform (juce::AffineTransform::scale (placement->scale));
            body.paint (composer);
        }

        spans = DeviceImageBlit::Spans::of (picture);
        picturedBody = body;
        picturedScale = placement->scale;
        bytes = needed;
        lastPainted = now;
        totalBytes += bytes;
        link();
    }

    dropUnusedPictures (now);
    DeviceImageBlit::draw (g, picture, spans, *placement);
    body.applyFinalFill (g);
    return true;
}

void CardImageCache::release() noexcept
{
    hasLast = false;
    releasePicture();
}

void CardImageCache::releasePicture() noexcept
{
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
