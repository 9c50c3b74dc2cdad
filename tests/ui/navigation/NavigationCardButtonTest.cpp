/*
 * Checks a navigation card: its delayed expansion under the pointer, its power switch and the
 * placing of title, description and glyph. The fixture replaces the card's clock and pointer test
 * with its own fields and calls the mouse and timer handlers itself, so the delays are checked to
 * the millisecond without waiting. The card doesn't resize itself when it expands: it changes its
 * preferred height and reports through a callback, and whoever lays out the column sets the new
 * size, a part the tests play.
 */
#include "support/MouseEvents.h"
#include "ui/navigation/NavigationCardButton.h"
#include "ui/navigation/NavigationTestSupport.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/TextCase.h"
#include "ui/widgets/ToggleIconButtonComponent.h"
#include "ui/widgets/WidgetTestSupport.h"

namespace NavigationCardButtonTests
{
using Mode = NavigationCardButton::DisplayMode;

/** A full card whose clock and pointer the test drives. */
class NavigationCardButtonTest : public NavigationTest::NavigationGuiTest
{
protected:
    void SetUp() override
    {
        NavigationGuiTest::SetUp();
        card = std::make_unique<NavigationCardButton> ("Card");
        card->collapsedHeight = 54;
        card->expandedHeight = 84;
        card->setCardText ("Verevoved", "Shape headphone imaging for a more speaker-like presentation.", "SPATIAL", "");
        card->setSize (170, 54);
        card->clock = [this] { return now; };
        card->pointerInsideTest = [this] { return inside; };
        card->onHoverExpandedChanged = [this] (bool expanded) { reports.add (expanded ? "1" : "0"); };
    }

    void TearDown() override
    {
        // The card goes first, while what the base fixture set up still exists; its callbacks also
        // refer to this fixture.
        card.reset();
        NavigationGuiTest::TearDown();
    }

    void enter()
    {
        // Set before the event, so that a card asking for the pointer while handling it gets the
        // new answer.
        inside = true;
        card->mouseEnter (TessaryTest::mouseEventAt (*card, { 20.0f, 20.0f }));
    }

    void leaveAt (juce::uint32 t)
    {
        now = t;
        inside = false;
        card->mouseExit (TessaryTest::mouseEventAt (*card, { 200.0f, 20.0f }));
    }

    void tickAt (juce::uint32 t)
    {
        now = t;
        card->timerCallback();
    }

