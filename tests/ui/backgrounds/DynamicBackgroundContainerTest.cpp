/*
 * Checks the container that shows one background style, either live or as a still snapshot image,
 * and follows the style and pause parameters. A Host supplies the parameter tree and the parent.
 * Parameter changes are applied later on the message thread, so a test sets a value, pumps
 * messages and then looks at the container, while resizes, rounded corners and direct
 * createBackground calls are checked at once. The theme tests also wait for recoloured artwork,
 * and afterwards put the factory seeds back and stop the background jobs.
 */
#include "services/OneShotJobs.h"
#include "support/GuiTest.h"
#include "support/ParameterTreeHost.h"
#include "support/SameBytes.h"
#include "ui/backgrounds/BackgroundTestSupport.h"
#include "ui/backgrounds/DeriravuvUzizeVuzuvedeze.h"
#include "ui/backgrounds/DiamondFieldBackground.h"
#include "ui/backgrounds/DynamicBackgroundContainer.h"
#include "ui/backgrounds/HexagonalGridBackgroundLabs.h"
#include "ui/backgrounds/NoiseGrainBackgroundLabs.h"
#include "ui/backgrounds/ScanlinesBackground.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <typeinfo>
#include <vector>

namespace
{
// Compares the exact class, so a class derived from Style does not pass, as it would with
// dynamic_cast. The null check comes first because typeid on a dereferenced null pointer throws.
template <typename Style>
bool showsExactly (const juce::Component* background)
{
    return background != nullptr && typeid (*background) == typeid (Style);
}

// The number of names sets the range of the choice parameter, so it has to match NUM_STYLES for an
// index to arrive unchanged.
juce::AudioProcessorValueTreeState::ParameterLayout backgroundParameters()
{
    juce::StringArray names;
    for (int i = 0; i < BackgroundStyles::NUM_STYLES; ++i)
        names.add ("Style " + juce::String (i));

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // Paused by default, so a container starts on its snapshot unless the test calls setPaused
    // (false).
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID ("bgAnimationPaused", 1),
                                                            "Background Animation Paused", true));
    // Index 22 is the default, so a test that sets no style gets the first of the image styles.
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID ("backgroundStyle", 1),
                                                              "Background Style", names, 22));
    return layout;
}

/** A parameter tree with the two background parameters and a parent for the container. */
struct Host
{
    // The same size that makeContainer gives the container, which therefore fills its parent.
    Host() { parent.setSize (300, 200); }

    void setStyle (int index)
    {
        // The host side of a parameter works with 0 to 1. With 27 choices, index 9 is sent as 9 /
        // 26, about 0.346. The conversion clamps, so an index out of range cannot be sent this
        // way.
        auto* p = tree.parameters.getParameter ("backgroundStyle");
        p->setValueNotifyingHost (p->convertTo0to1 (static_cast<float> (index)));
    }

    void setPaused (bool paused)
    {
        tree.parameters.getParameter ("bgAnimationPaused")->setValueNotifyingHost (paused ? 1.0f : 0.0f);
    }

    // The caller owns the container, as the parent only refers to it. It has to be destroyed
    // before the Host, whose parameters it follows.
    std::unique_ptr<DynamicBackgroundContainer> makeContainer (bool startPaused, bool withParent = true)
    {
        auto container = std::make_unique<DynamicBackgroundContainer> (tree.parameters, startPaused);

        if (withParent)
            parent.addAndMakeVisible (*container);

        // Sized after the parent is set, so the first resize already finds the container in place.
        container->setBounds (0, 0, 300, 200);
        return container;
    }

    // Initialised with its own layout for each Host, so a value set in one table row does not
    // carry over into the next.
    TessaryTest::ParameterTreeHost tree { backgroundParameters() };
    juce::Component parent;
};

// The atmospheric styles are not reached through BackgroundStyleBase, so both kinds are tried in
// turn. A null pointer or another class counts as not running.
bool isTimerRunning (juce::Component* style)
{
    if (auto* base = dynamic_cast<BackgroundStyleBase*> (style))
        return base->isTimerRunning();

    if (auto* atmospheric = dynamic_cast<AtmosphericBackground*> (style))
        return atmospheric->isTimerRunning();

    return false;
}

// Here a null pointer or another class counts as paused, so an EXPECT_FALSE on the result also
// proves that a style is there.
bool isStylePaused (juce::Component* style)
{
    if (auto* base = dynamic_cast<BackgroundStyleBase*> (style))
        return base->isPaused();

    if (auto* atmospheric = dynamic_cast<AtmosphericBackground*> (style))
        return atmospheric->isPaused();

    return true;
}

