/*
 * Decodes the pictures embedded in BackgroundArt and checks their pixels: size and format, hue
 * families, peak opacity and where the content lies. One table of expected values drives the first
 * two tests, while the layer and wave tests name their pictures directly. The hue test samples
 * anchors from the whole picture, recolours a thinned copy and measures where each original hue
 * family ended up. The last test parses the logo's SVG text and compares path bounds. The tests
 * share no mutable state, so they can run in any order.
 */
#include "theme/TemplateConstantsV2Default.h"
#include "ui/backgrounds/BackgroundArt.h"
#include "ui/backgrounds/BackgroundImageRecolorer.h"
#include "ui/backgrounds/BackgroundPixels.h"
#include "ui/backgrounds/BackgroundTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

// The generated pictures must suit the recolourer: two hue families (violet 0.70, the darker, and
// magenta 0.86), saturated, apart from each other; and each must look as its background expects.

namespace
{
using Recolorer = BackgroundImageRecolorer;

// Hues are fractions of a full turn, so 0.70 is 252 degrees. The two families lie 0.16 apart,
// which leaves room for a window of 0.05 around each without overlap.
constexpr float VIOLET = 0.70f;
constexpr float MAGENTA = 0.86f;

struct Picture
{
    const char* name;
    BackgroundArt::Blob blob;
    int width, height;
    juce::Image::PixelFormat format;
    // False keeps a picture out of the hue test. The top layer is nearly grey, so it has no hue
    // families to find.
    bool coloured;
};

std::vector<Picture> pictures()
{
    return {
        { "base", BackgroundArt::verevovedBase(), 1520, 1354, juce::Image::RGB, true },
        { "overlay", BackgroundArt::verevovedOverlay(), 1520, 1354, juce::Image::ARGB, true },
        { "top", BackgroundArt::verevovedTop(), 1520, 1354, juce::Image::ARGB, false },
        { "plenara", BackgroundArt::plenaraWave(), 3510, 477, juce::Image::ARGB, true },
        { "ripples", BackgroundArt::ripplesWave(), 2688, 721, juce::Image::ARGB, true },
        { "terrain", BackgroundArt::terrainWave(), 2688, 752, juce::Image::ARGB, true },
        { "pulse", BackgroundArt::pulseWave(), 3038, 1248, juce::Image::ARGB, true },
    };
}

// Gives an invalid image when the data cannot be decoded. Only the size and format test asserts
// validity, so look at its result first when several tests fail together.
juce::Image decode (const BackgroundArt::Blob& blob)
{
    return juce::ImageFileFormat::loadFrom (blob.data, static_cast<size_t> (blob.size));
}

/** Calls visit (x, y, colour) for every step-th pixel of every step-th row. */
void forEachPixel (const juce::Image& image, int step, const std::function<void (int, int, juce::Colour)>& visit)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

    // A step of 2 visits about a quarter of the pixels. Use 1 where a single extreme pixel
    // matters, as for the peak alpha checks.
    for (int y = 0; y < data.height; y += step)
        for (int x = 0; x < data.width; x += step)
            visit (x, y, BackgroundPixels::read (data.pixelFormat, data.getPixelPointer (x, y)));
}

/** Every step-th pixel of the picture, as a smaller picture of the same format (the recolourer
    treats each pixel alone, so this recolours exactly as the whole picture would). */
