/*
 * Captures, blurs and desaturates the area behind a card, has the compositor build a finished
 * picture from it, and paints that picture from a cache. Two flags steer the flow:
 * hasBlurredBackground says whether the snapshot may be used, cacheValid whether the composed card
 * still matches the settings. Changes of look, resizes and moves clear flags; the composing waits
 * for the next paint, which goes without a snapshot when none is current. Painting never starts a
 * capture, so a dropped snapshot stays dropped until captureBackgroundForArea runs again.
 */
#include "ui/widgets/FrostedGlassCard.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/raster/StackBlur.h"

#include <cmath>

namespace
{
constexpr float CACHE_SCALE_TOLERANCE = 0.01f;
} // namespace

// Shared by all cards: rendering a snapshot paints other components, and a capture begun from
// there returns at once instead of nesting.
bool FrostedGlassCard::sCaptureInProgress = false;

FrostedGlassCard::FrostedGlassCard()
    : tintColour (TemplateConstantsV2::FrostedGlass::TINT_DEFAULT)
{
    setOpaque (false);
}

FrostedGlassCard::~FrostedGlassCard()
{
    stopTimer();
}

//==============================================================================
void FrostedGlassCard::invalidate (bool dropSnapshot)
{
    // Clears the flag but keeps the image, so getBlurredBackground can still return the old
    // picture while hasBackground is false.
    if (dropSnapshot)
        hasBlurredBackground = false;

    cacheValid = false;
    repaint();
}

void FrostedGlassCard::releasePictures()
{
    blurredBackground = {};
    hasBlurredBackground = false;
    cachedCard = {};
    cacheValid = false;
    compositor.release();
}

void FrostedGlassCard::setBlurRadius (int radius)
{
    // The radius is baked into the snapshot's pixels, so the old snapshot cannot be reused.
    blurRadius = radius;
    invalidate (true);
}

void FrostedGlassCard::setCaptureScale (float scale)
{
    captureScale = scale;
    invalidate (true);
}

void FrostedGlassCard::setSaturation (float factor)
{
    saturation = factor;
    invalidate (true);
}

void FrostedGlassCard::setGlassEffectsEnabled (bool enabled)
{
    // Without this check, setting the same value again would throw away a good snapshot.
    if (glassEffectsEnabled == enabled)
        return;

    glassEffectsEnabled = enabled;
    invalidate (true);
}

void FrostedGlassCard::setNoiseOpacity (float opacity)
{
    // Grain is added while composing, after the blur, so the snapshot stays usable and only the
    // card is composed again.
    noiseOpacity = opacity;
    invalidate (false);
}

void FrostedGlassCard::setTintColour (juce::Colour colour)
{
    tintColour = colour;
    invalidate (false);
}

void FrostedGlassCard::setCornerRadius (float radius)
{
    cornerRadius = radius;
    invalidate (false);
}

void FrostedGlassCard::setBorderEnabled (bool enabled)
{
    borderEnabled = enabled;
    invalidate (false);
}

void FrostedGlassCard::setBorderWidth (float width)
{
    borderWidth = width;
    invalidate (false);
}

void FrostedGlassCard::setRadialGlowEnabled (bool enabled)
{
    radialGlowEnabled = enabled;
    invalidate (false);
}

void FrostedGlassCard::setFallbackFillEnabled (bool enabled)
{
    fallbackFillEnabled = enabled;
    invalidate (false);
}

void FrostedGlassCard::setFallbackColourMode (int mode)
{
    fallbackColourMode = mode;
    invalidate (false);
}

void FrostedGlassCard::setBorderGradientStyle (int style)
{
    borderGradientStyle = style;
    invalidate (false);
}

void FrostedGlassCard::setHideDuringCapture (juce::Component* component)
{
    // Not owned, and dereferenced by the next capture: reset it to null before the component is
    // deleted.
    hideDuringCapture = component;
}

