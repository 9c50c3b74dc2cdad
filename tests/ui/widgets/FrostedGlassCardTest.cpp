#include "ui/widgets/FrostedGlassCard.h"
#include "ui/raster/StackBlur.h"

#include "theme/TemplateConstantsV2.h"

#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace FrostedGlassCardTests
{
/** A plain component filled with one colour, opaque or not. */
class Backdrop : public juce::Component
{
public:
    Backdrop (juce::Colour fillColour, bool opaque)
        : colour (fillColour)
    {
        setOpaque (opaque);
    }

    void paint (juce::Graphics& g) override
    {
        ++paints;
        g.fillAll (colour);

        if (onPaint)
            onPaint();
    }

    juce::Colour colour;
    int paints = 0;
    std::function<void()> onPaint;
};

class CountingCard : public FrostedGlassCard
{
public:
    void paintCardContent (juce::Graphics&) override { ++contentPaints; }
    int contentPaints = 0;
};

juce::Image paintCard (FrostedGlassCard& card, float scale = 1.0f)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) card.getWidth() * scale)),
                       juce::jmax (1, juce::roundToInt ((float) card.getHeight() * scale)), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    card.paint (g);
    return image;
}

/** A card showing only its inner fill: no tint, border, grain or glow. */
void showFillOnly (FrostedGlassCard& card)
{
    card.setTintColour (juce::Colours::transparentBlack);
    card.setBorderEnabled (false);
    card.setGlassEffectsEnabled (false);
}

class FrostedGlassCardTest : public WidgetTest::WidgetGuiTest
{
};

TEST_F (FrostedGlassCardTest, CapturesFromAnOpaqueParentAsFourBytePixels)
{
    Backdrop parent (juce::Colour (0xff3060c0u), true);
    parent.setBounds (0, 0, 400, 300);
    FrostedGlassCard card;
    card.setBounds (40, 30, 200, 160);

    card.captureBackgroundForArea (&parent, card.getBounds());

    ASSERT_TRUE (card.hasBackground());
    const auto& blurred = card.getBlurredBackground();
    EXPECT_EQ (blurred.getFormat(), juce::Image::ARGB);
    EXPECT_EQ (blurred.getWidth(), 50);
    EXPECT_EQ (blurred.getHeight(), 40);

    // A uniform source stays uniform under the blur; only the saturation changes (by 0.7).
    const auto expected = juce::Colour (0xff3060c0u).withMultipliedSaturation (0.7f);
    EXPECT_TRUE (WidgetTest::nearlyEqual (blurred.getPixelAt (25, 20), expected, 1))
        << blurred.getPixelAt (25, 20).toString() << " vs " << expected.toString();
    EXPECT_TRUE (WidgetTest::nearlyEqual (blurred.getPixelAt (0, 0), expected, 1));

    // And it shows inside the card (fill only), at every device scale.
    showFillOnly (card);
    card.captureBackgroundForArea (&parent, card.getBounds());
    const auto image = paintCard (card);
    EXPECT_TRUE (WidgetTest::nearlyEqual (image.getPixelAt (100, 80), juce::Colour (0xff3060c0u), 1))
        << image.getPixelAt (100, 80).toString();
}

