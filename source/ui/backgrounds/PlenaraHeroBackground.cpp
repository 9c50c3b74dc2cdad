/*
 * Composes the still picture once for a given size in physical pixels, keeps it in the painter and
 * afterwards only draws that image. paint() composes again when the image is invalid or has
 * another size, so clearing it is enough to get a new picture. compose() works from back to front
 * in design coordinates: backdrop, wave art, two glows, logo mark. Wave, style and finished
 * picture all live in the painter, which also listens for theme changes.
 */
#include "ui/backgrounds/PlenaraHeroBackground.h"

#include "theme/ThemeManager.h"
#include "ui/backgrounds/BackgroundPixels.h"
#include "ui/backgrounds/HeroBackgroundRenderer.h"

#include <cmath>

namespace
{
constexpr float THEME_BRIGHTNESS = 1.15f;
constexpr int MIN_HALVING_WIDTH = 65;
constexpr int MIN_HALVING_HEIGHT = 17;
} // namespace

PlenaraHeroBackground::PlenaraHeroBackground (HeroBackground::WaveArt waveArt)
    : BackgroundStyleBase (true)
    , painter (*this, THEME_BRIGHTNESS, true, waveArt)
{
    painter.refreshFromTheme (false);
    Theme::ThemeManager::getInstance().addChangeListener (&painter);
    // The callback looks up onContentChanged when it runs, so the owner may set it after
    // construction.
    painter.onWaveReady = [this]
    {
        if (onContentChanged)
            onContentChanged();
    };
}

PlenaraHeroBackground::~PlenaraHeroBackground() = default;

void PlenaraHeroBackground::visibilityChanged()
{
    // Asks for the wave as soon as the component is on screen, ahead of the first paint; paint()
    // asks again, so the call has to stand repetition.
    if (isShowing())
        painter.ensureWaveLayer();
}

void PlenaraHeroBackground::paint (juce::Graphics& g)
{
    applyRoundedClipIfEnabled (g);

    const int w = getWidth(), h = getHeight();
    painter.ensureWaveLayer();

    if (w < 1 || h < 1)
        return;

    // Never below 1, so a reduced display scale still composes at the logical size. At a scale of
    // 1.5, a width of 800 gives 1200 pixels.
    const auto scale = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const int pw = juce::roundToInt (scale * static_cast<float> (w));
    const int ph = juce::roundToInt (scale * static_cast<float> (h));
    auto& composite = painter.compositeImage;

    if (! composite.isValid() || composite.getWidth() != pw || composite.getHeight() != ph)
        compose (pw, ph);

    const auto& style = painter.style;

    // Without a composite the component still gets the plain backdrop colour and no hole.
    if (! composite.isValid())
    {
        g.setColour (style.backdropColour.withMultipliedBrightness (style.brightness));
        g.fillRect (0, 0, w, h);
        return;
    }

    juce::Graphics::ScopedSaveState saved (g);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    // Uses the ratio of the real sizes, not 1 / scale, because the pixel size was rounded: 333 at
    // 1.25 becomes 416, and 333 / 416 fits the image to the bounds exactly.
    g.drawImageTransformed (composite, juce::AffineTransform::scale (static_cast<float> (w) / static_cast<float> (pw),
                                                                     static_cast<float> (h) / static_cast<float> (ph)));
}

