#include "ui/widgets/AppFont.h"
#include "ui/widgets/EventDrivenTooltip.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/locale/TooltipStrings.h"

#include "standalone/XErrorTolerance.h"
#include "support/MouseEvents.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace EventDrivenTooltipTests
{
constexpr int JAPANESE = 2;

/** A component with a settable tooltip. */
class Control : public juce::Component, public juce::SettableTooltipClient
{
};

/** root ─┬ a ("Alpha")
          ├ parent ("Parent") ─ child (none)
          └ plain (none) */
struct Tree
{
    Tree()
    {
        root.setBounds (0, 0, 400, 200);
        a.setTooltip ("Alpha");
        parent.setTooltip ("Parent");
        for (auto* c : { (juce::Component*) &a, (juce::Component*) &parent, (juce::Component*) &plain })
            root.addAndMakeVisible (c);
        parent.addAndMakeVisible (child);
        a.setBounds (20, 20, 81, 30);
        parent.setBounds (150, 20, 100, 60);
        child.setBounds (10, 10, 50, 30);
        plain.setBounds (20, 120, 100, 30);
    }

    Control root, a, parent, child, plain;
};

class EventDrivenTooltipTest : public WidgetTest::WidgetGuiTest
{
protected:
    void SetUp() override
    {
        WidgetTest::WidgetGuiTest::SetUp();
        TessaryTest::tolerateXErrors();
    }

    static void enter (EventDrivenTooltip& tooltip, juce::Component& c)
    {
        tooltip.getMouseListener().mouseEnter (TessaryTest::mouseEventAt (c, { 1.0f, 1.0f }));
    }

    static void move (EventDrivenTooltip& tooltip, juce::Component& c)
    {
        tooltip.getMouseListener().mouseMove (TessaryTest::mouseEventAt (c, { 2.0f, 2.0f }));
    }

    static bool waitForBubble (EventDrivenTooltip& tooltip, int timeoutMs = 2000)
    {
        return TessaryTest::pumpMessagesUntil ([&] { return tooltip.isBubbleShowing(); }, timeoutMs);
    }
};

TEST_F (EventDrivenTooltipTest, PlacementBelowAboveAndInsideTheWindow)
{
    const juce::Rectangle<int> window (0, 0, 800, 600);
    const struct
    {
        const char* name;
        juce::Rectangle<int> target, window;
        int w, h;
        juce::Point<int> expected;
    } cases[] = {
        { "centred below, 81 wide: left - 9 (toward zero)", { 100, 100, 81, 20 }, window, 100, 30, { 91, 125 } },
        { "wider target", { 100, 100, 300, 20 }, window, 100, 30, { 200, 125 } },
        { "right edge: 5 px inside", { 760, 100, 40, 20 }, window, 100, 30, { 695, 125 } },
        { "left of the window", { 12, 100, 20, 20 }, { 10, 0, 800, 600 }, 100, 30, { 15, 125 } },
        { "bottom: above the target", { 100, 560, 80, 20 }, window, 100, 30, { 90, 525 } },
        { "neither: 5 px below the window top", { 100, 10, 80, 580 }, window, 100, 30, { 90, 5 } },
        { "fits below but above the top", { 100, -60, 80, 20 }, window, 100, 30, { 90, 5 } },
        { "window of zero size: no clamping", { 790, 590, 40, 20 }, {}, 100, 30, { 760, 615 } },
        { "window with offset", { 1100, 960, 60, 20 }, { 1000, 500, 400, 480 }, 200, 40, { 1030, 915 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (EventDrivenTooltip::placeBubble (c.target, c.window, c.w, c.h),
                   juce::Rectangle<int> (c.expected.x, c.expected.y, c.w, c.h))
            << c.name;
}

TEST_F (EventDrivenTooltipTest, BubbleSizeFromTheWrappedText)
{
    const auto font = AppFont::plain (EventDrivenTooltip::FONT_HEIGHT);

    // One word: the minimum width, one line.
    const auto word = EventDrivenTooltip::measureBubble (EventDrivenTooltip::layoutText ("Bypass", font));
    EXPECT_EQ (word.getWidth(), 100);
    EXPECT_EQ (word.getHeight(), 14 + 24);

    // A long English tooltip wraps at 376 between words.
    const auto text = TooltipStrings::getTooltipText (TooltipStrings::crossfeed_enabled, 0);
    auto glyphs = EventDrivenTooltip::layoutText (text, font);
    const auto size = EventDrivenTooltip::measureBubble (glyphs);
    EXPECT_LE (size.getWidth(), 400);
    EXPECT_GT (size.getWidth(), 300);
    EXPECT_EQ ((size.getHeight() - 24) % 14, 0);
    EXPECT_GT (size.getHeight(), 14 + 24);

    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
    {
        if (! glyphs.getGlyph (i).isWhitespace())
        {
            ASSERT_LE (glyphs.getGlyph (i).getRight(), 376.001f) << i;
        }
    }
}

TEST_F (EventDrivenTooltipTest, TheLongestJapaneseTooltipShowsWhole)
{
    juce::String longest;

    for (const auto& named : TooltipStrings::getAllTables())
    {
        const auto text = TooltipStrings::getTooltipText (named.table, JAPANESE);

        if (text.length() > longest.length())
            longest = text;
    }

    ASSERT_GT (longest.length(), 60);

    // Drawn in a real bubble: every character is in the arrangement, inside the text area.
    Tree tree;
    EventDrivenTooltip tooltip;
    tooltip.showTooltip (longest, &tree.a);
    ASSERT_TRUE (tooltip.isBubbleShowing());

    auto glyphs = EventDrivenTooltip::layoutText (longest, AppFont::plain (EventDrivenTooltip::FONT_HEIGHT));
    EXPECT_EQ (glyphs.getNumGlyphs(), longest.length());

    int lines = 0;
    float lastBaseline = -1.0f;

    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
    {
        const auto& g = glyphs.getGlyph (i);

        if (g.getBaselineY() != lastBaseline)
        {
            ++lines;
            lastBaseline = g.getBaselineY();
        }

        if (! g.isWhitespace())
        {
            ASSERT_LE (g.getRight(), 376.001f);
        }
    }

    EXPECT_GT (lines, 1);
    EXPECT_EQ (tooltip.getHeight(), lines * 14 + 24);
    EXPECT_LE (tooltip.getWidth(), 400);

    const auto image = WidgetTest::render (tooltip);
    WidgetTest::savePng (image, "tessary-tooltip-japanese.png");

    // Ink on the first and on the last line of the text area, none outside it but the frame.
    const auto textArea = tooltip.getLocalBounds().reduced (8);
    const auto white = [] (juce::Colour c) { return juce::jmin (c.getRed(), c.getGreen(), c.getBlue()) > 180; };
    const auto ink = WidgetTest::findPixels (image, tooltip.getLocalBounds().reduced (2), white);
    EXPECT_TRUE (textArea.contains (ink)) << ink.toString() << " in " << textArea.toString();
    EXPECT_LE (ink.getY(), textArea.getY() + 14);
    EXPECT_GE (ink.getBottom(), textArea.getBottom() - 14);

    tooltip.detachFromComponent (nullptr);
    EXPECT_FALSE (tooltip.isBubbleShowing());
}

TEST_F (EventDrivenTooltipTest, TextColourAgainstTheBubble)
{
    const auto dark = juce::Colour (0xd0000000u);
    const struct
    {
        juce::Colour background, primary, expected;
    } cases[] = {
        { dark, juce::Colours::white, juce::Colours::white },
        { dark, juce::Colour (0xff00ff00u), juce::Colour (0xff00ff00u) }, // one channel at full strength
        { dark, juce::Colour (0xcc808080u), juce::Colour (0xccffffffu) }, // grey: white with its alpha
        { dark, juce::Colour (0x80202020u), juce::Colour (0x80ffffffu) },
        { juce::Colours::white, juce::Colours::white, juce::Colours::black },
        { juce::Colours::white, juce::Colour (0xff101010u), juce::Colours::black }, // 0.94 apart, black 1
        { juce::Colours::white, juce::Colour (0x80000000u), juce::Colour (0x80000000u) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (EventDrivenTooltip::chooseTextColour (c.background, c.primary), c.expected)
            << c.background.toString() << " / " << c.primary.toString();

    // The bubble's own: the factory text on the factory bubble is the text colour unchanged.
    EXPECT_EQ (EventDrivenTooltip::chooseTextColour (TemplateConstantsV2::PLDialog::TOOLTIP_BG,
                                                     TemplateConstantsV2::Text::PRIMARY),
               TemplateConstantsV2::Text::PRIMARY);
}

TEST_F (EventDrivenTooltipTest, StateMachineOnMouseEvents)
{
    Tree tree;
    EventDrivenTooltip tooltip;
    EXPECT_EQ (tooltip.getShowDelayMs(), 800);
    tooltip.setShowDelayMs (40);
    tooltip.attachToComponent (&tree.root);
    EXPECT_EQ (tooltip.getAttachedComponent(), &tree.root);

    // Enter: pending, then showing after the delay, centred 5 px below the control.
    enter (tooltip, tree.a);
    EXPECT_EQ (tooltip.getCurrentText(), "Alpha");
    EXPECT_FALSE (tooltip.isBubbleShowing());
    ASSERT_TRUE (waitForBubble (tooltip));
    const auto target = tree.a.getScreenBounds();
    EXPECT_EQ (tooltip.getBounds().getY(), target.getBottom() + 5);
    EXPECT_EQ (tooltip.getBounds().getX(), target.getX() + (target.getWidth() - tooltip.getWidth()) / 2);

    // Moving to another text while showing: updated and moved at once.
    move (tooltip, tree.child);
    EXPECT_TRUE (tooltip.isBubbleShowing());
    EXPECT_EQ (tooltip.getCurrentText(), "Parent"); // the child has none; its parent's
    EXPECT_EQ (tooltip.getBounds().getY(), tree.child.getScreenBounds().getBottom() + 5);

    // A click hides it at once; so does a control without a tooltip anywhere up the chain.
    tooltip.getMouseListener().mouseDown (TessaryTest::mouseEventAt (tree.child, { 1.0f, 1.0f }));
    EXPECT_FALSE (tooltip.isBubbleShowing());
    EXPECT_TRUE (tooltip.getCurrentText().isEmpty());

    enter (tooltip, tree.a);
    ASSERT_TRUE (waitForBubble (tooltip));
    enter (tooltip, tree.plain);
    EXPECT_FALSE (tooltip.isBubbleShowing());

    // Leaving before the delay shows nothing.
    enter (tooltip, tree.a);
    tooltip.getMouseListener().mouseExit (TessaryTest::mouseEventAt (tree.a, { 1.0f, 1.0f }));
    TessaryTest::pumpMessages (120);
    EXPECT_FALSE (tooltip.isBubbleShowing());

    // A target deleted while pending: the delay passes and nothing shows.
    {
        Control doomed;
        doomed.setTooltip ("Gone");
        tree.root.addAndMakeVisible (doomed);
        enter (tooltip, doomed);
        EXPECT_EQ (tooltip.getTargetComponent(), &doomed);
    }
    TessaryTest::pumpMessages (120);
    EXPECT_FALSE (tooltip.isBubbleShowing());

    // Detaching (tooltips switched off) hides a visible bubble.
    enter (tooltip, tree.a);
    ASSERT_TRUE (waitForBubble (tooltip));
    tooltip.detachFromComponent (&tree.root);
    EXPECT_FALSE (tooltip.isBubbleShowing());
    EXPECT_EQ (tooltip.getAttachedComponent(), nullptr);
}

TEST_F (EventDrivenTooltipTest, MovingInsideOneControlKeepsTheFirstDelay)
{
    Tree tree;
    EventDrivenTooltip tooltip;
    tooltip.setShowDelayMs (1000);
    tooltip.attachToComponent (&tree.root);

    const auto start = juce::Time::getMillisecondCounter();
    enter (tooltip, tree.a);
    TessaryTest::pumpMessages (900);
    const auto moved = juce::Time::getMillisecondCounter();
    move (tooltip, tree.a);
    move (tooltip, tree.a);
    ASSERT_TRUE (waitForBubble (tooltip, 20000));
    const auto shown = juce::Time::getMillisecondCounter();

    // JUCE's timer thread counts a new timer down from its own last wake, up to 100 ms before the
    // start (more on a loaded machine), so the bubble may come that much early.
    EXPECT_GE (shown - start, 700u);
    // A restarted delay would show a whole delay after the moves at the earliest; the first one
    // shows sooner however late a loaded machine runs its timer (up to 900 ms late).
    EXPECT_LT (shown - moved, 1000u);
    tooltip.detachFromComponent (&tree.root);
}
} // namespace EventDrivenTooltipTests
