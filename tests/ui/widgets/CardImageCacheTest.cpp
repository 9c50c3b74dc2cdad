/*
 * Tests the caching of painted card bodies as pictures, and the routine that copies such a picture
 * to the screen pixel for pixel. The cache tests paint bodies through small clipped contexts and
 * read the result of draw: true when a picture was used, false when the body is left to the direct
 * paint. All caches share one byte total and one clock, so the tests replace the clock and step it
 * by hand. The blit tests compare the copied pixels with JUCE's own drawing and check which
 * contexts allow a copy at all.
 */
#include "ThemedWidgetTest.h"
#include "support/ImageDifference.h"
#include "ui/widgets/CardImageCache.h"
#include "ui/raster/DeviceImageBlit.h"
#include "ui/raster/PixelBlend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace CardImageCacheTests
{
// At namespace scope so that the clock lambda can read it without a capture; the tests move time
// by adding to it.
juce::uint32 testTime = 0;

class CardImageCacheTest : public TessaryTest::ThemedWidgetTest
{
protected:
    void SetUp() override
    {
        ThemedWidgetTest::SetUp();
        // Reset for each test, since the variable outlives the fixture and the tests advance it.
        testTime = 100000;
        CardImageCache::setClock ([] { return testTime; });
    }

    void TearDown() override
    {
        // The test clock is taken out again so that it does not stay installed for later tests.
        CardImageCache::setClock (nullptr);
        ThemedWidgetTest::TearDown();
    }
};

RoundedCardBody makeBody (float width, float height)
{
    RoundedCardBody body;
    body.width = width;
    body.height = height;
    body.radius = 15.0f;
    body.fill = true;
    body.fillColours = { 0xc0102030u, 0x80405060u };
    return body;
}

/** Paints the body through the cache onto a small target (the picture is made at full size). */
bool drawOnce (CardImageCache& cache, const RoundedCardBody& body, float scale = 1.0f)
{
    // Much smaller than the bodies drawn: the byte counts expected by the tests are those of the
    // whole body, not of the part that shows here.
    juce::Image target (juce::Image::ARGB, 16, 16, true, juce::SoftwareImageType());
    juce::Graphics g (target);
    g.addTransform (juce::AffineTransform::scale (scale));
    // Set after the scale, so it is in the body's coordinates: at scale 2 it covers 8 by 8 device
    // pixels. It lies inside the body, as a clip that reaches past it would rule the picture out.
    g.reduceClipRegion (0, 0, 4, 4);
    return cache.draw (g, body);
}

/** The bytes a picture of width × height device pixels is counted at. */
size_t pictureBytes (size_t width, size_t height)
{
    // Four bytes for each ARGB pixel, plus one int and two runs for each row. A body of 100 by 50
    // at scale 1 thus counts 20000 bytes of pixels and 50 rows of span data.
    return width * height * 4u + height * (sizeof (int) + 2u * sizeof (DeviceImageBlit::Spans::Run));
}

TEST_F (CardImageCacheTest, APictureIsMadeOnTheSecondPaintOfTheSameBodyOnly)
{
    CardImageCache cache;
    const auto body = makeBody (100.0f, 50.0f);
    // Differs from the body in the lowest bit of one colour, the smallest change the cache has to
    // notice.
    auto other = body;
    other.fillColours[1] = 0x80405061u;

    EXPECT_FALSE (drawOnce (cache, body));
    EXPECT_TRUE (drawOnce (cache, body));
    EXPECT_EQ (CardImageCache::getTotalBytes(), pictureBytes (100, 50));

    EXPECT_FALSE (drawOnce (cache, body, 2.0f)) << "a snapshot at twice the scale is painted directly";
    EXPECT_TRUE (cache.holdsPicture());
    EXPECT_TRUE (drawOnce (cache, body)) << "and leaves the picture for the screen";
    // The paint at scale 1 in between broke the streak, so this counts as a first request again.
    EXPECT_FALSE (drawOnce (cache, body, 2.0f));
    EXPECT_TRUE (drawOnce (cache, body, 2.0f)) << "a scale asked for twice in a row gets its picture";
    // The larger picture replaces the one at scale 1; if both were kept, the total would be
    // higher.
    EXPECT_EQ (CardImageCache::getTotalBytes(), pictureBytes (200, 100));

    EXPECT_FALSE (drawOnce (cache, other)) << "one step of one colour is a new body";
    EXPECT_EQ (CardImageCache::getTotalBytes(), 0u) << "the old picture goes at once";
    EXPECT_TRUE (drawOnce (cache, other));

    EXPECT_FALSE (drawOnce (cache, makeBody (0.0f, 50.0f)));
    EXPECT_FALSE (drawOnce (cache, makeBody (0.0f, 50.0f))) << "an empty body is never pictured";

    // Large enough for the clip of 101 by 50 below, which the small target of drawOnce could not
    // hold. Each context is tried twice, because a single refusal could just be the rule about the
    // first paint.
    juce::Image target (juce::Image::ARGB, 200, 200, true, juce::SoftwareImageType());
    {
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::rotation (0.3f));
        EXPECT_FALSE (cache.draw (g, other));
        EXPECT_FALSE (cache.draw (g, other)) << "a rotated context is painted directly";
    }
    {
        juce::Graphics g (target);
        // One column wider than the body's 100, so the clip shows a strip outside it.
        g.reduceClipRegion (0, 0, 101, 50);
        EXPECT_FALSE (cache.draw (g, other));
        EXPECT_FALSE (cache.draw (g, other)) << "a clip reaching past the body, where its border shows, too";
    }
}