TEST_F (FrostedGlassCardTest, CaptureEdgeCases)
{
    Backdrop parent (juce::Colours::orange, false);
    parent.setBounds (0, 0, 300, 200);
    FrostedGlassCard card;
    card.setBounds (0, 0, 120, 80);
    card.captureBackgroundForArea (&parent, { 10, 10, 120, 80 });
    ASSERT_TRUE (card.hasBackground());
    const auto before = card.getBlurredBackground();

    // Outside the source, empty, or without a source: the snapshot stays.
    card.captureBackgroundForArea (&parent, { 400, 400, 50, 50 });
    card.captureBackgroundForArea (&parent, { 10, 10, 0, 50 });
    card.captureBackgroundForArea (nullptr, { 10, 10, 50, 50 });
    EXPECT_TRUE (card.hasBackground());
    EXPECT_EQ (card.getBlurredBackground().getPixelData(), before.getPixelData());

    // A capture that cannot make an image removes the old one.
    card.setCaptureScale (0.0f);
    card.captureBackgroundForArea (&parent, { 10, 10, 120, 80 });
    EXPECT_FALSE (card.hasBackground());
    EXPECT_FALSE (card.getBlurredBackground().isValid());

    card.setCaptureScale (0.01f); // 120 × 0.01 rounds to 1, 80 × 0.01 to 1: still an image
    card.captureBackgroundForArea (&parent, { 10, 10, 120, 80 });
    EXPECT_TRUE (card.hasBackground());
    card.captureBackgroundForArea (&parent, { 10, 10, 120, 40 }); // 0.4 rounds to 0
    EXPECT_FALSE (card.hasBackground());

    // Settings that change what the snapshot holds drop it; a resize or move does too.
    card.setCaptureScale (0.25f);
    card.captureBackgroundForArea (&parent, { 10, 10, 120, 80 });
    card.setBlurRadius (8);
    EXPECT_FALSE (card.hasBackground());
    card.captureBackgroundForArea (&parent, { 10, 10, 120, 80 });
    card.setTintColour (juce::Colours::red);
    EXPECT_TRUE (card.hasBackground());
    card.setBounds (5, 0, 120, 80);
    EXPECT_FALSE (card.hasBackground());
}

TEST_F (FrostedGlassCardTest, HidesTheOwnerWhileCapturingAndIgnoresNestedCaptures)
{
    Backdrop parent (juce::Colours::darkblue, false);
    parent.setBounds (0, 0, 300, 200);
    Backdrop owner (juce::Colours::yellow, false);
    parent.addAndMakeVisible (owner);
    owner.setBounds (20, 20, 100, 100);
    owner.setAlpha (0.6f);

    FrostedGlassCard card, other;
    card.setHideDuringCapture (&owner);
    card.setBounds (0, 0, 100, 100);
    other.setBounds (0, 0, 100, 100);

    float alphaDuringCapture = -1.0f;
    parent.onPaint = [&]
    {
        alphaDuringCapture = owner.getAlpha();
        other.captureBackgroundForArea (&parent, { 0, 0, 100, 100 }); // ignored: a capture is running
    };

    card.captureBackgroundForArea (&parent, owner.getBounds());
    EXPECT_EQ (alphaDuringCapture, 0.0f);
    EXPECT_EQ (owner.getAlpha(), 0.6f);
    EXPECT_FALSE (other.hasBackground());

    // The owner did not paint itself into its own background.
    EXPECT_EQ (owner.paints, 0);

    // An owner that is already transparent is left alone.
    owner.setAlpha (0.0f);
    card.captureBackgroundForArea (&parent, owner.getBounds());
    EXPECT_EQ (owner.getAlpha(), 0.0f);

    // After the capture, captures work again.
    parent.onPaint = nullptr;
    other.captureBackgroundForArea (&parent, { 0, 0, 100, 100 });
    EXPECT_TRUE (other.hasBackground());
}

TEST_F (FrostedGlassCardTest, SaturationKeepsColoursWhenOneOrWhenEffectsAreOff)
{
    Backdrop parent (juce::Colour (0xffc03060u), true);
    parent.setBounds (0, 0, 200, 200);

    const struct
    {
        float saturation;
        bool effects;
        juce::Colour expected;
    } cases[] = {
        { 1.0f, true, juce::Colour (0xffc03060u) },
        { 0.7f, false, juce::Colour (0xffc03060u) },
        { 0.7f, true, juce::Colour (0xffc03060u).withMultipliedSaturation (0.7f) },
        { 0.0f, true, juce::Colour (0xffc0c0c0u) },
    };

    for (const auto& c : cases)
    {
        FrostedGlassCard card;
        card.setBounds (0, 0, 100, 100);
        card.setSaturation (c.saturation);
        card.setGlassEffectsEnabled (c.effects);
        card.captureBackgroundForArea (&parent, { 0, 0, 100, 100 });
        EXPECT_TRUE (WidgetTest::nearlyEqual (card.getBlurredBackground().getPixelAt (10, 10), c.expected, 1))
            << c.saturation << " " << c.effects << ": " << card.getBlurredBackground().getPixelAt (10, 10).toString();
    }

    // The pass keeps alpha and works on translucent pixels alike.
    juce::Image translucent (juce::Image::ARGB, 2, 1, true);
    translucent.setPixelAt (0, 0, juce::Colour (0x80ff0000u));
    FrostedGlassCard::applySaturation (translucent, 0.5f);
    // (premultiplied storage at alpha 128 loses a few steps on the way in and out)
    EXPECT_TRUE (WidgetTest::nearlyEqual (translucent.getPixelAt (0, 0), juce::Colour (0x80ff8080u), 5))
        << translucent.getPixelAt (0, 0).toString();
}

