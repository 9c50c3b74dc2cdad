/*
 * Tests two background styles whose recoloured layers are built by background jobs and shared
 * through process-wide caches. A test hosts a style in an off-screen parent, changes the theme
 * seeds, renders so that the style asks for its layers, and pumps messages until the job's
 * completion has been delivered. Then it compares pixels, or checks by image identity that a
 * cached picture was shared and not rebuilt. The caches and their counters outlive a single test,
 * so job counts are mostly taken as differences from a value read beforehand.
 */
#include "services/OneShotJobs.h"
#include "support/GuiTest.h"
#include "support/SameBytes.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/backgrounds/BackgroundTestSupport.h"
#include "ui/backgrounds/DeriravuvUzizeVuzuvedeze.h"
#include "ui/backgrounds/HeroBackgroundRenderer.h"
#include "ui/backgrounds/HeroWaveLayerCache.h"
#include "ui/backgrounds/PlenaraHeroBackground.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>

// The two image styles: the shared, recoloured "Verevoved" picture and the hero pictures with
// their themed waves.

namespace
{
using Verevoved = DeriravuvUzizeVuzuvedeze;

/** A component in a parent (not on screen), at a size. */
template <typename Style>
struct HostedBackground
{
    // The remaining arguments go to the constructor of Style. Only the parent is held to at least
    // 1 by 1; the style gets w and h as they are, so a test can host one without an area.
    template <typename... Args>
    explicit HostedBackground (int w, int h, Args&&... args)
        : style (std::make_unique<Style> (std::forward<Args> (args)...))
    {
        parent.setSize (juce::jmax (1, w), juce::jmax (1, h));
        parent.addAndMakeVisible (*style);
        style->setBounds (0, 0, w, h);
    }

    // Declared before style, so style is destroyed first, while the parent it sits in still
    // exists.
    juce::Component parent;
    std::unique_ptr<Style> style;
};

/** Seeds of their own for each use: the caches are process-wide. */
Theme::ThemeSeeds seedsWithAccents (juce::uint32 primary, juce::uint32 secondary)
{
    auto seeds = BackgroundTest::otherSeeds();
    seeds.accentPrimary = juce::Colour (primary);
    seeds.accentSecondary = juce::Colour (secondary);
    return seeds;
}

/** The colour with its blue channel moved by the number of calls so far: a test run again in the
    same process then asks the process-wide caches for accents they have not seen, instead of
    finding the failure or the wave its first run left there. */
juce::uint32 unseenAccent (juce::uint32 argb)
{
    // The first call turns a blue byte of d0 into d1. The mask lets the byte wrap from ff to 00
    // without a carry into green, so the same argument comes round again after 256 calls.
    static juce::uint32 calls = 0;
    return (argb & 0xffffff00u) | ((argb + ++calls) & 0xffu);
}

/** Applies seeds and tells one listener at once, as the theme manager's broadcast would. */
void announce (juce::ChangeListener& listener, const Theme::ThemeSeeds& seeds)
{
    // The seeds go in first: the callback carries only the broadcaster, so the listener has to
    // find the new colours in the theme manager.
    Theme::ThemeManager::getInstance().setSeeds (seeds);
    listener.changeListenerCallback (&Theme::ThemeManager::getInstance());
}

// Puts the process-wide state back after each test, so that the next one starts from the factory
// theme and without an injected recolourer.
class ImageBackgroundsTest : public TessaryTest::GuiTest
{
protected:
    void TearDown() override
    {
        Theme::ThemeManager::getInstance().setSeeds (Theme::ThemeSeeds::factory());
        TessaryTest::pumpMessages (20);
        // Jobs are stopped before the recolourer is replaced and before the base fixture tears
        // down what they may still post to.
        OneShotJobs::getInstance().stopAll();
        // Takes out an injected recolourer. The one in the throwing test refers to a counter local
        // to that test, which is already gone here, so no later job may call it.
        layerCache.setRecolourer ({});
        TessaryTest::GuiTest::TearDown();
    }

