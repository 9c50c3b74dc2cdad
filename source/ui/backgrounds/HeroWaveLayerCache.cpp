/*
 * Builds recoloured hero waves on worker jobs and keeps the latest one for each art. A request
 * records its Style and completion in the art's slot and starts a worker only when none is
 * running; the worker builds the newest Style, publishes it, and goes round again if another
 * request came in meanwhile. Slots, decoded art and sampled anchors are shared between threads and
 * touched only under cacheLock, while decoding and recolouring run outside it. Completions carry
 * no image: they signal that the caller should look again.
 */
#include "ui/backgrounds/HeroWaveLayerCache.h"

#include "services/OneShotJobs.h"
#include "theme/ThemeEngine.h"
#include "ui/backgrounds/BackgroundPixels.h"

#include <cmath>

namespace HeroBackground
{
namespace
{
constexpr float MIN_SHADOW_LIFT = 1.0e-4f;

juce::Image decodeArt (const WaveArt& art)
{
    if (! art.hasArt())
        return {};

    // Not through juce::ImageCache: this runs on a worker, and the image cache starts and stops
    // its message-thread timer from whichever thread calls it.
    return juce::ImageFileFormat::loadFrom (art.artData, static_cast<size_t> (art.artSize));
}

// Rounds to the nearest byte: 0.5 becomes floor (127.5 + 0.5) = 128.
juce::uint8 channelByte (float v) noexcept
{
    return static_cast<juce::uint8> (std::floor (juce::jlimit (0.0f, 1.0f, v) * 255.0f + 0.5f));
}

/** Moves dark pixels towards the tint by the lift amount; transparent pixels stay as they are. */
bool liftShadows (juce::Image& image, juce::Colour tint, float amount,
                  const BackgroundImageRecolorer::StopCheck& shouldStop)
{
    const auto tr = tint.getFloatRed(), tg = tint.getFloatGreen(), tb = tint.getFloatBlue();
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < data.height; ++y)
    {
        // Polled once per row. Stopping here leaves the image half lifted, so the caller must
        // discard it.
        if (shouldStop && shouldStop())
            return false;

        for (int x = 0; x < data.width; ++x)
        {
            auto* pixel = data.getPixelPointer (x, y);
            const auto colour = BackgroundPixels::read (data.pixelFormat, pixel);

            if (colour.getAlpha() == 0)
                continue;

            const auto r = colour.getFloatRed(), g = colour.getFloatGreen(), b = colour.getFloatBlue();
            // The darker the pixel, the more tint it gets: with a brightest channel of 0.2 and an
            // amount of 0.5, 0.8 × 0.5 = 0.4 of the tint is added. A pixel with one full channel
            // does not change.
            const auto lift = (1.0f - juce::jmax (r, g, b)) * amount;
            const auto lifted = juce::Colour (channelByte (juce::jmin (1.0f, r + tr * lift)),
                                              channelByte (juce::jmin (1.0f, g + tg * lift)),
                                              channelByte (juce::jmin (1.0f, b + tb * lift)), colour.getAlpha());
            BackgroundPixels::write (data.pixelFormat, pixel, lifted);
        }
    }

    return true;
}
} // namespace

WaveLayerCache& WaveLayerCache::getInstance()
{
    static WaveLayerCache instance;
    return instance;
}

juce::Image WaveLayerCache::getWaveIfReady (const Style& style)
{
    // This path bypasses the slots and decodes the art anew on each call, on the calling thread.
    if (! style.waveNeedsRetint())
        return decodeArt (style.waveArt);

    const juce::ScopedLock sl (cacheLock);
    const auto found = slots.find (style.waveArt.artData);

    // The validity test matters because a failed decode also records its Style as readyStyle,
    // beside a null image.
    if (found != slots.end() && found->second.image.isValid() && found->second.readyStyle.waveLayerEquals (style))
        return found->second.image;

    return {};
}

bool WaveLayerCache::hasDecodeFailed (const Style& style)
{
    const juce::ScopedLock sl (cacheLock);
    const auto found = slots.find (style.waveArt.artData);
    return found != slots.end() && found->second.decodeFailed;
}

