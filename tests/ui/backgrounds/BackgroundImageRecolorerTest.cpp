/*
 * Runs the recolourer's two steps, sampling anchors and then recolouring with them, on small
 * synthetic pictures whose right answers are known. Each table entry pairs a function that paints
 * a picture with the checks for it, and one test runs every entry in three pixel formats.
 * Single-channel pictures carry no hue, so they share one set of checks in the test itself. A
 * second test covers null images and a pass stopped midway.
 */
#include "ui/backgrounds/BackgroundImageRecolorer.h"
#include "ui/backgrounds/BackgroundPixels.h"
#include "ui/backgrounds/BackgroundTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
using Recolorer = BackgroundImageRecolorer;

// Pictures split at SIZE / 2 therefore give each half four of the eight sampled columns.
constexpr int SIZE = 32; // 8 × 8 grid pixels are sampled

/** An image of the format whose pixels come from the function. A single-channel image takes the
    colour's brightness as its value, so every picture of that format is grey. */
juce::Image makeImage (juce::Image::PixelFormat format, const std::function<juce::Colour (int, int)>& colourAt)
{
    juce::Image image (format, SIZE, SIZE, true, juce::SoftwareImageType());
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < SIZE; ++y)
    {
        for (int x = 0; x < SIZE; ++x)
        {
            auto colour = colourAt (x, y);

            // A single-channel image stores only alpha, so the largest channel goes there. The
            // overload taking a byte is used, which keeps the value in 0 to 255.
            if (format == juce::Image::SingleChannel)
                colour =
                    juce::Colours::black.withAlpha (juce::jmax (colour.getRed(), colour.getGreen(), colour.getBlue()));

            BackgroundPixels::write (format, data.getPixelPointer (x, y), colour);
        }
    }

    return image;
}

juce::Colour pixelAt (const juce::Image& image, int x, int y)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    return BackgroundPixels::read (data.pixelFormat, data.getPixelPointer (x, y));
}

// Stricter than comparing colours, as the stored bytes themselves must match. Both images need the
// same format, because the pixel size is taken from the first.
bool sameBytes (const juce::Image& a, const juce::Image& b, int x, int y)
{
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    return std::memcmp (da.getPixelPointer (x, y), db.getPixelPointer (x, y), static_cast<size_t> (da.pixelStride))
           == 0;
}

float hueOf (juce::Colour c)
{
    return BackgroundPixels::hsbOf (c).hue;
}

// The two violets are only 0.04 apart in hue but lie on either side of brightness 0.35. Lime, at
// 0.20, is half a turn from the dark violet, the greatest distance there is, so neither colour is
// pulled towards the other's accent.
const auto violetDark = juce::Colour::fromHSV (0.70f, 0.8f, 0.3f, 1.0f);
const auto violetLight = juce::Colour::fromHSV (0.74f, 0.8f, 0.8f, 1.0f);
const auto limeLight = juce::Colour::fromHSV (0.20f, 0.7f, 0.9f, 1.0f);
const auto grey = juce::Colour (128, 128, 128);

struct Case
{
    const char* name;
    std::function<juce::Colour (int, int)> picture;
    /** Checks made on RGB and ARGB pictures; single-channel pictures are grey and pass through. */
    std::function<void (const juce::Image& source, const Recolorer::SampledAnchors&)> check;
};

