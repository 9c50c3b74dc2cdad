/*
 * Drives the process-wide WaveLayerCache through its asynchronous requests, its direct build and
 * its failure paths. A request goes to the slot of its art, a worker builds the wave, and
 * completions that have to wait run while the test pumps messages. Slots, counters and finished
 * waves outlive a test, so tests use an art of their own, a Style with a fresh accent, or a
 * counter read beforehand. TearDown stops the workers and removes an injected builder before the
 * next test.
 */
#include "services/OneShotJobs.h"
#include "support/MessageLoop.h"
#include "theme/ThemeEngine.h"
#include "ui/backgrounds/BackgroundPixels.h"
#include "ui/backgrounds/HeroWaveLayerCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <list>
#include <stdexcept>
#include <vector>

namespace
{
using HeroBackground::Style;
using HeroBackground::WaveLayerCache;

/** PNG files made by the tests; they must outlive every Style that points at them. */
std::list<juce::MemoryBlock>& artStore()
{
    // A list leaves its blocks in place as others are added. Nothing is removed, so no later art
    // can get the address of an earlier one, and the address is what the cache looks a slot up by.
    static std::list<juce::MemoryBlock> store;
    return store;
}

HeroBackground::WaveArt storeArt (juce::MemoryBlock bytes)
{
    // The block is stored first and its address taken afterwards, because the WaveArt only points
    // at the bytes and does not own them.
    artStore().push_back (std::move (bytes));
    HeroBackground::WaveArt art;
    art.artData = artStore().back().getData();
    art.artSize = static_cast<juce::int32> (artStore().back().getSize());
    return art;
}

/** A small translucent art whose pixels come from the function. */
HeroBackground::WaveArt makeArt (int w, int h, const std::function<juce::Colour (int, int)>& colourAt)
{
    juce::Image image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelAt (x, y, colourAt (x, y));

    // Encoding to PNG sends the test art through the same decoding as a real one.
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return storeArt (out.getMemoryBlock());
}

HeroBackground::WaveArt twoHueArt()
{
    return makeArt (48, 16,
                    [] (int x, int) {
                        // The left half is dark and the right half bright, which gives the
                        // recolourer a darker and a brighter anchor of different hues.
                        return x < 24 ? juce::Colour::fromHSV (0.70f, 0.8f, 0.5f, 1.0f)
                                      : juce::Colour::fromHSV (0.86f, 0.8f, 0.9f, 1.0f);
                    });
}

/** A Style that needs a retint, unique to the caller and to this run of it: the cache lives for
    the whole process, and a test run again must not meet the waves its first run left. */
Style styleFor (const HeroBackground::WaveArt& art, juce::uint32 accent)
{
    static juce::uint32 calls = 0;
    auto seeds = Theme::ThemeSeeds::factory();
    // Only the lowest byte moves with the call count: 0xff10a0f0 on the first call becomes
    // 0xff10a0f1. The mask makes that byte wrap without a carry into green, so a given accent
    // repeats only after 256 calls.
    seeds.accentPrimary = juce::Colour ((accent & 0xffffff00u) | ((accent + ++calls) & 0xffu));
    // The brightness of 1.15 is what guarantees the retint, whatever the accent.
    auto style = Style::fromTheme (seeds, true, 1.15f);
    style.waveArt = art;
    return style;
}

juce::Colour pixelOf (const juce::Image& image, int x, int y)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    return BackgroundPixels::read (data.pixelFormat, data.getPixelPointer (x, y));
}

class HeroWaveLayerCacheTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Workers are stopped before the builder is replaced. The injected builder must not stay
        // for later tests, because it refers to a local variable of the test that set it.
        OneShotJobs::getInstance().stopAll();
        cache.setBuilder ({});
    }

    WaveLayerCache& cache = WaveLayerCache::getInstance();
};