//==============================================================================
void FrostedGlassCard::captureBackgroundForArea (juce::Component* source, juce::Rectangle<int> area)
{
    if (source == nullptr || area.getWidth() <= 0 || area.getHeight() <= 0 || sCaptureInProgress)
        return;

    const auto clipped = area.getIntersection (source->getLocalBounds());

    if (clipped.isEmpty())
        return;

    // Set after the early returns and cleared on the last line. A return added in between must
    // clear it too, or no card could capture again.
    sCaptureInProgress = true;

    // The card (or its owner) must not paint itself into its own background.
    juce::Component& hidden = hideDuringCapture != nullptr ? *hideDuringCapture : *this;
    // Remembered so that a half-faded component gets its own alpha back, not 1.
    const auto previousAlpha = hidden.getAlpha();
    const bool hide = previousAlpha > 0.0f;

    if (hide)
        hidden.setAlpha (0.0f);

    juce::Image snapshot;

    // Each side must round to at least one pixel: at scale 0.25 a height of 1 gives 0 and leaves
    // the snapshot null, while a height of 3 gives 0.75, rounded to 1.
    if (captureScale > 0.0f && juce::roundToInt ((float) clipped.getWidth() * captureScale) >= 1
        && juce::roundToInt ((float) clipped.getHeight() * captureScale) >= 1)
    {
        snapshot = source->createComponentSnapshot (clipped, true, captureScale);

        if (snapshot.isValid())
        {
            // An opaque source gives a three-byte RGB snapshot; the blur works on four-byte pixels.
            // Drawn into a cleared image: JUCE's own conversion leaves the new pixels uninitialised
            // and blends the opaque snapshot over them.
            if (snapshot.getFormat() != juce::Image::ARGB)
            {
                juce::Image fourBytes (juce::Image::ARGB, snapshot.getWidth(), snapshot.getHeight(), true);
                juce::Graphics (fourBytes).drawImageAt (snapshot, 0, 0);
                snapshot = fourBytes;
            }

            // The radius shrinks with the picture: 20 at scale 0.25 blurs by 5 small pixels, which
            // cover about 20 logical ones once stretched back over the card.
            StackBlur::apply (snapshot, juce::jmax (1, juce::roundToInt (captureScale * (float) blurRadius)));
        }
    }

    blurredBackground = snapshot;

    if (hide)
        hidden.setAlpha (previousAlpha);

    // Runs on the reduced image, which at scale 0.25 has about a sixteenth of the pixels.
    if (glassEffectsEnabled && saturation != 1.0f && blurredBackground.isValid())
        applySaturation (blurredBackground, saturation);

    hasBlurredBackground = blurredBackground.isValid();
    cacheValid = false;
    repaint();
    sCaptureInProgress = false;
}

//==============================================================================
void FrostedGlassCard::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto height = getHeight();

    if (width <= 0 || height <= 0)
        return;

    const auto scale = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());

    // Local bounds reveal a new size but not a new position, which is why moved() clears the flag
    // itself. A scale going from 1.25 to 1.255 reuses the card; 1.5 composes it again.
    if (! cacheValid || ! cachedCard.isValid() || cachedBounds != getLocalBounds()
        || std::abs (scale - cachedScale) >= CACHE_SCALE_TOLERANCE)
        composeCard (scale);

    if (! g.getClipBounds().isEmpty())
    {
        // Taken from the picture's real size because that was rounded: a width of 101 at scale
        // 1.25 gives 126 pixels, and 101 / 126 fills the width exactly where 1 / 1.25 would stop
        // at 100.8.
        const auto toLogical = juce::AffineTransform::scale ((float) width / (float) cachedCard.getWidth(),
                                                             (float) height / (float) cachedCard.getHeight());

        // Piece positions are in device pixels, so the translation has to come before the scaling
        // to logical units.
        for (const auto& piece : compositor.getPieces())
            g.drawImageTransformed (
                piece.image, juce::AffineTransform::translation ((float) piece.position.x, (float) piece.position.y)
                                 .followedBy (toLogical));
    }

    paintCardContent (g);
}

void FrostedGlassCard::paintCardContent (juce::Graphics&) {}