// Callers hold cacheLock, as the slot lives in the shared map. A failed decode rules out every
// Style of the art; a throwing build rules out only the Style it was building.
bool WaveLayerCache::refuses (const Slot& slot, const Style& style)
{
    return slot.decodeFailed || (slot.buildFailed && slot.failedStyle.waveLayerEquals (style));
}

bool WaveLayerCache::hasFailed (const Style& style)
{
    const juce::ScopedLock sl (cacheLock);
    const auto found = slots.find (style.waveArt.artData);
    return found != slots.end() && refuses (found->second, style);
}

void WaveLayerCache::setBuilder (Builder builder)
{
    const juce::ScopedLock sl (cacheLock);
    injectedBuilder = std::move (builder);
}

WaveLayerCache::Slot WaveLayerCache::getSlotCopy (const void* artData)
{
    const juce::ScopedLock sl (cacheLock);
    const auto found = slots.find (artData);
    return found != slots.end() ? found->second : Slot {};
}

void WaveLayerCache::buildThemedWaveAsync (const Style& style, std::function<void()> completion)
{
    // Tested before cacheLock is taken below, so the completion runs without the lock and may call
    // back into the cache.
    if (getWaveIfReady (style).isValid())
    {
        if (completion)
            completion();

        return;
    }

    const void* key = style.waveArt.artData;
    Builder builder;

    {
        const juce::ScopedLock sl (cacheLock);
        auto& slot = slots[key];

        // Building again would only fail again.
        if (refuses (slot, style) && ! slot.building)
        {
            // Posted rather than called, because cacheLock is held here and the requester may be
            // on another thread.
            if (completion)
                juce::MessageManager::callAsync (std::move (completion));

            return;
        }

        // Replaces a Style still waiting from an earlier request. That requester's completion
        // stays in the list and runs too, though its own Style may never have been built.
        slot.pendingStyle = style;
        slot.hasPending = true;

        if (completion)
            slot.waiters.push_back (std::move (completion));

        // The running worker checks hasPending before it finishes, so it will pick this request
        // up.
        if (slot.building)
            return;

        // Set under the same lock as the test above, so two requests cannot both start a worker
        // for one art.
        slot.building = true;
        ++slot.workersStarted;
        builder = injectedBuilder;
    }

    OneShotJobs::getInstance().launch ([this, key, builder = std::move (builder)] { runWorker (key, builder); });
}

// Takes the pending Style, builds it, publishes the result, and repeats while a newer buildable
// request waits. Each way out clears `building` under the lock; otherwise later requests would
// queue for a worker that no longer exists.
void WaveLayerCache::runWorker (const void* artKey, Builder builder)
{
    const auto shouldStop = [] { return OneShotJobs::shouldCurrentJobStop(); };

    for (;;)
    {
        Style style;

        {
            const juce::ScopedLock sl (cacheLock);
            auto& slot = slots[artKey];

            if (shouldStop())
            {
                // The program winds down: leave the request pending for whoever asks next.
                slot.building = false;
                return;
            }

            // Copied and cleared in one locked step, so a request arriving during the build sets
            // the flag again and is noticed afterwards.
            style = slot.pendingStyle;
            slot.hasPending = false;
        }

        bool decodeFailed = false;
        bool threw = false;
        juce::Image image;

        try
        {
            // Runs without holding the slot's lock, so painters can go on fetching the previous
            // image. An injected builder cannot report a failed decode; only the built-in one sets
            // that flag.
            image = builder ? builder (style, shouldStop) : build (style, shouldStop, decodeFailed);
        }
        catch (...)
        {
            // The slot must not stay marked as building, or its waiters would never hear back and
            // no later request would start a worker.
            threw = true;
        }

        std::vector<std::function<void()>> settled;

        {
            const juce::ScopedLock sl (cacheLock);
            auto& slot = slots[artKey];

            if (shouldStop())
            {
                // A stopped build may have returned a null or unfinished result, so it is dropped
                // and the request marked pending again. pendingStyle still holds this Style or a
                // newer one.
                slot.building = false;
                slot.hasPending = true;
                return;
            }

            if (threw)
            {
                // Built once and failed: the Style is not built again; the last good image stays.
                slot.buildFailed = true;
                slot.failedStyle = style;
            }
            else
            {
                // After a failed decode this stores a null image over the last good one.
                // buildFailed and failedStyle are left alone, so a Style that threw stays refused
                // even after another Style succeeds.
                slot.image = image;
                slot.readyStyle = style;
                slot.decodeFailed = decodeFailed;
            }

            // Going round again releases the lock but keeps `building` set and the waiters queued.
            // A pending Style that would be refused is not worth another round, so its waiters
            // settle now.
            if (slot.hasPending && ! refuses (slot, slot.pendingStyle))
                continue;

            slot.hasPending = false;
            settled = std::move (slot.waiters);
            slot.waiters.clear();
            slot.building = false;
        }

        if (! settled.empty())
        {
            // One message carries the whole batch, which keeps the completions in request order.
            juce::MessageManager::callAsync (
                [completions = std::move (settled)]
                {
                    for (const auto& completion : completions)
                        if (completion)
                            completion();
                });
        }

        return;
    }
}

