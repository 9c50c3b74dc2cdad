#include "ui/backgrounds/DeriravuvUzizeVuzuvedeze.h"

#include "services/PostToMessageThread.h"
#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeManager.h"
#include "ui/backgrounds/BackgroundPixels.h"

#include <array>
#include <cmath>

namespace
{
bool factoryThemeInForce()
{
    return Theme::ThemeManager::getInstance().getSeeds().isFactory();
}
} // namespace

DeriravuvUzizeVuzuvedeze::DeriravuvUzizeVuzuvedeze()
    : BackgroundStyleBase (true)
    , layers (VerevovedLayerCache::getInstance().getLayers())
{
    Theme::ThemeManager::getInstance().addChangeListener (this);

    if (factoryThemeInForce())
        return;

    // The user's theme is already in force (a restart with saved seeds, a wake from blackout, a
    // second editor): no theme change will come to ask for the recolouring. The pair another
    // instance shows is taken at once; otherwise the job starts now rather than at a first paint
    // that a hidden style may not get soon.
    remapEnabled = true;
    remapPending = true;

    if (auto ready = VerevovedLayerCache::getInstance().findRecoloured (TemplateConstantsV2::CorePalette::ACCENT_PURPLE,
                                                                        TemplateConstantsV2::CorePalette::ACCENT_PINK))
    {
        remapped = std::move (ready);
        remapPending = false;
        return;
    }

    startRemapIfDue();
}

DeriravuvUzizeVuzuvedeze::~DeriravuvUzizeVuzuvedeze()
{
    Theme::ThemeManager::getInstance().removeChangeListener (this);
}

juce::Image DeriravuvUzizeVuzuvedeze::adjustImage (const juce::Image& source, float brightness, float alpha,
                                                   const BackgroundImageRecolorer::StopCheck& shouldStop)
{
    if (! source.isValid())
        return {};

    auto copy = source.createCopy();
    const bool alphaStep = copy.getFormat() != juce::Image::RGB && alpha != 1.0f;
    const bool brightnessStep = brightness != 1.0f;

    if (! alphaStep && ! brightnessStep)
        return copy;

    // Both steps depend on one channel value only, so they are tabled. The brightness step
    // multiplies the HSB brightness (limited to 1), keeping hue and saturation: in HSB every
    // channel is the brightness times a factor fixed by hue and saturation, so all three scale by
    // the ratio of the new largest channel to the old one (the colour conversion's result, within
    // rounding, without its round trip through hue).
    std::array<float, 256> brightnessRatio {};
    std::array<juce::uint8, 256> alphaMap {};

    for (int v = 0; v < 256; ++v)
    {
        if (v > 0)
            brightnessRatio[(size_t) v] =
                juce::jlimit (0.0f, 255.0f, juce::jmin (1.0f, (float) v / 255.0f * brightness) * 255.0f) / (float) v;

        const auto scaled = juce::jlimit (0.0f, 1.0f, static_cast<float> (v) / 255.0f * alpha);
        alphaMap[(size_t) v] = alphaByte (scaled, BackgroundPixels::ALPHA_ROUNDING);
    }

    const juce::Image::BitmapData data (copy, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < data.height; ++y)
    {
        if (shouldStop && shouldStop())
            return {};

        for (int x = 0; x < data.width; ++x)
        {
            auto* pixel = data.getPixelPointer (x, y);
            auto colour = BackgroundPixels::read (data.pixelFormat, pixel);

            // Transparent pixels stay transparent whatever the factors.
            if (colour.getAlpha() == 0 && data.pixelFormat == juce::Image::ARGB)
                continue;

            if (brightnessStep)
            {
                const auto ratio = brightnessRatio[juce::jmax (colour.getRed(), colour.getGreen(), colour.getBlue())];
                const auto scaled = [ratio] (juce::uint8 c)
                { return (juce::uint8) juce::roundToInt ((float) c * ratio); };
                colour = juce::Colour (scaled (colour.getRed()), scaled (colour.getGreen()), scaled (colour.getBlue()),
                                       colour.getAlpha());
            }

            if (alphaStep)
            {
                const auto newAlpha = alphaMap[colour.getAlpha()];
                colour = newAlpha == 0 ? juce::Colours::transparentBlack : colour.withAlpha (newAlpha);
            }

            BackgroundPixels::write (data.pixelFormat, pixel, colour);
        }
    }

    return copy;
}

void DeriravuvUzizeVuzuvedeze::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != &Theme::ThemeManager::getInstance())
        return;

    // Back to the factory theme: its own picture, as an instance built with it shows it.
    if (factoryThemeInForce())
    {
        remapEnabled = false;
        remapPending = false;

        if (remapped != nullptr)
            showRemapped (nullptr);

        return;
    }

    remapEnabled = true;
    remapPending = true;

    if (isShowing())
    {
        repaint();
        return;
    }

    // Hidden, as inside a container showing its snapshot: no paint will come to start the job,
    // and the container's own theme refresh may already have painted the style before this
    // message. Start it from a posted call, so that changes arriving together start one job and a
    // paint that comes first starts it instead; the accepted result reaches the snapshot through
    // onContentChanged.
    postToMessageThread (this, [] (auto& self) { self.startRemapIfDue(); });
}

