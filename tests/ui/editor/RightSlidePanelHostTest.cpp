#include "ui/editor/RightSlidePanelHost.h"

#include "support/GuiTest.h"
#include "support/MessageLoop.h"
#include "ui/presets/AnimationCurves.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using Rect = juce::Rectangle<int>;

class RightSlidePanelHostTest : public TessaryTest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        parent.setSize (960, 780);
        parent.addChildComponent (host);
        host.clock = [this] { return nowMs; };
        host.onShown = [this] { ++shownCount; };
        host.onHidden = [this] { ++hiddenCount; };
        host.setContentPanel (std::make_unique<juce::Component>());
    }

    /** Moves the clock to the time and runs one animation step. */
    void stepAt (juce::int64 timeMs)
    {
        nowMs = timeMs;
        host.advanceSlide();
    }

    juce::Component parent;
    RightSlidePanelHost host;
    juce::int64 nowMs = 1000;
    int shownCount = 0;
    int hiddenCount = 0;
};
} // namespace

TEST (RightSlidePanelHostGeometry, BoundsInParent)
{
    const struct
    {
        const char* name;
        int parentWidth, parentHeight, panelWidth, topInset;
        float progress;
        Rect expected;
    } cases[] = {
        { "fully out", 960, 780, 420, 40, 0.0f, { 960, 40, 420, 740 } },
        { "fully in", 960, 780, 420, 40, 1.0f, { 540, 40, 420, 740 } },
        { "half way, truncated", 960, 780, 420, 40, 0.5013f, { 750, 40, 420, 740 } },
        { "parent narrower than the drawer", 300, 780, 420, 40, 1.0f, { 0, 40, 300, 740 } },
        { "parent shorter than the inset", 960, 30, 420, 40, 1.0f, { 540, 30, 420, 1 } },
        { "no width asked for", 960, 780, 0, 40, 1.0f, { 959, 40, 1, 740 } },
        { "negative width", 960, 780, -20, 40, 1.0f, { 959, 40, 1, 740 } },
        { "empty parent", 0, 0, 420, 40, 1.0f, { -1, 0, 1, 1 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (
            RightSlidePanelHost::boundsInParent (c.parentWidth, c.parentHeight, c.panelWidth, c.topInset, c.progress),
            c.expected)
            << c.name;
}

TEST (RightSlidePanelHostGeometry, ProgressOfASlide)
{
    using AnimationCurves::slideEasing;

    EXPECT_EQ (RightSlidePanelHost::slideProgressAt (0.0f, true, 0), 0.0f);
    EXPECT_EQ (RightSlidePanelHost::slideProgressAt (0.0f, true, 150), slideEasing (150));
    EXPECT_EQ (RightSlidePanelHost::slideProgressAt (0.0f, true, 300), 1.0f);

    // A reversal starts where the drawer is and covers the rest in a full 300 ms, without a jump.
    const auto turnedAt = RightSlidePanelHost::slideProgressAt (0.0f, true, 100);
    EXPECT_EQ (RightSlidePanelHost::slideProgressAt (turnedAt, false, 0), turnedAt);
    EXPECT_FLOAT_EQ (RightSlidePanelHost::slideProgressAt (turnedAt, false, 150),
                     (1.0f - slideEasing (150)) * turnedAt);
    EXPECT_GT (RightSlidePanelHost::slideProgressAt (turnedAt, false, 299), 0.0f);
    EXPECT_EQ (RightSlidePanelHost::slideProgressAt (turnedAt, false, 300), 0.0f);

    const auto backIn = RightSlidePanelHost::slideProgressAt (0.4f, true, 150);
    EXPECT_FLOAT_EQ (backIn, 0.4f + 0.6f * slideEasing (150));
    EXPECT_EQ (RightSlidePanelHost::slideProgressAt (0.4f, true, 10000), 1.0f);
}

TEST_F (RightSlidePanelHostTest, SlidesInAndOut)
{
    host.layoutInParent();
    host.show();

    EXPECT_TRUE (host.isShown());
    EXPECT_TRUE (host.isVisible());
    EXPECT_TRUE (host.isSliding());
    EXPECT_EQ (host.getBounds(), Rect (960, 40, 420, 740));
    EXPECT_EQ (host.getContentPanel()->getBounds(), Rect (0, 0, 420, 740));

    stepAt (1150);
    EXPECT_EQ (host.getX(), 960 - (int) std::trunc (420.0f * AnimationCurves::slideEasing (150)));
    EXPECT_TRUE (host.getGlassCard().hasBackground()) << "the parent behind is captured on every tick";

    stepAt (1300);
    EXPECT_EQ (host.getSlideProgress(), 1.0f);
    EXPECT_EQ (host.getBounds(), Rect (540, 40, 420, 740));
    EXPECT_FALSE (host.isSliding());
    EXPECT_EQ (shownCount, 1);

    // Showing a fully shown drawer changes nothing.
    host.show();
    EXPECT_FALSE (host.isSliding());

    host.hide();
    EXPECT_FALSE (host.isShown());
    EXPECT_TRUE (host.isVisible()) << "visible until it is out";
    stepAt (1600);
    EXPECT_EQ (host.getSlideProgress(), 0.0f);
    EXPECT_FALSE (host.isVisible());
    EXPECT_EQ (hiddenCount, 1);

    // Hiding a hidden drawer changes nothing.
    host.hide();
    EXPECT_FALSE (host.isSliding());
    EXPECT_EQ (shownCount, 1);
    EXPECT_EQ (hiddenCount, 1);
}

TEST_F (RightSlidePanelHostTest, HideDuringTheSlideInTurnsBack)
{
    host.layoutInParent();
    host.show();
    stepAt (1100);
    const auto turnedAt = host.getSlideProgress();
    ASSERT_GT (turnedAt, 0.0f);

    host.hide();
    stepAt (1100);
    EXPECT_EQ (host.getSlideProgress(), turnedAt) << "no jump";

    stepAt (1399);
    EXPECT_GT (host.getSlideProgress(), 0.0f) << "a full 300 ms from the hide";
    EXPECT_TRUE (host.isVisible());

    stepAt (1400);
    EXPECT_EQ (host.getSlideProgress(), 0.0f);
    EXPECT_FALSE (host.isVisible());

    stepAt (1500); // a stray tick after the end changes nothing
    EXPECT_EQ (shownCount, 0);
    EXPECT_EQ (hiddenCount, 1);
}

TEST_F (RightSlidePanelHostTest, WithoutAParentNothingMoves)
{
    parent.removeChildComponent (&host);
    host.show();
    EXPECT_TRUE (host.isShown());
    EXPECT_FALSE (host.getGlassCard().hasBackground()) << "no first capture without a parent";

    stepAt (1400);
    EXPECT_FALSE (host.isSliding()) << "the tick stops the timer";
    EXPECT_EQ (host.getSlideProgress(), 0.0f);
    EXPECT_EQ (shownCount, 0);
}

TEST_F (RightSlidePanelHostTest, ShowFromAWorkerThreadRunsOnTheMessageThread)
{
    std::thread ([this] { host.show(); }).join();
    EXPECT_FALSE (host.isShown()) << "posted, not run";

    TessaryTest::pumpMessagesUntil ([this] { return host.isShown(); }, 1000);
    EXPECT_TRUE (host.isShown());

    // A host deleted before the posted call runs is left alone.
    auto doomed = std::make_unique<RightSlidePanelHost>();
    parent.addChildComponent (*doomed);
    std::thread ([&doomed] { doomed->show(); }).join();
    doomed.reset();
    TessaryTest::pumpMessages (20);
}

TEST_F (RightSlidePanelHostTest, PaintsTheFrostedCardOnlyWhileIn)
{
    parent.setOpaque (true);
    host.layoutInParent();

    juce::Image out (juce::Image::ARGB, 420, 740, true);
    {
        juce::Graphics g (out);
        host.paintEntireComponent (g, true);
    }
    EXPECT_EQ (out.getPixelAt (210, 370).getAlpha(), 0) << "fully out: nothing";

    host.show();
    stepAt (1300);

    {
        juce::Graphics g (out);
        host.paintEntireComponent (g, true);
    }
    EXPECT_EQ (out.getPixelAt (210, 370).getAlpha(), 255) << "the frosted card fills the drawer";
}
