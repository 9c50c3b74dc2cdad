// A meter frame: what a tick repaints, and that the bars drawn from pictures look like JUCE's
// own gradient fills.

#include "MeterTestSupport.h"

#include "support/ImageDifference.h"
#include "theme/FactoryThemePresets.h"
#include "ui/meters/CompositeMeter.h"
#include "ui/raster/MeterBarPicture.h"

#include <cmath>
#include <functional>
#include <memory>

namespace CompositeMeterFrameTests
{
using Meter = Gui::CompositeMeter;

const juce::Colour BACKDROP { 0xff20242c };

/** A meter laid out as the row section (horizontal) or the column section (vertical) lays it out,
    whose sources return the rig's values. */
struct Rig
{
    Rig (bool horizontal, bool gainReduction)
    {
        const auto source = [this] (int index)
        { return std::function<float()> ([this, index] { return values[(size_t) index]; }); };
        meter = std::make_unique<Meter> (
            Meter::Mode::twoChannel, Meter::ChannelSources { source (0), source (2), source (4) },
            Meter::ChannelSources { source (1), source (3), source (5) }, true, gainReduction, gainReduction,
            gainReduction ? 0.0f : -100.0f, gainReduction ? 20.0f : 6.0f, horizontal);
        layOut (horizontal ? juce::Point<int> (300, 70) : juce::Point<int> (90, 320));
    }

    void layOut (juce::Point<int> size)
    {
        meter->setSize (size.x, size.y);
        if (meter->horizontal)
        {
            meter->leftMeterArea = { 43, 25, size.x - 43, 20 };
            meter->rightMeterArea = { 43, 49, size.x - 43, 20 };
            meter->leftReadoutArea = { 0, 25, 43, 20 };
            meter->rightReadoutArea = { 0, 49, 43, 20 };
        }
        else
        {
            meter->leftMeterArea = { 10, 30, 30, size.y - 60 };
            meter->rightMeterArea = { 46, 30, 30, size.y - 60 };
            meter->leftReadoutArea = { 4, size.y - 28, 40, 24 };
            meter->rightReadoutArea = { 46, size.y - 28, 40, 24 };
        }
    }

    /** Peak, average and readout of both channels at once. */
    void set (float peak, float average, float readout)
    {
        values = { peak, peak - 1.5f, average, average - 2.0f, readout, readout - 1.0f };
    }

    /** Paints over the backdrop inside `clip`, as the peer repaints a region. */
    void paint (juce::Image& image, const juce::RectangleList<int>& clip, float scale = 1.0f) const
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        g.reduceClipRegion (clip);
        g.fillAll (BACKDROP);
        meter->paint (g);
    }

    juce::Image fullRender (float scale = 1.0f) const
    {
        juce::Image image (juce::Image::ARGB, juce::roundToInt (scale * (float) meter->getWidth()),
                           juce::roundToInt (scale * (float) meter->getHeight()), true, juce::SoftwareImageType());
        paint (image, juce::RectangleList<int> (meter->getLocalBounds()), scale);
        return image;
    }

    std::array<float, 6> values { -100.0f, -100.0f, -100.0f, -100.0f, -100.0f, -100.0f };
    std::unique_ptr<Meter> meter;
};

struct CompositeMeterFrame : MeterTest::MeterGuiTest
{
    static void ticks (Rig& rig, int count, juce::Image* canvas = nullptr)
    {
        for (int i = 0; i < count; ++i)
        {
            const auto changed = rig.meter->advance();
            if (canvas != nullptr)
                rig.paint (*canvas, changed);
        }
    }
};

