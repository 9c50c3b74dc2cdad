/*
 * Checks the background styles one by one: which class the factory builds for a number, how the
 * animation phase follows the clock, and what the painted pixels look like. A test gets a style
 * from make and, where it needs a size or a parent, puts it in a Hosted. The phase is then either
 * written directly with setPhase or driven by a FakeClock and ticks called by hand, so that no
 * real time enters the result. Pictures come from BackgroundTest::render and are compared by
 * single pixels or byte for byte.
 */
#include "support/GuiTest.h"
#include "support/SameBytes.h"
#include "ui/backgrounds/AtmosphericBackgroundLabs.h"
#include "ui/backgrounds/AuroraBandsBackgroundLabs.h"
#include "ui/backgrounds/BackgroundClock.h"
#include "ui/backgrounds/BackgroundTestSupport.h"
#include "ui/backgrounds/BokehBlurBackgroundLabs.h"
#include "ui/backgrounds/ConcentricRingsBackgroundLabs.h"
#include "ui/backgrounds/DeriravuvUzizeVuzuvedeze.h"
#include "ui/backgrounds/DiagonalStripesBackgroundLabs.h"
#include "ui/backgrounds/DiamondFieldBackgroundLabs.h"
#include "ui/backgrounds/DotMatrixBackgroundLabs.h"
#include "ui/backgrounds/HexagonalGridBackgroundLabs.h"
#include "ui/backgrounds/NoiseGrainBackground.h"
#include "ui/backgrounds/NoiseGrainBackgroundLabs.h"
#include "ui/backgrounds/PlenaraHeroBackground.h"
#include "ui/backgrounds/ScanlinesBackgroundLabs.h"
#include "ui/backgrounds/StarburstRaysBackgroundLabs.h"

#include <gtest/gtest.h>

#include <typeindex>
#include <vector>

namespace
{
/** A style inside a parent, so that posted repaints reach it. */
struct Hosted
{
    // The factory hands out an invisible component with empty bounds, so it has to be added, shown
    // and sized here before it can paint anything.
    explicit Hosted (std::unique_ptr<juce::Component> s, int w = 200, int h = 120)
        : style (std::move (s))
    {
        parent.setSize (w, h);
        parent.addAndMakeVisible (*style);
        style->setBounds (0, 0, w, h);
    }

    // Declared before the style, so it is destroyed after it and the style can still detach itself
    // from a living parent.
    juce::Component parent;
    std::unique_ptr<juce::Component> style;
};

// The cast checks no range, so numbers such as -1 or 100 reach the factory as they are. With
// startPaused left at true the style stays frozen, and only the test moves its phase.
std::unique_ptr<juce::Component> make (int index, bool startPaused = true)
{
    return BackgroundStyles::create (static_cast<BackgroundStyle> (index), startPaused);
}

/** A moving clock for the duration of a test. */
struct FakeClock
{
    // In milliseconds. The override reads this member at each call, so adding to it moves the
    // clock from the next read on.
    juce::uint32 now = 50000;
    // The lambda holds the address of this object, so a FakeClock must stay where it was built. It
    // comes after now, which is therefore set before the first read and outlives the override.
    BackgroundClock::ScopedOverride installed { [this] { return now; } };
};
} // namespace

class BackgroundStylesTest : public TessaryTest::GuiTest
{
};