    std::unique_ptr<NavigationCardButton> card;
    // This is 2^32 - 512, so start + 560 wraps round to 48. Unsigned subtraction still gives 48 -
    // start = 560, whereas comparing the two times directly would take the later one for the
    // earlier.
    juce::uint32 now = 0xfffffe00u; // close to the counter's wrap, which the delays must survive
    bool inside = false;
    juce::StringArray reports;
};

TEST_F (NavigationCardButtonTest, ExpandsAfterResting560MsAndCollapses150MsAfterLeaving)
{
    const auto start = now;
    enter();
    tickAt (start + 559);
    EXPECT_FALSE (card->isHoverExpanded());
    EXPECT_EQ (card->getPreferredHeight(), 54);

    tickAt (start + 560);
    EXPECT_TRUE (card->isHoverExpanded());
    EXPECT_EQ (card->getPreferredHeight(), 84);

    // Leaving for less than 150 ms and coming back keeps it expanded.
    leaveAt (start + 600);
    tickAt (start + 749);
    EXPECT_TRUE (card->isHoverExpanded());
    inside = true;
    // This tick comes 160 ms after the exit, past the delay, yet the card stays open: finding the
    // pointer inside cancels the pending collapse. No enter event is needed for that.
    tickAt (start + 760);
    EXPECT_TRUE (card->isHoverExpanded());
    EXPECT_FALSE (card->isCollapsePending());

    leaveAt (start + 800);
    tickAt (start + 900);
    tickAt (start + 949);
    EXPECT_TRUE (card->isHoverExpanded());
    tickAt (start + 950);
    EXPECT_FALSE (card->isHoverExpanded());
    EXPECT_FALSE (card->isTimerRunning());
    // One expansion and one collapse; the short exit in between reported nothing.
    EXPECT_EQ (reports.joinIntoString (""), "10");
}

TEST_F (NavigationCardButtonTest, MovingOntoThePowerSwitchKeepsTheHover)
{
    enter();
    ASSERT_TRUE (card->isPointerHovering());

    // The switch is a child: the card hears an exit, but the pointer is still over the card.
    card->mouseExit (TessaryTest::mouseEventAt (*card, card->getPowerToggleBounds().getCentre().toFloat()));
    EXPECT_TRUE (card->isPointerHovering());
    tickAt (now + 600);
    EXPECT_TRUE (card->isHoverExpanded());
}

TEST_F (NavigationCardButtonTest, LeavingTheFullFormCollapsesAtOnceAndTheSameModeDoesNothing)
{
    enter();
    tickAt (now + 560);
    ASSERT_TRUE (card->isHoverExpanded());

    card->setDisplayMode (Mode::compact);
    EXPECT_FALSE (card->isHoverExpanded());
    EXPECT_EQ (reports.joinIntoString (""), "10");

    // Compact cards never expand.
    tickAt (now + 5000);
    EXPECT_FALSE (card->isHoverExpanded());

    int relayouts = 0;
    card->onHoverExpandedChanged = [&relayouts] (bool) { ++relayouts; };
    card->setDisplayMode (Mode::compact);
    EXPECT_EQ (relayouts, 0);
}

TEST_F (NavigationCardButtonTest, PowerSwitchBoundsStateAndCallbacks)
{
    EXPECT_EQ (card->getPowerToggleBounds(), juce::Rectangle<int> (170 - 32, 5, 25, 25));
    card->setDisplayMode (Mode::tile);
    // In a tile the switch is centred, 170 / 2 - 12 = 73, instead of standing at the right edge.
    EXPECT_EQ (card->getPowerToggleBounds(), juce::Rectangle<int> (85 - 12, 7, 25, 25));
    card->setPowerToggleVisible (false);
    EXPECT_TRUE (card->getPowerToggleBounds().isEmpty());
    EXPECT_FALSE (card->getPowerToggle()->isVisible());
    card->setPowerToggleVisible (true);
    card->setDisplayMode (Mode::full);

    juce::Array<bool> calls;
    card->onPowerToggled = [&calls] (bool on) { calls.add (on); };
    card->setPowerToggleState (false, juce::sendNotification); // already off
    EXPECT_TRUE (calls.isEmpty());
    card->setPowerToggleState (true, juce::dontSendNotification);
    // The callback came although the state was set with dontSendNotification. What holds it back
    // is an unchanged state, as in the call before.
    EXPECT_EQ (calls, juce::Array<bool> { true });
    EXPECT_TRUE (card->getPowerToggleState());
}

TEST_F (NavigationCardButtonTest, DescriptionLinesFollowTheHeightTheColumnGives)
{
    auto& surface = *card->getSurface();
    // The area starts below the title row, 7 + 20 + 3 = 30, and ends 7 px above the bottom: 54 -
    // 30 - 7 = 17. The width is 170 - 2 * 12 = 146.
    EXPECT_EQ (surface.getDescriptionArea(), juce::Rectangle<int> (12, 30, 146, 17));
    EXPECT_EQ (surface.getDescriptionMaxLines(), 1);

    // Expanded but not yet taller: still one line; three once the column has grown it.
    enter();
    tickAt (now + 560);
    // The line limit follows the real height and not the expanded flag, so text never runs out of
    // a card that hasn't grown yet.
    EXPECT_EQ (surface.getDescriptionMaxLines(), 1);
    card->setSize (170, 84);
    EXPECT_EQ (surface.getDescriptionMaxLines(), 3);

    // Four pixels or less below the title row: no description.
    card->setSize (170, 2 * 7 + 20 + 3 + 4);
    EXPECT_TRUE (surface.getDescriptionArea().isEmpty());
    card->setSize (170, 2 * 7 + 20 + 3 + 5);
    EXPECT_EQ (surface.getDescriptionArea().getHeight(), 5);
}

TEST_F (NavigationCardButtonTest, GlyphAndTileTitleArea)
{
    card->setDisplayMode (Mode::tile);
    card->setPowerToggleVisible (false);
    card->setSize (53, 66);
    EXPECT_EQ (card->getSurface()->getTitleArea(), juce::Rectangle<int> (6, 4, 41, 59));

    card->cardGlyphPath = "M10 20h4V4h-4v16z";
    // Writing the path changes nothing on screen by itself; this call shows, hides and places the
    // glyph.
    card->applyGlyphForMode();
    EXPECT_TRUE (card->isGlyphVisible());
    EXPECT_TRUE (card->getGlyphButton()->isVisible());
    EXPECT_EQ (card->getGlyphButton()->getBounds(), juce::Rectangle<int> (26 - 12, 7, 25, 25));
    // With a glyph above it the title starts at 30 instead of 4 and gives up the height in
    // between.
    EXPECT_EQ (card->getSurface()->getTitleArea(), juce::Rectangle<int> (6, 30, 41, 32));

    card->cardGlyphPath = {};
    card->applyGlyphForMode();
    EXPECT_FALSE (card->isGlyphVisible());
    EXPECT_FALSE (card->getGlyphButton()->isVisible());
}
// A full or compact card's glyph stands beside the title: at the top centre while the title is
// short, after the title's text where a language makes it longer, and inside the title row when
// the text would run past it (the title then gives way).
TEST_F (NavigationCardButtonTest, TheGlyphNeverLiesOnTheTitle)
{
    const struct
    {
        const char* title;
        Mode mode;
        bool powerSwitch;
    } rows[] = {
        { "Graphs", Mode::full, false },
        { "Graphiques", Mode::full, false },
        { "Grafici e analizzatori", Mode::full, false },
        { "Verevoved", Mode::full, true },
        { "Crossfeed und Analyse", Mode::full, true },
        { "Graphiques", Mode::compact, false },
    };

    card->cardGlyphPath = "M10 20h4V4h-4v16z";

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.title) + (row.mode == Mode::full ? " full" : " compact")
                      + (row.powerSwitch ? " with switch" : ""));
        card->setDisplayMode (row.mode);
        card->setPowerToggleVisible (row.powerSwitch);
        card->setCardText (row.title, "Open visual analyzers.", "", "");
        card->applyGlyphForMode();
        card->setSize (170, 54);

        const auto& surface = *card->getSurface();
        const auto glyph = card->getGlyphButton()->getBounds();
        const auto title = surface.getTitleArea();
        const auto& m = card->metrics;
        // Right end of the space that title and glyph share; a visible switch takes its own width
        // and a gap from it.
        const int rowRight = 170 - m.paddingX - (row.powerSwitch ? m.toggleGap + m.toggleSize : 0);
        // Measured in capitals, as the title is shown, and rounded up so that a fraction of a
        // pixel can't count as room.
        const int textEnd =
            m.paddingX
            + (int) std::ceil (AppFont::bold (m.titleFontHeight).getStringWidthFloat (TextCase::toUpper (row.title)));
        const juce::Rectangle<int> topCentre (85 - m.toggleSize / 2, m.paddingY, m.toggleSize, m.toggleSize);

        // Setting both x values to 0 leaves y and size to compare, since only the horizontal place
        // may depend on the title.
        EXPECT_EQ (glyph.withX (0), topCentre.withX (0)); // the title row's height, whatever the title
        EXPECT_GE (glyph.getX(), m.paddingX);
        EXPECT_LE (glyph.getRight(), rowRight);
        EXPECT_LE (title.getRight(), glyph.getX());

        // The title keeps its whole text wherever the row has room for it and the glyph.
        if (textEnd + m.toggleSize <= rowRight)
        {
            // Checked only where text and glyph both fit; in a tighter row the title is allowed to
            // be cut short.
            EXPECT_GE (title.getRight(), textEnd);
        }
        if (textEnd <= topCentre.getX())
        {
            // A 25 px glyph at the top centre starts at 85 - 12 = 73, so a title ending at or
            // before that must not push it aside.
            EXPECT_EQ (glyph, topCentre);
        }
    }
}
} // namespace NavigationCardButtonTests