// The frame is the picture a style keeps of itself, apart from the container's snapshot. A null
// pointer or another class counts as holding none.
bool holdsFrame (juce::Component* style)
{
    if (auto* base = dynamic_cast<BackgroundStyleBase*> (style))
        return base->hasFrame();

    if (auto* atmospheric = dynamic_cast<AtmosphericBackground*> (style))
        return atmospheric->hasFrame();

    return false;
}

class DynamicBackgroundContainerTest : public TessaryTest::GuiTest
{
protected:
    // Built anew for each test, since gtest creates one fixture object per test. The state table
    // uses its own Host per row instead.
    Host host;
};

TEST_F (DynamicBackgroundContainerTest, StateTable)
{
    struct Row
    {
        const char* name;
        // An ASSERT inside the lambda leaves only that lambda, so a failed row ends early and the
        // rows after it still run.
        std::function<void (Host&)> run;
    };

    const std::vector<Row> rows {
        { "built start-paused: the snapshot shows while animation is on, and the style's timer never runs",
          [] (Host& h)
          {
              // Switched on before the container is built, so that start-paused alone is what
              // keeps the snapshot showing.
              h.setPaused (false);
              auto c = h.makeContainer (true);
              TessaryTest::pumpMessages (30);
              EXPECT_TRUE (c->isSnapshotActive());
              EXPECT_TRUE (c->getSnapshotImage().isValid());
              EXPECT_FALSE (c->getBackgroundComponent()->isVisible());
              EXPECT_FALSE (isTimerRunning (c->getBackgroundComponent()));
          } },
        { "a paused snapshot without see-through pixels makes the container opaque, rounded corners or the live "
          "style do not",
          [] (Host& h)
          {
              auto c = h.makeContainer (false);
              TessaryTest::pumpMessages (30);
              ASSERT_TRUE (c->isSnapshotActive());
              EXPECT_EQ (c->getSnapshotImage().getPixelAt (0, 0).getAlpha(), 255) << "the style fills its area";
              EXPECT_TRUE (c->isOpaque());

              // The snapshot is rendered again within this call, so the next lines can read its
              // corner without pumping messages.
              c->setRoundedCorners (true, 15.0f);
              EXPECT_LT (c->getSnapshotImage().getPixelAt (0, 0).getAlpha(), 255);
              EXPECT_FALSE (c->isOpaque()) << "its corners show what lies behind";
              c->setRoundedCorners (false, 15.0f);
              EXPECT_TRUE (c->isOpaque());

              h.setPaused (false);
              // The pause parameter is applied by a posted message, so the switch to the live
              // style shows only after this.
              TessaryTest::pumpMessages (30);
              EXPECT_FALSE (c->isSnapshotActive());
              EXPECT_FALSE (c->isOpaque()) << "a live style may leave pixels see-through";
          } },
        { "animation off then on again: live style resumed, then paused with a fresh snapshot",
          [] (Host& h)
          {
              h.setStyle (2);
              auto c = h.makeContainer (false);
              // Needs no pumping: the constructor has already read both parameters.
              EXPECT_TRUE (c->isSnapshotActive()) << "the parameter defaults to paused";

              h.setPaused (false);
              TessaryTest::pumpMessages (30);
              EXPECT_FALSE (c->isSnapshotActive());
              // The image is released while the style is live, so a valid one after the next pause
              // must have been rendered afresh.
              EXPECT_FALSE (c->getSnapshotImage().isValid());
              EXPECT_TRUE (c->getBackgroundComponent()->isVisible());
              EXPECT_FALSE (isStylePaused (c->getBackgroundComponent()));
              EXPECT_TRUE (isTimerRunning (c->getBackgroundComponent()));

              h.setPaused (true);
              TessaryTest::pumpMessages (30);
              EXPECT_TRUE (c->isSnapshotActive());
              EXPECT_TRUE (c->getSnapshotImage().isValid());
              EXPECT_FALSE (c->getBackgroundComponent()->isVisible());
              EXPECT_TRUE (isStylePaused (c->getBackgroundComponent()));
          } },
        { "the index seen last rebuilds nothing",
          [] (Host& h)
          {
              h.setStyle (5);
              auto c = h.makeContainer (true);
              auto* before = c->getBackgroundComponent();
              // Calling the listener directly delivers index 5 a second time without going through
              // the parameter.
              c->parameterChanged ("backgroundStyle", 5.0f);
              TessaryTest::pumpMessages (30);
              EXPECT_EQ (c->getBackgroundComponent(), before);
          } },
        { "indices 27 and -1 build style 1",
          [] (Host& h)
          {
              auto c = h.makeContainer (true);

              for (const int index : { 27, -1, 100 })
              {
                  // Called directly because the parameter would clamp these numbers into its
                  // range. The style is replaced before the call returns.
                  c->createBackground (index);
                  EXPECT_TRUE (showsExactly<DiamondFieldBackground> (c->getBackgroundComponent())) << index;
              }
          } },
        { "a change without a parent keeps the style; the same index later is ignored",
          [] (Host& h)
          {
              h.setStyle (3);
              auto c = h.makeContainer (true, false);
              auto* before = c->getBackgroundComponent();
              // The container notes index 9 but keeps showing style 3, because it has no parent at
              // that moment.
              h.setStyle (9);
              TessaryTest::pumpMessages (30);
              EXPECT_EQ (c->getBackgroundComponent(), before);
              EXPECT_EQ (c->getCurrentStyleIndex(), 9);

              h.parent.addAndMakeVisible (*c);
              // Index 9 now equals the one noted before, so nothing is rebuilt even though a
              // parent is there and style 3 still shows. The index a container reports can thus
              // differ from the style it shows.
              c->parameterChanged ("backgroundStyle", 9.0f);
              TessaryTest::pumpMessages (30);
              EXPECT_EQ (c->getBackgroundComponent(), before);
          } },
        { "an empty container shows no snapshot; the first resize renders one",
          [] (Host& h)
          {
              h.setStyle (1);
              // Built without makeContainer, which would give it 300 by 200 before the empty size
              // could be tried.
              auto c = std::make_unique<DynamicBackgroundContainer> (h.tree.parameters, true);
              h.parent.addAndMakeVisible (*c);
              c->setBounds (0, 0, 0, 120);
              EXPECT_TRUE (c->isSnapshotActive());
              EXPECT_FALSE (c->getSnapshotImage().isValid());
              // The render helper makes its image at least one pixel wide, here 1 by 120, so pixel
              // (0, 0) exists although the container has no width.
              const auto empty = BackgroundTest::render (*c);
              EXPECT_EQ (empty.getPixelAt (0, 0).getAlpha(), 0);

              // The snapshot missing so far is made during this resize, without a posted message.
              c->setBounds (0, 0, 160, 120);
              ASSERT_TRUE (c->getSnapshotImage().isValid());
              EXPECT_EQ (c->getSnapshotImage().getBounds(), juce::Rectangle<int> (0, 0, 160, 120));
          } },
        { "a resize in snapshot shows a snapshot of the new size",
          [] (Host& h)
          {
              auto c = h.makeContainer (true);
              c->setBounds (0, 0, 220, 90);
              EXPECT_EQ (c->getSnapshotImage().getBounds(), juce::Rectangle<int> (0, 0, 220, 90));
          } },
        { "rounded corners leave the snapshot's corners transparent",
          [] (Host& h)
          {
              h.setStyle (1);
              auto c = h.makeContainer (true);
              EXPECT_GT (c->getSnapshotImage().getPixelAt (0, 0).getAlpha(), 0);
              c->setRoundedCorners (true, 15.0f);
              // With the arc's centre at (15, 15), the inner corner of pixel (0, 0) is about 19.8
              // away, beyond the radius. Pixel (299, 199) is the opposite corner of the 300 by 200
              // image.
              EXPECT_EQ (c->getSnapshotImage().getPixelAt (0, 0).getAlpha(), 0);
              EXPECT_EQ (c->getSnapshotImage().getPixelAt (299, 199).getAlpha(), 0);
              EXPECT_GT (c->getSnapshotImage().getPixelAt (150, 100).getAlpha(), 200);
          } },
        { "two quick changes are applied in order and end as the last",
          [] (Host& h)
          {
              h.setStyle (1);
              auto c = h.makeContainer (true);
              // Both changes are made before any message runs, so they wait together. If they were
              // applied in the wrong order, style 2 would be left showing.
              h.setStyle (2);
              h.setStyle (21);
              TessaryTest::pumpMessages (50);
              EXPECT_TRUE (showsExactly<NoiseGrainBackgroundLabs> (c->getBackgroundComponent()));
          } },
        { "changes from another thread post nothing there and are applied by the container's timer",
          [] (Host& h)
          {
              h.setStyle (1);
              // Not start-paused, or the later change to running could not take the container out
              // of its snapshot.
              auto c = h.makeContainer (false);
              std::thread automation (
                  [&h]
                  {
                      h.setStyle (2);
                      h.setPaused (false);
                  });
              // Both values are set once the thread has ended, yet no message has run on this
              // thread, so the old style must still be there.
              automation.join();
              EXPECT_TRUE (showsExactly<DiamondFieldBackground> (c->getBackgroundComponent())) << "not yet";
              ASSERT_TRUE (TessaryTest::pumpMessagesUntil (
                  [&c] { return showsExactly<ScanlinesBackground> (c->getBackgroundComponent()); }));
              // Waited for separately, so the test does not depend on the style and the pause
              // change being applied in the same timer call.
              EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&c] { return ! c->isSnapshotActive(); }));
          } },
        { "a container deleted before its posted change runs is skipped",
          [] (Host& h)
          {
              h.setStyle (1);
              auto c = h.makeContainer (true);
              h.setStyle (4);
              // The change is still waiting in the message queue. Pumping then runs it with its
              // container gone, and the row passes if that touches nothing that was freed.
              c.reset();
              TessaryTest::pumpMessages (30);
          } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        Host fresh;
        row.run (fresh);
    }
}

