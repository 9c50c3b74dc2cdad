/*
 * Checks a label that scrolls its text when the slot is too narrow: when scrolling starts, how the
 * offset runs through pause, movement and wrap, and where the text colour comes from. The tests
 * call the timer callback directly instead of waiting, so the offset after each tick is exact.
 * Expected widths are measured at run time rather than written as fixed numbers. The timer is
 * expected to run only while the label is showing, so the movement test first puts it in a real
 * window.
 */
#include "ThemedWidgetTest.h"
#include "WidgetTestSupport.h"

#include "standalone/XErrorTolerance.h"
#include "theme/FactoryThemePresets.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/ScrollingNameLabel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ScrollingNameLabelTests
{
const juce::String NAME ("Warm Studio Monitors");

int widthOf (const juce::String& text)
{
    // Rounds up so that a fractional width still fits: 130.2 becomes 131. It has to equal the
    // label's own textWidth, or the one-pixel limit tested below would be off.
    return (int) std::ceil (AppFont::plain (14.0f).getStringWidthFloat (text));
}

class ScrollingName : public TessaryTest::ThemedWidgetTest
{
protected:
    /** Puts the label on screen (a window away from other tests' windows). */
    void show (ScrollingNameLabel& label)
    {
        window.setBounds (1500, 1040, 300, 30);
        window.addAndMakeVisible (label);
        // Comes before addToDesktop, which creates the native window, so it is already in effect
        // for that window's X requests.
        TessaryTest::tolerateXErrors();
        window.addToDesktop (0);
        window.setVisible (true);
    }

    void TearDown() override
    {
        window.removeFromDesktop();
        window.removeAllChildren();
        ThemedWidgetTest::TearDown();
    }

    juce::Component window;
};

TEST_F (ScrollingName, ScrollsOnlyWhenTheTextIsWiderThanItsSlot)
{
    ScrollingNameLabel label;
    label.setText (NAME);
    const int textWidth = widthOf (NAME);
    EXPECT_EQ (label.getMarquee().textWidth, textWidth);

    label.setSize (textWidth, 20);
    EXPECT_FALSE (label.getMarquee().scrolling) << "exactly as wide: still";
    label.setSize (textWidth - 1, 20);
    EXPECT_TRUE (label.getMarquee().scrolling) << "one pixel too narrow: scrolls";
    EXPECT_EQ (label.getMarquee().pauseFramesRemaining, 30);
    EXPECT_FALSE (label.isTimerRunning()) << "not showing: no timer";

    label.setSize (100, 20);
    label.setTextInsets (10, 10);
    EXPECT_EQ (label.getTextArea(), juce::Rectangle<int> (10, 0, 80, 20));
    EXPECT_EQ (label.getRepaintArea(), juce::Rectangle<int> (10, 0, 80, 20));
    // 60 + 60 exceeds the width of 100, so no text area is left; the text must then stay still
    // although it is wider than the slot.
    label.setTextInsets (60, 60);
    EXPECT_FALSE (label.getMarquee().scrolling) << "no room at all";
    EXPECT_TRUE (label.getRepaintArea().isEmpty());
}

TEST_F (ScrollingName, PausesMovesAPixelATickAndWrapsAfterTheGap)
{
    ScrollingNameLabel label;
    label.setText (NAME);
    label.setBounds (0, 0, 100, 20);
    show (label);
    ASSERT_TRUE (label.isTimerRunning());
    EXPECT_EQ (label.getTimerInterval(), 33);

    for (int tick = 0; tick < 30; ++tick)
        label.timerCallback();
    EXPECT_EQ (label.getMarquee().offset, 0.0f) << "a one-second pause first";

    const int cycle = label.getMarquee().textWidth + 60;
    // With a text 140 wide the cycle is 200: ticks 1 to 199 give offsets 1 to 199, and tick 200
    // returns to 0 and starts a new pause.
    for (int tick = 1; tick < cycle; ++tick)
    {
        label.timerCallback();
        ASSERT_FLOAT_EQ (label.getMarquee().offset, (float) tick);
    }
    label.timerCallback();
    EXPECT_EQ (label.getMarquee().offset, 0.0f) << "the copy reached the start: back, seamlessly";
    EXPECT_EQ (label.getMarquee().pauseFramesRemaining, 30);

    // Hidden: the timer stops; shown again it resumes where it was.
    for (int tick = 0; tick < 35; ++tick)
        label.timerCallback();
    // 30 of the 35 ticks went to the pause after the wrap, which leaves an offset of 5.
    const auto offset = label.getMarquee().offset;
    ASSERT_GT (offset, 0.0f);
    label.setVisible (false);
    // Hiding is followed by one tick before the check, while showing again must restart the timer
    // without one.
    label.timerCallback();
    EXPECT_FALSE (label.isTimerRunning());
    label.setVisible (true);
    EXPECT_TRUE (label.isTimerRunning());
    EXPECT_EQ (label.getMarquee().offset, offset);

    // Wide enough now: still, the timer stopped.
    label.setSize (widthOf (NAME) + 5, 20);
    EXPECT_FALSE (label.getMarquee().scrolling);
    EXPECT_FALSE (label.isTimerRunning());
}

TEST_F (ScrollingName, TextColourComesFromTheProviderAtEveryThemeChange)
{
    ScrollingNameLabel label;
    EXPECT_EQ (label.getTextColour(), TemplateConstantsV2::Text::PRIMARY);
    label.setColourProvider ([] { return TemplateConstantsV2::CorePalette::ACCENT_PINK; });
    EXPECT_EQ (label.getTextColour(), TemplateConstantsV2::CorePalette::ACCENT_PINK);
    setTheme (Theme::FactoryThemePresets::get (7));
    label.refreshThemeColours();
    EXPECT_EQ (label.getTextColour(), TemplateConstantsV2::CorePalette::ACCENT_PINK);

    label.setText (NAME);
    label.setBounds (0, 0, 60, 20);
    juce::Image image (juce::Image::ARGB, 60, 20, true);
    {
        juce::Graphics g (image);
        label.paintEntireComponent (g, false);
    }
    EXPECT_FALSE (WidgetTest::findInk (image, image.getBounds()).isEmpty());
}
} // namespace ScrollingNameLabelTests
