#include "ui/widgets/EventDrivenTooltip.h"
#include "ui/widgets/X11InputShape.h"

#include "standalone/XErrorTolerance.h"
#include "ui/widgets/WidgetTestSupport.h"
#include "ui/widgets/pointer/X11Pointer.h"

#include <gtest/gtest.h>

namespace
{
/** A component with a settable tooltip. */
class Control : public juce::Component, public juce::SettableTooltipClient
{
};

class EventDrivenTooltipPointerTest : public WidgetTest::WidgetGuiTest
{
protected:
    void SetUp() override
    {
        WidgetTest::WidgetGuiTest::SetUp();
        TessaryTest::tolerateXErrors();
    }

    static bool waitForBubble (EventDrivenTooltip& tooltip, int timeoutMs = 2000)
    {
        return TessaryTest::pumpMessagesUntil ([&] { return tooltip.isBubbleShowing(); }, timeoutMs);
    }
};
} // namespace

namespace
{
/** A real window on the desktop holding one control with a tooltip. */
struct RealWindow
{
    RealWindow (juce::Rectangle<int> screenBounds, juce::Rectangle<int> controlBounds)
    {
        control.setTooltip ("Resting here shows this text");
        window.addAndMakeVisible (control);
        control.setBounds (controlBounds);
        window.setBounds (screenBounds);
        window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        window.setVisible (true);
        window.toFront (false);
    }

    ~RealWindow() { window.removeFromDesktop(); }

    Control window, control;
};
} // namespace

TEST_F (EventDrivenTooltipPointerTest, RealWindowShowsTheBubbleAfterNineHundredMilliseconds)
{
    RealWindow real ({ 1250, 620, 400, 200 }, { 50, 50, 100, 30 });
    TessaryTest::pumpMessages (100);

    EventDrivenTooltip tooltip;
    tooltip.setShowDelayMs (900);
    tooltip.attachToComponent (&real.window);
    const auto centre = real.control.getScreenBounds().getCentre();
    bool measured = false;

    // Should anything else move the pointer meanwhile, try again.
    for (int attempt = 0; attempt < 3 && ! measured; ++attempt)
    {
        tooltip.detachFromComponent (&real.window);
        tooltip.attachToComponent (&real.window);
        WidgetTest::warpPointer (20, 20);
        TessaryTest::pumpMessages (100);
        WidgetTest::warpPointer (centre.x, centre.y);

        if (! TessaryTest::pumpMessagesUntil ([&] { return tooltip.getCurrentText().isNotEmpty(); }, 2000))
            continue;

        const auto entered = juce::Time::getMillisecondCounter();
        TessaryTest::pumpMessages (700);
        const bool earlyShow = tooltip.isBubbleShowing();
        const bool shown = waitForBubble (tooltip, 3000);
        const auto shownAfter = juce::Time::getMillisecondCounter() - entered;

        if (juce::Desktop::getMousePosition() != centre)
            continue;

        ASSERT_TRUE (shown);
        EXPECT_FALSE (earlyShow);
        EXPECT_GE (shownAfter, 870u); // timers may fire a few milliseconds early
        measured = true;
    }

    ASSERT_TRUE (measured);
    const auto target = real.control.getScreenBounds();
    EXPECT_EQ (tooltip.getScreenBounds(), EventDrivenTooltip::placeBubble (target, real.window.getScreenBounds(),
                                                                           tooltip.getWidth(), tooltip.getHeight()));
    EXPECT_EQ (tooltip.getY(), target.getBottom() + 5);

    tooltip.detachFromComponent (&real.window);
}

TEST_F (EventDrivenTooltipPointerTest, ABubbleUnderThePointerStaysAndTakesNoPointerEvents)
{
    // The control fills a window too short for the bubble above or below: the bubble sits 5 px
    // below the window's top, over the control, and here over the pointer.
    RealWindow real ({ 1250, 300, 400, 120 }, { 0, 0, 400, 120 });
    TessaryTest::pumpMessages (100);

    EventDrivenTooltip tooltip;
    tooltip.setShowDelayMs (100);
    tooltip.attachToComponent (&real.window);

    const juce::Point<int> pointer (1450, 318);
    bool stayed = false;

    // Should anything else move the pointer meanwhile, try again.
    for (int attempt = 0; attempt < 3 && ! stayed; ++attempt)
    {
        WidgetTest::warpPointer (20, 20);
        TessaryTest::pumpMessages (100);
        WidgetTest::warpPointer (pointer.x, pointer.y);

        if (! waitForBubble (tooltip, 3000))
            continue;

        ASSERT_TRUE (tooltip.getScreenBounds().contains (pointer)) << tooltip.getScreenBounds().toString();

        auto* peer = tooltip.getPeer();
        ASSERT_NE (peer, nullptr);
        EXPECT_EQ (X11InputShape::countInputRectangles (peer->getNativeHandle()), 0);

        // Without the empty input shape the bubble takes the pointer's events as it moves over
        // it, the control gets its leave, and the bubble hides and returns after every delay.
        bool hidden = false, pointerMoved = false;
        auto expected = pointer;

        for (int step = 0; step < 30; ++step)
        {
            expected = pointer + juce::Point<int> (step % 2, step % 3);
            WidgetTest::warpPointer (expected.x, expected.y);
            TessaryTest::pumpMessages (50);
            hidden = hidden || ! tooltip.isBubbleShowing();
            pointerMoved = pointerMoved || juce::Desktop::getMousePosition() != expected;
        }

        if (! pointerMoved)
        {
            EXPECT_FALSE (hidden);
            EXPECT_TRUE (real.control.isMouseOver()); // a click here reaches the control
            stayed = ! hidden;
            break;
        }
    }

    EXPECT_TRUE (stayed);
    tooltip.detachFromComponent (&real.window);
}