TEST_F (FrostedGlassCardTest, SaturationPassAgreesWithTheColourConversion)
{
    // The pass works on the channels directly; JUCE's own HSB round trip per pixel is the
    // reference. Both unpremultiply and premultiply alike, so they may differ by a rounding step.
    juce::Random random (11);
    juce::Image image (juce::Image::ARGB, 64, 64, true);

    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const auto alpha = y < 40 ? 255 : random.nextInt (256); // mostly opaque, as captures are
            image.setPixelAt (
                x, y, juce::Colour ((juce::uint32) random.nextInt() & 0x00ffffffu).withAlpha ((juce::uint8) alpha));
        }

    for (const auto factor : { 0.0f, 0.55f, 0.7f, 1.0f, 1.8f })
    {
        auto pass = image.createCopy();
        FrostedGlassCard::applySaturation (pass, factor);
        const juce::Image::BitmapData stored (pass, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
            {
                // Compared as stored (premultiplied): reading a translucent pixel back loses steps.
                const auto expected = image.getPixelAt (x, y).withMultipliedSaturation (factor).getPixelARGB();
                const auto got = *reinterpret_cast<const juce::PixelARGB*> (stored.getPixelPointer (x, y));
                const auto difference = juce::jmax (
                    std::abs (got.getRed() - expected.getRed()), std::abs (got.getGreen() - expected.getGreen()),
                    std::abs (got.getBlue() - expected.getBlue()), std::abs (got.getAlpha() - expected.getAlpha()));
                ASSERT_LE (difference, 1) << factor << " at " << x << "," << y;
            }
    }
}

TEST_F (FrostedGlassCardTest, GrainIsTheSeededGeneratorAtAlphaForty)
{
    const auto texture = FrostedGlassCard::createNoiseTexture (64, 64);
    ASSERT_EQ (texture.getFormat(), juce::Image::ARGB);

    // juce::Random's 48-bit linear congruential step, written out: v = bits 40 to 47 of the state.
    juce::uint64 state = 42;
    const juce::Image::BitmapData data (texture, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            state = (state * 25214903917ull + 11ull) & 0xffffffffffffull;
            const auto v = (juce::uint32) ((state >> 40) & 0xff);
            const auto premultiplied = (juce::uint8) ((v * 40 + 127) >> 8);
            const auto* p = reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (x, y));
            ASSERT_EQ (p->getAlpha(), 40) << x << "," << y;
            ASSERT_EQ (p->getRed(), premultiplied) << x << "," << y;
            ASSERT_EQ (p->getGreen(), premultiplied);
            ASSERT_EQ (p->getBlue(), premultiplied);
        }
}

TEST_F (FrostedGlassCardTest, FallbackFillFollowsItsModeAndCanBeOff)
{
    using namespace TemplateConstantsV2;
    const auto savedPrimary = Text::PRIMARY;

    const struct
    {
        int mode;
        juce::Colour primary;
        juce::Colour expected;
    } cases[] = {
        { 0, juce::Colours::white, FrostedGlass::FALLBACK_BG },
        { 1, juce::Colour (0xff7f7f7fu), WhiteAlpha::A80 }, // largest channel 127: dark text
        { 1, juce::Colour (0xff808080u), BlackAlpha::A85 }, // 128: light text
        { 2, juce::Colours::black, FrostedGlass::FALLBACK_BG },
    };

    for (const auto& c : cases)
    {
        Text::PRIMARY = c.primary;
        FrostedGlassCard card;
        card.setBounds (0, 0, 60, 40);
        showFillOnly (card);
        card.setFallbackColourMode (c.mode);
        const auto image = paintCard (card);
        EXPECT_TRUE (WidgetTest::nearlyEqual (image.getPixelAt (30, 20), c.expected, 3))
            << "mode " << c.mode << ": " << image.getPixelAt (30, 20).toString() << " vs " << c.expected.toString();
    }

    Text::PRIMARY = savedPrimary;

    // Without a fallback the inside stays empty (no grain, no tint); border and glow are drawn.
    FrostedGlassCard empty;
    empty.setBounds (0, 0, 80, 60);
    empty.setFallbackFillEnabled (false);
    empty.setRadialGlowEnabled (false);
    const auto image = paintCard (empty);
    EXPECT_EQ (image.getPixelAt (40, 30).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (40, 0).getAlpha(), 0);

    empty.setRadialGlowEnabled (true);
    EXPECT_GT (paintCard (empty).getPixelAt (40, 30).getAlpha(), 0);
}