TEST_F (BackgroundStylesTest, TheFactoryBuildsEachStyleByNumber)
{
    // The position in the list is the style number. Entries 0 to 10 are the plain styles and 11 to
    // 21 their twins in the same order, so scanlines is 2 and its twin 13. The image styles follow
    // from 22, and 23 to 26 share one class.
    const std::vector<std::type_index> expected {
        typeid (AtmosphericBackground),       typeid (DiamondFieldBackground),
        typeid (ScanlinesBackground),         typeid (StarburstRaysBackground),
        typeid (AuroraBandsBackground),       typeid (DotMatrixBackground),
        typeid (ConcentricRingsBackground),   typeid (HexagonalGridBackground),
        typeid (DiagonalStripesBackground),   typeid (BokehBlurBackground),
        typeid (NoiseGrainBackground),        typeid (AtmosphericBackgroundLabs),
        typeid (DiamondFieldBackgroundLabs),  typeid (ScanlinesBackgroundLabs),
        typeid (StarburstRaysBackgroundLabs), typeid (AuroraBandsBackgroundLabs),
        typeid (DotMatrixBackgroundLabs),     typeid (ConcentricRingsBackgroundLabs),
        typeid (HexagonalGridBackgroundLabs), typeid (DiagonalStripesBackgroundLabs),
        typeid (BokehBlurBackgroundLabs),     typeid (NoiseGrainBackgroundLabs),
        typeid (DeriravuvUzizeVuzuvedeze),    typeid (PlenaraHeroBackground),
        typeid (PlenaraHeroBackground),       typeid (PlenaraHeroBackground),
        typeid (PlenaraHeroBackground),
    };
    // Stops the test if a style is added without an entry here, since the loop below indexes the
    // list by style number.
    ASSERT_EQ (expected.size(), static_cast<size_t> (BackgroundStyles::NUM_STYLES));

    // Starts one below the first number and ends one past the last, so both ends of the fallback
    // to style 1 are covered.
    for (int index = -1; index <= 27; ++index)
    {
        // Asks for a running style, so that the frozen check on the image styles shows they
        // override the request.
        auto style = make (index, false);
        ASSERT_NE (style, nullptr);
        const auto want = index >= 0 && index < 27 ? expected[static_cast<size_t> (index)]
                                                   : std::type_index (typeid (DiamondFieldBackground));
        // Applied to a reference to a polymorphic class, typeid gives the class that was really
        // built, not juce::Component.
        const auto& made = *style;
        EXPECT_EQ (std::type_index (typeid (made)), want) << index;
        // These checks fix what the caller gets: a style with no parent, no size and not yet
        // shown.
        EXPECT_FALSE (style->isVisible()) << index;
        EXPECT_EQ (style->getParentComponent(), nullptr);
        EXPECT_TRUE (style->getBounds().isEmpty());

        // The image styles are frozen whatever they were asked.
        if (index >= 22 && index <= 26)
        {
            auto* base = dynamic_cast<BackgroundStyleBase*> (style.get());
            ASSERT_NE (base, nullptr);
            EXPECT_TRUE (base->isFrozen());
            EXPECT_FALSE (base->isTimerRunning());
        }
    }

    const auto fallback = make (100);
    const auto& made = *fallback;
    EXPECT_EQ (std::type_index (typeid (made)), std::type_index (typeid (DiamondFieldBackground)));

    // The type list cannot tell 23 to 26 apart, so two of them are told apart by the wave art
    // their painter holds.
    const auto plenara = make (23);
    const auto ripples = make (24);
    EXPECT_EQ (dynamic_cast<PlenaraHeroBackground&> (*plenara).painter.waveArt.artData,
               HeroBackground::WaveArt::plenara().artData);
    EXPECT_EQ (dynamic_cast<PlenaraHeroBackground&> (*ripples).painter.waveArt.bottomOverhang, 350.0f);
}