TEST_F (DynamicBackgroundContainerTest, TheDefaultStylesSnapshotFollowsAThemeChangeWithoutAnotherRequest)
{
    // Does its work in a destructor, so the factory theme comes back even when an ASSERT leaves
    // the test early. It is declared before the container and therefore runs after the container
    // is gone.
    struct FactoryThemeAfterwards
    {
        ~FactoryThemeAfterwards()
        {
            Theme::ThemeManager::getInstance().setSeeds (Theme::ThemeSeeds::factory());
            TessaryTest::pumpMessages (20);
            // Ends work still going on in the background, so it does not reach into the next test.
            OneShotJobs::getInstance().stopAll();
        }
    } restore;

    auto c = host.makeContainer (true);
    ASSERT_NE (dynamic_cast<DeriravuvUzizeVuzuvedeze*> (c->getBackgroundComponent()), nullptr) << "the default style";
    ASSERT_TRUE (c->isSnapshotActive());
    // A plain juce::Image copy shares its pixels. The deep copy keeps the old picture even if the
    // container paints into the same image again.
    const auto before = c->getSnapshotImage().createCopy();

    // As the colour panel applies seeds: the palette changes, its walk refreshes the container at
    // once, and the theme manager's change message arrives only afterwards.
    auto seeds = BackgroundTest::otherSeeds();
    seeds.accentPrimary = juce::Colour (0xffe0a030);
    seeds.accentSecondary = juce::Colour (0xff30e0c0);
    Theme::ThemeManager::getInstance().setSeeds (seeds);
    // The only request made. The new colours may be ready later than this call, and the container
    // has to update its snapshot by itself when they are.
    c->refreshThemeColours();

    // Ends as soon as the picture differs. The number only limits the wait, so a quick machine
    // does not lose time here.
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
        [&] { return ! TessaryTest::sameBytes (before, c->getSnapshotImage()); }, 20000))
        << "the snapshot shows the new accents without being asked again";
}