// The decode flag is dropped here: a synchronous caller sees only a null image, and no slot is
// marked as failed.
juce::Image WaveLayerCache::buildThemedWave (const Style& style, const BackgroundImageRecolorer::StopCheck& shouldStop)
{
    bool decodeFailed = false;
    return build (style, shouldStop, decodeFailed);
}

// Only ever sets decodeFailed, so the caller must start it at false. A build cut short by
// shouldStop leaves it false, which keeps an interrupted art from being remembered as undecodable.
juce::Image WaveLayerCache::build (const Style& style, const BackgroundImageRecolorer::StopCheck& shouldStop,
                                   bool& decodeFailed)
{
    juce::Image decoded;

    {
        const juce::ScopedLock sl (cacheLock);

        // Copying a juce::Image shares its pixels, so the lock is held only briefly. Just one art
        // is kept; building another replaces it.
        if (decodedArtSource == style.waveArt.artData)
            decoded = decodedArt;
    }

    if (! decoded.isValid())
    {
        decoded = decodeArt (style.waveArt);

        if (decoded.isValid())
        {
            const juce::ScopedLock sl (cacheLock);
            decodedArt = decoded;
            decodedArtSource = style.waveArt.artData;
        }
    }

    if (! decoded.isValid())
    {
        decodeFailed = true;
        return {};
    }

    if (! style.waveNeedsRetint())
        return decoded;

    BackgroundImageRecolorer::SampledAnchors anchors;

    {
        const juce::ScopedLock sl (cacheLock);

        // The anchors depend on the art, not on the Style, so a theme change reuses them. Sampling
        // happens under the lock, and other callers wait for it.
        if (! cachedAnchorsValid || cachedAnchorsSource != style.waveArt.artData)
        {
            cachedAnchors = BackgroundImageRecolorer::sampleAnchors (decoded);
            cachedAnchorsSource = style.waveArt.artData;
            cachedAnchorsValid = true;
        }

        anchors = cachedAnchors;
    }

    const auto pastel = Theme::Detail::applyPastelAmount (style.seeds);
    // The roles match SeedRole in HeroBackgroundStyle.cpp: the darker anchor takes the secondary
    // accent, the brighter one the primary. The pastel step is needed because Style keeps its
    // seeds as given.
    const auto a = Theme::Detail::deriveColour (pastel, { 3, anchors.darker.colour });
    const auto b = Theme::Detail::deriveColour (pastel, { 2, anchors.brighter.colour });
    auto result = BackgroundImageRecolorer::recolor (decoded, anchors, a, b, style.brightness, shouldStop);

    if (! result.isValid() || style.shadowLift <= MIN_SHADOW_LIFT)
        return result;

    // The decoded art is shared with later builds: never write into it.
    if (result == decoded)
        result = decoded.createCopy();

    const auto tint = style.backdropColour.withMultipliedBrightness (style.brightness);

    if (! liftShadows (result, tint, juce::jlimit (0.0f, 1.0f, style.shadowLift), shouldStop))
        return {};

    return result;
}

// A worker already building for this art will replace the stored image when its build succeeds.
void WaveLayerCache::storeReadyImage (const Style& style, const juce::Image& image)
{
    const juce::ScopedLock sl (cacheLock);
    auto& slot = slots[style.waveArt.artData];
    slot.image = image;
    slot.readyStyle = style;
}
} // namespace HeroBackground
