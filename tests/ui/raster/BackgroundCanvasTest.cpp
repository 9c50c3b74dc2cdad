/*
 * Paints the same layers through BackgroundCanvas and through a plain juce::Graphics and demands
 * identical pixels. Helper functions build each layer as a pair of closures, one for each way, and
 * the two paint functions replay a list of them into fresh images. The tests vary scale, clip,
 * target format and the fast path switch, and one frame image is handed from painting to painting
 * as its owner would keep it. Two further tests cover a canvas with nothing to show and the
 * remaking of the shape cache.
 */
#include "ScopedFastPaths.h"
#include "support/ImageDifference.h"
#include "ui/raster/BackgroundCanvas.h"
#include "ui/raster/BackgroundShapeCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The canvas draws the procedural backgrounds' full-bounds layers with its own pixel loops. They
// must give the pixels the software renderer gives for the same fills, or the pictures would
// change with the speed-up: each case paints one layer sequence both ways and compares.

namespace
{
// Odd sizes put the middle of the frame at (105.5, 68.5), between whole coordinates, and double to
// 422 by 274 at scale 2.
constexpr int W = 211;
constexpr int H = 137;

/** One layer, drawn either through the canvas or straight through a juce::Graphics. */
struct Layer
{
    std::function<void (juce::Graphics&)> direct;
    std::function<void (BackgroundCanvas&)> onCanvas;
};

Layer solid (juce::Rectangle<int> area, juce::Colour colour)
{
    // The closures here capture by value because they run later, when the arguments of the helper
    // are gone.
    return { [=] (juce::Graphics& g)
             {
                 g.setColour (colour);
                 g.fillRect (area);
             },
             [=] (BackgroundCanvas& c) { c.fillRect (area, colour); } };
}

/** A colour over the whole frame as its last layer (blended on the way to the target). */
Layer last (juce::Colour colour)
{
    return { [=] (juce::Graphics& g)
             {
                 g.setColour (colour);
                 g.fillRect (0, 0, W, H);
             },
             [=] (BackgroundCanvas& c) { c.fillLast (colour); } };
}

// The gradient's points are in frame coordinates, not relative to the area, so the same gradient
// over a smaller area shows just a part of it.
Layer gradient (juce::Rectangle<int> area, juce::ColourGradient grad)
{
    return { [=] (juce::Graphics& g)
             {
                 g.setGradientFill (grad);
                 g.fillRect (area);
             },
             [=] (BackgroundCanvas& c) { c.fillRect (area, grad); } };
}

Layer gradientPath (juce::Path path, juce::ColourGradient grad)
{
    return { [=] (juce::Graphics& g)
             {
                 g.setGradientFill (grad);
                 g.fillPath (path);
             },
             [=] (BackgroundCanvas& c) { c.fillPath (path, grad); } };
}

Layer solidPath (juce::Path path, juce::Colour colour, juce::AffineTransform transform = {})
{
    return { [=] (juce::Graphics& g)
             {
                 g.setColour (colour);
                 g.fillPath (path, transform);
             },
             [=] (BackgroundCanvas& c) { c.fillPath (path, colour, transform); } };
}

Layer transformedRectangle (juce::Rectangle<float> area, juce::Colour colour, juce::AffineTransform transform)
{
    return { [=] (juce::Graphics& g)
             {
                 // The saved state keeps the transform from reaching the layers that follow. The
                 // canvas takes the transform as an argument and needs no such step.
                 const juce::Graphics::ScopedSaveState saved (g);
                 g.addTransform (transform);
                 g.setColour (colour);
                 g.fillRect (area);
             },
             [=] (BackgroundCanvas& c) { c.fillRect (area, colour, transform); } };
}

Layer strokedPath (juce::Path path, float thickness, juce::Colour colour)
{
    return { [=] (juce::Graphics& g)
             {
                 g.setColour (colour);
                 g.strokePath (path, juce::PathStrokeType (thickness));
             },
             [=] (BackgroundCanvas& c) { c.strokePath (path, juce::PathStrokeType (thickness), colour); } };
}

/** A shape drawn through the canvas's own context, between the fast layers. */
Layer ellipse (juce::Rectangle<float> bounds, juce::Colour colour)
{
    return { [=] (juce::Graphics& g)
             {
                 g.setColour (colour);
                 g.fillEllipse (bounds);
             },
             [=] (BackgroundCanvas& c)
             {
                 c.graphics().setColour (colour);
                 c.graphics().fillEllipse (bounds);
             } };
}

Layer image (juce::Image picture, float opacity)
{
    return { [=] (juce::Graphics& g)
             {
                 g.setOpacity (opacity);
                 g.drawImageAt (picture, 0, 0);
                 // The opacity stays in the context after the call, so it is put back for whatever
                 // is drawn next.
                 g.setOpacity (1.0f);
             },
             [=] (BackgroundCanvas& c) { c.drawImage (picture, opacity); } };
}

/** A hexagon filled and outlined, through a shape cache made for the frame's size on first use. */
Layer cachedHexagon (std::shared_ptr<BackgroundShapeCache> shapes, juce::Point<float> centre, juce::Colour fill,
                     juce::Colour outline)
{
    juce::Path hexagon;
    hexagon.addPolygon (centre, 6, 22.5f, 0.3f);
    // One stroke object serves both ways, so the joints and ends cannot differ between them.
    const juce::PathStrokeType stroke (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

    return { [=] (juce::Graphics& g)
             {
                 g.setColour (fill);
                 g.fillPath (hexagon);
                 g.setColour (outline);
                 g.strokePath (hexagon, stroke);
             },
             [=] (BackgroundCanvas& c)
             {
                 // True on the first use, and again when the scale or the fast path setting has
                 // changed since the cache was filled. The centre is not part of the check: layers
                 // that share a cache must use the same hexagon, or the later ones would draw the
                 // shape of the first.
                 if (! shapes->isFor (c.getFrameBounds(), c.getScale(), 0))
                 {
                     shapes->reset (c.getFrameBounds(), c.getScale(), 0);
                     shapes->addPath (hexagon);
                     shapes->addStroke (hexagon, stroke);
                 }

                 // Shapes are addressed by the order they were added: 0 is the filled hexagon and
                 // 1 its outline. The colour is given on each call, so one cache serves layers of
                 // different colours.
                 c.fillShape (*shapes, 0, fill);
                 c.fillShape (*shapes, 1, outline);
             } };
}

// A cleared, transparent image of the scaled size. The software image type is asked for by name so
// that both ways draw with the software renderer on any platform.
juce::Image blank (float scale)
{
    return juce::Image (juce::Image::ARGB, juce::roundToInt (W * scale), juce::roundToInt (H * scale), true,
                        juce::SoftwareImageType());
}

juce::Image paintDirect (const std::vector<Layer>& layers, float scale, juce::Rectangle<int> clip)
{
    auto image = blank (scale);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    // The clip is given after the scale and is therefore in frame units: at scale 2 a clip 10 wide
    // would cover 20 pixels.
    g.reduceClipRegion (clip);

    for (const auto& layer : layers)
        layer.direct (g);

    return image;
}

// Same set-up as paintDirect, so that the layers' route is the one difference. The frame belongs
// to the caller and may still hold the pixels of an earlier painting, which must not show in this
// one.
juce::Image paintOnCanvas (const std::vector<Layer>& layers, float scale, juce::Rectangle<int> clip, juce::Image& frame)
{
    auto image = blank (scale);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.reduceClipRegion (clip);

    {
        // The canvas lives in a scope of its own, inside the life of the context it draws to, so
        // that whatever it does on destruction is in the image before that is returned.
        BackgroundCanvas canvas (frame, g, W, H);

        for (const auto& layer : layers)
            layer.onCanvas (canvas);
    }

    return image;
}
} // namespace

TEST (BackgroundCanvas, DrawsTheRenderersPixels)
{
    const juce::Rectangle<int> all (0, 0, W, H);
    const auto violet = juce::Colour (0xff7c3aed);
    const auto slate = juce::Colour (0xff1e293b);

    // Radial gradients that the frame cuts. The first area starts 30 above the frame, which leaves
    // 120 of its 150 rows. The second gradient has its centre outside at (-40, 300) with a radius
    // of 300: the frame's nearest corner is about 168 away and its farthest about 391, so the
    // frame shows both the blend and the colour beyond its end.
    const std::vector<Layer> glows {
        solid (all, juce::Colour (0xff0b0d17)),
        gradient ({ 20, -30, 150, 150 }, juce::ColourGradient (violet.withAlpha (0.4f), 95.3f, 45.7f,
                                                               violet.withAlpha (0.0f), 170.3f, 45.7f, true)),
        gradient (all, juce::ColourGradient (juce::Colour (0x3300c853), -40.0f, 300.0f, juce::Colour (0x1a2962ff),
                                             -40.0f + 300.0f, 300.0f, true)),
        last (juce::Colour (0x40000000)),
    };

    // Linear gradients down, diagonally and across, with a shape between them. The first layer
    // fades from opaque to alpha 0x4f, so the frame itself ends up partly transparent. In the
    // strip the gradient runs from x = 10 to x = 180, and the end colours fill the rest on either
    // side. The list closes with a plain fill and not with fillLast.
    const std::vector<Layer> washes {
        gradient (all, juce::ColourGradient (slate, 0.0f, 0.0f, violet.withAlpha ((juce::uint8) 0x4f), 0.0f,
                                             static_cast<float> (H), false)),
        gradient (all, juce::ColourGradient (violet.withAlpha ((juce::uint8) 0x14), static_cast<float> (W),
                                             static_cast<float> (H), slate.withAlpha ((juce::uint8) 0x08), 0.0f, 0.0f,
                                             false)),
        gradient ({ 0, 40, W, 30 }, juce::ColourGradient (violet.withAlpha (0.3f), 10.0f, 0.0f, slate.withAlpha (0.1f),
                                                          180.0f, 0.0f, false)),
        ellipse ({ 30.5f, 20.25f, 90.0f, 60.0f }, violet.withAlpha (0.5f)),
        // A vignette: its outer colour continues beyond the radius.
        gradient (all,
                  juce::ColourGradient (slate.withAlpha ((juce::uint8) 0), W / 2.0f, H / 2.0f,
                                        slate.withAlpha ((juce::uint8) 0x4c), W / 2.0f + 0.7f * W, H / 2.0f, true)),
        solid (all, juce::Colour (0x40000000)),
    };

    juce::Path disc, quad;
    // The circle has its centre at (90.8, 63.1) and a radius of 50.5. The orb's gradient below
    // shares the centre but reaches 50.5 in both x and y, a radius of about 71.4, so at the
    // circle's edge the alpha is still about 0.45 × 0.29 = 0.13.
    disc.addEllipse (40.3f, 12.6f, 101.0f, 101.0f);
    // The left side lies at x = -5, so the frame cuts the shape there.
    quad.addQuadrilateral (-5.0f, 30.2f, 140.5f, 44.9f, 140.5f, 97.3f, -5.0f, 82.6f);
    juce::ColourGradient band (violet.withAlpha (0.1f), -5.0f, 30.2f, slate.withAlpha (0.3f), 140.5f, 56.4f, false);
    band.addColour (0.5, violet.withAlpha (0.24f));
    // This stop goes in after the slate one that the constructor put at 1.0, so two stops share
    // the end: the band blends towards slate and changes to violet there.
    band.addColour (1.0, violet.withAlpha (0.06f));

    juce::Image grain (juce::Image::ARGB, W, H, true, juce::SoftwareImageType());
    {
        juce::Graphics g (grain);
        // The fixed seed gives the same dots on each run, so a difference can be reproduced.
        juce::Random random (7);

        for (int i = 0; i < 300; ++i)
        {
            g.setColour (juce::Colour (static_cast<juce::uint32> (random.nextInt())).withAlpha (random.nextFloat()));
            // Positions run up to the full width and height, so some dots may be cut by the right
            // and bottom edges.
            g.fillEllipse (random.nextFloat() * W, random.nextFloat() * H, 4.0f, 4.0f);
        }
    }

    juce::Path ring;
    ring.addEllipse (juce::Rectangle<float> (60.2f, 30.7f, 40.0f, 40.0f).expanded (1.6f));
    ring.addEllipse (juce::Rectangle<float> (60.2f, 30.7f, 40.0f, 40.0f).reduced (1.6f));
    // With even-odd filling the area inside both ellipses stays empty, leaving a ring 3.2 wide.
    // Non-zero winding would fill the middle, as both ellipses run the same way round.
    ring.setUsingNonZeroWinding (false);

    // One cache serves both hexagon layers and stays alive through the rows, so it is reused as
    // well as remade when the scale or the fast path setting changes.
    const auto shapes = std::make_shared<BackgroundShapeCache>();

    // Mixes fast layers, cached shapes, paths and images over an opaque base, so that an error in
    // one layer shows through those blended on top. The scaled rectangle lands at (33.65, 17) with
    // a size of 45 by 30, so its left edge falls inside a pixel. The rotated one is 400 long, more
    // than the frame's diagonal of about 252, so it runs off the frame at both ends.
    const std::vector<Layer> shapesAndImages {
        solid (all, juce::Colour (0xff0b0d17)),
        // An orb: its gradient reaches beyond the circle, which ends it with an edge.
        gradientPath (disc, juce::ColourGradient (violet.withAlpha (0.45f), 90.8f, 63.1f, violet.withAlpha (0.0f),
                                                  90.8f + 50.5f, 63.1f + 50.5f, true)),
        gradientPath (quad, band),
        cachedHexagon (shapes, { 70.3f, 60.7f }, violet.withAlpha (0.3f), slate.withAlpha (0.21f)),
        cachedHexagon (shapes, { 70.3f, 60.7f }, slate.withAlpha (0.9f), violet.withAlpha (0.5f)),
        // Small shapes get edge tables of their own size; shapes over the frame's edge are cut.
        solidPath (quad, violet.withAlpha (0.33f), juce::AffineTransform::translation (2.3f, 3.1f)),
        solidPath (disc, juce::Colours::white),
        strokedPath (disc, 2.7f, slate.withAlpha (0.8f)),
        solidPath (ring, violet.withAlpha (0.6f)),
        // A rotated rectangle is filled as a path, a scaled one on the pixel grid.
        transformedRectangle ({ 90.3f, -120.0f, 4.0f, 400.0f }, violet.withAlpha (0.27f),
                              juce::AffineTransform::rotation (0.81f, W / 2.0f, H / 2.0f)),
        transformedRectangle ({ 20.3f, 10.6f, 30.0f, 20.0f }, slate.withAlpha (0.5f),
                              juce::AffineTransform::scale (1.5f).translated (3.2f, 1.1f)),
        image (grain, 0.37f),
        image (grain, 1.0f),
        // A last layer that something still follows, drawn through the canvas and its context.
        last (juce::Colour (0x40000000)),
        solid ({ 5, 5, 40, 30 }, violet.withAlpha (0.3f)),
        last (juce::Colour (0x30102030)),
        ellipse ({ 120.5f, 60.25f, 40.0f, 30.0f }, violet.withAlpha (0.5f)),
        last (juce::Colour (0x40000000)),
    };

    // A first layer that is not opaque, over part of the frame.
    const std::vector<Layer> partialFirst {
        solid ({ 10, 10, 50, 50 }, juce::Colour (0x80ff0000)),
        solid (all, juce::Colour (0x20ffffff)),
    };

    struct Row
    {
        const char* name;
        // Points to one of the lists above, which must outlive the rows. Several rows share a list
        // to try it with another scale or clip.
        const std::vector<Layer>* layers;
        float scale;
        juce::Rectangle<int> clip;
    };

    // The loops follow the renderer's arithmetic, so nothing may differ, at scale 2 either (where
    // the gradients take the renderer's transformed forms); nor with the fast paths off, where
    // every layer goes through JUCE onto the frame (the shape cache made again, keeping paths).
    const std::vector<Row> rows {
        { "glows", &glows, 1.0f, all },
        { "washes, vignette and a shape", &washes, 1.0f, all },
        { "a partial, translucent first layer", &partialFirst, 1.0f, all },
        { "gradient paths, cached shapes and images", &shapesAndImages, 1.0f, all },
        { "gradient paths, cached shapes and images in a clip", &shapesAndImages, 1.0f, { 50, 30, 61, 57 } },
        { "glows in a clip", &glows, 1.0f, { 37, 20, 90, 71 } },
        { "washes in a clip", &washes, 1.0f, { 0, 51, 120, 40 } },
        { "glows at scale 2", &glows, 2.0f, all },
        { "washes at scale 2", &washes, 2.0f, all },
        { "gradient paths, cached shapes and images at scale 2", &shapesAndImages, 2.0f, all },
    };

    // Kept across the rows and both passes, so the canvas also meets a frame left by another list,
    // clip or scale.
    juce::Image frame;

    for (const bool fastPaths : { true, false })
    {
        // Made anew on each pass, so the setting is put back before the next pass and at the end
        // of the test.
        const RasterTest::ScopedFastPaths scoped (fastPaths);

        for (const auto& row : rows)
        {
            const auto direct = paintDirect (*row.layers, row.scale, row.clip);
            const auto canvas = paintOnCanvas (*row.layers, row.scale, row.clip, frame);
            const auto d = TessaryTest::compareImages (direct, canvas);

            // The largest difference must be 0, so not even one step in one channel is allowed. As
            // an expectation it lets the remaining rows run, which shows whether one case or many
            // broke.
            EXPECT_EQ (d.largest, 0) << row.name << (fastPaths ? "" : ", fast paths off") << " (" << d.differing
                                     << " pixels differ)";
        }
    }
}

// A canvas with no area, or with none inside the clip, must report itself invisible and still
// accept drawing calls without leaving a pixel on the target.
TEST (BackgroundCanvas, DrawsNothingWhenEmptyOrClippedAway)
{
    struct Row
    {
        const char* name;
        int width, height;
        juce::Rectangle<int> clip;
    };

    // In the first two rows the clip would let everything through, so the empty size alone must
    // stop the drawing. In the third the canvas ends at 50 and the clip begins at 60, so they do
    // not meet.
    const std::vector<Row> rows {
        { "width 0", 0, 50, { 0, 0, 100, 100 } },
        { "height 0", 50, 0, { 0, 0, 100, 100 } },
        { "clip outside", 50, 50, { 60, 60, 10, 10 } },
    };

    for (const auto& row : rows)
    {
        juce::Image image (juce::Image::ARGB, 100, 100, true, juce::SoftwareImageType());
        juce::Image frame;

        {
            juce::Graphics g (image);
            g.reduceClipRegion (row.clip);
            BackgroundCanvas canvas (frame, g, row.width, row.height);
            EXPECT_FALSE (canvas.isVisible()) << row.name;
            // Both routes are tried, the canvas's own fill and its context, since callers may draw
            // without asking isVisible first.
            canvas.fill (juce::Colours::red);
            canvas.graphics().fillAll (juce::Colours::red);
        }

        // The point (65, 65) lies inside the clip in each row, and (5, 5) inside the 50 by 50
        // canvas of the last. Either would turn red if the clip or the canvas area were ignored.
        EXPECT_EQ (image.getPixelAt (65, 65), juce::Colour()) << row.name;
        EXPECT_EQ (image.getPixelAt (5, 5), juce::Colour()) << row.name;
    }
}

TEST (BackgroundCanvas, PutsItsFrameOnTheTargetAsDrawImageAtDoes)
{
    // The finished frame goes onto the target as juce::Graphics::drawImageAt would put it: on a
    // software renderer with a plain clip straight into its image, elsewhere through the call.
    // Targets that already hold pixels show a wrong blend; an origin and a clip of two rectangles
    // show a misplaced row.
    const juce::Rectangle<int> all (0, 0, W, H);
    const auto violet = juce::Colour (0xff7c3aed);

    // The first layer covers the frame opaquely, so the finished frame replaces what the target
    // held inside the clip.
    const std::vector<Layer> opaqueFirst {
        solid (all, juce::Colour (0xff0b0d17)),
        gradient ({ 20, -30, 150, 150 }, juce::ColourGradient (violet.withAlpha (0.4f), 95.3f, 45.7f,
                                                               violet.withAlpha (0.0f), 170.3f, 45.7f, true)),
        last (juce::Colour (0x40000000)),
    };

    // The first layer fades to alpha 0x4c at the bottom right corner, so the target's old pixels
    // must show through the finished frame.
    const std::vector<Layer> translucentFirst {
        gradient (all, juce::ColourGradient (juce::Colour (0xff1e293b), 0.0f, 0.0f,
                                             violet.withAlpha ((juce::uint8) 0x4c), W, H, false)),
        solid ({ 10, 10, 50, 50 }, juce::Colour (0x80ff0000)),
        last (juce::Colour (0x40000000)),
    };

    // The two kinds of clip: a list of whole rectangles, and a path whose curved corners cover
    // some pixels in part.
    enum Clip
    {
        twoRectangles,
        roundedPath
    };

    // Different in x and y, so that swapping the two would show.
    const juce::Point<int> origin (7, 5);
    const auto targetOf = [] (juce::Image::PixelFormat format)
    {
        // The target is 231 by 157. With the origin at (7, 5) the frame leaves a border on each
        // side, 13 wide on the right and 15 high at the bottom, where a stray write would be seen.
        juce::Image image (format, W + 20, H + 20, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        // The gradient makes neighbouring places differ, so a shifted row cannot pass unseen. On
        // an ARGB target it also starts at alpha 0x99, which tests blending onto pixels that are
        // themselves translucent.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x9930a0c0), 0.0f, 0.0f, juce::Colour (0xffe0e040),
                                                 static_cast<float> (W), static_cast<float> (H), false));
        g.fillAll();
        return image;
    };

