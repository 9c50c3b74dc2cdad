/*
 * Checks the switch, the target lookup and the clip-row walk that the raster fast paths share. One
 * test runs a table of drawing calls with the fast paths on and then off, one compares what find
 * reports with a table of prepared contexts, and one compares clip rows with hand-worked lists.
 * The last two belong together: the first starts this same binary again with an environment
 * variable set, and the second holds the assertions that run in that child and skips itself
 * elsewhere. The on/off setting is shared by the whole program, so the first test changes it only
 * through a scope object.
 */
#include "ScopedFastPaths.h"
#include "ui/raster/CoverageMask.h"
#include "ui/raster/DeviceImageBlit.h"
#include "ui/raster/FftCurveFill.h"
#include "ui/raster/FftCurveStroke.h"
#include "ui/raster/MeterBarPicture.h"
#include "ui/raster/SoftwareRendererAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

namespace SoftwareRendererAccessTests
{
// The parent sets this variable and the child reads it; both tests go through the one constant so
// that they can't drift apart.
constexpr const char* SWITCH_VARIABLE = "TESSARY_FAST_PATHS";
constexpr int CHILD_WAIT_MS = 60000;

using SoftwareRendererAccessTest = ::testing::Test;

/** Each fast path asked to draw into a plain software context: with the fast paths on it draws;
    turned off it answers nothing and leaves the image as it was, so its caller draws with JUCE. */
TEST_F (SoftwareRendererAccessTest, EveryFastPathAnswersNothingWhileTheyAreOff)
{
    // The plot covers x 10 to 190 and y 10 to 110, so it lies wholly inside the 200 by 120 image
    // drawn into below.
    const juce::Rectangle<float> plot (10.0f, 10.0f, 180.0f, 100.0f);
    const juce::ColourGradient vertical (juce::Colours::orange, 0.0f, plot.getY(),
                                         juce::Colours::orange.withAlpha (0.2f), 0.0f, plot.getBottom(), false);
    // Gives 46 points, from x = 10 to x = 190 in steps of 4, with y held between 30 and 90 around
    // the plot's centre at 60, so the curve never leaves the plot.
    std::vector<juce::Point<float>> curve;
    for (int x = 0; x <= 180; x += 4)
        curve.emplace_back (plot.getX() + (float) x, plot.getCentreY() + 30.0f * std::sin ((float) x * 0.05f));

    // The entries build their drawing objects inside the call, so nothing kept from the round with
    // the fast paths on can answer for the round with them off.
    const struct
    {
        const char* name;
        std::function<bool (juce::Graphics&)> draw;
    } paths[] = {
        { "the renderer's state", [] (juce::Graphics& g) { return SoftwareRendererAccess::find (g).has_value(); } },
        { "the device image blit",
          [] (juce::Graphics& g) { return DeviceImageBlit::findDeviceOrigin (g).has_value(); } },
        { "the curve fill",
          [&] (juce::Graphics& g)
          {
              FftCurveFill fill;
              return fill.fill (g, curve, plot, 4.0f, vertical, 0);
          } },
        { "the curve stroke",
          [&] (juce::Graphics& g)
          {
              // The stroke takes the fill as an argument, so the same curve is filled first. The
              // fill's own answer is dropped here: only the stroke's decides this entry.
              FftCurveFill fill;
              fill.fill (g, curve, plot, 4.0f, vertical, 0);
              const FftCurveStroke::Line lines[] = { { 1.5f, 0.0f, juce::Colours::white } };
              FftCurveStroke stroke;
              return stroke.stroke (g, curve, lines, fill);
          } },
        { "the meter bar",
          [&] (juce::Graphics& g)
          {
              MeterBarPicture bar;
              return bar.draw (g, { { 0, 0 }, 1.0f }, plot, plot.withWidth (120.0f), vertical, 3.0f,
                               MeterBarPicture::FarEnd::right);
          } },
        { "the clipped coverage",
          [&] (juce::Graphics& g)
          {
              CoverageMask mask;
              mask.reset (200.0f, 120.0f, 1.0f);
              mask.addDot (50.0f, 50.0f, 8.0f);
              juce::Path clip;
              clip.addRoundedRectangle (plot, 6.0f);
              return mask.blendClipped (g, juce::Colours::cyan,
                                        CoverageMask::ClipLevels::of (clip, 200.0f, 120.0f, 1.0f));
          } },
    };

    // The round with the fast paths on shows that these inputs are ones each path accepts. Without
    // it, a refusal while off could come from an unsuitable input instead of the switch.
    for (const bool enabled : { true, false })
        for (const auto& path : paths)
        {
            // Made anew for each path, and its destructor also runs when the ASSERT below leaves
            // the test early, so a failure can't leave the fast paths off for later tests.
            const RasterTest::ScopedFastPaths fastPaths (enabled);
            // The image type is named because the default one may be the platform's native type,
            // whose context isn't the software renderer. It starts cleared, which the pixel check
            // below relies on.
            juce::Image image (juce::Image::ARGB, 200, 120, true, juce::SoftwareImageType());
            bool answered = false;
            {
                // The context lives in its own block so that it is gone before the pixels are read
                // back.
                juce::Graphics g (image);
                answered = path.draw (g);
            }

            EXPECT_EQ (answered, enabled) << path.name << (enabled ? ", on" : ", off");

            if (! enabled)
            {
                // A cleared image is transparent black throughout, which equals juce::Colour(), so
                // a single altered pixel fails here. The round with the paths on has no such
                // check, as the first entry only looks up state and draws nothing.
                const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
                for (int y = 0; y < pixels.height; ++y)
                    for (int x = 0; x < pixels.width; ++x)
                        ASSERT_EQ (pixels.getPixelColour (x, y), juce::Colour()) << path.name << " drew while off";
            }
        }
}

/** find answers where the context's local origin lies on the device and at what scale, for the
    image kind asked for: a whole-pixel origin at a positive uniform scale has one (within the
    tolerances), anything else only the transform; a clip with soft edges answers nothing. */
TEST_F (SoftwareRendererAccessTest, FindTellsWhereTheLocalOriginLiesOnTheDevice)
{
    using Device = SoftwareRendererAccess::DeviceOrigin;
    using Pixels = SoftwareRendererAccess::Pixels;

    const struct
    {
        const char* name;
        juce::Image::PixelFormat format;
        std::function<void (juce::Graphics&)> prepare;
        // foundAsArgb is the expectation for find called without a pixel kind, found the one for
        // Pixels::any. They differ only for the RGB image.
        bool found, foundAsArgb, axisAligned;
        // Empty here while found is true means that a target exists but gives no usable origin and
        // scale, as with an offset of 0.25 or a scale of 1 by 2. An offset of 7.0002 still counts
        // as 7.
        std::optional<Device> device;
    } cases[] = {
        { "untransformed", juce::Image::ARGB, [] (juce::Graphics&) {}, true, true, true, Device { { 0, 0 }, 1.0f } },
        { "a whole-pixel origin", juce::Image::ARGB, [] (juce::Graphics& g) { g.setOrigin (3, -4); }, true, true, true,
          Device { { 3, -4 }, 1.0f } },
        { "two halves of a pixel", juce::Image::ARGB,
          [] (juce::Graphics& g)
          {
              // Neither step lands on a whole pixel, but together they move by (0.5 + 0.5, 0 + 2)
              // = (1, 2). The answer must come from the combined transform, not from the separate
              // steps.
              g.addTransform (juce::AffineTransform::translation (0.5f, 0.0f));
              g.addTransform (juce::AffineTransform::translation (0.5f, 2.0f));
          },
          true, true, true, Device { { 1, 2 }, 1.0f } },
        { "a fractional origin", juce::Image::ARGB,
          [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::translation (0.25f, 0.0f)); }, true, true,
          true, std::nullopt },
        { "twice the scale", juce::Image::ARGB,
          [] (juce::Graphics& g)
          {
              // The scale is added after the origin and so acts inside it: the local origin stays
              // at device (5, 6) and isn't doubled to (10, 12).
              g.setOrigin (5, 6);
              g.addTransform (juce::AffineTransform::scale (2.0f));
          },
          true, true, true, Device { { 5, 6 }, 2.0f } },
        { "twice the scale, a whole pixel within the tolerance", juce::Image::ARGB,
          [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::scale (2.0f).translated (7.0002f, 0.0f)); },
          true, true, true, Device { { 7, 0 }, 2.0f } },
        { "twice the scale, half a pixel off", juce::Image::ARGB,
          [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::scale (2.0f).translated (0.5f, 0.0f)); },
          true, true, true, std::nullopt },
        { "an uneven scale", juce::Image::ARGB,
          [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::scale (1.0f, 2.0f)); }, true, true, true,
          std::nullopt },
        { "a mirror", juce::Image::ARGB,
          [] (juce::Graphics& g)
          { g.addTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (40.0f, 0.0f)); },
          true, true, false, std::nullopt },
        { "a rotation", juce::Image::ARGB,
          [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::rotation (0.1f)); }, true, true, false,
          std::nullopt },
        { "an RGB image", juce::Image::RGB, [] (juce::Graphics& g) { g.setOrigin (2, 1); }, true, false, true,
          Device { { 2, 1 }, 1.0f } },
        { "a clip with soft edges", juce::Image::ARGB,
          [] (juce::Graphics& g)
          {
              // An ellipse leaves partly covered pixels along its edge, so this clip can't be held
              // as a list of whole-pixel rectangles.
              juce::Path ellipse;
              ellipse.addEllipse (2.0f, 2.0f, 30.0f, 20.0f);
              g.reduceClipRegion (ellipse);
          },
          false, false, false, std::nullopt },
    };

    for (const auto& c : cases)
    {
        juce::Image image (c.format, 40, 30, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        c.prepare (g);

        EXPECT_EQ (SoftwareRendererAccess::find (g).has_value(), c.foundAsArgb) << c.name;
        const auto target = SoftwareRendererAccess::find (g, Pixels::any);
        // An ASSERT, as the lines below read through the optional; the expected refusals leave by
        // the continue.
        ASSERT_EQ (target.has_value(), c.found) << c.name;
        if (! target.has_value())
            continue;

        // The same address means that the target refers to the image's own pixels, so writing
        // through it draws into the image and not into a copy.
        EXPECT_EQ (target->image.getPixelData(), image.getPixelData()) << c.name;
        EXPECT_EQ (target->isAxisAligned(), c.axisAligned) << c.name;
        ASSERT_EQ (target->device.has_value(), c.device.has_value()) << c.name;
        if (c.device.has_value())
        {
            EXPECT_EQ (target->device->origin, c.device->origin) << c.name;
            EXPECT_FLOAT_EQ (target->device->scale, c.device->scale) << c.name;

            // A picture made at the device's scale is drawn there pixel for pixel; one made a
            // hundredth apart is not.
            const auto scale = c.device->scale;
            // At scale 2 this asks for 2.0001, which must be accepted, and then for 2.02, which
            // must not.
            EXPECT_TRUE (target->deviceAt (scale * 1.00005f).has_value()) << c.name;
            EXPECT_FALSE (target->deviceAt (scale * 1.01f).has_value()) << c.name;
        }
    }
}