    VerevovedLayerCache& layerCache = VerevovedLayerCache::getInstance();
};

//==============================================================================
TEST_F (ImageBackgroundsTest, AFreshVerevovedShowsWhatALiveChangeToTheSeedsInForceShows)
{
    // A fresh instance built with seeds already in force, as after a restart with saved seeds,
    // after a wake from blackout or in a second editor: no theme change ever reaches it.
    auto factoryColoursFlagOn = Theme::ThemeSeeds::factory();
    // Only this flag differs from the factory seeds, so the case checks that the style and
    // isFactory agree on which seeds need recolouring.
    factoryColoursFlagOn.sunlightPanelBacking = true;

    const struct
    {
        const char* name;
        Theme::ThemeSeeds seeds;
    } cases[] = {
        { "factory", Theme::ThemeSeeds::factory() },
        { "user accents", seedsWithAccents (0xff10c0a0, 0xff2040e0) },
        { "factory colours, flag on", factoryColoursFlagOn },
    };

    // Both conditions are needed: a style that has not started its job is not in flight either,
    // and one going back to the factory colours has to drop its recoloured layers first.
    const auto settled = [] (const Verevoved& style, bool recoloured)
    { return ! style.isRemapInFlight() && style.hasRemappedLayers() == recoloured; };

    // Rendered while the factory seeds are in force, as the reference for every case. The
    // temporary host lives until the render has returned.
    const auto factoryPicture = BackgroundTest::render (*HostedBackground<Verevoved> (300, 200).style);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Decides the expectations below: factory seeds start no job and give factoryPicture,
        // other seeds start one job and give a different picture.
        const bool recoloured = ! c.seeds.isFactory();
        auto& theme = Theme::ThemeManager::getInstance();
        theme.setSeeds (c.seeds);
        // Delivers the pending theme broadcast before the instance exists. Otherwise it could
        // reach the new instance, and the test would no longer show that construction alone is
        // enough.
        TessaryTest::pumpMessages (20);

        const auto jobsBefore = layerCache.getNumJobsStarted();
        HostedBackground<Verevoved> restarted (300, 200);
        EXPECT_EQ (layerCache.getNumJobsStarted(), jobsBefore + (recoloured ? 1 : 0))
            << "the recolouring starts with the instance";
        ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return settled (*restarted.style, recoloured); }, 20000));
        const auto afterRestart = BackgroundTest::render (*restarted.style);
        EXPECT_NE (TessaryTest::sameBytes (afterRestart, factoryPicture), recoloured);

        // Another instance takes the pair already made: its first picture is the recoloured one.
        HostedBackground<Verevoved> second (300, 200);
        // No messages are pumped between building and rendering this instance, so the pair has to
        // be at hand in the cache already.
        EXPECT_TRUE (TessaryTest::sameBytes (afterRestart, BackgroundTest::render (*second.style)));

        // An instance that lived through the changes: from the factory theme to another user's
        // and then to these seeds.
        theme.setSeeds (Theme::ThemeSeeds::factory());
        TessaryTest::pumpMessages (20);
        HostedBackground<Verevoved> live (300, 200);
        // The detour over other accents leaves the instance with a recoloured pair that it must
        // then replace or, in the factory case, give up.
        announce (*live.style, seedsWithAccents (0xff806040, 0xff4060a0));
        BackgroundTest::render (*live.style);
        ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return settled (*live.style, true); }, 20000));
        announce (*live.style, c.seeds);
        BackgroundTest::render (*live.style);
        ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return settled (*live.style, recoloured); }, 20000));
        EXPECT_TRUE (TessaryTest::sameBytes (afterRestart, BackgroundTest::render (*live.style))) << "pixel for pixel";
    }

    // Every instance shares the layers; only the composite is its own.
    HostedBackground<Verevoved> one (300, 200), other (120, 80);
    // Compares addresses: both styles hand out the very same layers object, although their sizes
    // differ.
    EXPECT_EQ (&one.style->getLayers(), &other.style->getLayers());
    EXPECT_TRUE (one.style->getLayers().baseAdjusted.isValid());
    EXPECT_EQ (one.style->getLayers().baseAdjusted.getFormat(), juce::Image::RGB);
}