    const auto clipTo = [&origin] (juce::Graphics& g, Clip clip)
    {
        // The origin is set before the clip, so the clip shapes are in frame coordinates and move
        // with the frame.
        g.setOrigin (origin);

        if (clip == twoRectangles)
        {
            juce::RectangleList<int> list ({ 3, 4, 90, 60 });
            // This rectangle reaches x = 300, past the frame's 211 and the target's edge. The part
            // of the clip beyond the frame must stay as it was. It does not touch the first one,
            // which ends at x = 93 and y = 64.
            list.add ({ 100, 70, 200, 40 });
            g.reduceClipRegion (list);
        }
        else
        {
            juce::Path rounded;
            rounded.addRoundedRectangle (0.0f, 0.0f, static_cast<float> (W), static_cast<float> (H), 12.0f);
            g.reduceClipRegion (rounded);
        }
    };

    struct Row
    {
        const char* name;
        const std::vector<Layer>* layers;
        juce::Image::PixelFormat format;
        Clip clip;
    };

    const std::vector<Row> rows {
        { "an opaque frame on ARGB in two rectangles", &opaqueFirst, juce::Image::ARGB, twoRectangles },
        { "a translucent frame on ARGB in two rectangles", &translucentFirst, juce::Image::ARGB, twoRectangles },
        { "an opaque frame on RGB in two rectangles", &opaqueFirst, juce::Image::RGB, twoRectangles },
        { "a translucent frame on RGB in two rectangles", &translucentFirst, juce::Image::RGB, twoRectangles },
        { "an opaque frame on ARGB in a rounded clip", &opaqueFirst, juce::Image::ARGB, roundedPath },
        { "a translucent frame on ARGB in a rounded clip", &translucentFirst, juce::Image::ARGB, roundedPath },
    };