TEST_F (DynamicBackgroundContainerTest, AContainerBuiltWithSavedSeedsShowsWhatALiveThemeChangeShows)
{
    struct FactoryThemeAfterwards
    {
        ~FactoryThemeAfterwards()
        {
            Theme::ThemeManager::getInstance().setSeeds (Theme::ThemeSeeds::factory());
            TessaryTest::pumpMessages (20);
            OneShotJobs::getInstance().stopAll();
        }
    } restore;

    // The two cases run the same comparison through the snapshot and through the live style, each
    // with its own pair of accents.
    const struct
    {
        const char* name;
        bool startPaused, animationPaused;
        juce::uint32 primary, secondary;
    } cases[] = {
        { "snapshot", true, true, 0xff20c060, 0xffc02060 },
        { "live style", false, false, 0xff6020c0, 0xff20a0c0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Host fresh;
        fresh.setPaused (c.animationPaused);
        auto& theme = Theme::ThemeManager::getInstance();
        auto seeds = BackgroundTest::otherSeeds();
        seeds.accentPrimary = juce::Colour (c.primary);
        seeds.accentSecondary = juce::Colour (c.secondary);

        // Both conditions are needed: a style may have recoloured layers from earlier seeds while
        // a newer recolouring is still under way, and its picture would then be out of date.
        const auto settled = [] (const DynamicBackgroundContainer& container)
        {
            const auto* style = dynamic_cast<const DeriravuvUzizeVuzuvedeze*> (container.getBackgroundComponent());
            return style != nullptr && style->hasRemappedLayers() && ! style->isRemapInFlight();
        };

        // A restart with saved seeds: they are in force before the container exists, and no
        // theme change follows.
        theme.setSeeds (seeds);
        // Delivers the theme's change message while no container exists, so the one built next can
        // learn the seeds only from the theme itself.
        TessaryTest::pumpMessages (20);
        auto restarted = fresh.makeContainer (c.startPaused);
        // Either flag is enough for a snapshot. The first case has both set and the second
        // neither, which gives true and false.
        ASSERT_EQ (restarted->isSnapshotActive(), c.animationPaused || c.startPaused);
        ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return settled (*restarted); }, 20000));
        const auto afterRestart = BackgroundTest::render (*restarted);
        // Removed before the seeds change again, so that it does not take part in the second half.
        restarted.reset();

        // A live change to the same seeds, in a container built with the factory theme.
        theme.setSeeds (Theme::ThemeSeeds::factory());
        TessaryTest::pumpMessages (20);
        auto live = fresh.makeContainer (c.startPaused);
        // Kept to prove that the seeds make a visible difference. Without it, two pictures that
        // both ignored the seeds would pass as equal.
        const auto factoryPicture = BackgroundTest::render (*live);
        theme.setSeeds (seeds);
        live->refreshThemeColours();
        ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return settled (*live); }, 20000));

        // An exact comparison works in the live case too, because this image style is frozen and
        // does not move between the two renders.
        EXPECT_TRUE (TessaryTest::sameBytes (afterRestart, BackgroundTest::render (*live))) << "pixel for pixel";
        EXPECT_FALSE (TessaryTest::sameBytes (afterRestart, factoryPicture));
    }
}