TEST_F (ImageBackgroundsTest, AnAccentChangeDuringAJobLeadsToExactlyOneMoreJobWithTheFinalAccents)
{
    HostedBackground<Verevoved> hosted (300, 200);
    auto& style = *hosted.style;
    const auto jobsBefore = layerCache.getNumJobsStarted();
    int contentChanges = 0;
    style.onContentChanged = [&contentChanges] { ++contentChanges; };

    announce (style, seedsWithAccents (0xffe02060, 0xff30a0f0));
    BackgroundTest::render (style);
    // The completion arrives as a message and none has been pumped since the render, so the job
    // counts as in flight however quickly it finished.
    ASSERT_TRUE (style.isRemapInFlight());
    EXPECT_EQ (layerCache.getNumJobsStarted(), jobsBefore + 1);

    // While a job runs, a further change is only noted as pending. The second job starts when the
    // first one's completion turns out to be for old accents.
    announce (style, seedsWithAccents (0xfff0c020, 0xff40f070));
    EXPECT_TRUE (style.isRemapPending());

    ASSERT_TRUE (
        TessaryTest::pumpMessagesUntil ([&] { return style.hasRemappedLayers() && ! style.isRemapInFlight(); }, 20000));
    EXPECT_EQ (layerCache.getNumJobsStarted(), jobsBefore + 2) << "the stale completion started one more";
    EXPECT_EQ (contentChanges, 1) << "only the final result was accepted";

    // The accepted pair is the one for the final accents: asking for them starts nothing new.
    std::shared_ptr<const VerevovedLayerCache::RecolouredPair> pair;
    const auto before = BackgroundTest::render (style);
    // Asks the cache directly, with the palette entries read after the second change. If they were
    // not the accents of the accepted pair, this request would start a third job.
    layerCache.requestRecoloured (nullptr, TemplateConstantsV2::CorePalette::ACCENT_PURPLE,
                                  TemplateConstantsV2::CorePalette::ACCENT_PINK,
                                  [&pair] (auto result) { pair = std::move (result); });
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return pair != nullptr; }));
    EXPECT_EQ (layerCache.getNumJobsStarted(), jobsBefore + 2);
    // A difference from the shared adjusted base shows that the pair holds recoloured pixels and
    // is not just the adjusted layers handed back.
    EXPECT_NE (pair->base.getPixelAt (334, 1042), style.getLayers().baseAdjusted.getPixelAt (334, 1042))
        << "the violet cloud";
    HostedBackground<Verevoved> fresh (300, 200);
    EXPECT_TRUE (TessaryTest::sameBytes (before, BackgroundTest::render (*fresh.style)))
        << "a fresh instance shows the accepted pair at once";

    // Two changes before the next paint start one job.
    announce (style, seedsWithAccents (0xff808000, 0xff008080));
    announce (style, seedsWithAccents (0xff800080, 0xff0040ff));
    // The announcements alone start nothing; this render starts the job, by now for the second
    // pair of accents only. With the two earlier jobs that makes three.
    BackgroundTest::render (style);
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return ! style.isRemapInFlight(); }, 20000));
    EXPECT_EQ (layerCache.getNumJobsStarted(), jobsBefore + 3);
}

TEST_F (ImageBackgroundsTest, ARecolourJobThatThrowsSettlesOnceAndItsAskersKeepTheirLayers)
{
    // Atomic because the recolourer runs on a job's thread while the test reads the count on its
    // own.
    std::atomic<int> calls { 0 };
    layerCache.setRecolourer (
        [&calls] (const VerevovedLayerCache::Layers&, juce::Colour, juce::Colour,
                  const std::function<bool()>&) -> std::shared_ptr<const VerevovedLayerCache::RecolouredPair>
        {
            // Counted before the throw, so a failed attempt is counted too.
            ++calls;
            throw std::runtime_error ("injected failure");
        });

    HostedBackground<Verevoved> hosted (300, 200);
    auto& style = *hosted.style;
    const auto jobsBefore = layerCache.getNumJobsStarted();
    // The picture from the adjusted layers alone, taken before any accent change, is what both
    // instances must still show after the failure.
    const auto adjusted = BackgroundTest::render (style);

    announce (style, seedsWithAccents (unseenAccent (0xff3070d0), unseenAccent (0xffd07030)));
    BackgroundTest::render (style);
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return ! style.isRemapInFlight(); }, 20000))
        << "the failed job settles its asker";
    // Leaves time for a retry to show up in the job count, which would otherwise be read too early
    // to notice it.
    TessaryTest::pumpMessages (50);
    EXPECT_EQ (layerCache.getNumJobsStarted(), jobsBefore + 1) << "built once, not retried";
    EXPECT_FALSE (style.hasRemappedLayers());
    EXPECT_TRUE (TessaryTest::sameBytes (adjusted, BackgroundTest::render (style))) << "the adjusted layers stay";

    // Another instance asking for the same accents gets the fallback without a job.
    HostedBackground<Verevoved> other (300, 200);
    // Calls the listener directly, so this instance asks for the accents that have just failed.
    // The failure has to be remembered for the counts below to stay at one.
    other.style->changeListenerCallback (&Theme::ThemeManager::getInstance());
    BackgroundTest::render (*other.style);
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return ! other.style->isRemapInFlight(); }, 20000));
    EXPECT_EQ (layerCache.getNumJobsStarted(), jobsBefore + 1);
    EXPECT_EQ (calls.load(), 1);
    EXPECT_TRUE (TessaryTest::sameBytes (adjusted, BackgroundTest::render (*other.style)));
}