    for (const auto& row : rows)
    {
        // The frame alone, then put on the target by the renderer.
        juce::Image frame;
        // The canvas paints the reference frame too, onto a transparent image, so this test judges
        // just the placing and blending. The layers' own pixels are checked by
        // DrawsTheRenderersPixels.
        const auto alone = paintOnCanvas (*row.layers, 1.0f, all, frame);
        auto expected = targetOf (row.format);
        {
            juce::Graphics g (expected);
            clipTo (g, row.clip);
            g.drawImageAt (alone, 0, 0);
        }

        // A second target with the same content, so both ways start from equal pixels.
        auto actual = targetOf (row.format);
        {
            juce::Graphics g (actual);
            clipTo (g, row.clip);
            // Uses the frame image that the painting above has already filled, while the reference
            // lives in an image of its own and is not affected.
            BackgroundCanvas canvas (frame, g, W, H);

            for (const auto& layer : *row.layers)
                layer.onCanvas (canvas);
        }

        // Both are brought to ARGB so that the RGB targets are compared in the same form as the
        // others.
        const auto d = TessaryTest::compareImages (expected.convertedToFormat (juce::Image::ARGB),
                                                   actual.convertedToFormat (juce::Image::ARGB));
        EXPECT_EQ (d.largest, 0) << row.name << " (" << d.differing << " pixels differ)";
    }
}

