/*
 * Drives the sliding library panel with a hand-moved clock, so its animation can be checked at
 * exact times without waiting. The fixture puts the panel with one page into a painted editor and
 * counts four hooks: panel shown and hidden, page shown and hidden. Tests call show() or hide(),
 * then tick once to fix the start time and again to move the slide along. Further tests cover page
 * switching, the header's geometry and the painted pixels.
 */
#include "ui/presets/LibraryPages.h"
#include "ui/presets/LibraryPanel.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace LibraryPanelTests
{
/** An editor stand-in with something painted, so the frosted snapshot has content. */
struct Editor : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff203040));
        g.setColour (juce::Colour (0xffd04080));
        g.fillRect (100, 100, 300, 300);
    }
};

class LibraryPanelTest : public WidgetTest::WidgetGuiTest
{
protected:
    void SetUp() override
    {
        WidgetTest::WidgetGuiTest::SetUp();
        editor.setSize (1000, 700);
        // The panel reads its time from this callback. A real timer tick during a test sees the
        // same frozen nowMs, so it cannot push the slide forward.
        panel = std::make_unique<LibraryPanel> ([this] { return nowMs; });
        // addChildComponent() does not make the child visible, so the panel starts hidden.
        editor.addChildComponent (*panel);
        panel->onShown = [this] { ++shown; };
        panel->onHidden = [this] { ++hidden; };
        // The two callbacks are the page's hooks, first the one for showing, then the one for
        // hiding.
        panel->addPage (LibraryPages::presets, "presetpanel_title", std::make_unique<juce::Component>(),
                        { [this] { ++pageShows; }, [this] { ++pageHides; } });
    }

    void TearDown() override
    {
        // The panel goes first, while the editor it sits in and the GUI set up by the base class
        // still exist.
        panel.reset();
        WidgetTest::WidgetGuiTest::TearDown();
    }

    /** One animation tick after the clock moved on. */
    void tickAfter (juce::int64 milliseconds)
    {
        nowMs += milliseconds;
        panel->timerCallback();
    }

    juce::Component& page() { return *panel->pages[0].component; }

    juce::int64 nowMs = 1'000'000;
    Editor editor;
    std::unique_ptr<LibraryPanel> panel;
    int shown = 0, hidden = 0, pageShows = 0, pageHides = 0;
};

TEST_F (LibraryPanelTest, SlidesDownFromAboveWithTheEasedCurve)
{
    EXPECT_FALSE (panel->isVisible());
    EXPECT_EQ (LibraryPages::presets, "presets");

    panel->show();
    // At rest the panel fills the 1000 x 700 editor below y 40, which leaves a height of 660.
    // Hidden, it sits one full height further up: 40 - 660 = -620.
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (0, -620, 1000, 660));
    EXPECT_TRUE (panel->isVisible());
    EXPECT_TRUE (page().isVisible());
    EXPECT_EQ (pageShows, 0) << "the page hook waits for the end of the slide";

    tickAfter (5); // the first tick only takes the start time
    EXPECT_EQ (panel->getY(), -620);
    tickAfter (150);
    EXPECT_NEAR (panel->progress, 0.7756f, 1e-3f);
    // The slide covers 660 px, of which 660 * 0.7756 = 511.9 are done. Whole pixels count, so y is
    // -620 + 511 = -109.
    EXPECT_EQ (panel->getY(), -109);

    tickAfter (150);
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (0, 40, 1000, 660));
    EXPECT_FALSE (panel->isTimerRunning());
    // In panel coordinates: the header takes the top 44 px and leaves 660 - 44 = 616 for the page.
    EXPECT_EQ (page().getBounds(), juce::Rectangle<int> (0, 44, 1000, 616));
    EXPECT_EQ (pageShows, 1);
    EXPECT_EQ (shown, 1);
    EXPECT_TRUE (panel->getFrostCard().hasBackground());
}