TEST_F (CardImageCacheTest, PicturesShareABudgetAndOnlyStaleOnesMakeRoom)
{
    // Pictures of a quarter of the budget each: four fit, a fifth waits for a stale one.
    const auto side = (float) std::floor (std::sqrt ((double) CardImageCache::BUDGET_BYTES / 16.0)) - 8.0f;
    // Four times side × side × 4 bytes would just reach the budget at the square root of a
    // sixteenth of it; the 8 pixels taken off leave room for the span data. These two checks stop
    // the test if the sizes no longer give four that fit and a fifth that does not.
    ASSERT_LE (4u * pictureBytes ((size_t) side, (size_t) side), CardImageCache::BUDGET_BYTES);
    ASSERT_GT (5u * pictureBytes ((size_t) side, (size_t) side), CardImageCache::BUDGET_BYTES);
    const auto body = makeBody (side, side);
    std::vector<std::unique_ptr<CardImageCache>> caches;

    for (int i = 0; i < 5; ++i)
    {
        caches.push_back (std::make_unique<CardImageCache>());
        drawOnce (*caches.back(), body);
        drawOnce (*caches.back(), body);
        // Gives every card its own last paint time, so that there is exactly one least recently
        // painted picture. The first card is painted at 100000 and the fifth at 100040.
        testTime += 10;
    }

    EXPECT_LE (CardImageCache::getTotalBytes(), CardImageCache::BUDGET_BYTES);
    EXPECT_FALSE (caches[4]->holdsPicture()) << "every picture was painted a moment ago";
    EXPECT_FALSE (drawOnce (*caches[4], body)) << "left to the direct paint";
    EXPECT_FALSE (caches[4]->holdsPicture());

    testTime += CardImageCache::STALE_MILLISECONDS;
    // This must come before the fifth card's paint: it renews the second picture, which leaves the
    // first as the oldest. A single paint of the fifth card is then enough, as it has asked for
    // the same body before.
    EXPECT_TRUE (drawOnce (*caches[1], body)) << "painted recently again";
    EXPECT_TRUE (drawOnce (*caches[4], body));
    EXPECT_TRUE (caches[4]->holdsPicture());
    EXPECT_FALSE (caches[0]->holdsPicture()) << "the least recently painted picture made room";
    EXPECT_TRUE (caches[1]->holdsPicture());
    EXPECT_LE (CardImageCache::getTotalBytes(), CardImageCache::BUDGET_BYTES);

    // The total is shared by all caches, so bytes left behind here would also upset the counts of
    // later tests.
    caches.clear();
    EXPECT_EQ (CardImageCache::getTotalBytes(), 0u) << "a destroyed card gives its bytes back";
}