/** The rows forEachClipRow hands out are those of each clip rectangle that show within the area
    and the image: a row cut at either end, a rectangle outside the area, an area past the image's
    edge, a clip with nothing left. */
TEST_F (SoftwareRendererAccessTest, ForEachClipRowHandsOutTheRowsThatShow)
{
    using Row = std::tuple<int, int, int>;
    // The rectangles span x 2 to 12, y 3 to 7 and x 20 to 50, y 5 to 15, right and bottom ends
    // excluded. The second runs past the 40-pixel image, which is why its rows end at 40 below.
    juce::RectangleList<int> twoRectangles ({ 2, 3, 10, 4 });
    twoRectangles.add ({ 20, 5, 30, 10 });

    const struct
    {
        const char* name;
        juce::RectangleList<int> clip;
        juce::Rectangle<int> area;
        // Rows are (y, left, right) with right excluded. For the area x 5 to 25, y 0 to 7, the
        // first rectangle leaves 5 to 12 on rows 3 to 6 and the second 20 to 25 on rows 5 and 6.
        std::vector<Row> rows;
    } cases[] = {
        { "both rectangles cut by the area",
          twoRectangles,
          { 5, 0, 20, 7 },
          { { 3, 5, 12 }, { 4, 5, 12 }, { 5, 5, 12 }, { 6, 5, 12 }, { 5, 20, 25 }, { 6, 20, 25 } } },
        { "one rectangle outside the area", twoRectangles, { 0, 10, 40, 2 }, { { 10, 20, 40 }, { 11, 20, 40 } } },
        { "an area past the image", twoRectangles, { 30, 14, 100, 100 }, { { 14, 30, 40 } } },
        { "nothing left of the clip", juce::RectangleList<int> (juce::Rectangle<int>()), { 0, 0, 40, 30 }, {} },
    };

    for (const auto& c : cases)
    {
        juce::Image image (juce::Image::ARGB, 40, 30, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.reduceClipRegion (c.clip);
        const auto target = SoftwareRendererAccess::find (g);
        // This holds for the emptied clip too: a target is still expected, and the empty clip
        // shows only as no rows handed out.
        ASSERT_TRUE (target.has_value()) << c.name;

        // In any order: the clip's rectangles are kept as the renderer keeps them.
        std::vector<Row> rows;
        SoftwareRendererAccess::forEachClipRow (
            *target, c.area, [&rows] (int y, int left, int right) { rows.emplace_back (y, left, right); });
        auto expected = c.rows;
        std::sort (rows.begin(), rows.end());
        std::sort (expected.begin(), expected.end());
        EXPECT_EQ (rows, expected) << c.name;
    }
}

/** Started with TESSARY_FAST_PATHS=0 the program starts with the fast paths off (the variable is
    read once); this runs the test binary again, with the variable, for the check below. */
TEST_F (SoftwareRendererAccessTest, TheEnvironmentVariableTurnsThemOffForTheProgram)
{
    ::setenv (SWITCH_VARIABLE, "0", 1);
    // The child inherits the environment as it is when it starts, so the variable is set just
    // before the start and removed right after it, ahead of the ASSERT that could leave the test.
    juce::ChildProcess child;
    // The filter names the other suite only, so the child can't run this test and start a further
    // child.
    const auto started = child.start (
        juce::StringArray { juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
                            "--gtest_filter=SoftwareRendererAccessStartedOff.*" },
        juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);
    ::unsetenv (SWITCH_VARIABLE);
    ASSERT_TRUE (started);

    // Reading to the end of the output comes before the wait; a child that filled the pipe with
    // nobody reading would block and never exit.
    const auto output = child.readAllProcessOutput();
    ASSERT_TRUE (child.waitForProcessToFinish (CHILD_WAIT_MS));
    // Exit code 0 isn't enough: a run whose test was skipped, or whose filter matched nothing,
    // also ends with 0. The two output checks rule those out.
    EXPECT_EQ (child.getExitCode(), 0u) << output;
    EXPECT_TRUE (output.contains ("[  PASSED  ] 1 test")) << output;
    EXPECT_FALSE (output.contains ("SKIPPED")) << output;
}

/** Run by the test above, in a program started with TESSARY_FAST_PATHS=0; skipped otherwise. */
TEST (SoftwareRendererAccessStartedOff, FindsNothing)
{
    const auto* setting = std::getenv (SWITCH_VARIABLE);
    // The null test comes first, since the variable is usually unset. In an ordinary run of the
    // whole binary this test ends here.
    if (setting == nullptr || juce::String (setting) != "0")
        GTEST_SKIP() << "runs in a program started with " << SWITCH_VARIABLE << "=0";

    // Nothing in this test calls setEnabled, so this sees the value that the program started with.
    EXPECT_FALSE (SoftwareRendererAccess::isEnabled());
    juce::Image image (juce::Image::ARGB, 8, 8, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    EXPECT_FALSE (SoftwareRendererAccess::find (g).has_value());
}
} // namespace SoftwareRendererAccessTests