// Built on the first call, which comes from a running test, when the colours above are already
// initialised. The table lives until the program ends, so the reference stays valid.
const std::vector<Case>& cases()
{
    static const std::vector<Case> table {
        { "a flat grey picture has no anchors and passes through", [] (int, int) { return grey; },
          [] (const juce::Image& source, const Recolorer::SampledAnchors& anchors)
          {
              // A weight of 0 marks an anchor that was not found.
              EXPECT_EQ (anchors.darker.weight, 0.0f);
              EXPECT_EQ (anchors.brighter.weight, 0.0f);
              EXPECT_EQ (anchors.darker.colour, juce::Colours::black);
              // Comparing juce::Image objects tells whether they share the same pixel data, not
              // whether the pixels are equal. The source itself must come back, not a copy, even
              // with a factor of 1.3.
              EXPECT_TRUE (Recolorer::recolor (source, anchors, limeLight, violetDark, 1.3f) == source);
          } },

        { "one hue within two bins splits into shades at brightness 0.35",
          [] (int x, int) { return x < SIZE / 2 ? violetDark : violetLight; },
          [] (const juce::Image&, const Recolorer::SampledAnchors& anchors)
          {
              EXPECT_NEAR (anchors.darker.brightness, 0.3f, 0.01f);
              EXPECT_NEAR (anchors.brighter.brightness, 0.8f, 0.01f);
              EXPECT_NEAR (anchors.darker.hue, hueOf (violetDark), 0.001f);
              EXPECT_NEAR (anchors.brighter.hue, hueOf (violetLight), 0.001f);
              EXPECT_GT (anchors.darker.weight, 0.0f);
          } },

        { "two equal peaks: the lower bin is primary and, as bright, the darker anchor",
          // Hues 0.55 and 0.15 with the same largest and smallest channel: equal weights.
          [] (int x, int) { return x < SIZE / 2 ? juce::Colour (40, 152, 200) : juce::Colour (200, 184, 40); },
          [] (const juce::Image&, const Recolorer::SampledAnchors& anchors)
          {
              // Both colours have a largest channel of 200 and a smallest of 40, so saturation and
              // brightness tie and only the bin order decides: 0.15 comes before 0.55.
              EXPECT_NEAR (anchors.darker.hue, 0.15f, 0.01f);
              EXPECT_NEAR (anchors.brighter.hue, 0.55f, 0.01f);
          } },

        { "reds on both sides of hue 0 give anchor hues near 0",
          [] (int x, int y)
          { return juce::Colour::fromHSV (x < SIZE / 2 ? 0.98f : 0.02f, 0.9f, y < SIZE / 2 ? 0.2f : 0.9f, 1.0f); },
          [] (const juce::Image&, const Recolorer::SampledAnchors& anchors)
          {
              // The picture has four quarters, so the dark and the light shade each contain both
              // 0.98 and 0.02. A plain mean would put the anchors at 0.5; a circular one puts them
              // at 0.
              EXPECT_LT (BackgroundTest::hueDistance (anchors.darker.hue, 0.0f), 0.01f);
              EXPECT_LT (BackgroundTest::hueDistance (anchors.brighter.hue, 0.0f), 0.01f);
          } },

        { "a pixel on the darker hue far from the other turns to A's hue with s × rA; greys keep their bytes",
          [] (int x, int y)
          {
              if (y == 1)
                  return grey;

              return x < SIZE / 2 ? violetDark : limeLight;
          },
          [] (const juce::Image& source, const Recolorer::SampledAnchors& anchors)
          {
              // A failed assertion leaves only this lambda, so the remaining cases and formats
              // still run.
              ASSERT_NEAR (anchors.darker.hue, hueOf (violetDark), 0.001f);
              // The accent's saturation of 0.5 differs from the picture's 0.8, so the scaling
              // shows: 0.8 * 0.5 / 0.8 gives about 0.5, where an unscaled pixel would keep 0.8.
              const auto a = juce::Colour::fromHSV (0.4f, 0.5f, 0.8f, 1.0f);
              const auto b = juce::Colour (0xff2962ff);
              const auto result = Recolorer::recolor (source, anchors, a, b, 1.0f);
              // A real recolouring must return a new image, not the source's own pixel data.
              ASSERT_FALSE (result == source);
              EXPECT_EQ (result.getFormat(), source.getFormat());

              const auto turned = BackgroundPixels::hsbOf (pixelAt (result, 0, 0));
              EXPECT_LT (BackgroundTest::hueDistance (turned.hue, hueOf (a)), 0.005f);
              const auto expectedSaturation = BackgroundPixels::hsbOf (violetDark).saturation
                                              * BackgroundPixels::hsbOf (a).saturation / anchors.darker.saturation;
              EXPECT_NEAR (turned.saturation, juce::jmin (1.0f, expectedSaturation), 0.01f);

              EXPECT_TRUE (sameBytes (result, source, 3, 1)) << "grey pixel with k = 1";
              EXPECT_TRUE (pixelAt (source, 0, 0) == violetDark) << "the source is never written";
          } },

        { "transparent pixels stay transparent, translucent ones keep their alpha",
          [] (int x, int y)
          {
              // Row 0 is transparent, row 1 half transparent and the rest opaque, so one column
              // covers all three.
              if (y == 0)
                  return juce::Colours::transparentBlack;

              return (x < SIZE / 2 ? violetDark : limeLight).withAlpha (y == 1 ? 0.5f : 1.0f);
          },
          [] (const juce::Image& source, const Recolorer::SampledAnchors& anchors)
          {
              const auto result =
                  Recolorer::recolor (source, anchors, juce::Colour (0xff2962ff), juce::Colour (0xff00c853), 1.4f);

              // RGB pixels hold no alpha, so these two checks apply to ARGB alone. The expected
              // alpha is read back from the source, which allows for rounding when it was stored.
              if (source.getFormat() == juce::Image::ARGB)
              {
                  EXPECT_EQ (pixelAt (result, 5, 0), juce::Colours::transparentBlack);
                  EXPECT_EQ (pixelAt (result, 5, 1).getAlpha(), pixelAt (source, 5, 1).getAlpha());
              }

              // Shows that the translucent pixel was really recoloured; keeping its alpha would
              // also hold for an untouched copy.
              EXPECT_NE (pixelAt (result, 5, 1).getARGB(), pixelAt (source, 5, 1).getARGB());
          } },
    };

    return table;
}
} // namespace