TEST_F (FrostedGlassCardTest, DefaultCardShowsFallbackUnderGrainTintBorderAndGlow)
{
    CountingCard card;
    card.setBounds (0, 0, 200, 120);
    const auto image = paintCard (card);
    WidgetTest::savePng (image, "tessary-frosted-card.png");

    EXPECT_EQ (card.contentPaints, 1);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0); // outside the rounded corner

    // Centre: the fallback with the tint and glow over it, not blank; the rim carries the border.
    const auto centre = image.getPixelAt (100, 60);
    EXPECT_GT (centre.getAlpha(), 200);
    EXPECT_FALSE (WidgetTest::nearlyEqual (image.getPixelAt (100, 1), centre, 4));

    // Zero size: nothing at all, not even the content.
    CountingCard flat;
    flat.setBounds (0, 0, 0, 50);
    juce::Image blank (juce::Image::ARGB, 10, 10, true);
    juce::Graphics g (blank);
    flat.paint (g);
    EXPECT_EQ (flat.contentPaints, 0);
    EXPECT_FALSE (flat.getCachedCard().isValid());
}

TEST_F (FrostedGlassCardTest, PaintDrawsExactlyTheComposedCard)
{
    // The paint draws the composed card in parts (opaque parts copied from RGB, corners blended):
    // into a transparent ARGB image they must give the composed card byte for byte, and into an
    // RGB image its opaque pixels.
    Backdrop opaqueParent (juce::Colour (0xff2a4f8cu), true);
    Backdrop translucentParent (juce::Colour (0x802a4f8cu), false);
    opaqueParent.setBounds (0, 0, 300, 200);
    translucentParent.setBounds (0, 0, 300, 200);

    const struct
    {
        Backdrop* parent;
        int width, height;
        float scale;
        bool border;
    } cases[] = {
        { &opaqueParent, 160, 120, 1.0f, true },      { &opaqueParent, 160, 120, 2.0f, true },
        { &opaqueParent, 160, 96, 1.5f, false },      { &opaqueParent, 20, 120, 1.0f, true }, // no strips
        { &translucentParent, 160, 120, 1.0f, true }, { nullptr, 160, 120, 1.0f, true },      // fallback
    };

    for (const auto& c : cases)
    {
        FrostedGlassCard card;
        card.setBounds (0, 0, c.width, c.height);
        card.setBorderEnabled (c.border);

        if (c.parent != nullptr)
            card.captureBackgroundForArea (c.parent, { 20, 20, c.width, c.height });

        const auto painted = paintCard (card, c.scale);
        const auto& composed = card.getCachedCard();
        ASSERT_EQ (painted.getBounds(), composed.getBounds());

        juce::Image rgb (juce::Image::RGB, composed.getWidth(), composed.getHeight(), true);
        {
            juce::Graphics g (rgb);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            card.paint (g);
        }

        int differentArgb = 0, differentOpaque = 0, opaque = 0;

        for (int y = 0; y < composed.getHeight(); ++y)
            for (int x = 0; x < composed.getWidth(); ++x)
            {
                const auto expected = composed.getPixelAt (x, y);
                differentArgb += painted.getPixelAt (x, y) != expected ? 1 : 0;

                if (expected.getAlpha() == 255)
                {
                    ++opaque;
                    differentOpaque += rgb.getPixelAt (x, y) != expected ? 1 : 0;
                }
            }

        const auto name = juce::String (c.width) + " x " + juce::String (c.height) + " at " + juce::String (c.scale);
        EXPECT_EQ (differentArgb, 0) << name;
        EXPECT_EQ (differentOpaque, 0) << name;
        EXPECT_GT (opaque, 0) << name;
    }
}