juce::Image everyNthPixel (const juce::Image& image, int step)
{
    // The integer division drops the remainder, so every source index stays in range: 1520 / 3
    // gives 506 columns, and the last one reads source column 505 * 3 = 1515.
    juce::Image sub (image.getFormat(), image.getWidth() / step, image.getHeight() / step, true,
                     juce::SoftwareImageType());
    const juce::Image::BitmapData from (image, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData to (sub, juce::Image::BitmapData::writeOnly);

    // Copies the stored bytes instead of going through juce::Colour, so no rounding can shift a
    // colour before it is recoloured.
    for (int y = 0; y < to.height; ++y)
        for (int x = 0; x < to.width; ++x)
            std::memcpy (to.getPixelPointer (x, y), from.getPixelPointer (x * step, y * step),
                         static_cast<size_t> (to.pixelStride));

    return sub;
}

/** The weighted circular mean hue that the pixels of one family (by their original hue) take in
    the recoloured picture. */
float familyHueAfter (const juce::Image& before, const juce::Image& after, float familyHue)
{
    // Both pictures must have the same size: the loops run over the first and read the second at
    // the same coordinates.
    const juce::Image::BitmapData a (before, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b (after, juce::Image::BitmapData::readOnly);
    double sx = 0.0, sy = 0.0;

    for (int y = 0; y < a.height; ++y)
    {
        for (int x = 0; x < a.width; ++x)
        {
            const auto original =
                BackgroundPixels::hsbOf (BackgroundPixels::read (a.pixelFormat, a.getPixelPointer (x, y)));
            // Vivid, bright pixels count most. The hue of a dull or dark pixel is mostly rounding
            // noise, and below 0.04 it is left out.
            const auto weight = original.saturation * original.brightness;

            // Membership depends on the original hue alone, so a pixel stays in its family
            // whatever colour it was given.
            if (weight < 0.04f || BackgroundTest::hueDistance (original.hue, familyHue) > 0.05f)
                continue;

            const auto now = BackgroundPixels::hsbOf (BackgroundPixels::read (b.pixelFormat, b.getPixelPointer (x, y)));
            // Hue is an angle, so the pixels are summed as vectors. Hues 0.98 and 0.02 then
            // average to 0, where a plain mean would give 0.5.
            sx += weight * std::cos (2.0 * juce::MathConstants<double>::pi * now.hue);
            sy += weight * std::sin (2.0 * juce::MathConstants<double>::pi * now.hue);
        }
    }

    // atan2 covers half a turn to either side of 0, so a negative result moves up by one turn:
    // -0.3 becomes 0.7. If no pixel belonged to the family, the result is 0.
    auto mean = static_cast<float> (std::atan2 (sy, sx) / (2.0 * juce::MathConstants<double>::pi));
    return mean < 0.0f ? mean + 1.0f : mean;
}

/** Share of the picture's alpha (or brightness, for an opaque one) inside the area. */
double shareOfInk (const juce::Image& image, const std::function<bool (int, int)>& inside)
{
    double all = 0.0, in = 0.0;
    // Only even rows and columns are visited, so a narrow area must be at least two pixels wide to
    // be seen. The bottom two rows of a picture 477 high are 475 and 476, and 476 is the one
    // counted.
    forEachPixel (image, 2,
                  [&] (int x, int y, juce::Colour c)
                  {
                      const auto ink = static_cast<double> (c.getAlpha());
                      all += ink;
                      in += inside (x, y) ? ink : 0.0;
                  });
    // A wholly transparent picture gives 0 instead of dividing by zero. That fails the checks for
    // a share above 0 but passes those for a share below a limit.
    return all > 0.0 ? in / all : 0.0;
}
} // namespace

TEST (BackgroundArt, PicturesHaveTheirSizesAndFormats)
{
    for (const auto& p : pictures())
    {
        SCOPED_TRACE (p.name);
        // The assertions come before the steps that need them, and a failed one ends the whole
        // test, leaving later pictures unchecked. The expectations below let the loop go on.
        ASSERT_NE (p.blob.data, nullptr);
        ASSERT_GT (p.blob.size, 0);
        const auto image = decode (p.blob);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), p.width);
        EXPECT_EQ (image.getHeight(), p.height);
        EXPECT_EQ (image.getFormat(), p.format);
    }
}