TEST_F (CompositeMeterFrame, AFrameRepaintedWhereATickChangedItEqualsAFreshFullRender)
{
    struct Case
    {
        const char* name;
        float fromPeak, fromAverage, toPeak, toAverage;
        int ticksAfter;
        std::function<void (Rig&)> alsoChange;
    };

    const Case cases[] = {
        { "rise", -60, -70, -6, -12, 3, {} },
        { "fall", -6, -12, -40, -45, 12, {} },
        { "held number after five ticks", -20, -30, -21, -31, 6, {} },
        { "clip: over the scale, positive number", -10, -14, 5.5f, 2, 9, {} },
        { "into silence", -30, -35, -100, -100, 80, {} },
        { "theme change", -12, -18, -12, -18, 1, [] (Rig&) { setTheme (Theme::FactoryThemePresets::get (7)); } },
        { "resize", -12, -18, -11, -17, 1,
          [] (Rig& rig)
          { rig.layOut (rig.meter->horizontal ? juce::Point<int> (260, 70) : juce::Point<int> (90, 280)); } },
    };

    for (const bool horizontal : { true, false })
        for (const bool gainReduction : { false, true })
            for (const auto& c : cases)
            {
                SCOPED_TRACE (testing::Message() << c.name << (horizontal ? " horizontal" : " vertical")
                                                 << (gainReduction ? " reduction" : " level"));
                resetTheme();
                Rig rig (horizontal, gainReduction);
                // A reduction meter's scale is 0 to 20 dB: the same movements, mirrored into it.
                const auto value = [gainReduction] (float level)
                { return gainReduction ? juce::jmax (0.0f, (level + 100.0f) / 5.3f) : level; };
                rig.set (value (c.fromPeak), value (c.fromAverage), value (c.fromPeak));
                ticks (rig, 40);

                auto canvas = rig.fullRender();
                rig.set (value (c.toPeak), value (c.toAverage), value (c.toPeak));
                if (c.alsoChange)
                {
                    // The old frame stays on the canvas (of the new size) until a tick repaints it.
                    c.alsoChange (rig);
                    juce::Image stale (juce::Image::ARGB, rig.meter->getWidth(), rig.meter->getHeight(), true,
                                       juce::SoftwareImageType());
                    juce::Graphics (stale).drawImageAt (canvas, 0, 0);
                    canvas = stale;
                }
                ticks (rig, c.ticksAfter, &canvas);

                // A pixel left stale differs by far more than JUCE's own rounding of a gradient
                // between two clips (one level at most).
                const auto fresh = rig.fullRender();
                const auto difference = TessaryTest::compareImages (canvas, fresh);
                EXPECT_LE (difference.largest, 1)
                    << difference.differing << " pixels in " << difference.where.toString();
            }
}

TEST_F (CompositeMeterFrame, ATickRepaintsOnlyWhatChangedAndNothingWhenNothingDid)
{
    for (const bool horizontal : { true, false })
    {
        SCOPED_TRACE (horizontal ? "horizontal" : "vertical");
        Rig rig (horizontal, false);
        auto& meter = *rig.meter;
        EXPECT_EQ (meter.advance().getBounds(), meter.getLocalBounds()) << "the first tick paints everything";

        rig.set (-20.0f, -26.0f, -20.0f);
        ticks (rig, 400);
        EXPECT_TRUE (meter.advance().isEmpty()) << "settled bars and unchanged numbers repaint nothing";

        // One more dB on the left peak only: its bars' ends move, and nothing of the right channel.
        rig.values[0] = -19.0f;
        const auto changed = meter.advance();
        ASSERT_FALSE (changed.isEmpty());
        const auto meterArea = meter.leftMeterArea;
        const auto step = (horizontal ? meterArea.getWidth() : meterArea.getHeight()) / 106.0f;
        for (const auto& area : changed)
        {
            EXPECT_TRUE (meterArea.expanded (2).contains (area)) << area.toString();
            const auto length = horizontal ? area.getWidth() : area.getHeight();
            EXPECT_LE ((float) length, step + 2.0f * Meter::BAR_CORNER + 8.0f) << area.toString();
        }

        // Silence: once the bars have gone, nothing is repainted.
        rig.set (-100.0f, -100.0f, -100.0f);
        ticks (rig, 200);
        EXPECT_TRUE (meter.advance().isEmpty());

        // A theme that changes the meter's colours repaints everything once.
        setTheme (Theme::FactoryThemePresets::get (7));
        EXPECT_EQ (meter.advance().getBounds(), meter.getLocalBounds());
        EXPECT_TRUE (meter.advance().isEmpty());
        resetTheme();
    }
}

TEST_F (CompositeMeterFrame, BarsFromPicturesMatchJuceFillsAtEveryScale)
{
    // The meter drawn with its pictures and cached glyphs against the same meter drawn with
    // JUCE's gradient fills and text, over a table of levels, orientations and scales.
    for (const bool horizontal : { true, false })
        for (const bool gainReduction : { false, true })
            for (const float scale : { 1.0f, 1.5f, 2.0f })
                for (const float level : { -97.0f, -80.0f, -33.3f, -6.1f, 0.4f, 6.0f })
                {
                    SCOPED_TRACE (testing::Message()
                                  << (horizontal ? "horizontal" : "vertical")
                                  << (gainReduction ? " reduction " : " level ") << scale << " " << level);
                    Rig rig (horizontal, gainReduction);
                    const float value = gainReduction ? (level + 100.0f) / 5.3f : level;
                    rig.set (value, value - 3.7f, value);
                    ticks (rig, 12);

                    const auto fast = rig.fullRender (scale);
                    rig.meter->drawsThroughPictures = false;
                    const auto reference = rig.fullRender (scale);
                    // JUCE's own fills are not the same at every origin either: its curve flattening
                    // and gradient table follow the float device coordinates. The pictures stay
                    // within that: a few anti-aliased edge pixels, never a misplaced or stale part.
                    const auto difference = TessaryTest::compareImages (fast, reference);
                    EXPECT_LE (difference.largest, 24) << difference.where.toString();
                    EXPECT_LE (difference.differing, fast.getWidth() * fast.getHeight() / 200)
                        << difference.where.toString();
                }
}