void PlenaraHeroBackground::compose (int pw, int ph)
{
    auto& composite = painter.compositeImage;
    const auto& style = painter.style;

    if (pw < 1 || ph < 1)
    {
        composite = {};
        return;
    }

    // The backdrop fill is opaque, so the picture needs no alpha channel: a paint then copies it
    // instead of blending it.
    const auto backdrop = style.backdropColour.withMultipliedBrightness (style.brightness);
    composite = juce::Image (backdrop.isOpaque() ? juce::Image::RGB : juce::Image::ARGB, pw, ph, true);
    juce::Graphics g (composite);
    g.reduceClipRegion (0, 0, pw, ph);

    // The axes scale separately, so the design space is stretched to fill the component whatever
    // its shape.
    const auto sx = static_cast<float> (pw) / DESIGN_WIDTH;
    const auto sy = static_cast<float> (ph) / DESIGN_HEIGHT;
    // Mirrored, design x = 0 lands on the right edge and x = DESIGN_WIDTH on the left.
    const auto design = style.mirrored ? juce::AffineTransform (-sx, 0.0f, sx * DESIGN_WIDTH, 0.0f, sy, 0.0f)
                                       : juce::AffineTransform::scale (sx, sy);

    g.fillAll (backdrop);
    g.addTransform (design);

    if (painter.waveImage.isValid() && ! g.isClipEmpty())
    {
        const auto& art = style.waveArt;
        // A juce::Image is a shared handle and rescaled() returns a new image, so halving leaves
        // the painter's full-size wave untouched.
        auto picture = painter.waveImage;
        const auto iw = static_cast<float> (picture.getWidth());
        const auto ih = static_cast<float> (picture.getHeight());
        float kx, ky, x, y;

        if (art.fixedScale > 0.0f)
        {
            kx = ky = art.fixedScale;
            x = art.fixedX;
            y = art.fixedY;
        }
        else
        {
            // Cancels the uneven stretch: ky * sy then equals kx * sx. With sx = 0.5 and sy = 1, k
            // is 0.5. The lower limits keep a very small size from dividing by zero or flattening
            // the art.
            const auto k = art.keepAspect ? juce::jmax (0.01f, sx / juce::jmax (sy, 0.0001f)) : 1.0f;
            kx = art.widthFraction * DESIGN_WIDTH / juce::jmax (1.0f, iw);
            ky = k * kx;
            x = art.offsetX;
            // Puts the bottom edge of the art at DESIGN_HEIGHT plus the scaled overhang.
            y = DESIGN_HEIGHT - ih * ky + art.bottomOverhang * k;
        }

        // Drawn at under half its size, the art is halved first so the final draw scales by at
        // least one half.
        for (auto onScreen = sx * kx;
             onScreen < 0.5f && picture.getWidth() >= MIN_HALVING_WIDTH && picture.getHeight() >= MIN_HALVING_HEIGHT;
             onScreen *= 2.0f)
        {
            // A screen scale of 0.2 takes two passes, to 0.4 and then 0.8.
            picture = picture.rescaled (picture.getWidth() / 2, picture.getHeight() / 2,
                                        juce::Graphics::highResamplingQuality);
        }

        // Makes up for the halving so the art keeps its place and size: 1000 pixels halved twice
        // to 250 give r = 4.
        const auto r = iw / static_cast<float> (picture.getWidth());
        // The design transform already mirrors everything; this second flip cancels it for the
        // art, which then appears as in the unmirrored picture.
        const bool flip = style.mirrored && art.flipWithMirror;
        const auto placement = flip ? juce::AffineTransform (-kx * r, 0.0f, DESIGN_WIDTH - x, 0.0f, ky * r, y)
                                    : juce::AffineTransform (kx * r, 0.0f, x, 0.0f, ky * r, y);

        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImageTransformed (picture, placement);
    }

    const juce::Rectangle<float> designArea (0.0f, 0.0f, DESIGN_WIDTH, DESIGN_HEIGHT);
    HeroBackground::Renderer::fillGlow (g, designArea, { 2823.27f, 2277.92f }, 1844.95f, 1627.67f, style);
    HeroBackground::Renderer::fillGlow (g, designArea, { 295.64f, 1500.63f }, 1546.51f, 1546.51f, style);

    const auto& mark = HeroBackground::Renderer::getLogoMarkPath();

    if (style.markAlpha > 0.0f && ! mark.isEmpty())
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (juce::Rectangle<int> (0, 0, 1568, 1374));

        // A uniform scale of about 33.8 with a counter-clockwise turn of about 41.5 degrees, then
        // a shift.
        const juce::AffineTransform m (25.2690f, 22.3905f, -618.0550f, -22.3905f, 25.2690f, 377.9670f);
        const auto markColour = [&style] (juce::Colour c) {
            return BackgroundPixels::withAlphaFraction (c.withMultipliedBrightness (style.brightness), style.markAlpha);
        };

        // The gradient ends are given in the mark's own coordinates. fillPath() applies m to the
        // path only, so they must be transformed here to stay aligned with it.
        juce::Point<float> from (27.8022f, 53.1726f), to (26.8688f, -0.2992f);
        from.applyTransform (m);
        to.applyTransform (m);

        if (! g.isClipEmpty())
        {
            g.setGradientFill (juce::ColourGradient (markColour (style.markStartColour), from,
                                                     markColour (style.markEndColour), to, false));
            g.fillPath (mark, m);
        }
    }
}