TEST_F (ImageBackgroundsTest, TheVerevovedCompositeFollowsTheSizeAndTheTopLayerIsNeverRecoloured)
{
    // A width of 0 with a height of 150 checks that one empty side is enough to prevent a
    // composite.
    HostedBackground<Verevoved> hosted (0, 150);
    auto& style = *hosted.style;
    BackgroundTest::render (style);
    EXPECT_FALSE (style.getCompositeImage().isValid()) << "no composite without an area";
    EXPECT_EQ (style.getNumCompositeBuilds(), 0);

    style.setSize (200, 150);
    BackgroundTest::render (style);
    BackgroundTest::render (style);
    EXPECT_EQ (style.getNumCompositeBuilds(), 1) << "two paints at one size build once";
    EXPECT_EQ (style.getCompositeImage().getBounds(), juce::Rectangle<int> (0, 0, 200, 150));

    // One pixel more in width is enough to make the composite stale.
    style.setSize (201, 150);
    BackgroundTest::render (style);
    EXPECT_EQ (style.getNumCompositeBuilds(), 2);
    EXPECT_EQ (style.getCompositeImage().getWidth(), 201);

    // Copying a juce::Image shares its pixel data, so the comparison at the end tells whether the
    // layer is still the same image, not merely an equal one.
    const auto top = style.getLayers().topAdjusted;
    announce (style, seedsWithAccents (0xff20e0e0, 0xffe0e020));
    BackgroundTest::render (style);
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return style.hasRemappedLayers(); }, 20000));
    EXPECT_TRUE (style.getLayers().topAdjusted == top) << "the same, untouched top layer";
}

TEST_F (ImageBackgroundsTest, DeletingAVerevovedWhileItsJobRunsNeitherBlocksNorTouchesIt)
{
    auto hosted = std::make_unique<HostedBackground<Verevoved>> (300, 200);
    const auto jobsBefore = layerCache.getNumJobsStarted();
    announce (*hosted->style, seedsWithAccents (0xff6040a0, 0xffa04060));
    BackgroundTest::render (*hosted->style);
    // Without a started job the deletion below would prove nothing, so the test stops here if
    // there is none.
    ASSERT_EQ (layerCache.getNumJobsStarted(), jobsBefore + 1);

    const auto start = juce::Time::getMillisecondCounter();
    // Deletes the style and its parent while the job may still be running. The destructor must
    // neither wait for the job nor leave it a way to reach the deleted style.
    hosted.reset();
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 50u) << "the job is not waited for";

    // The job ends and posts its completion, which finds nothing.
    EXPECT_TRUE (
        TessaryTest::pumpMessagesUntil ([] { return OneShotJobs::getInstance().getNumRunningJobs() == 0; }, 20000));
    // Delivers the completion posted by the finished job; a completion that still used the deleted
    // style would do so here.
    TessaryTest::pumpMessages (20);
}

