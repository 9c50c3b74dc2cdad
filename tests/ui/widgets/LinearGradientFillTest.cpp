/*
 * Holds the custom gradient fill of rounded rectangles against JUCE's own, pixel by pixel. Each
 * case paints two images that share backdrop, origin, clip and scale and differ only in the fill
 * call. The largest channel difference between them must stay within the tolerance of that case.
 */
#include "ui/widgets/LinearGradientFill.h"

#include <gtest/gtest.h>

#include <functional>

namespace LinearGradientFillTests
{
// Size before scaling: at scale 2 the image is 520 × 340. A 220 × 140 shape moved by (13, 7) ends
// at (233, 147), so its far edges stay inside.
constexpr int SIZE_W = 260;
constexpr int SIZE_H = 170;

/** Paints into an image over a patterned background, with the context moved and clipped as a
    component's paint would find it. */
juce::Image paintWith (float scale, juce::Rectangle<int> clip, const std::function<void (juce::Graphics&)>& paint)
{
    // The software image type keeps both paintings on JUCE's software renderer instead of a
    // platform's native one.
    juce::Image image (juce::Image::ARGB, juce::roundToInt (SIZE_W * scale), juce::roundToInt (SIZE_H * scale), true,
                       juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));

    for (int y = 0; y < SIZE_H; y += 10)
        for (int x = 0; x < SIZE_W; x += 10)
        {
            // Neighbouring cells differ in red or green, and alpha 200 leaves the backdrop
            // translucent, so errors in blending or in the resulting alpha show up too.
            g.setColour (juce::Colour ((juce::uint8) (x % 256), (juce::uint8) (y % 256), 90, (juce::uint8) 200));
            g.fillRect (x, y, 10, 10);
        }

    // The origin moves first, so the clip is read in the moved coordinates: { 30, 20, 90, 60 }
    // covers x 43 to 133 and y 27 to 87 of the unscaled image.
    g.setOrigin (13, 7);
    g.reduceClipRegion (clip);
    paint (g);

    // The fill left behind is the gradient: a rectangle drawn with it must match as well.
    g.fillRect (juce::Rectangle<int> (2, 2, 30, 12));
    // In the clipped case that rectangle spans y 2 to 14, above the clip's top at 20, so only the
    // shape itself is compared there.
    return image;
}

// Returns the worst difference of a single channel, not a sum: (10, 20, 90, 200) against (10, 22,
// 90, 199) gives 2. Both images must have the same size, as the loops follow the first.
int largestDifference (const juce::Image& a, const juce::Image& b)
{
    int worst = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            worst = juce::jmax (
                worst, juce::jmax (std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                   std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha())));
        }

    return worst;
}

TEST (LinearGradientFillTest, MatchesJuceGradientFillOfTheRoundedRectangle)
{
    // Comes first so that JUCE is shut down only after the images and gradients are gone.
    const juce::ScopedJuceInitialiser_GUI gui;

    juce::ColourGradient diagonal (juce::Colour (0x574e198eu), 0.0f, 0.0f, juce::Colour (0x7a3f1e4fu), 220.0f, 140.0f,
                                   false);
    juce::ColourGradient fourStops (juce::Colour (0x857f39d0u), 0.0f, 0.0f, juce::Colour (0xf56b1ae5u), 220.0f, 140.0f,
                                    false);
    // The cases copy their gradients, so the stops have to be added before the table. Green climbs
    // from 57 to 220 within the first 8 percent, a much steeper run than in the two-colour
    // gradients.
    fourStops.addColour (0.08, juce::Colour (0x99dcdcdcu));
    fourStops.addColour (0.87, juce::Colour (0xb2747474u));

    const struct
    {
        const char* name;
        juce::ColourGradient gradient;
        juce::Rectangle<float> bounds;
        float radius;
        juce::Rectangle<int> clip;
        float scale;
        int tolerance;
    } cases[] = {
        // A gradient entry can land one step apart where JUCE rounds in device coordinates; with
        // two colours 256 entries apart a step is under one level, between far stops a few.
        { "diagonal", diagonal, { 0.0f, 0.0f, 220.0f, 140.0f }, 15.0f, { 0, 0, 400, 400 }, 1.0f, 1 },
        { "four stops", fourStops, { 0.0f, 0.0f, 220.0f, 140.0f }, 15.0f, { 0, 0, 400, 400 }, 1.0f, 3 },
        { "clipped", diagonal, { 0.0f, 0.0f, 220.0f, 140.0f }, 15.0f, { 30, 20, 90, 60 }, 1.0f, 1 },
        { "fractional bounds", diagonal, { 3.5f, 2.25f, 200.5f, 120.75f }, 9.0f, { 0, 0, 400, 400 }, 1.0f, 1 },
        { "vertical",
          juce::ColourGradient (juce::Colours::red.withAlpha (0.4f), 0.0f, 0.0f, juce::Colours::blue, 0.0f, 140.0f,
                                false),
          { 0.0f, 0.0f, 220.0f, 140.0f },
          15.0f,
          { 0, 0, 400, 400 },
          1.0f,
          1 },
        { "horizontal",
          juce::ColourGradient (juce::Colours::red.withAlpha (0.4f), 0.0f, 0.0f, juce::Colours::blue, 220.0f, 0.0f,
                                false),
          { 0.0f, 0.0f, 220.0f, 140.0f },
          15.0f,
          { 0, 0, 400, 400 },
          1.0f,
          1 },
        { "scale 2 (JUCE's own path)", diagonal, { 0.0f, 0.0f, 220.0f, 140.0f }, 15.0f, { 0, 0, 400, 400 }, 2.0f, 0 },
    };

    for (const auto& c : cases)
    {
        const auto reference = paintWith (c.scale, c.clip,
                                          [&c] (juce::Graphics& g)
                                          {
                                              g.setGradientFill (c.gradient);
                                              g.fillRoundedRectangle (c.bounds, c.radius);
                                          });
        const auto fast = paintWith (c.scale, c.clip,
                                     [&c] (juce::Graphics& g)
                                     { LinearGradientFill::fillRoundedRectangle (g, c.gradient, c.bounds, c.radius); });

        EXPECT_LE (largestDifference (reference, fast), c.tolerance) << c.name;
    }
}
} // namespace LinearGradientFillTests