TEST (BackgroundArt, ColouredPicturesGiveTheTwoHueFamiliesAndFollowTheAccents)
{
    const auto factoryA = TemplateConstantsV2Default::CorePalette::ACCENT_PURPLE;
    const auto factoryB = TemplateConstantsV2Default::CorePalette::ACCENT_PINK;
    const auto green = juce::Colour (0xff00c853);
    const auto blue = juce::Colour (0xff2962ff);

    for (const auto& p : pictures())
    {
        if (! p.coloured)
            continue;

        SCOPED_TRACE (p.name);
        const auto image = decode (p.blob);
        // Anchors come from the full picture; only the recolouring below runs on the thinned copy.
        const auto anchors = Recolorer::sampleAnchors (image);

        EXPECT_NEAR (anchors.darker.hue, VIOLET, 0.01f);
        EXPECT_NEAR (anchors.brighter.hue, MAGENTA, 0.01f);
        // The darker anchor is the one that takes the first accent. A gap of at least 0.1 in
        // brightness keeps the two from changing places and swapping the accents.
        EXPECT_LE (anchors.darker.brightness, anchors.brighter.brightness - 0.1f);
        EXPECT_GE (anchors.darker.saturation, 0.5f);
        EXPECT_GE (anchors.brighter.saturation, 0.5f);

        // A step of 3 leaves about one pixel in nine to recolour and measure.
        const auto sample = everyNthPixel (image, 3);

        // With the factory accents each family must land within 0.03 of its own accent: violet on
        // the first, magenta on the second.
        const auto factory = Recolorer::recolor (sample, anchors, factoryA, factoryB, 1.0f);
        EXPECT_LT (BackgroundTest::hueDistance (familyHueAfter (sample, factory, VIOLET),
                                                BackgroundPixels::hsbOf (factoryA).hue),
                   0.03f);
        EXPECT_LT (BackgroundTest::hueDistance (familyHueAfter (sample, factory, MAGENTA),
                                                BackgroundPixels::hsbOf (factoryB).hue),
                   0.03f);

        // Green has a hue of about 0.40 and blue about 0.62. Here each family only has to end up
        // nearer to its own accent than to the other, a looser check than the one for the factory
        // accents.
        const auto other = Recolorer::recolor (sample, anchors, green, blue, 1.0f);
        const auto violetNow = familyHueAfter (sample, other, VIOLET);
        const auto magentaNow = familyHueAfter (sample, other, MAGENTA);
        const auto greenHue = BackgroundPixels::hsbOf (green).hue;
        const auto blueHue = BackgroundPixels::hsbOf (blue).hue;
        EXPECT_LT (BackgroundTest::hueDistance (violetNow, greenHue), BackgroundTest::hueDistance (violetNow, blueHue));
        EXPECT_LT (BackgroundTest::hueDistance (magentaNow, blueHue),
                   BackgroundTest::hueDistance (magentaNow, greenHue));
    }
}

TEST (BackgroundArt, TheVerevovedLayersLookAsTheStyleExpects)
{
    const auto base = decode (BackgroundArt::verevovedBase());
    const auto w = base.getWidth(), h = base.getHeight();
    const auto hsbAt = [] (const juce::Image& image, int x, int y)
    { return BackgroundPixels::hsbOf (image.getPixelAt (x, y)); };

    // A dark field, a violet cloud at the lower left and a magenta one at the upper right.
    EXPECT_LT (hsbAt (base, 5, 5).brightness, 0.1f);
    EXPECT_LT (hsbAt (base, w - 5, h - 5).brightness, 0.1f);
    // y grows downwards, so three quarters of the height is the lower part. At 1520 x 1354 the two
    // probes are (304, 1015) and (1216, 338).
    EXPECT_LT (BackgroundTest::hueDistance (hsbAt (base, w / 5, h * 3 / 4).hue, VIOLET), 0.02f);
    EXPECT_LT (BackgroundTest::hueDistance (hsbAt (base, w * 4 / 5, h / 4).hue, MAGENTA), 0.02f);

    int overlayMaxAlpha = 0;
    forEachPixel (decode (BackgroundArt::verevovedOverlay()), 1,
                  [&] (int, int, juce::Colour c)
                  { overlayMaxAlpha = juce::jmax (overlayMaxAlpha, (int) c.getAlpha()); });
    // The peak alpha is held in a band: at most 128, about half opaque, and at least 100, about 39
    // percent.
    EXPECT_LE (overlayMaxAlpha, 128);
    EXPECT_GE (overlayMaxAlpha, 100) << "ribbons are visible";

    int topMaxAlpha = 0;
    float topMaxSaturation = 0.0f;
    forEachPixel (decode (BackgroundArt::verevovedTop()), 1,
                  [&] (int, int, juce::Colour c)
                  {
                      topMaxAlpha = juce::jmax (topMaxAlpha, (int) c.getAlpha());
                      topMaxSaturation = juce::jmax (topMaxSaturation, BackgroundPixels::hsbOf (c).saturation);
                  });
    // The limit of 153 is 60 percent of 255.
    EXPECT_LE (topMaxAlpha, 153);
    EXPECT_GE (topMaxAlpha, 100) << "the sheen is visible";
    // This is the maximum over every pixel, so a single tinted one fails the test.
    EXPECT_LT (topMaxSaturation, 0.02f);
}