TEST (BackgroundImageRecolorer, EdgeCasesOverThePixelFormats)
{
    const std::vector<juce::Image::PixelFormat> formats { juce::Image::RGB, juce::Image::ARGB,
                                                          juce::Image::SingleChannel };

    for (const auto format : formats)
    {
        for (const auto& c : cases())
        {
            SCOPED_TRACE (juce::String (c.name) + " / format " + juce::String (static_cast<int> (format)));
            const auto source = makeImage (format, c.picture);
            const auto anchors = Recolorer::sampleAnchors (source);

            // The colours were reduced to one value, so the expectations in the table do not
            // apply. Every picture must come out without anchors and be returned as it is.
            if (format == juce::Image::SingleChannel)
            {
                EXPECT_EQ (anchors.darker.weight, 0.0f);
                EXPECT_EQ (anchors.brighter.weight, 0.0f);
                EXPECT_TRUE (Recolorer::recolor (source, anchors, limeLight, violetDark, 1.5f) == source);
                continue;
            }

            c.check (source, anchors);
        }
    }
}

TEST (BackgroundImageRecolorer, NullAndStoppedPassesGiveNullImages)
{
    // An empty pair of braces makes a null image, which must be accepted: sampling finds nothing
    // and recolouring returns another null image.
    EXPECT_EQ (Recolorer::sampleAnchors ({}).darker.weight, 0.0f);
    EXPECT_FALSE (Recolorer::recolor ({}, {}, limeLight, violetDark, 1.0f).isValid());

    const auto source = makeImage (juce::Image::RGB, [] (int x, int) { return x < 16 ? violetDark : limeLight; });
    const auto anchors = Recolorer::sampleAnchors (source);
    int rowsAsked = 0;
    // The callback answers true for the first time on its fourth call, as 4 > 3. A count of
    // exactly 4 shows that the pass stopped at once, and the null result that no half-finished
    // picture gets out.
    const auto stopped =
        Recolorer::recolor (source, anchors, limeLight, violetDark, 1.0f, [&rowsAsked] { return ++rowsAsked > 3; });
    EXPECT_FALSE (stopped.isValid());
    EXPECT_EQ (rowsAsked, 4);
}