TEST (BackgroundCanvas, AShapeCacheIsMadeAgainWhenTheFastPathsAreTurnedOffOrOn)
{
    // Its owner remakes it when isFor says no: spans (for the canvas's own replay) while the fast
    // paths are on, the paths themselves (for JUCE to fill) while they are off.
    const juce::Rectangle<int> frame (0, 0, W, H);
    juce::Path hexagon;
    hexagon.addPolygon ({ 70.3f, 60.7f }, 6, 22.5f, 0.3f);
    BackgroundShapeCache shapes;

    // Does the owner's part: reset for the frame and scale, then add the shapes again, which gives
    // the hexagon index 0.
    const auto make = [&]
    {
        shapes.reset (frame, 1.0f, 0);
        shapes.addPath (hexagon);
    };

    make();
    EXPECT_TRUE (shapes.isFor (frame, 1.0f, 0));
    // No path is kept while the fast paths are on, so null here means that the cache holds the
    // other form.
    EXPECT_EQ (shapes.pathOf (0), nullptr);

    {
        const RasterTest::ScopedFastPaths off (false);
        // Frame, scale and the last argument are the same as before, so the switch alone makes the
        // cache unfit.
        EXPECT_FALSE (shapes.isFor (frame, 1.0f, 0));
        make();
        EXPECT_TRUE (shapes.isFor (frame, 1.0f, 0));
        // An assertion, because the next line dereferences the pointer.
        ASSERT_NE (shapes.pathOf (0), nullptr);
        EXPECT_EQ (shapes.pathOf (0)->getBounds(), hexagon.getBounds());
    }

    // The scope has ended and the fast paths are on again, so the cache that now holds paths must
    // be refused as well.
    EXPECT_FALSE (shapes.isFor (frame, 1.0f, 0));
}