void FrostedGlassCard::composeCard (float scale)
{
    FrostedGlassCompositor::Look look;
    look.width = getWidth();
    look.height = getHeight();
    look.scale = scale;
    look.cornerRadius = cornerRadius;
    look.borderEnabled = borderEnabled;
    look.borderWidth = borderWidth;
    look.borderGradientStyle = borderGradientStyle;
    look.radialGlowEnabled = radialGlowEnabled;
    look.glassEffectsEnabled = glassEffectsEnabled;
    look.noiseOpacity = noiseOpacity;
    look.tintColour = tintColour;
    look.fallbackFillEnabled = fallbackFillEnabled;
    look.fallbackColourMode = fallbackColourMode;

    ++compositions;
    // The flag decides, not the image: a dropped snapshot may still be held in blurredBackground
    // and must not be drawn.
    compositor.compose (cachedCard, look, hasBlurredBackground ? &blurredBackground : nullptr);

    cachedBounds = getLocalBounds();
    cachedScale = scale;
    cacheValid = true;
}

void FrostedGlassCard::paintNoise (juce::Graphics& g, juce::Rectangle<float> area) const
{
    g.setTiledImageFill (FrostedGlassCompositor::getNoiseTexture(), 0, 0, noiseOpacity);
    g.fillRect (area);
}

//==============================================================================
void FrostedGlassCard::resized()
{
    hasBlurredBackground = false;
    cacheValid = false;
}

void FrostedGlassCard::moved()
{
    // Called for a move within the direct parent only. When an ancestor moves, the snapshot is
    // kept and the owner has to capture again.
    hasBlurredBackground = false;
    cacheValid = false;
}

void FrostedGlassCard::timerCallback()
{
    if (auto* parent = getParentComponent())
        captureBackgroundForArea (parent, getBoundsInParent());
}

//==============================================================================
juce::Image FrostedGlassCard::createNoiseTexture (int width, int height)
{
    return FrostedGlassCompositor::createNoiseTexture (width, height);
}

void FrostedGlassCard::applySaturation (juce::Image& image, float factor)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    // Other formats have a different pixel layout, so the PixelARGB cast below would misread them;
    // they go through the slower colour conversion.
    if (data.pixelFormat != juce::Image::ARGB)
    {
        for (int y = 0; y < data.height; ++y)
            for (int x = 0; x < data.width; ++x)
                data.setPixelColour (x, y, data.getPixelColour (x, y).withMultipliedSaturation (factor));

        return;
    }

    // In HSB terms the brightness is the largest channel v, and every channel c lies at
    // v × (1 − s × k) for a k fixed by the hue; so a new saturation s' moves each channel to
    // v − (s' / s) × (v − c), with s = (v − min) / v. That is the colour conversion's result
    // without its round trip through hue (within rounding), on unpremultiplied values as the
    // conversion sees them.
    const auto amount = juce::jmax (0.0f, factor);

    for (int y = 0; y < data.height; ++y)
    {
        auto* line = reinterpret_cast<juce::PixelARGB*> (data.getLinePointer (y));

        for (int x = 0; x < data.width; ++x)
        {
            auto pixel = line[x];
            const auto alpha = pixel.getAlpha();

            if (alpha == 0)
            {
                line[x] = juce::PixelARGB (0, 0, 0, 0);
                continue;
            }

            pixel.unpremultiply();
            const auto r = (int) pixel.getRed(), g = (int) pixel.getGreen(), b = (int) pixel.getBlue();
            const auto hi = juce::jmax (r, g, b);
            const auto lo = juce::jmin (r, g, b);

            // Also protects the two divisions below: from here on hi is at least 1 and the
            // saturation is above 0.
            if (hi == lo)
                continue; // grey (or black): no saturation to change

            const auto saturation = (float) (hi - lo) / (float) hi;
            // Capping the new saturation at 1 keeps channels from going below 0: 0.5 with a factor
            // of 3 gives a ratio of 2, not 3.
            const auto ratio = juce::jmin (1.0f, saturation * amount) / saturation;
            // For (200, 100, 50) and a factor of 0.7 the saturation is 0.75 and the ratio 0.7: red
            // stays 200, green becomes 200 - 0.7 × 100 = 130 and blue 200 - 0.7 × 150 = 95.
            const auto channel = [hi, ratio] (int c)
            { return (juce::uint8) juce::roundToInt ((float) hi - ratio * (float) (hi - c)); };

            juce::PixelARGB result (alpha, channel (r), channel (g), channel (b));
            result.premultiply();
            line[x] = result;
        }
    }
}