TEST_F (BackgroundStylesTest, TheClockJumpsOverAPause)
{
    // Built before the style, so the style reads the fake time from its construction on and is
    // gone before the override ends.
    FakeClock clock;
    Hosted hosted (make (static_cast<int> (BackgroundStyle::rings), false));
    auto& style = dynamic_cast<BackgroundStyleBase&> (*hosted.style);
    EXPECT_TRUE (style.isTimerRunning());

    // One unit of phase is 60000 ms here, so 6000 ms make 6000 / 60000 = 0.1. No messages are
    // pumped in this test, so the only ticks are those called by hand.
    clock.now += 6000;
    style.timerCallback();
    const auto before = style.phase;
    EXPECT_NEAR (before, 0.1f, 1.0e-5f);

    style.pauseAnimation();
    // Pauses do not nest: after two of them, the single resume below is enough.
    style.pauseAnimation();
    EXPECT_TRUE (style.isPaused());
    clock.now += 30000;
    style.timerCallback();
    EXPECT_EQ (style.phase, before) << "paused ticks do nothing";

    // The paused time counts once the style runs again. The 30000 ms of the pause add 0.5, which
    // takes the phase from 0.1 to 0.6 in one tick.
    style.resumeAnimation();
    EXPECT_FALSE (style.isPaused());
    style.timerCallback();
    EXPECT_NEAR (style.phase - before, 0.5f, 1.0e-5f);

    // A style built start-paused is frozen at phase 0.
    Hosted frozen (make (static_cast<int> (BackgroundStyle::rings), true));
    auto& still = dynamic_cast<BackgroundStyleBase&> (*frozen.style);
    // A resume has no effect on a frozen style: it still reports paused and its timer does not
    // start.
    still.resumeAnimation();
    EXPECT_TRUE (still.isPaused());
    EXPECT_FALSE (still.isTimerRunning());
    EXPECT_EQ (still.phase, 0.0f);
}

TEST_F (BackgroundStylesTest, TheAtmosphericPairResumesAtOnceToTheElapsedTime)
{
    FakeClock clock;
    Hosted hosted (make (static_cast<int> (BackgroundStyle::orbsB), false));
    auto& orbs = dynamic_cast<AtmosphericBackground&> (*hosted.style);

    orbs.pauseAnimation();
    // Lets posted work of the pause run before the clock moves on.
    TessaryTest::pumpMessages (10);
    // One whole unit of phase. The fake clock stands still while messages are pumped, so a timer
    // tick in that time could add nothing to the expected 1.0.
    clock.now += 60000;
    orbs.resumeAnimation();
    TessaryTest::pumpMessages (10);
    EXPECT_NEAR (orbs.phase, 1.0f, 1.0e-5f) << "stored by the posted resume, before any tick";

    Hosted frozenHost (make (static_cast<int> (BackgroundStyle::orbs), true));
    auto& frozen = dynamic_cast<AtmosphericBackground&> (*frozenHost.style);
    // The picture is compared as well as the phase, because a paint that read the clock itself
    // could change while the phase stayed at 0.
    const auto still = BackgroundTest::render (frozen);
    frozen.pauseAnimation();
    clock.now += 60000;
    frozen.resumeAnimation();
    TessaryTest::pumpMessages (10);
    EXPECT_EQ (frozen.phase, 0.0f);
    EXPECT_TRUE (TessaryTest::sameBytes (still, BackgroundTest::render (frozen)));
}

TEST_F (BackgroundStylesTest, ARoundedClipOfRadiusZeroClipsNothing)
{
    Hosted hosted (make (static_cast<int> (BackgroundStyle::diamonds)));
    auto& style = dynamic_cast<BackgroundStyleBase&> (*hosted.style);
    style.roundedClipEnabled = true;
    style.cornerRadius = 0.0f;
    EXPECT_GT (BackgroundTest::render (style).getPixelAt (0, 0).getAlpha(), 0);
    // The centre of the corner arc is now at (12, 12). Even the inner corner of pixel (0, 0), at
    // (1, 1), is about 15.6 away from it, so the whole pixel lies outside the radius of 12.
    style.cornerRadius = 12.0f;
    EXPECT_EQ (BackgroundTest::render (style).getPixelAt (0, 0).getAlpha(), 0);
}