TEST_F (LibraryPanelTest, StateTableWithHookCounts)
{
    // The expected state after an action. The four counts are running totals over the table, so
    // each row depends on the ones before it. The second last hide raises the page's hide count to
    // 2 with only one show, because that hook also runs when the slide-in was never finished.
    struct Step
    {
        const char* action;
        bool isOpen;
        float progress;
        bool visible;
        int shows, hides, shownCalls, hiddenCalls;
    };

    const Step steps[] = {
        { "hide", false, 0.0f, false, 0, 0, 0, 0 }, // hiding a hidden panel does nothing
        { "show", true, 0.0f, true, 0, 0, 0, 0 },     { "finish", true, 1.0f, true, 1, 0, 1, 0 },
        { "show", true, 1.0f, true, 1, 0, 1, 0 },  // already open: nothing
        { "hide", false, 1.0f, true, 1, 1, 1, 0 }, // the page's hook at once
        { "finish", false, 0.0f, false, 1, 1, 1, 1 }, { "show", true, 0.0f, true, 1, 1, 1, 1 },
        { "hide", false, 0.0f, true, 1, 2, 1, 1 }, // during the slide-in: slides out from where it is
        { "show", true, 0.0f, true, 1, 2, 1, 1 },  // during the slide-out: starts again from hidden
        { "finish", true, 1.0f, true, 2, 2, 2, 1 },
    };

    for (const auto& step : steps)
    {
        const juce::String action (step.action);

        if (action == "show")
            panel->show();
        else if (action == "hide")
            panel->hide();
        else
        {
            // The first tick takes the start time, the second lies well past the end of the slide
            // in either direction.
            tickAfter (1);
            tickAfter (400);
        }

        EXPECT_EQ (panel->isOpen, step.isOpen) << step.action;
        EXPECT_FLOAT_EQ (panel->progress, step.progress) << step.action;
        EXPECT_EQ (panel->isVisible(), step.visible) << step.action;
        EXPECT_EQ (pageShows, step.shows) << step.action;
        EXPECT_EQ (pageHides, step.hides) << step.action;
        EXPECT_EQ (shown, step.shownCalls) << step.action;
        EXPECT_EQ (hidden, step.hiddenCalls) << step.action;
    }
}

TEST_F (LibraryPanelTest, PagesChangeSilentlyWhileHiddenAndWithHooksWhileOpen)
{
    int secondShows = 0, secondHides = 0, changes = 0;
    panel->addPage ("other", "presetpanel_title", std::make_unique<juce::Component>(),
                    { [&secondShows] { ++secondShows; }, [&secondHides] { ++secondHides; } });
    panel->onPageChanged = [&changes] (const LibraryPanel::Page&) { ++changes; };
    auto& second = *panel->pages[1].component;

    // While the panel is closed, a switch reports onPageChanged but leaves the page hooks alone;
    // the show hook follows once the panel has opened.
    panel->setCurrentPage (1, true);
    EXPECT_EQ (panel->currentPage, 1);
    EXPECT_FALSE (second.isVisible()) << "a closed panel shows its page only when opened";
    EXPECT_EQ (secondShows, 0);
    EXPECT_EQ (changes, 1);

    panel->show();
    EXPECT_TRUE (second.isVisible());
    tickAfter (1);
    tickAfter (300);
    EXPECT_EQ (secondShows, 1);

    panel->pages[1].tabButton->triggerClick();
    TessaryTest::flushMessages();
    EXPECT_EQ (secondShows, 1) << "the current page's tab calls no hook";
    EXPECT_TRUE (panel->pages[1].tabButton->getToggleState());

    // With the panel open, both hooks run on the switch itself, with no slide to wait for.
    panel->pages[0].tabButton->triggerClick();
    TessaryTest::flushMessages();
    EXPECT_EQ (secondHides, 1);
    EXPECT_EQ (pageShows, 1);
    EXPECT_FALSE (second.isVisible());
    EXPECT_TRUE (page().isVisible());
    EXPECT_TRUE (panel->pages[0].tabButton->getToggleState());
    EXPECT_FALSE (panel->pages[1].tabButton->getToggleState());

    // Indexes outside the page list are ignored. The two counted changes are the first
    // setCurrentPage() and the click on tab 0.
    panel->setCurrentPage (7, true);
    panel->setCurrentPage (-1, true);
    EXPECT_EQ (panel->currentPage, 0);
    EXPECT_EQ (changes, 2);
}