TEST (BackgroundArt, WavesKeepTheirContentWhereTheHeroPlacementShowsIt)
{
    const auto plenara = decode (BackgroundArt::plenaraWave());
    const auto pw = plenara.getWidth(), ph = plenara.getHeight();
    // These three checks only need some ink at the edge, however faint; they fail if the wave
    // stops short of the bottom, left or right.
    EXPECT_GT (shareOfInk (plenara, [&] (int, int y) { return y >= ph - 2; }), 0.0) << "reaches the bottom row";
    EXPECT_GT (shareOfInk (plenara, [&] (int x, int) { return x < 4; }), 0.0) << "spans the full width";
    EXPECT_GT (shareOfInk (plenara, [&] (int x, int) { return x >= pw - 4; }), 0.0) << "spans the full width";

    for (const auto& blob : { BackgroundArt::plenaraWave(), BackgroundArt::ripplesWave(), BackgroundArt::terrainWave(),
                              BackgroundArt::pulseWave() })
    {
        const auto wave = decode (blob);
        SCOPED_TRACE (wave.getWidth());
        EXPECT_EQ (wave.getPixelAt (0, 0).getAlpha(), 0) << "transparent around the content";
        EXPECT_EQ (wave.getPixelAt (wave.getWidth() - 1, 0).getAlpha(), 0);
    }

    for (const auto& blob : { BackgroundArt::ripplesWave(), BackgroundArt::terrainWave(), BackgroundArt::pulseWave() })
    {
        const auto wave = decode (blob);
        SCOPED_TRACE (wave.getWidth());
        // In the ripples picture, 721 high, this is row 432. Less than 5 percent of the total
        // alpha may lie from there down.
        const auto hiddenFrom = wave.getHeight() * 6 / 10;
        EXPECT_LT (shareOfInk (wave, [&] (int, int y) { return y >= hiddenFrom; }), 0.05);
    }

    const auto pulse = decode (BackgroundArt::pulseWave());
    // For a width of 3038 this is column 2673; the part to its right must be practically empty.
    const auto rightFrom = pulse.getWidth() * 88 / 100;
    EXPECT_LT (shareOfInk (pulse, [&] (int x, int) { return x >= rightFrom; }), 0.001);
}

TEST (BackgroundArt, TheLogoMarkIsTheLargestPathOfTheLockUp)
{
    const auto blob = BackgroundArt::logoMarkSvg();
    // The length is passed along, so the data needs no terminating zero.
    const auto svg =
        juce::XmlDocument::parse (juce::String::fromUTF8 (static_cast<const char*> (blob.data), blob.size));
    ASSERT_NE (svg, nullptr);
    EXPECT_EQ (svg->getStringAttribute ("viewBox"), "0 0 255.94 53.4");

    std::vector<juce::Rectangle<float>> bounds;
    // A std::function, because the lambda has to call itself by name. Each element is handled
    // before its children, so the bounds end up in document order, which the check for the first
    // path relies on.
    std::function<void (const juce::XmlElement&)> visit = [&] (const juce::XmlElement& element)
    {
        // The bounds come from the path data alone; a transform attribute on the path or a parent
        // is not applied.
        if (element.getTagName().equalsIgnoreCase ("path"))
            bounds.push_back (juce::Drawable::parseSVGPath (element.getStringAttribute ("d")).getBounds());

        for (auto* child : element.getChildIterator())
            visit (*child);
    };
    visit (*svg);

    // Asserted because the iterator taken below must not be the end of an empty list.
    ASSERT_GT (bounds.size(), 8u) << "the mark and the name's letters";
    // Size here means the area of the bounding box, not the filled area. Among equals the first
    // one wins.
    const auto largest =
        std::max_element (bounds.begin(), bounds.end(),
                          [] (auto a, auto b) { return a.getWidth() * a.getHeight() < b.getWidth() * b.getHeight(); });
    EXPECT_EQ (largest, bounds.begin()) << "the mark comes first";
    EXPECT_NEAR (largest->getX(), 0.0f, 0.5f);
    EXPECT_NEAR (largest->getY(), 0.0f, 0.5f);
    EXPECT_NEAR (largest->getWidth(), 53.0f, 1.0f);
    EXPECT_NEAR (largest->getHeight(), 53.0f, 1.0f);
}