TEST_F (DynamicBackgroundContainerTest, AProceduralStyleKeepsNoFrameWhileTheSnapshotShows)
{
    // The default, paused state: the snapshot is the only full-size picture a container keeps.
    for (int index = 0; index < 22; ++index)
    {
        SCOPED_TRACE (index);
        Host fresh;
        fresh.setStyle (index);
        // Not start-paused, so the parameter alone holds the snapshot and can release it further
        // down.
        auto c = fresh.makeContainer (false);
        ASSERT_TRUE (c->isSnapshotActive());
        EXPECT_TRUE (c->getSnapshotImage().isValid());
        EXPECT_FALSE (holdsFrame (c->getBackgroundComponent()));

        // Animated, the style paints itself into its frame; paused again, the frame goes.
        fresh.setPaused (false);
        ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&c] { return ! c->isSnapshotActive(); }));
        // Makes the live style paint once and so fill its frame. Otherwise the last check could
        // pass simply because no frame had been made.
        BackgroundTest::render (*c);
        fresh.setPaused (true);
        ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&c] { return c->isSnapshotActive(); }));
        EXPECT_FALSE (holdsFrame (c->getBackgroundComponent()));
    }
}

TEST_F (DynamicBackgroundContainerTest, HandsTheAnalysisDataToTheAudioReactiveStyles)
{
    // The container and its styles get plain pointers to these two objects, so both are declared
    // before the container and outlive it.
    auto ring = std::make_unique<SharedVisualization::SharedFFTBuffer>();
    auto data = std::make_unique<VESKVisualization::SharedVisualizationData>();

    host.setStyle (21);
    auto c = host.makeContainer (false);
    // Set after the style was built, so the container has to pass the pointers on to the style it
    // already shows.
    c->setVisualizationData (data.get());
    c->setFftBuffer (ring.get());

    auto* grain = dynamic_cast<NoiseGrainBackgroundLabs*> (c->getBackgroundComponent());
    ASSERT_NE (grain, nullptr);
    EXPECT_EQ (grain->fftBuffer, ring.get());
    EXPECT_EQ (grain->visualizationData, data.get());
    EXPECT_FLOAT_EQ (grain->accentIntensity, 0.38f);

    // Replaces the style, so the grain pointer from above is not used again. The new style has to
    // receive the data without another call to the setters.
    c->createBackground (18);
    auto* hexagons = dynamic_cast<HexagonalGridBackgroundLabs*> (c->getBackgroundComponent());
    ASSERT_NE (hexagons, nullptr);
    EXPECT_EQ (hexagons->visualizationData, data.get());

    // Returns to the first style by way of one that was checked only for meter data. The ring must
    // have been kept by the container, as it is not set again.
    c->createBackground (21);
    EXPECT_EQ (dynamic_cast<NoiseGrainBackgroundLabs*> (c->getBackgroundComponent())->fftBuffer, ring.get());
}
} // namespace
