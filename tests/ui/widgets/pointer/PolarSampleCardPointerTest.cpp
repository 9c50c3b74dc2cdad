#include "standalone/XErrorTolerance.h"
#include "support/MessageLoop.h"
#include "ui/graphs/stereo/SharedPolarSampleContainer.h"
#include "ui/graphs/stereo/StereoViewTestSupport.h"
#include "ui/widgets/pointer/X11Pointer.h"

#include <gtest/gtest.h>

namespace
{
/** The polar view's 3D card follows the real pointer, so this runs with the other tests that
    move it, alone. */
using PolarSampleCardPointerTest = StereoViewTest::StereoGuiTest;

TEST_F (PolarSampleCardPointerTest, TheCardFadesInUnderThePointerAndOutWhenItLeaves)
{
    SharedPolarSampleContainer container (state, false);
    container.setSize (400, 300);
    TessaryTest::tolerateXErrors();
    container.addToDesktop (0);
    container.setTopLeftPosition (100, 100);
    container.setVisible (true);
    container.view.applyDisplayMode (1);
    // The test drives the fade's ticks itself: switching the analysis off stops the view's own
    // timer, which would add ticks while the pointer is being moved.
    container.view.setAnalysisEnabled (true);
    container.view.setAnalysisEnabled (false);

    // Moved through a connection of its own: JUCE's own warp leaves the pointer's events queued
    // until something else wakes its loop, and a still view wakes nothing. Moved again, a pixel
    // to and fro, until the view sees it: a window the server has not mapped yet when the pointer
    // first lands gets no motion from that.
    const auto pointTo = [&] (juce::Point<int> target, bool over)
    {
        int moves = 0;
        return TessaryTest::pumpMessagesUntil (
            [&]
            {
                if (container.view.isMouseOver (true) == over)
                    return true;
                WidgetTest::warpPointer (target.x + (moves++ % 2), target.y);
                return false;
            },
            20000);
    };
    ASSERT_TRUE (pointTo (container.view.getScreenBounds().getCentre(), true));

    auto* panel = container.view.getPerspectivePanel();
    for (int tick = 1; tick <= 8; ++tick)
    {
        container.view.update3DPerspectiveControlVisibility();
        EXPECT_NEAR (container.view.getPanelAlpha(), juce::jmin (1.0f, 0.14f * (float) tick), 1.0e-5f);
        EXPECT_TRUE (panel->isVisible());
        bool self = false, children = false;
        panel->getInterceptsMouseClicks (self, children);
        EXPECT_EQ (self, tick >= 3) << tick;
        EXPECT_EQ (children, tick >= 3) << tick;
    }

    ASSERT_TRUE (pointTo ({ 5, 5 }, false));

    int ticks = 0;
    while (panel->isVisible() && ticks < 20)
    {
        container.view.update3DPerspectiveControlVisibility();
        ++ticks;
    }
    EXPECT_EQ (ticks, 8);

    // Leaving 3D hides the card at once.
    container.view.applyDisplayMode (0);
    EXPECT_FALSE (panel->isVisible());
    container.removeFromDesktop();
}
} // namespace