TEST_F (LibraryPanelTest, HeaderLayoutTable)
{
    struct Case
    {
        int width;
        std::vector<int> textWidths;
        juce::Rectangle<int> close;
        std::vector<juce::Rectangle<int>> tabs;
    };

    // Tabs start at x 12 with gaps of 8. A text of 80 gives 80 + 28 = 108, while 50 would give 78
    // and is raised to 90. At width 200 a tab takes 60 + 12 = 72, so the second starts at 12 + 72
    // + 8 = 92 and is cut to 54, ending at 146, 12 px before the close button.
    const Case cases[] = {
        { 400, { 50 }, { 358, 7, 30, 30 }, { { 12, 4, 90, 36 } } },
        { 400, { 80 }, { 358, 7, 30, 30 }, { { 12, 4, 108, 36 } } },
        // Wide enough for every tab at full padding.
        { 1000, { 60, 70 }, { 958, 7, 30, 30 }, { { 12, 4, 90, 36 }, { 110, 4, 98, 36 } } },
        // Many tabs in a narrow panel: padding 12, the last tabs clipped to what is left, down to 0.
        { 200,
          { 60, 60, 60, 60 },
          { 158, 7, 30, 30 },
          { { 12, 4, 72, 36 }, { 92, 4, 54, 36 }, { 172, 4, 0, 36 }, { 252, 4, 0, 36 } } },
    };

    for (const auto& c : cases)
    {
        const auto layout = LibraryPanel::layoutHeader (c.width, 660, c.textWidths);
        EXPECT_EQ (layout.closeButton, c.close) << c.width;
        EXPECT_EQ (layout.tabs, c.tabs) << c.width;
    }

    EXPECT_EQ (LibraryPanel::layoutHeader (200, 660, { 60, 60, 60, 60 }).padding, 12);

    panel->setSize (400, 300);
    EXPECT_EQ (panel->getCloseButton()->getBounds(), juce::Rectangle<int> (358, 7, 30, 30));
    // Only the corner is compared, since the tab's width follows from the measured text.
    EXPECT_EQ (panel->pages[0].tabButton->getBounds().getTopLeft(), juce::Point<int> (12, 4));
}

TEST_F (LibraryPanelTest, CloseButtonHidesWithoutTheHostsCloseHook)
{
    int closeClicks = 0;
    panel->onCloseClicked = [&closeClicks] { ++closeClicks; };
    panel->show();
    tickAfter (1);
    tickAfter (300);

    static_cast<juce::Button*> (panel->getCloseButton())->triggerClick();
    TessaryTest::flushMessages();
    // No tick is needed here: isOpen and the page's hide hook change when the slide-out starts,
    // not when it ends.
    EXPECT_FALSE (panel->isOpen);
    EXPECT_EQ (pageHides, 1);
    EXPECT_EQ (closeClicks, 1);
}

TEST_F (LibraryPanelTest, PaintsBorderAndSeparatorOverTheFrostedEditor)
{
    panel->show();
    tickAfter (1);
    tickAfter (300);

    const auto image = WidgetTest::render (editor);
    WidgetTest::savePng (image, "presets-library-panel.png");
    // The header separator is one pixel high at y 44 of the panel.
    EXPECT_NE (image.getPixelAt (500, 40 + 44), image.getPixelAt (500, 40 + 46));
    // The frosted snapshot shows the editor's pink square blurred through the tint.
    EXPECT_NE (image.getPixelAt (250, 250), image.getPixelAt (800, 600));

    // No separator at width 16; there is one at width 17.
    for (const auto& [width, expectSeparator] : { std::pair { 16, false }, std::pair { 17, true } })
    {
        // This panel has no parent and never slides; progress is set by hand and paint() draws
        // into a clear image, so any alpha at x 8, y 44 comes from the separator. The widths fit a
        // line that stops 8 px short of both edges: 16 - 16 leaves nothing, 17 - 16 leaves one
        // pixel at x 8.
        LibraryPanel narrow ([this] { return nowMs; });
        narrow.setSize (width, 100);
        narrow.progress = 1.0f;
        juce::Image small (juce::Image::ARGB, width, 100, true);
        juce::Graphics g (small);
        narrow.paint (g);
        EXPECT_EQ (small.getPixelAt (8, 44).getAlpha() > 0, expectSeparator) << width;
    }
}
} // namespace LibraryPanelTests
