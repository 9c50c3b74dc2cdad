/*
 * Composes small glass cards into an image and checks the pixel at the centre, the image size and
 * the compositor's layers. The look has its other effects switched off, so the centre shows the
 * fill alone: the snapshot when one is given, otherwise the fallback colour or nothing. The second
 * test composes repeatedly into one image to pin when its pixel storage is kept, then releases the
 * layers.
 */
#include "ui/widgets/FrostedGlassCompositor.h"

#include "theme/TemplateConstantsV2.h"

#include <gtest/gtest.h>

namespace
{
/** A look that shows only the inner fill: no tint, border, grain or glow. */
FrostedGlassCompositor::Look fillOnlyLook (int width, int height, float scale)
{
    FrostedGlassCompositor::Look look;
    look.width = width;
    look.height = height;
    look.scale = scale;
    look.tintColour = juce::Colours::transparentBlack;
    look.borderEnabled = false;
    look.glassEffectsEnabled = false;
    return look;
}

/** The premultiplied pixel at the image's centre, as stored. */
juce::uint32 centreOf (const juce::Image& image)
{
    // Reading through PixelARGB is valid only for an image in ARGB format. It takes the stored
    // premultiplied value, so the comparison has no rounding from converting back to a plain
    // colour.
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    return reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (data.width / 2, data.height / 2))
        ->getNativeARGB();
}

TEST (FrostedGlassCompositor, FillsFromTheSnapshotOrTheFallbackWithoutAComponent)
{
    const auto fallback = TemplateConstantsV2::FrostedGlass::FALLBACK_BG;
    // One flat colour, so scaling the 20 by 15 snapshot up to the card cannot change what the
    // centre shows.
    juce::Image snapshot (juce::Image::ARGB, 20, 15, false);
    snapshot.clear (snapshot.getBounds(), juce::Colour (0xff2a4f8cu));

    const struct
    {
        const char* name;
        bool withSnapshot, fallbackOn;
        int fallbackMode;
        juce::Colour centre;
    } cases[] = {
        { "snapshot", true, true, 0, juce::Colour (0xff2a4f8cu) },
        { "snapshot, fallback off", true, false, 0, juce::Colour (0xff2a4f8cu) },
        { "fallback", false, true, 0, fallback },
        { "nothing", false, false, 0, juce::Colours::transparentBlack },
        { "fallback against the text colour", false, true, 1, FrostedGlassCompositor::fallbackColour (1) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FrostedGlassCompositor compositor;
        auto look = fillOnlyLook (80, 60, 2.0f);
        look.fallbackFillEnabled = c.fallbackOn;
        look.fallbackColourMode = c.fallbackMode;

        juce::Image card;
        compositor.compose (card, look, c.withSnapshot ? &snapshot : nullptr);

        // The image is in physical pixels: 80 by 60 at scale 2 gives 160 by 120.
        ASSERT_EQ (card.getBounds(), juce::Rectangle<int> (0, 0, 160, 120));
        EXPECT_EQ (centreOf (card), c.centre.getPixelARGB().getNativeARGB());
        EXPECT_FALSE (compositor.getPieces().empty());
    }

    EXPECT_EQ (FrostedGlassCompositor::fallbackColour (0), fallback);
}

TEST (FrostedGlassCompositor, KeepsTheImageOfTheSameSizeAndDropsItsLayersOnRelease)
{
    FrostedGlassCompositor compositor;
    juce::Image card;
    const auto look = fillOnlyLook (50, 40, 1.0f);

    compositor.compose (card, look, nullptr);
    // The address of the pixel storage shows whether the second compose drew into the same image
    // or allocated another.
    const auto* first = card.getPixelData();
    compositor.compose (card, look, nullptr);
    EXPECT_EQ (card.getPixelData(), first);

    compositor.compose (card, fillOnlyLook (51, 40, 1.0f), nullptr);
    EXPECT_EQ (card.getWidth(), 51);

    compositor.release();
    EXPECT_TRUE (compositor.getPieces().empty());
}
} // namespace
