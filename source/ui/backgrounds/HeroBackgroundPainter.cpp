#include "ui/backgrounds/HeroBackgroundPainter.h"

#include "theme/ThemeManager.h"
#include "ui/backgrounds/HeroWaveLayerCache.h"

namespace HeroBackground
{
namespace
{
// Shadow lifts up to this count as none, as they do in the layer cache.
constexpr float SHARED_WAVE_MAX_SHADOW_LIFT = 1.0e-4f;
} // namespace

// Only stores its arguments: the Style stays at its default and no wave is fetched until
// refreshFromTheme runs. Registering with the theme manager is not done here either.
Painter::Painter (juce::Component& ownerToUse, float brightness, bool mirrored, const WaveArt& art)
    : owner (&ownerToUse)
    , themeBrightness (brightness)
    , themeMirrored (mirrored)
    , waveArt (art)
{
}

Painter::~Painter()
{
    Theme::ThemeManager::getInstance().removeChangeListener (this);
    // Clears the weak references, so a build callback that arrives later finds null and does
    // nothing.
    masterReference.clear();
    onWaveReady = nullptr;
}

void Painter::refreshFromTheme (bool repaintNow)
{
    auto& cache = WaveLayerCache::getInstance();

    style = Style::fromTheme (Theme::ThemeManager::getInstance().getSeeds(), themeMirrored, themeBrightness);
    style.waveArt = waveArt;
    // The composite was drawn with the previous Style and must not outlive it.
    compositeImage = {};

    juce::Image image;

    if (style.waveNeedsRetint() && Style::seedsAreFactory (style.seeds)
        && style.shadowLift <= SHARED_WAVE_MAX_SHADOW_LIFT)
    {
        // The factory theme, retinted only for its brightness: built once, here, and shared.
        image = cache.getWaveIfReady (style);

        if (! image.isValid())
        {
            // Builds within this call; if it yields no image, the fallback below takes over.
            image = cache.buildThemedWave (style);

            if (image.isValid())
                cache.storeReadyImage (style, image);
        }
    }
    else
    {
        image = cache.getWaveIfReady (style);
    }

    waveImage = image;
    waveReady = image.isValid();

    if (! waveReady)
    {
        waveImage =
            waveArt.hasArt() ? juce::ImageCache::getFromMemory (waveArt.artData, waveArt.artSize) : juce::Image();
        // Must follow the assignment of waveReady, which ensureWaveLayer tests first.
        ensureWaveLayer();
    }

    if (repaintNow)
    {
        if (owner != nullptr && owner->isShowing())
            owner->repaint();

        if (onWaveReady)
            onWaveReady();
    }
}

void Painter::ensureWaveLayer()
{
    // With no area nothing is queued, so a later call has to ask again once the owner has a size.
    if (waveReady || owner == nullptr || owner->getWidth() <= 0 || owner->getHeight() <= 0)
        return;

    auto& cache = WaveLayerCache::getInstance();

    if (cache.hasFailed (style))
        return;

    // The callback carries a copy of the Style, because the member may change before the build
    // finishes.
    cache.buildThemedWaveAsync (style,
                                [weak = juce::WeakReference<Painter> (this), requested = style]
                                {
                                    if (auto* painter = weak.get())
                                        painter->completeRequest (requested);
                                });
}

void Painter::completeRequest (const Style& requested)
{
    // A newer Style fetched or requested its own wave.
    if (! style.waveLayerEquals (requested))
        return;

    const auto image = WaveLayerCache::getInstance().getWaveIfReady (requested);

    if (! image.isValid())
    {
        waveReady = false;
        // Asks again if the cache has no image for this Style; hasFailed ends the cycle for art
        // known not to decode.
        ensureWaveLayer();
        return;
    }

    waveImage = image;
    waveReady = true;
    compositeImage = {};

    if (owner != nullptr)
        owner->repaint();

    if (onWaveReady)
        onWaveReady();
}

void Painter::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &Theme::ThemeManager::getInstance())
        refreshFromTheme (true);
}
} // namespace HeroBackground