void DeriravuvUzizeVuzuvedeze::startRemapIfDue()
{
    if (remapEnabled && remapPending && ! remapInFlight && layers->baseSource.isValid())
        refreshRemappedBackground();
}

void DeriravuvUzizeVuzuvedeze::refreshRemappedBackground()
{
    const auto a = TemplateConstantsV2::CorePalette::ACCENT_PURPLE;
    const auto b = TemplateConstantsV2::CorePalette::ACCENT_PINK;
    remapPending = false;
    remapInFlight = true;

    VerevovedLayerCache::getInstance().requestRecoloured (
        layers, a, b,
        [safe = juce::Component::SafePointer<DeriravuvUzizeVuzuvedeze> (this), a,
         b] (std::shared_ptr<const VerevovedLayerCache::RecolouredPair> result)
        {
            if (safe != nullptr)
                safe->acceptOrRetry (std::move (result), a, b);
        });
}

void DeriravuvUzizeVuzuvedeze::acceptOrRetry (std::shared_ptr<const VerevovedLayerCache::RecolouredPair> result,
                                              juce::Colour a, juce::Colour b)
{
    remapInFlight = false;

    // The factory theme came back while the job ran: its own picture stays.
    if (! remapEnabled)
        return;

    const bool stale =
        a != TemplateConstantsV2::CorePalette::ACCENT_PURPLE || b != TemplateConstantsV2::CorePalette::ACCENT_PINK;
    const bool incomplete = result == nullptr || ! result->base.isValid()
                            || (layers->overlaySource.isValid() && ! result->overlay.isValid());

    if (stale)
    {
        remapPending = true;
        startRemapIfDue();
        return;
    }

    // The pair for the current accents could not be made, and the cache will not try it again:
    // asking once more would only bring the same answer back. The layers shown so far stay.
    if (incomplete)
        return;

    showRemapped (std::move (result));
}

void DeriravuvUzizeVuzuvedeze::showRemapped (std::shared_ptr<const VerevovedLayerCache::RecolouredPair> pair)
{
    remapped = std::move (pair);
    compositeDirty = true;
    repaint();

    if (onContentChanged)
        onContentChanged();
}

void DeriravuvUzizeVuzuvedeze::resized()
{
    compositeDirty = true;
    repaint();
}

void DeriravuvUzizeVuzuvedeze::rebuildComposite()
{
    compositeBounds = getLocalBounds();
    compositeDirty = false;

    if (getWidth() <= 0 || getHeight() <= 0)
    {
        compositeImage = {};
        return;
    }

    ++compositeBuilds;

    // Over an opaque fill the composite has no transparency to keep: without an alpha channel a
    // paint copies it instead of blending it.
    const auto fill = TemplateConstantsV2::Atmospheric::BASE;
    compositeImage =
        juce::Image (fill.isOpaque() ? juce::Image::RGB : juce::Image::ARGB, getWidth(), getHeight(), true);
    juce::Graphics g (compositeImage);
    g.fillAll (fill);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    const auto drawStretched = [this, &g] (const juce::Image& layer)
    {
        if (! layer.isValid())
            return;

        g.drawImageTransformed (layer, juce::AffineTransform::scale (
                                           static_cast<float> (getWidth()) / static_cast<float> (layer.getWidth()),
                                           static_cast<float> (getHeight()) / static_cast<float> (layer.getHeight())));
    };

    const auto pick = [] (const juce::Image& first, const juce::Image& second,
                          const juce::Image& third) -> const juce::Image&
    { return first.isValid() ? first : (second.isValid() ? second : third); };

    const juce::Image none;
    drawStretched (pick (remapped != nullptr ? remapped->base : none, layers->baseAdjusted, layers->baseSource));
    drawStretched (
        pick (remapped != nullptr ? remapped->overlay : none, layers->overlayAdjusted, layers->overlaySource));
    drawStretched (pick (layers->topAdjusted, layers->topSource, none));
}

void DeriravuvUzizeVuzuvedeze::paint (juce::Graphics& g)
{
    applyRoundedClipIfEnabled (g);

    startRemapIfDue();

    if (compositeDirty || ! compositeImage.isValid() || compositeBounds != getLocalBounds())
        rebuildComposite();

    if (compositeImage.isValid())
        g.drawImageAt (compositeImage, 0, 0);
    else
        g.fillAll (TemplateConstantsV2::Atmospheric::BASE);
}