TEST_F (HeroWaveLayerCacheTest, RequestsDuringABuildShareOneWorkerAndSettleInOrderWithTheNewestStyle)
{
    // The real hero art takes long enough to build that the later requests arrive meanwhile.
    const auto art = HeroBackground::WaveArt::plenara();
    const auto first = styleFor (art, 0xff10a0f0);
    const auto second = styleFor (art, 0xfff0a010);
    // Other users of this art in the same process may have started workers already, so the test
    // counts from here and not from zero.
    const auto workersBefore = cache.getSlotCopy (art.artData).workersStarted;

    std::vector<int> order;
    bool secondReadyForFirst = false;

    cache.buildThemedWaveAsync (first,
                                [&]
                                {
                                    order.push_back (1);
                                    // Asks for the second Style's wave from inside the first
                                    // request's completion, to see whether that wave was finished
                                    // before any waiter was told.
                                    secondReadyForFirst = cache.getWaveIfReady (second).isValid();
                                });
    cache.buildThemedWaveAsync (first, [&] { order.push_back (2); });
    cache.buildThemedWaveAsync (second, [&] { order.push_back (3); });

    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return order.size() == 3; }, 20000));
    EXPECT_EQ (order, (std::vector<int> { 1, 2, 3 }));
    EXPECT_TRUE (secondReadyForFirst) << "completions run after the build for the newest Style";
    // One worker served both Styles: the request for the second joined the running build and did
    // not start another.
    EXPECT_EQ (cache.getSlotCopy (art.artData).workersStarted, workersBefore + 1);
    // The slot keeps the newest Style's wave, so the superseded one is not available, although its
    // completions did run.
    EXPECT_FALSE (cache.getWaveIfReady (first).isValid());

    // A request for the ready Style completes at once, on this thread, and starts nothing.
    bool calledAtOnce = false;
    cache.buildThemedWaveAsync (second, [&] { calledAtOnce = true; });
    // Checked without pumping messages, so the completion must have run inside the call.
    EXPECT_TRUE (calledAtOnce);
    EXPECT_EQ (cache.getSlotCopy (art.artData).workersStarted, workersBefore + 1);
}

TEST_F (HeroWaveLayerCacheTest, FactoryStylesAreServedFromTheArtAndEmptyCompletionsStillBuild)
{
    const auto art = twoHueArt();
    auto factory = Style::fromTheme (Theme::ThemeSeeds::factory(), true, 1.0f);
    factory.waveArt = art;
    ASSERT_FALSE (factory.waveNeedsRetint());

    bool called = false;
    cache.buildThemedWaveAsync (factory, [&] { called = true; });
    EXPECT_TRUE (called);
    EXPECT_TRUE (cache.getWaveIfReady (factory).isValid());
    // The art was made for this test and has an address of its own, so zero is the exact count
    // here.
    EXPECT_EQ (cache.getSlotCopy (art.artData).workersStarted, 0) << "no slot touched";
    EXPECT_FALSE (cache.getSlotCopy (art.artData).hasPending);

    const auto themed = styleFor (art, 0xff30c060);
    // An empty completion must neither be called nor kept as a waiter, yet the build has to start.
    // With nothing to call back, the test polls the cache.
    cache.buildThemedWaveAsync (themed, {});
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return cache.getWaveIfReady (themed).isValid(); }));
    EXPECT_TRUE (cache.getSlotCopy (art.artData).waiters.empty());
}

TEST_F (HeroWaveLayerCacheTest, ShadowLiftIsOffAtZeroAndTurnsBlackIntoTheTintAtOne)
{
    // Without a lift the build is exactly the recolourer's output.
    const auto art = twoHueArt();
    const auto style = styleFor (art, 0xffe03070);
    ASSERT_EQ (style.shadowLift, 0.0f);
    const auto built = cache.buildThemedWave (style);
    const auto decoded = juce::ImageCache::getFromMemory (art.artData, art.artSize);
    const auto anchors = BackgroundImageRecolorer::sampleAnchors (decoded);
    const auto pastel = Theme::Detail::applyPastelAmount (style.seeds);
    // Repeats the build by hand: both target colours are derived from the pastel-adjusted seeds
    // and the anchors sampled from the decoded art.
    const auto expected = BackgroundImageRecolorer::recolor (
        decoded, anchors, Theme::Detail::deriveColour (pastel, { 3, anchors.darker.colour }),
        Theme::Detail::deriveColour (pastel, { 2, anchors.brighter.colour }), style.brightness);

    // Column 0 lies in the dark half and column 30 in the bright half, so both hues are compared.
    for (const auto x : { 0, 30 })
        EXPECT_EQ (pixelOf (built, x, 3), pixelOf (expected, x, 3));

    // With a full lift and a white tint a black opaque pixel turns white and a white one stays.
    const auto blackAndWhite =
        makeArt (8, 2, [] (int x, int) { return x < 4 ? juce::Colours::black : juce::Colours::white; });
    auto lifted = styleFor (blackAndWhite, 0xff4080ff);
    // The fields are set directly, past the rules of fromTheme, so that the backdrop colour serves
    // as a white tint and brightness changes nothing.
    lifted.backdropColour = juce::Colours::white;
    lifted.brightness = 1.0f;
    lifted.shadowLift = 1.0f;
    const auto white = cache.buildThemedWave (lifted);
    EXPECT_EQ (pixelOf (white, 0, 0), juce::Colours::white);
    EXPECT_EQ (pixelOf (white, 6, 1), juce::Colours::white);

    // JUCE images share their pixels when copied, so a build that wrote into the decoded art would
    // show up here.
    const auto source = juce::ImageCache::getFromMemory (blackAndWhite.artData, blackAndWhite.artSize);
    EXPECT_EQ (pixelOf (source, 0, 0), juce::Colours::black) << "the cached decoded art is never written";
}