TEST_F (ImageBackgroundsTest, AdjustImageScalesBrightnessAndAlpha)
{
    // A software image keeps the requested pixel format, so the format check does not depend on
    // the platform's native image type.
    juce::Image argb (juce::Image::ARGB, 3, 1, true, juce::SoftwareImageType());
    argb.setPixelAt (0, 0, juce::Colour (100, 50, 20).withAlpha (0.5f));
    argb.setPixelAt (1, 0, juce::Colours::transparentBlack);
    argb.setPixelAt (2, 0, juce::Colour (200, 200, 200).withAlpha (0.9f));

    // Brightness is scaled by 1.2 and alpha by 1.5. Alpha 0.5 is stored as 128 and becomes about
    // 191; 0.9 * 1.5 = 1.35 is more than full opacity and ends at 255.
    const auto adjusted = Verevoved::adjustImage (argb, 1.2f, 1.5f);
    EXPECT_EQ (adjusted.getFormat(), juce::Image::ARGB);
    EXPECT_NEAR (adjusted.getPixelAt (0, 0).getAlpha(), 191, 1);
    EXPECT_GT (adjusted.getPixelAt (0, 0).getRed(), 100);
    EXPECT_EQ (adjusted.getPixelAt (1, 0), juce::Colours::transparentBlack);
    EXPECT_EQ (adjusted.getPixelAt (2, 0).getAlpha(), 255) << "clamped";
    EXPECT_EQ (argb.getPixelAt (0, 0).getAlpha(), 128) << "the source is never written";

    juce::Image rgb (juce::Image::RGB, 1, 1, true, juce::SoftwareImageType());
    rgb.setPixelAt (0, 0, juce::Colour (10, 20, 30));
    EXPECT_EQ (Verevoved::adjustImage (rgb, 1.0f, 1.62f).getPixelAt (0, 0), juce::Colour (10, 20, 30))
        << "no alpha step without alpha, no brightness step at 1";
    // A null image is accepted and gives a null image back.
    EXPECT_FALSE (Verevoved::adjustImage ({}, 1.2f, 1.0f).isValid());
}

TEST_F (ImageBackgroundsTest, AdjustImageBrightnessAgreesWithTheColourConversion)
{
    // The pass scales the channels directly; JUCE's HSB round trip per pixel is the reference.
    juce::Random random (5);
    juce::Image rgb (juce::Image::RGB, 64, 64, false, juce::SoftwareImageType());

    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            rgb.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt() | 0xff000000u));

    // One factor darkens and two brighten, so the limit at full brightness is covered as well.
    for (const auto factor : { 0.6f, 1.28f, 1.35f })
    {
        const auto adjusted = Verevoved::adjustImage (rgb, factor, 1.0f);

        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
            {
                // The reference limits the brightness, not each channel. For (200, 100, 50) and
                // 1.35, the red would reach 270, so all three channels grow by only 1.275, to
                // about (255, 128, 64). Clamping each channel by itself would give (255, 135, 68)
                // and shift the hue.
                const auto expected = rgb.getPixelAt (x, y).withMultipliedBrightness (factor);
                const auto got = adjusted.getPixelAt (x, y);
                // One step of difference is allowed because the two ways round at different
                // points.
                ASSERT_LE (juce::jmax (std::abs (got.getRed() - expected.getRed()),
                                       std::abs (got.getGreen() - expected.getGreen()),
                                       std::abs (got.getBlue() - expected.getBlue())),
                           1)
                    << factor << " at " << x << "," << y << ": " << got.toString() << " vs " << expected.toString();
            }
    }
}

//==============================================================================
TEST_F (ImageBackgroundsTest, WithTheFactorySeedsTheFirstRefreshInstallsTheThemedWave)
{
    // Nothing is painted or pumped before the checks, so the wave must have been installed during
    // construction.
    HostedBackground<PlenaraHeroBackground> hosted (0, 0, HeroBackground::WaveArt::soundRipples());
    auto& painter = hosted.style->painter;
    EXPECT_TRUE (painter.waveReady);
    // Shows that this wave needs a tint at all; with plain art, waveReady would say little about
    // the themed wave.
    EXPECT_TRUE (painter.style.waveNeedsRetint()) << "brightness 1.15";
    EXPECT_TRUE (painter.waveImage == HeroBackground::WaveLayerCache::getInstance().getWaveIfReady (painter.style));

    // Pausing or resuming changes nothing for a still style.
    hosted.style->resumeAnimation();
    EXPECT_TRUE (hosted.style->isPaused());
    EXPECT_FALSE (hosted.style->isTimerRunning());
}