TEST_F (BackgroundStylesTest, AThemeChangeAltersThePlainStylesOnly)
{
    // Style i and its twin i + PAIRS are compared in one pass, for example 2 and 13. The image
    // styles from 22 on are left out.
    constexpr int PAIRS = 11;
    std::vector<juce::Image> before (2 * PAIRS);

    const auto renderAll = [] (std::vector<juce::Image>& out)
    {
        for (int i = 0; i < 2 * PAIRS; ++i)
        {
            // Each picture comes from a newly built style at the same phase, so the theme is all
            // that differs between the two passes. A theme change reaching an existing style is
            // not what this covers.
            Hosted hosted (make (i));
            BackgroundTest::setPhase (*hosted.style, 0.7f);
            out[static_cast<size_t> (i)] = BackgroundTest::render (*hosted.style);
        }
    };

    renderAll (before);
    std::vector<juce::Image> after (2 * PAIRS);
    {
        // The scope ends the other theme before the comparisons, which need only the finished
        // images.
        BackgroundTest::ScopedTheme theme (BackgroundTest::otherSeeds());
        renderAll (after);
    }

    for (int i = 0; i < PAIRS; ++i)
    {
        EXPECT_FALSE (TessaryTest::sameBytes (before[static_cast<size_t> (i)], after[static_cast<size_t> (i)]))
            << "plain style " << i << " follows the theme";
        EXPECT_TRUE (
            TessaryTest::sameBytes (before[static_cast<size_t> (i + PAIRS)], after[static_cast<size_t> (i + PAIRS)]))
            << "twin " << i + PAIRS << " keeps its fixed palette";
    }
}

TEST_F (BackgroundStylesTest, EveryStylePaintsAtSizeZero)
{
    for (int index = 0; index < BackgroundStyles::NUM_STYLES; ++index)
    {
        // Both sides zero, then each side alone, since a division by width or by height fails in
        // different cases.
        for (const auto& size : { juce::Point<int> (0, 0), juce::Point<int> (0, 80), juce::Point<int> (80, 0) })
        {
            SCOPED_TRACE (juce::String (index) + " at " + size.toString());
            Hosted hosted (make (index), size.x, size.y);
            BackgroundTest::setPhase (*hosted.style, 1.3f);
            juce::Image image (juce::Image::ARGB, 4, 4, true);

            // Unclipped, every step of the paint runs (under the sanitizers, a NaN turned into an
            // integer would be reported here)...
            {
                juce::Graphics g (image);
                hosted.style->paint (g);
            }

            // ...and clipped to the bounds, as a parent paints it, nothing shows.
            image.clear (image.getBounds());
            {
                juce::Graphics g (image);
                g.reduceClipRegion (hosted.style->getLocalBounds());
                hosted.style->paintEntireComponent (g, true);
            }

            EXPECT_EQ (image.getPixelAt (2, 2).getAlpha(), 0);
        }
    }
}

TEST_F (BackgroundStylesTest, GrainRendersItsFramesOnlyWhenTheyChange)
{
    Hosted hosted (make (static_cast<int> (BackgroundStyle::grain)), 160, 100);
    auto& grain = dynamic_cast<NoiseGrainBackground&> (*hosted.style);

    BackgroundTest::render (grain);
    EXPECT_EQ (grain.getNumRenders(), 2) << "frames m and m + 1";
    BackgroundTest::render (grain);
    EXPECT_EQ (grain.getNumRenders(), 2) << "same frame: nothing rendered";

    // Phase 0.075 moves the frame number m on by one. That costs two renders, not one, because the
    // old image B is not reused as the new A.
    grain.phase = 4.5f / 60.0f; // the next frame
    BackgroundTest::render (grain);
    EXPECT_EQ (grain.getNumRenders(), 4) << "image A again from B's seed, and the next B";

    // The phase stays as it was, so the two further renders come from the new size alone.
    hosted.style->setSize (120, 100);
    BackgroundTest::render (grain);
    EXPECT_EQ (grain.getNumRenders(), 6) << "both again after a resize";
}

