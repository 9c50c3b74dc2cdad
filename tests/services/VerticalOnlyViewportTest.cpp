/*
 * Checks that a viewport nested in a draggable outer one drops horizontal movement, and that it
 * switches the outer one's drag scrolling off while it moves and back on shortly afterwards.
 */
#include "services/VerticalOnlyViewport.h"

#include "support/GuiTest.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

using VerticalOnlyViewportTest = TessaryTest::GuiTest;

TEST_F (VerticalOnlyViewportTest, ScrollsOnlyVerticallyAndHoldsOffTheOuterDrag)
{
    juce::Viewport outer;
    juce::Component outerContent;
    VerticalOnlyViewport inner;
    juce::Component notes;

    outer.setBounds (0, 0, 300, 200);
    outerContent.setSize (300, 600);
    outer.setViewedComponent (&outerContent, false);
    outer.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    outerContent.addAndMakeVisible (inner);
    inner.setBounds (10, 10, 200, 100);
    // Larger than the inner viewport both ways, 400 against 200 and 500 against 100, so a
    // horizontal scroll would be possible if it were not undone.
    notes.setSize (400, 500);
    inner.setViewedComponent (&notes, false);

    inner.setViewPosition (30, 40);

    EXPECT_EQ (inner.getViewPositionX(), 0) << "a horizontal scroll attempt is undone";
    EXPECT_EQ (inner.getViewPositionY(), 40);
    EXPECT_TRUE (inner.isOuterDragSuspended());
    EXPECT_EQ (outer.getScrollOnDragMode(), juce::Viewport::ScrollOnDragMode::never);

    // A second movement; 100 ms later the suspension must still hold.
    inner.setViewPosition (0, 60);
    TessaryTest::pumpMessages (100);
    EXPECT_EQ (outer.getScrollOnDragMode(), juce::Viewport::ScrollOnDragMode::never) << "still scrolling";

    EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
        [&] { return outer.getScrollOnDragMode() == juce::Viewport::ScrollOnDragMode::all; }, 2000))
        << "the outer viewport drags again after the last movement";
    EXPECT_FALSE (inner.isOuterDragSuspended());

    // Detaches the content while all four locals are alive; neither viewport owns what it shows.
    inner.setViewedComponent (nullptr, false);
    outer.setViewedComponent (nullptr, false);
}