TEST_F (ImageBackgroundsTest, AThemeChangeDuringAWaveBuildInstallsOnlyTheNewestWave)
{
    // Accents the cache has not seen force a build on a worker, which gives the test a time span
    // in which to change the theme.
    Theme::ThemeManager::getInstance().setSeeds (
        seedsWithAccents (unseenAccent (0xff9050f0), unseenAccent (0xff50f090)));
    HostedBackground<PlenaraHeroBackground> hosted (0, 0, HeroBackground::WaveArt::zephrinPulse());
    auto& painter = hosted.style->painter;
    int contentChanges = 0;
    hosted.style->onContentChanged = [&contentChanges] { ++contentChanges; };

    // Without an area the painter asks for nothing; the untinted art stands in.
    const auto workers =
        HeroBackground::WaveLayerCache::getInstance().getSlotCopy (painter.waveArt.artData).workersStarted;
    BackgroundTest::render (*hosted.style);
    EXPECT_FALSE (painter.waveReady);
    EXPECT_TRUE (painter.waveImage
                 == juce::ImageCache::getFromMemory (painter.waveArt.artData, painter.waveArt.artSize));
    EXPECT_EQ (HeroBackground::WaveLayerCache::getInstance().getSlotCopy (painter.waveArt.artData).workersStarted,
               workers);

    // With an area, the next paint asks for the wave, and exactly one worker starts for this art.
    hosted.style->setSize (300, 200);
    BackgroundTest::render (*hosted.style);
    EXPECT_EQ (HeroBackground::WaveLayerCache::getInstance().getSlotCopy (painter.waveArt.artData).workersStarted,
               workers + 1);

    // The theme changes while that build runs: the old completion finds another Style and does
    // nothing; the request for the new one installs its wave.
    const auto before = contentChanges;
    // A copy of the Style of the running build, used to see when the painter has moved on and to
    // ask the cache for the old wave.
    const auto oldStyle = painter.style;
    Theme::ThemeManager::getInstance().setSeeds (
        seedsWithAccents (unseenAccent (0xfff05090), unseenAccent (0xff90f050)));
    // Nobody calls the listener directly here: the broadcast arrives with the pumped messages, so
    // the test waits until the painter has taken over the new Style.
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return ! painter.style.waveLayerEquals (oldStyle); }));
    EXPECT_FALSE (painter.waveReady);
    EXPECT_GT (contentChanges, before) << "a repainting refresh tells the container";

    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return painter.waveReady; }, 20000));
    EXPECT_TRUE (painter.waveImage == HeroBackground::WaveLayerCache::getInstance().getWaveIfReady (painter.style));
    EXPECT_FALSE (HeroBackground::WaveLayerCache::getInstance().getWaveIfReady (oldStyle).isValid())
        << "the folded request built the newest Style only";
    EXPECT_FALSE (painter.compositeImage.isValid()) << "dropped for the next paint";
    // At least one notice comes from the refresh and one from the installed wave.
    EXPECT_GE (contentChanges, before + 2);
}

TEST_F (ImageBackgroundsTest, ThePictureIsComposedAtTheDevicePixelDensity)
{
    HostedBackground<PlenaraHeroBackground> hosted (600, 400, HeroBackground::WaveArt::plenara());
    auto& painter = hosted.style->painter;

    // At a scale of 2, the 600 by 400 component needs a composite of 1200 by 800 pixels.
    const auto doubled = BackgroundTest::render (*hosted.style, 2.0f);
    ASSERT_TRUE (painter.compositeImage.isValid());
    EXPECT_EQ (painter.compositeImage.getBounds(), juce::Rectangle<int> (0, 0, 1200, 800));
    EXPECT_GT (doubled.getPixelAt (600, 400).getAlpha(), 250);

    // The component keeps its size and only the density goes back to 1, yet the composite must be
    // built again at 600 pixels wide.
    BackgroundTest::render (*hosted.style);
    EXPECT_EQ (painter.compositeImage.getWidth(), 600);
    const auto composite = painter.compositeImage;
    BackgroundTest::render (*hosted.style);
    EXPECT_TRUE (painter.compositeImage == composite) << "an unchanged repaint reuses it";

    hosted.style->setSize (601, 400);
    BackgroundTest::render (*hosted.style);
    EXPECT_EQ (painter.compositeImage.getWidth(), 601);
}