TEST_F (CardImageCacheTest, PicturesNoPaintUsesGoAtTheNextPaintOfAnyCard)
{
    // A card on another route or in a closed drawer is never painted: its picture must not stay
    // for as long as nothing else needs the room.
    const auto body = makeBody (100.0f, 50.0f);
    CardImageCache hidden, shown;
    drawOnce (hidden, body);
    drawOnce (hidden, body);
    drawOnce (shown, body);
    drawOnce (shown, body);
    ASSERT_TRUE (hidden.holdsPicture());

    // One millisecond short of the limit. The next step reaches it exactly, and the picture goes
    // at that value, not one later. The shown card is painted in between, so its own picture is
    // then only one millisecond old.
    testTime += CardImageCache::UNUSED_MILLISECONDS - 1;
    EXPECT_TRUE (drawOnce (shown, body));
    EXPECT_TRUE (hidden.holdsPicture()) << "not yet unused for long enough";

    testTime += 1;
    EXPECT_TRUE (drawOnce (shown, body));
    EXPECT_FALSE (hidden.holdsPicture());
    EXPECT_TRUE (shown.holdsPicture());
    EXPECT_EQ (CardImageCache::getTotalBytes(), pictureBytes (100, 50));

    // The only picture left is kept however long it was unused: its own paint uses it.
    testTime += 3 * CardImageCache::UNUSED_MILLISECONDS;
    EXPECT_TRUE (drawOnce (shown, body));
    EXPECT_TRUE (shown.holdsPicture());

    // A card painted again after its picture went makes a new one at once.
    EXPECT_TRUE (drawOnce (hidden, body));
    EXPECT_TRUE (hidden.holdsPicture());
}

/** A card-like picture (opaque middle, soft translucent edge, transparent corners and a gap)
    drawn over a busy backdrop through a clip of several rectangles leaves what JUCE's own image
    draw leaves there, with eight pixels at a time and with four. */
