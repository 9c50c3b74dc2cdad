#include "ui/widgets/MarqueeTextState.h"

#include "ui/widgets/AppFont.h"

#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace MarqueeTextStateTests
{
class ManualTimer : public SharedTimer
{
public:
    void timerCallback() override {}
};

class MarqueeTextStateTest : public WidgetTest::WidgetGuiTest
{
};

TEST_F (MarqueeTextStateTest, ScrollDecision)
{
    const struct
    {
        int textWidth, areaWidth;
        bool scrolls;
    } cases[] = { { 100, 100, false }, { 101, 100, true }, { 500, 0, false }, { 0, 0, false }, { 1, -5, false } };

    for (const auto& c : cases)
    {
        MarqueeTextState marquee;
        EXPECT_EQ (marquee.updateScrolling (c.textWidth, c.areaWidth), c.scrolls)
            << c.textWidth << " in " << c.areaWidth;
        EXPECT_EQ (marquee.pauseFramesRemaining, c.scrolls ? 30 : 0);
    }

    // Another text that does not fit keeps the position; one that fits stops and resets.
    MarqueeTextState marquee;
    marquee.updateScrolling (300, 100);
    marquee.pauseFramesRemaining = 0;
    marquee.advance();
    marquee.advance();
    EXPECT_FLOAT_EQ (marquee.offset, 2.0f);
    marquee.updateScrolling (250, 100);
    EXPECT_FLOAT_EQ (marquee.offset, 2.0f);
    EXPECT_EQ (marquee.pauseFramesRemaining, 0);
    marquee.updateScrolling (80, 100);
    EXPECT_FALSE (marquee.scrolling);
    EXPECT_FLOAT_EQ (marquee.offset, 0.0f);

    ManualTimer timer;
    marquee.updateScrolling (300, 100);
    marquee.syncTimer (timer, false);
    EXPECT_FALSE (timer.isTimerRunning());
    marquee.syncTimer (timer, true);
    EXPECT_TRUE (timer.isTimerRunning());
    EXPECT_EQ (timer.getTimerInterval(), 33);
    marquee.updateScrolling (80, 100);
    marquee.syncTimer (timer, true);
    EXPECT_FALSE (timer.isTimerRunning());
}

TEST_F (MarqueeTextStateTest, TicksPauseMoveAndWrapSeamlessly)
{
    MarqueeTextState marquee;
    marquee.updateScrolling (40, 30);

    for (int tick = 0; tick < 30; ++tick)
        ASSERT_FALSE (marquee.advance()) << "pause tick " << tick;

    // 30 px a second at 30 ticks a second: one pixel a tick, until text width + gap.
    for (int tick = 1; tick < 100; ++tick)
    {
        ASSERT_TRUE (marquee.advance());
        ASSERT_FLOAT_EQ (marquee.offset, (float) tick);
    }

    EXPECT_TRUE (marquee.advance());
    EXPECT_FLOAT_EQ (marquee.offset, 0.0f);
    EXPECT_EQ (marquee.pauseFramesRemaining, 30);

    // A rate of one tick a second moves by the whole speed; a rate of 0 counts as 1.
    for (const int rate : { 1, 0 })
    {
        MarqueeTextState slow;
        slow.framesPerSecond = rate;
        slow.updateScrolling (500, 100);
        slow.pauseFramesRemaining = 0;
        slow.advance();
        EXPECT_FLOAT_EQ (slow.offset, 30.0f) << "rate " << rate;
    }
}

TEST_F (MarqueeTextStateTest, PaintsOnceWithEllipsisOrTwiceWhileScrolling)
{
    const auto font = AppFont::bold (14.0f);
    const juce::String text ("A PRESET WITH A LONG NAME");
    const auto width = MarqueeTextState::measureTextWidth (text, font);
    EXPECT_EQ (width, (int) std::ceil (font.getStringWidthFloat (text)));
    EXPECT_EQ (MarqueeTextState::measureTextWidth ({}, font), 0);

    const auto paint = [&] (const MarqueeTextState& marquee, juce::Rectangle<int> area)
    {
        juce::Image image (juce::Image::ARGB, 400, 30, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (font);
        marquee.paint (g, text, area, juce::Justification::centredLeft);
        return image;
    };

    MarqueeTextState marquee;
    EXPECT_TRUE (WidgetTest::findInk (paint (marquee, { 10, 0, 0, 30 }), { 0, 0, 400, 30 }).isEmpty());

    // Still and too narrow: one copy, cut short with an ellipsis inside the area.
    const auto still = WidgetTest::findInk (paint (marquee, { 10, 0, 100, 30 }), { 0, 0, 400, 30 });
    EXPECT_GE (still.getX(), 10);
    EXPECT_LE (still.getRight(), 110);

    // Scrolling: clipped to the area, the second copy one text width and gap after the first.
    marquee.updateScrolling (width, 100);
    marquee.offset = (float) width; // the first copy has left the area
    const auto scrolled = WidgetTest::findInk (paint (marquee, { 10, 0, 100, 30 }), { 0, 0, 400, 30 });
    EXPECT_GE (scrolled.getX(), 10 + 60 - 1);
    EXPECT_LE (scrolled.getRight(), 110);
}
} // namespace MarqueeTextStateTests