TEST_F (BackgroundStylesTest, GrainBWithoutARingTicksSlowlyAndLightsNoTile)
{
    Hosted hosted (make (static_cast<int> (BackgroundStyle::grainB), false), 320, 200);
    auto& grain = dynamic_cast<NoiseGrainBackgroundLabs&> (*hosted.style);
    EXPECT_EQ (grain.getTimerIntervalMs(), 100);

    // The first tick finds no ring and slows the timer down from 100 to 500 ms.
    grain.timerCallback();
    EXPECT_EQ (grain.getTimerIntervalMs(), 500);

    for (int i = 0; i < 50; ++i)
        BackgroundTest::render (grain);

    EXPECT_FLOAT_EQ (grain.getAnalyser().getBandTarget (0), 0.01f);
    EXPECT_LT (grain.getAnalyser().getBandLevel (0), 0.01f);
    // The cast cuts off the fraction, so a level below 0.01 lights nothing as long as rows + 1 is
    // at most 100. With 20 rows, for instance, 0.01 * 21 = 0.21 becomes 0.
    EXPECT_EQ (static_cast<int> (grain.getAnalyser().getBandLevel (0)
                                 * static_cast<float> (BackgroundGeometry::grainRows (200) + 1)),
               0)
        << "no tile lit";
}

TEST_F (BackgroundStylesTest, HexagonsBShowGlintsOnlyWithMeterData)
{
    // The style keeps a plain pointer to this data, so it is declared before the hosts and
    // outlives them.
    auto data = std::make_unique<VESKVisualization::SharedVisualizationData>();
    auto& snapshot = data->meterSnapshots[1];

    Hosted plainHost (make (static_cast<int> (BackgroundStyle::hexagonsB)), 400, 300);
    Hosted dataHost (make (static_cast<int> (BackgroundStyle::hexagonsB)), 400, 300);
    auto& withData = dynamic_cast<HexagonalGridBackgroundLabs&> (*dataHost.style);
    withData.visualizationData = data.get();

    // A glint need not show at a given phase, so several are tried and one differing picture is
    // enough.
    const std::vector<float> phases { 0.0f, 0.4f, 0.8f, 1.2f, 1.6f };

    // Without a ready snapshot the picture is that of a twin without data, at every phase.
    for (const float phase : phases)
    {
        BackgroundTest::setPhase (*plainHost.style, phase);
        BackgroundTest::setPhase (withData, phase);
        EXPECT_TRUE (
            TessaryTest::sameBytes (BackgroundTest::render (*plainHost.style), BackgroundTest::render (withData)));
    }

    snapshot.values[VESKVisualization::MeterSnapshot::inputRmsLeft].store (0.0f);
    snapshot.values[VESKVisualization::MeterSnapshot::inputRmsRight].store (0.0f);
    // Stored last, so a reader that sees the flag also finds the two levels in place.
    snapshot.ready.store (true);

    // Repeated paints let the glow settle first. The loop below cannot be relied on for that,
    // because it stops rendering as soon as a glint is found.
    for (int i = 0; i < 30; ++i)
        BackgroundTest::render (withData);

    bool anyGlint = false;

    for (const float phase : phases)
    {
        BackgroundTest::setPhase (*plainHost.style, phase);
        BackgroundTest::setPhase (withData, phase);
        anyGlint =
            anyGlint
            || ! TessaryTest::sameBytes (BackgroundTest::render (*plainHost.style), BackgroundTest::render (withData));
    }

    // The host without data is the control: its glow has to stay at zero for the difference to
    // come from the meter values.
    EXPECT_EQ (dynamic_cast<HexagonalGridBackgroundLabs&> (*plainHost.style).getMeterGlow().inputGlow, 0.0f);
    EXPECT_TRUE (anyGlint);
    EXPECT_NEAR (withData.getMeterGlow().inputGlow, 0.4f, 1.0e-3f);
}