TEST_F (CompositeMeterFrame, ABarPictureIsMadeOncePerSizeAndGradient)
{
    MeterBarPicture picture;
    const juce::Rectangle<float> inner (45.0f, 27.0f, 251.0f, 16.0f);
    juce::ColourGradient gradient (juce::Colours::purple, inner.getTopLeft(), juce::Colours::pink, inner.getTopRight(),
                                   false);
    juce::Image image (juce::Image::ARGB, 300, 70, true, juce::SoftwareImageType());

    for (float length = 1.0f; length < inner.getWidth(); length += 7.3f)
    {
        juce::Graphics g (image);
        ASSERT_TRUE (picture.draw (g, { {}, 1.0f }, inner, inner.withWidth (length), gradient, 3.0f,
                                   MeterBarPicture::FarEnd::right));
    }
    EXPECT_EQ (picture.picturesMade(), 1);

    gradient.addColour (0.5, juce::Colours::white);
    juce::Graphics g (image);
    picture.draw (g, { {}, 1.0f }, inner, inner.withWidth (100.0f), gradient, 3.0f, MeterBarPicture::FarEnd::right);
    EXPECT_EQ (picture.picturesMade(), 2) << "a new gradient makes a new picture";
}

TEST_F (CompositeMeterFrame, ABarsFarEndAloneFillsAsTheWholeBarDoesBeyondTheCut)
{
    using FarEnd = MeterBarPicture::FarEnd;
    struct Case
    {
        FarEnd farEnd;
        juce::Rectangle<float> bar;
        float corner, cut, scale;
    };
    // Cuts near the far end (moved back to keep the corners whole), far from it, and bars too
    // short to cut; whole and fractional scales.
    const Case cases[] {
        { FarEnd::right, { 8.38f, 5.08f, 65.39f, 12.38f }, 4.62f, 66.4f, 1.0f },
        { FarEnd::right, { 11.04f, 10.69f, 172.1f, 13.39f }, 3.5f, 30.0f, 1.5f },
        { FarEnd::left, { 19.6f, 5.46f, 159.26f, 15.72f }, 5.55f, 29.0f, 2.0f },
        { FarEnd::left, { 122.63f, 9.51f, 9.0f, 9.68f }, 3.0f, 126.0f, 1.0f },
        { FarEnd::top, { 6.2f, 40.37f, 11.4f, 120.81f }, 2.9f, 44.5f, 1.25f },
        { FarEnd::bottom, { 4.7f, 3.3f, 14.1f, 97.55f }, 4.1f, 98.0f, 3.0f },
        { FarEnd::bottom, { 4.7f, 3.3f, 14.1f, 97.55f }, 4.1f, 20.0f, 2.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bar.toString() + " scale " + juce::String (c.scale));
        const auto pixels = (c.bar * c.scale).getSmallestIntegerContainer().expanded (2);
        auto beyond = pixels;
        switch (c.farEnd)
        {
            case FarEnd::right: beyond = beyond.withLeft (juce::roundToInt (std::ceil (c.cut * c.scale))); break;
            case FarEnd::left: beyond = beyond.withRight ((int) std::floor (c.cut * c.scale)); break;
            case FarEnd::top: beyond = beyond.withBottom ((int) std::floor (c.cut * c.scale)); break;
            case FarEnd::bottom: beyond = beyond.withTop (juce::roundToInt (std::ceil (c.cut * c.scale))); break;
        }

        juce::ColourGradient gradient (juce::Colours::purple, c.bar.getTopLeft(), juce::Colours::pink,
                                       c.bar.getBottomRight(), false);
        const auto fill = [&] (const juce::Path& path)
        {
            juce::Image image (juce::Image::ARGB, pixels.getRight() + 2, pixels.getBottom() + 2, true,
                               juce::SoftwareImageType());
            juce::Graphics g (image);
            g.reduceClipRegion (beyond);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            g.setGradientFill (gradient);
            g.fillPath (path);
            return image;
        };

        juce::Path whole;
        whole.addRoundedRectangle (c.bar, c.corner);
        const auto expected = fill (whole);
        const auto actual = fill (MeterBarPicture::farEndPath (c.bar, c.corner, c.farEnd, c.cut));
        EXPECT_EQ (TessaryTest::compareImages (expected, actual).differing, 0);
    }
}
} // namespace CompositeMeterFrameTests