TEST_F (HeroWaveLayerCacheTest, AnArtThatNeverDecodesIsBuiltOnce)
{
    juce::MemoryBlock garbage;
    // The length is that of the text without its terminator.
    garbage.append ("not a picture at all", 20);
    const auto style = styleFor (storeArt (garbage), 0xff123456);

    int completions = 0;
    cache.buildThemedWaveAsync (style, [&] { ++completions; });
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return completions == 1; }));
    EXPECT_FALSE (cache.getWaveIfReady (style).isValid());
    EXPECT_TRUE (cache.hasDecodeFailed (style));

    cache.buildThemedWaveAsync (style, [&] { ++completions; });
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return completions == 2; }));
    // The second request was settled from the remembered failure. Otherwise a broken art would
    // start a new worker at every request.
    EXPECT_EQ (cache.getSlotCopy (style.waveArt.artData).workersStarted, 1);
}

TEST_F (HeroWaveLayerCacheTest, ABuildThatThrowsSettlesItsWaitersAndIsNotBuiltAgain)
{
    const auto art = twoHueArt();
    const auto failing = styleFor (art, 0xff5a0f3c);
    // Atomic because the builder runs on a worker while the test reads the count on its own
    // thread.
    std::atomic<int> builds { 0 };
    cache.setBuilder (
        [&builds, failing] (const Style& style, const BackgroundImageRecolorer::StopCheck& shouldStop)
        {
            ++builds;

            // Only the chosen Style fails, so the same builder can show later that another Style
            // of this art still succeeds.
            if (style.waveLayerEquals (failing))
                throw std::runtime_error ("injected failure");

            // The stop check is passed on, so that stopping the jobs can still end a real build.
            return WaveLayerCache::getInstance().buildThemedWave (style, shouldStop);
        });

    int completions = 0;
    cache.buildThemedWaveAsync (failing, [&] { ++completions; });
    cache.buildThemedWaveAsync (failing, [&] { ++completions; });
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return completions == 2; }, 20000));
    // A flag left set by the exception would keep later requests waiting for a worker that is
    // gone.
    EXPECT_FALSE (cache.getSlotCopy (art.artData).building);
    EXPECT_TRUE (cache.hasFailed (failing));
    EXPECT_FALSE (cache.getWaveIfReady (failing).isValid());

    // A later asker settles without another build.
    cache.buildThemedWaveAsync (failing, [&] { ++completions; });
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return completions == 3; }, 20000));
    EXPECT_EQ (builds.load(), 1);
    EXPECT_EQ (cache.getSlotCopy (art.artData).workersStarted, 1);

    // Another Style of the same art still builds.
    const auto other = styleFor (art, 0xff3cf05a);
    cache.buildThemedWaveAsync (other, {});
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return cache.getWaveIfReady (other).isValid(); }, 20000));
    EXPECT_FALSE (cache.hasFailed (other));
    // Failure is remembered for each Style, and a later success with the same art does not clear
    // it.
    EXPECT_TRUE (cache.hasFailed (failing));
}

TEST_F (HeroWaveLayerCacheTest, AStoppedBuildPostsNothingAndLeavesItsRequestPending)
{
    const auto art = HeroBackground::WaveArt::zephrinPulse();
    const auto style = styleFor (art, 0xff77ff00);
    int completions = 0;

    cache.buildThemedWaveAsync (style, [&] { ++completions; });
    // Stops the worker before any message is pumped, so a completion cannot have been delivered
    // yet.
    OneShotJobs::getInstance().stopAll();
    // Gives a wrongly posted completion time to arrive; without this the zero below would prove
    // nothing.
    TessaryTest::pumpMessages (50);

    auto slot = cache.getSlotCopy (art.artData);
    EXPECT_EQ (completions, 0);
    EXPECT_FALSE (slot.building);
    // The request and its waiter stay in the slot, which is how the next asker's build can settle
    // both completions.
    EXPECT_TRUE (slot.hasPending);
    EXPECT_EQ (slot.waiters.size(), 1u);

    // The next asker builds, and both completions run.
    cache.buildThemedWaveAsync (style, [&] { ++completions; });
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return completions == 2; }, 20000));
    EXPECT_TRUE (cache.getWaveIfReady (style).isValid());
}
} // namespace