TEST_F (ImageBackgroundsTest, APainterWhoseArtNeverDecodesStopsAsking)
{
    // Static, so that a worker can still read the bytes after the test has returned, and so that
    // the address by which the cache is asked for the slot is not reused for other data.
    static const char garbage[] = "this is no picture";
    HeroBackground::WaveArt art;
    art.artData = garbage;
    art.artSize = static_cast<juce::int32> (sizeof (garbage));
    art.flipWithMirror = true;
    art.keepAspect = true;

    Theme::ThemeManager::getInstance().setSeeds (seedsWithAccents (0xff123456, 0xff654321));
    HostedBackground<PlenaraHeroBackground> hosted (200, 100, art);
    auto& cache = HeroBackground::WaveLayerCache::getInstance();

    // Each round renders and then delivers messages, so the painter gets five chances to ask again
    // after the failed decode.
    for (int i = 0; i < 5; ++i)
    {
        BackgroundTest::render (*hosted.style);
        TessaryTest::pumpMessages (30);
    }

    // The slot belongs to this test's own bytes, so the count can be checked as it stands and not
    // as a difference.
    EXPECT_EQ (cache.getSlotCopy (garbage).workersStarted, 1);
    EXPECT_FALSE (hosted.style->painter.waveImage.isValid()) << "drawn without a wave";
    EXPECT_GT (BackgroundTest::render (*hosted.style).getPixelAt (100, 50).getAlpha(), 250);
}

TEST_F (ImageBackgroundsTest, GlowsAndTheMark)
{
    // Draws one glow around the centre of a transparent 200 by 200 image, so the alpha read back
    // is that of the glow alone.
    const auto glow = [] (float strength, float rx, float ry)
    {
        HeroBackground::Style style;
        style.glowStrength = strength;
        style.glowColour = juce::Colours::white;
        juce::Image image (juce::Image::ARGB, 200, 200, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        HeroBackground::Renderer::fillGlow (g, image.getBounds().toFloat(), { 100.0f, 100.0f }, rx, ry, style);
        return image;
    };

    EXPECT_EQ (glow (0.0f, 50.0f, 50.0f).getPixelAt (100, 100).getAlpha(), 0) << "no glow at strength 0";

    const auto one = glow (1.0f, 50.0f, 50.0f);
    EXPECT_NEAR (one.getPixelAt (100, 100).getAlpha(), 50, 1) << "0.1961 of 255 at the centre";
    EXPECT_EQ (one.getPixelAt (100, 150).getAlpha(), 0) << "gone at the radius";
    EXPECT_EQ (one.getPixelAt (150, 100).getAlpha(), 0) << "a circle";

    // The centre alpha would be 6 * 0.1961 = 1.18 and is held at 1. The pixel lies 22 of 50 from
    // the centre, at 0.44 of the radius, and is still fully opaque.
    EXPECT_EQ (glow (6.0f, 50.0f, 50.0f).getPixelAt (100, 122).getAlpha(), 255) << "the first four stops saturate";

    // Both pixels lie 60 from the centre: inside the horizontal radius of 80, but outside the
    // vertical one of 40.
    const auto wide = glow (1.0f, 80.0f, 40.0f);
    EXPECT_GT (wide.getPixelAt (160, 100).getAlpha(), 0) << "twice as wide as high";
    EXPECT_EQ (wide.getPixelAt (100, 160).getAlpha(), 0);

    const auto& mark = HeroBackground::Renderer::getLogoMarkPath();
    ASSERT_FALSE (mark.isEmpty());
    EXPECT_NEAR (mark.getBounds().getWidth(), 53.0f, 1.0f);

    // Of two paths with the largest box, the first is the mark.
    const auto first = HeroBackground::Renderer::findLargestPath (
        "<svg><path d='M0 0 H10 V10 H0 Z'/><g><PATH d='M0 0 L10 10 L0 10 Z'/></g><path d='M0 0 H2 V2 Z'/></svg>");
    // The square and the triangle both have a 10 by 10 box. The point (9, 1) lies in the square
    // but outside the triangle, which covers only the half where y is greater than x, so it tells
    // which of the two was returned.
    EXPECT_TRUE (first.contains (9.0f, 1.0f));
    // Text that cannot be parsed gives an empty path.
    EXPECT_TRUE (HeroBackground::Renderer::findLargestPath ("not svg").isEmpty());
}
} // namespace