TEST_F (FrostedGlassCardTest, CachedCardIsReusedWithinAHundredthOfTheScale)
{
    CountingCard card;
    card.setBounds (0, 0, 100, 60);

    paintCard (card, 2.0f);
    EXPECT_EQ (card.getCompositionCount(), 1);
    EXPECT_EQ (card.getCachedCard().getWidth(), 200);

    paintCard (card, 2.005f);
    EXPECT_EQ (card.getCompositionCount(), 1);

    paintCard (card, 2.02f);
    EXPECT_EQ (card.getCompositionCount(), 2);
    EXPECT_EQ (card.getCachedCard().getWidth(), 202);

    paintCard (card, 2.02f);
    EXPECT_EQ (card.getCompositionCount(), 2);

    // A setter or a resize invalidates it; the content is drawn on every paint.
    card.setCornerRadius (4.0f);
    paintCard (card, 2.02f);
    EXPECT_EQ (card.getCompositionCount(), 3);
    card.setBounds (0, 0, 100, 61);
    paintCard (card, 2.02f);
    EXPECT_EQ (card.getCompositionCount(), 4);
    EXPECT_EQ (card.contentPaints, 6);
}

TEST_F (FrostedGlassCardTest, ComposedPixelsMatchTheLayersDrawnOneByOne)
{
    // The card composes its layers pixel by pixel; the same layers drawn with JUCE's Graphics, in
    // the same order, must give the same picture (within rounding).
    Backdrop parent (juce::Colour (0xff2a4f8cu), true);
    parent.setBounds (0, 0, 300, 200);
    parent.onPaint = nullptr;

    FrostedGlassCard card;
    card.setBounds (0, 0, 160, 120);
    card.setNoiseOpacity (0.5f); // strong enough to see a mismatch of the grain's tiling
    card.captureBackgroundForArea (&parent, { 20, 20, 160, 120 });
    const auto composed = paintCard (card);

    juce::Image reference (juce::Image::ARGB, 160, 120, true);
    {
        using namespace TemplateConstantsV2;
        juce::Graphics g (reference);
        juce::Path shape;
        shape.addRoundedRectangle (0.0f, 0.0f, 160.0f, 120.0f, 12.0f, 12.0f, true, true, true, true);
        {
            juce::Graphics::ScopedSaveState inside (g);
            g.reduceClipRegion (shape);
            g.drawImageTransformed (
                card.getBlurredBackground(),
                juce::AffineTransform::scale (160.0f / (float) card.getBlurredBackground().getWidth(),
                                              120.0f / (float) card.getBlurredBackground().getHeight()));
            card.paintNoise (g, { 160.0f, 120.0f });
            g.setColour (FrostedGlass::TINT_DEFAULT);
            g.fillRect (0, 0, 160, 120);
        }
        juce::ColourGradient border;
        border.point1 = { 0.0f, 0.0f };
        border.point2 = { 160.0f, 120.0f };
        border.addColour (0.0, DialogOverlay::BORDER_1);
        border.addColour (0.5, DialogOverlay::BORDER_2);
        border.addColour (1.0, DialogOverlay::BORDER_3);
        g.setGradientFill (border);
        g.drawRoundedRectangle (0.0f, 0.0f, 160.0f, 120.0f, 12.0f, 2.0f);
        g.reduceClipRegion (shape);
        g.setGradientFill (juce::ColourGradient (DialogOverlay::RADIAL_CENTER, 80.0f, 60.0f, DialogOverlay::RADIAL_EDGE,
                                                 80.0f + 0.6f * 120.0f, 60.0f, true));
        g.fillRect (0, 0, 160, 120);
    }

    WidgetTest::savePng (composed, "tessary-card-composed.png");
    int worst = 0;

    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
        {
            const auto a = composed.getPixelAt (x, y), b = reference.getPixelAt (x, y);
            const auto inCorner = (x < 12 || x >= 148) && (y < 12 || y >= 108);
            const auto tolerance = inCorner ? 40 : 6; // antialiasing of the corners differs a little
            const auto difference =
                juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                            std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()));
            worst = inCorner ? worst : juce::jmax (worst, difference);
            ASSERT_LE (difference, tolerance) << x << "," << y << ": " << a.toString() << " vs " << b.toString();
        }

    EXPECT_LE (worst, 6);
}
} // namespace FrostedGlassCardTests