TEST (DeviceImageBlit, DrawsAPictureExactlyAsJuceDrawsIt)
{
    // Built from a translucent gradient with rounded corners and an opaque rectangle, so that
    // blended, solid and empty pixels all occur in one picture.
    juce::Image picture (juce::Image::ARGB, 61, 37, true, juce::SoftwareImageType());
    {
        juce::Graphics g (picture);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x60ff8020u), 0.0f, 0.0f, juce::Colour (0xf02040c0u),
                                                 61.0f, 37.0f, false));
        g.fillRoundedRectangle (0.5f, 0.5f, 60.0f, 36.0f, 9.0f);
        g.setColour (juce::Colour (0xff30a050u));
        g.fillRect (12, 8, 37, 21);
    }
    {
        // Written straight into the pixels, because painting with a transparent colour would leave
        // them as they are. Columns 25 to 30 are emptied, which leaves 25 pixels on the left and
        // 30 on the right of a full row; neither is a multiple of four or eight, so the ends of
        // runs are tested too.
        const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 25; x < 31; ++x)
                pixels.setPixelColour (x, y, juce::Colours::transparentBlack);
    }

    juce::Image backdrop (juce::Image::ARGB, 90, 60, true, juce::SoftwareImageType());
    {
        // A fixed seed gives the same noise, alpha included, on every run.
        juce::Random random (7);
        const juce::Image::BitmapData pixels (backdrop, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                pixels.setPixelColour (x, y, juce::Colour ((juce::uint32) random.nextInt()));
    }

    // The picture lands on x 13 to 73 and y 5 to 41. The first rectangle shows its top rows in
    // full, the second only its columns 0 to 11, and the third its columns from 24 on, reaching
    // past its right and bottom edges.
    juce::RectangleList<int> clip;
    clip.add ({ 0, 0, 90, 9 });
    clip.add ({ 3, 9, 22, 30 });
    clip.add ({ 37, 14, 41, 40 });
    const juce::Point<int> origin (13, 5);

    auto reference = backdrop.createCopy();
    {
        juce::Graphics g (reference);
        g.reduceClipRegion (clip);
        g.drawImageAt (picture, origin.x, origin.y);
    }

    const auto spans = DeviceImageBlit::Spans::of (picture);
    // The switch is not local to this test, so its state is put back at the end.
    const bool widePathWas = PixelBlend::isWidePathEnabled();

    for (const bool wide : { true, false })
    {
        // Where the processor has no wide path, only the narrow one is compared.
        if (wide && ! PixelBlend::isWidePathAvailable())
            continue;

        PixelBlend::setWidePathEnabled (wide);
        auto drawn = backdrop.createCopy();
        {
            juce::Graphics g (drawn);
            // Set before the origin moves, as the rectangles are in backdrop coordinates; the
            // other way round they would shift by 13 and 5 and no longer match the reference.
            g.reduceClipRegion (clip);
            g.setOrigin (origin);
            const auto device = DeviceImageBlit::findDeviceOrigin (g);
            ASSERT_TRUE (device.has_value());
            DeviceImageBlit::draw (g, picture, spans, *device);
        }

        EXPECT_EQ (TessaryTest::compareImages (drawn, reference).differing, 0)
            << (wide ? "eight at a time" : "four at a time");
    }

    PixelBlend::setWidePathEnabled (widePathWas);
}

TEST (DeviceImageBlit, PlacesOnlyWholeDevicePixelsOfASoftwareContext)
{
    juce::Image target (juce::Image::ARGB, 8, 8, true, juce::SoftwareImageType());
    // A picture can be placed when the scale is uniform and positive and the origin falls on a
    // whole device pixel. Scaling by 1.5 turns an offset of 2 into 3, which is whole, but an
    // offset of 1 into 1.5, which is refused.
    const struct
    {
        const char* what;
        juce::AffineTransform transform;
        bool placed;
        juce::Point<int> origin;
        float scale;
    } rows[] = {
        { "translation", juce::AffineTransform::translation (3.0f, 4.0f), true, { 3, 4 }, 1.0f },
        { "scale 1.5, whole origin",
          juce::AffineTransform::translation (2.0f, 0.0f).scaled (1.5f),
          true,
          { 3, 0 },
          1.5f },
        { "scale 1.5, half-pixel origin", juce::AffineTransform::translation (1.0f, 0.0f).scaled (1.5f), false, {}, 0 },
        { "stretched", juce::AffineTransform::scale (2.0f, 1.0f), false, {}, 0 },
        { "mirrored", juce::AffineTransform::scale (-1.0f), false, {}, 0 },
    };

    for (const auto& row : rows)
    {
        // A new context for each row, so that no transform or clip carries over.
        juce::Graphics g (target);
        g.addTransform (row.transform);
        const auto device = DeviceImageBlit::findDeviceOrigin (g);
        ASSERT_EQ (device.has_value(), row.placed) << row.what;

        // An ellipse gives a clip with partly covered edge pixels, which a list of whole
        // rectangles cannot express, so even the rows accepted above must now be refused.
        juce::Path ellipse;
        ellipse.addEllipse (0.0f, 0.0f, 6.0f, 6.0f);
        g.reduceClipRegion (ellipse);
        EXPECT_FALSE (DeviceImageBlit::findDeviceOrigin (g).has_value()) << row.what << ", clipped with soft edges";

        if (device.has_value())
        {
            EXPECT_EQ (device->origin, row.origin) << row.what;
            EXPECT_FLOAT_EQ (device->scale, row.scale) << row.what;
        }
    }
}
} // namespace CardImageCacheTests
