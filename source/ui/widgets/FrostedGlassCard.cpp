#include "ui/widgets/FrostedGlassCard.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/StackBlur.h"

namespace
{
constexpr int NOISE_TEXTURE_SIZE = 64;
constexpr juce::int64 NOISE_SEED = 42;
constexpr juce::uint8 NOISE_ALPHA = 40;
constexpr float SCALE_TOLERANCE = 0.01f;
constexpr float GLOW_REACH_OF_HEIGHT = 0.6f;

const juce::Image& getNoiseTexture()
{
    // Made once per process and shared by every card.
    static const juce::Image texture = FrostedGlassCard::createNoiseTexture (NOISE_TEXTURE_SIZE, NOISE_TEXTURE_SIZE);
    return texture;
}
} // namespace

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
    if (dropSnapshot)
        hasBlurredBackground = false;

    cacheValid = false;
    repaint();
}

void FrostedGlassCard::setBlurRadius (int radius)
{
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
    if (glassEffectsEnabled == enabled)
        return;

    glassEffectsEnabled = enabled;
    invalidate (true);
}

void FrostedGlassCard::setNoiseOpacity (float opacity)
{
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

    sCaptureInProgress = true;

    // The card (or its owner) must not paint itself into its own background.
    juce::Component& hidden = hideDuringCapture != nullptr ? *hideDuringCapture : *this;
    const auto previousAlpha = hidden.getAlpha();
    const bool hide = previousAlpha > 0.0f;

    if (hide)
        hidden.setAlpha (0.0f);

    juce::Image snapshot;

    if (captureScale > 0.0f && juce::roundToInt ((float) clipped.getWidth() * captureScale) >= 1
        && juce::roundToInt ((float) clipped.getHeight() * captureScale) >= 1)
    {
        snapshot = source->createComponentSnapshot (clipped, true, captureScale);

        if (snapshot.isValid())
        {
            // An opaque source gives a three-byte RGB snapshot; the blur works on four-byte pixels.
            if (snapshot.getFormat() != juce::Image::ARGB)
                snapshot = snapshot.convertedToFormat (juce::Image::ARGB);

            StackBlur::apply (snapshot, juce::jmax (1, juce::roundToInt (captureScale * (float) blurRadius)));
        }
    }

    blurredBackground = snapshot;

    if (hide)
        hidden.setAlpha (previousAlpha);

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

    if (! cacheValid || ! cachedCard.isValid() || cachedBounds != getLocalBounds()
        || std::abs (scale - cachedScale) >= SCALE_TOLERANCE)
        composeCard (scale);

    if (! g.getClipBounds().isEmpty())
        g.drawImageTransformed (cachedCard,
                                juce::AffineTransform::scale ((float) width / (float) cachedCard.getWidth(),
                                                              (float) height / (float) cachedCard.getHeight()));

    paintCardContent (g);
}

void FrostedGlassCard::paintCardContent (juce::Graphics&) {}

juce::Colour FrostedGlassCard::getFallbackColour() const
{
    using namespace TemplateConstantsV2;

    if (fallbackColourMode == 1)
        return Text::PRIMARY.getBrightness() < 0.5f ? WhiteAlpha::A80 : BlackAlpha::A85;

    return FrostedGlass::FALLBACK_BG;
}

void FrostedGlassCard::composeCard (float scale)
{
    using namespace TemplateConstantsV2;

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto bounds = juce::Rectangle<float> (w, h);

    cachedCard = juce::Image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt (w * scale)),
                              juce::jmax (1, juce::roundToInt (h * scale)), true);
    juce::Graphics g (cachedCard);
    g.addTransform (juce::AffineTransform::scale (scale));

    juce::Path card;
    card.addRoundedRectangle (0.0f, 0.0f, w, h, cornerRadius, cornerRadius, true, true, true, true);

    {
        juce::Graphics::ScopedSaveState inside (g);
        g.reduceClipRegion (card);

        bool filled = false;

        if (hasBlurredBackground && blurredBackground.isValid())
        {
            g.drawImageTransformed (blurredBackground,
                                    juce::AffineTransform::scale (w / (float) blurredBackground.getWidth(),
                                                                  h / (float) blurredBackground.getHeight()));
            filled = true;
        }
        else if (fallbackFillEnabled)
        {
            g.setColour (getFallbackColour());
            g.fillRect (bounds);
            filled = true;
        }

        if (filled)
        {
            if (glassEffectsEnabled && noiseOpacity > 0.0f)
                paintNoise (g, bounds);

            g.setColour (tintColour);
            g.fillRect (bounds);
        }
    }

    if (borderEnabled && borderWidth > 0.0f)
    {
        juce::ColourGradient gradient;
        gradient.point1 = { 0.0f, 0.0f };
        gradient.point2 = { w, h };

        if (borderGradientStyle == 1)
        {
            gradient.addColour (0.0, RoundedPanel::BORDER_GRADIENT_1);
            gradient.addColour (0.08, RoundedPanel::BORDER_GRADIENT_2);
            gradient.addColour (0.87, RoundedPanel::BORDER_GRADIENT_3);
            gradient.addColour (1.0, RoundedPanel::BORDER_GRADIENT_4);
        }
        else
        {
            gradient.addColour (0.0, DialogOverlay::BORDER_1);
            gradient.addColour (0.5, DialogOverlay::BORDER_2);
            gradient.addColour (1.0, DialogOverlay::BORDER_3);
        }

        g.setGradientFill (gradient);
        g.drawRoundedRectangle (bounds, cornerRadius, borderWidth);
    }

    if (glassEffectsEnabled && radialGlowEnabled)
    {
        juce::Graphics::ScopedSaveState glow (g);
        g.reduceClipRegion (card);
        g.setGradientFill (juce::ColourGradient (DialogOverlay::RADIAL_CENTER, w / 2.0f, h / 2.0f,
                                                 DialogOverlay::RADIAL_EDGE, w / 2.0f + GLOW_REACH_OF_HEIGHT * h,
                                                 h / 2.0f, true));
        g.fillRect (bounds);
    }

    cachedBounds = getLocalBounds();
    cachedScale = scale;
    cacheValid = true;
}

void FrostedGlassCard::paintNoise (juce::Graphics& g, juce::Rectangle<float> area) const
{
    g.setTiledImageFill (getNoiseTexture(), 0, 0, noiseOpacity);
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
    juce::Image texture (juce::Image::ARGB, width, height, true);
    juce::Random random (NOISE_SEED);
    const juce::Image::BitmapData data (texture, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const auto level = (juce::uint32) random.nextInt (256);
            const auto premultiplied = (juce::uint8) ((level * NOISE_ALPHA + 127) >> 8);
            reinterpret_cast<juce::PixelARGB*> (data.getPixelPointer (x, y))
                ->setARGB (NOISE_ALPHA, premultiplied, premultiplied, premultiplied);
        }
    }

    return texture;
}

void FrostedGlassCard::applySaturation (juce::Image& image, float factor)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < data.height; ++y)
        for (int x = 0; x < data.width; ++x)
            data.setPixelColour (x, y, data.getPixelColour (x, y).withMultipliedSaturation (factor));
}
