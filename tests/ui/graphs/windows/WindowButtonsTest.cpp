/*
 * Checks the buttons that open and close the graph windows: the popup with its rows of window
 * buttons, and the panel that expands it. A click or a host change alters a button's parameter,
 * and while a popup exists its binding turns that change into an open or close on the processor.
 * Values already set when the popup is built open nothing, and destroying the panel writes the
 * windows' real state back to the buttons. Clicks and changes from other threads travel through
 * the message loop, so the tests pump it before looking.
 */
#include "WindowTestSupport.h"

#include "support/MouseEvents.h"
#include "ui/graphs/windows/FFTWindow.h"
#include "ui/graphs/windows/GraphButtonPopup.h"
#include "ui/graphs/windows/LoudnessMeterWindow.h"
#include "ui/graphs/windows/MeteringWindow.h"
#include "ui/graphs/windows/PolarLevelWindow.h"
#include "ui/graphs/windows/WaveformWindow.h"
#include "ui/graphs/windows/WindowButtonPanel.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/ArrowButtonComponent.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWToggle.h"

#include <thread>

using WindowTest::ParameterWrites;

class WindowButtonsTest : public WindowTest::WindowGuiTest
{
protected:
    /** A click as the user makes it (JUCE delivers it as a posted message). */
    static void click (juce::Button& button)
    {
        button.triggerClick();
        TessaryTest::flushMessages();
    }
};

TEST_F (WindowButtonsTest, PopupLayoutAtThePanelsSizeAndWhenSqueezed)
{
    const auto layout = GraphButtonPopup::computeLayout (200, 238);
    EXPECT_EQ (layout.background, juce::Rectangle<int> (0, 0, 200, 238));
    EXPECT_EQ (layout.closeButton, juce::Rectangle<int> (168, 8, 24, 24));

    // Two columns with three 8 px gaps: (200 - 3 x 8) / 2 = 88 wide, the second starting at 8 + 88
    // + 8 = 104. Rows are 30 high and 8 apart, so each starts 38 below the one above; five stand
    // on the left and three on the right.
    const juce::Rectangle<int> expected[GraphButtonPopup::NUM_ROWS] = {
        { 8, 38, 88, 30 },  { 8, 76, 88, 30 },   { 8, 114, 88, 30 },  { 8, 152, 88, 30 },
        { 8, 190, 88, 30 }, { 104, 38, 88, 30 }, { 104, 76, 88, 30 }, { 104, 114, 88, 30 },
    };
    for (int row = 0; row < GraphButtonPopup::NUM_ROWS; ++row)
        EXPECT_EQ (layout.rows[(size_t) row], expected[row]) << "row " << row;

    // Too small for everything: the header, gaps and rows shrink to nothing, never below zero.
    const auto squeezed = GraphButtonPopup::computeLayout (20, 60);
    // The width would be (20 - 3 x 8) / 2 = -2 and stops at 0. An 8 px bottom margin ends the area
    // at 52, so this row gets 52 - 38 = 14 of its 30.
    EXPECT_EQ (squeezed.rows[GraphButtonPopup::vectorscopeRow], juce::Rectangle<int> (8, 38, 0, 14));
    for (const auto& row : squeezed.rows)
        EXPECT_TRUE (row.getWidth() >= 0 && row.getHeight() >= 0);
    EXPECT_EQ (squeezed.rows[GraphButtonPopup::spectrogramRow].getHeight(), 0);
}

TEST_F (WindowButtonsTest, PanelLayoutAndWhereThePopupOpens)
{
    const auto layout = WindowButtonPanel::computeLayout (150, 60);
    // 30 high in a panel of 60 gives y = 15. The arrow overlaps the button's right end: x 121 to
    // 141 inside 5 to 145.
    EXPECT_EQ (layout.graphsButton, juce::Rectangle<int> (5, 15, 140, 30));
    EXPECT_EQ (layout.arrowButton, juce::Rectangle<int> (121, 20, 20, 20));

    // Normally x is 100 + 150 + 4 = 254 and y is 500 - 4 - 238 = 258. An overrun moves the popup
    // left: 700 + 154 + 200 = 1054 in a parent of 1000, so x becomes 1000 - 200 = 800. Negative
    // results become 0, as with y = 100 - 4 - 238 = -142, so in a parent narrower than the popup
    // it hangs over on the right.
    const struct
    {
        juce::Rectangle<int> panel;
        int parentWidth;
        juce::Rectangle<int> popup;
    } cases[] = {
        { { 100, 500, 150, 40 }, 1000, { 254, 258, 200, 238 } }, // right of the panel, 4 px above it
        { { 700, 500, 150, 40 }, 1000, { 800, 258, 200, 238 } }, // pushed left to the edge
        { { 0, 500, 150, 40 }, 354, { 154, 258, 200, 238 } },    // just fits
        { { 0, 500, 150, 40 }, 353, { 153, 258, 200, 238 } },    // one short: pushed left
        { { 0, 100, 150, 40 }, 200, { 0, 0, 200, 238 } },        // narrow parent, near the top
        { { 0, 100, 150, 40 }, 120, { 0, 0, 200, 238 } },        // narrower than the popup
    };
    for (const auto& c : cases)
        EXPECT_EQ (WindowButtonPanel::computePopupBounds (c.panel, c.parentWidth), c.popup) << c.panel.toString();
}

TEST_F (WindowButtonsTest, ARestoredOnButtonOpensNothingUntilClickedTwice)
{
    // Set before the popup exists, as a restored state would be; the popup must show the value
    // without treating it as a change.
    setValue ("polarLevelButton", 1.0f);
    GraphButtonPopup popup (parameters(), *processor);
    auto& button = popup.getWindowButton (GraphButtonPopup::polarLevelRow);

    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (processor->polarLevelWindow, nullptr);

    // From 1 to 0: the window was not open, so there is nothing to close. The next click is the
    // first change to 1, and opens it.
    click (button);
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (value ("polarLevelButton"), 0.0f);
    EXPECT_EQ (processor->polarLevelWindow, nullptr);

    click (button);
    ASSERT_NE (processor->polarLevelWindow, nullptr);
    EXPECT_TRUE (processor->polarLevelWindow->isVisible());
    EXPECT_EQ (value ("polarLevelButton"), 1.0f);
    ASSERT_EQ (ordering.orderCalls.size(), 1u);
    EXPECT_EQ (ordering.orderCalls[0].window, processor->polarLevelWindow.get());
    EXPECT_EQ (ordering.orderCalls[0].parent, &popup); // parentless: the popup is its own top level
}

TEST_F (WindowButtonsTest, HostChangesOfAButtonOpenAndCloseOnlyWhileAPopupExists)
{
    setValue ("waveformGraphButton", 1.0f); // no popup: nothing happens
    EXPECT_EQ (processor->waveformWindow, nullptr);
    setValue ("waveformGraphButton", 0.0f);

    {
        juce::Component editorStandIn;
        GraphButtonPopup popup (parameters(), *processor);
        editorStandIn.addChildComponent (popup);

        // On the message thread the binding acts within setValue(), so no message is pumped before
        // the check.
        setValue ("waveformGraphButton", 1.0f);
        ASSERT_NE (processor->waveformWindow, nullptr);
        EXPECT_TRUE (processor->waveformWindow->isVisible());
        ASSERT_EQ (ordering.orderCalls.size(), 1u);
        EXPECT_EQ (ordering.orderCalls[0].parent, &editorStandIn);

        setValue ("waveformGraphButton", 0.0f);
        EXPECT_EQ (processor->waveformWindow, nullptr);

        // From the host's automation thread: applied on the message thread.
        std::thread host ([this] { setValue ("meteringWindowButton", 1.0f); });
        // The write is complete after join(), yet the window appears while messages are pumped,
        // because windows belong to the message thread.
        host.join();
        EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([this] { return processor->meteringWindow != nullptr; }));
        std::thread again ([this] { setValue ("meteringWindowButton", 0.0f); });
        again.join();
        EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([this] { return processor->meteringWindow == nullptr; }));
    }

    setValue ("meteringWindowButton", 1.0f); // the popup is gone: nothing again
    TessaryTest::pumpMessages (50);
    EXPECT_EQ (processor->meteringWindow, nullptr);
}

TEST_F (WindowButtonsTest, TheLoudnessSwitchIsItsOwnParameter)
{
    setValue ("loudnessMeterEnabled", 0.0f);
    GraphButtonPopup popup (parameters(), *processor);
    popup.setSize (200, 238);
    auto& loud = popup.getLoudnessButton();
    EXPECT_FALSE (loud.isNestedToggleOn());
    WidgetTest::render (popup);

    ParameterWrites windowWrites (parameter ("loudnessWindowButton"));
    const auto centre = loud.getNestedToggleBounds().getCentre();
    ASSERT_FALSE (loud.getNestedToggleBounds().isEmpty());
    // A real mouse position is needed here, since triggerClick() carries none and would press the
    // whole button instead of its nested switch.
    TessaryTest::clickAt (loud, centre);

    EXPECT_TRUE (loud.isNestedToggleOn());
    EXPECT_EQ (value ("loudnessMeterEnabled"), 1.0f);
    EXPECT_FALSE (loud.getToggleState());
    EXPECT_EQ (processor->loudnessMeterWindow, nullptr);
    EXPECT_TRUE (windowWrites.values.empty());

    // A change on the message thread shows at once; one from another thread after the poll.
    setValue ("loudnessMeterEnabled", 0.0f);
    EXPECT_FALSE (loud.isNestedToggleOn());

    std::thread automation (
        [this]
        {
            // A burst from another thread. The loop ends on i = 199 with 0, so the write after it
            // is a real change to 1, and that last value must win whatever the poll skipped in
            // between.
            for (int i = 0; i < 200; ++i)
                setValue ("loudnessMeterEnabled", (i % 2) == 0 ? 1.0f : 0.0f);
            setValue ("loudnessMeterEnabled", 1.0f);
        });
    automation.join();
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&loud] { return loud.isNestedToggleOn(); }));
}

TEST_F (WindowButtonsTest, ThePanelsDestructionWritesEachButtonFromItsWindow)
{
    // Before the panel exists: FFT open and shown; waveform hidden (its button then set on by a
    // preset); loudness shown with its button set off; metering absent with its button on.
    processor->openFFTWindow();
    // Hiding reports 0 to the button and, with no popup listening, keeps the window object. The
    // next line sets the button on again, against the hidden window.
    processor->openWaveformWindow()->setVisible (false);
    setValue ("waveformGraphButton", 1.0f);
    processor->openLoudnessMeterWindow();
    setValue ("loudnessWindowButton", 0.0f);
    setValue ("meteringWindowButton", 1.0f);
    setValue ("lissajousButton", 1.0f);

    auto panel = std::make_unique<WindowButtonPanel> (parameters(), *processor);
    EXPECT_EQ (processor->meteringWindow, nullptr); // the popup acts on changes only
    // The buttons are set from their windows: 1 if the window exists and is visible, otherwise 0.
    // Here that changes the hidden waveform window's button from 1 to 0, the visible loudness
    // window's from 0 to 1 and those of two absent windows from 1 to 0, and leaves FFT at 1.
    panel.reset();

    EXPECT_EQ (value ("spectrumButton"), 1.0f);
    ASSERT_NE (processor->fftWindow, nullptr);
    EXPECT_TRUE (processor->fftWindow->isVisible());

    EXPECT_EQ (value ("waveformGraphButton"), 0.0f);
    EXPECT_EQ (processor->waveformWindow, nullptr); // the write of 0 reached the popup's binding

    EXPECT_EQ (value ("loudnessWindowButton"), 1.0f);
    ASSERT_NE (processor->loudnessMeterWindow, nullptr);
    EXPECT_TRUE (processor->loudnessMeterWindow->isVisible());

    EXPECT_EQ (value ("meteringWindowButton"), 0.0f);
    EXPECT_EQ (value ("lissajousButton"), 0.0f);
    EXPECT_EQ (processor->meteringWindow, nullptr);
}

TEST_F (WindowButtonsTest, ExpandingParentsThePopupToTheTopLevelAndTheCloseButtonCollapses)
{
    juce::Component topLevel;
    topLevel.setSize (1000, 800);
    juce::Component column;
    column.setBounds (20, 300, 200, 400);
    topLevel.addAndMakeVisible (column);

    WindowButtonPanel panel (parameters(), *processor);
    panel.setBounds (10, 350, 150, 40);
    column.addAndMakeVisible (panel);
    auto& popup = panel.getPopup();
    EXPECT_FALSE (popup.isVisible());
    EXPECT_EQ (popup.getParentComponent(), nullptr);

    click (panel.getArrowButton().getButton());
    EXPECT_TRUE (panel.isExpanded());
    EXPECT_TRUE (panel.getGraphsButton().getToggleState());
    EXPECT_TRUE (panel.getArrowButton().isPointingUp());
    EXPECT_EQ (popup.getParentComponent(), &topLevel);
    EXPECT_TRUE (popup.isVisible());
    // In the top level the panel lies at 20 + 10 = 30 and 300 + 350 = 650, so the popup goes to 30
    // + 150 + 4 = 184 and 650 - 4 - 238 = 408.
    EXPECT_EQ (popup.getBounds(), juce::Rectangle<int> (184, 408, 200, 238));

    click (popup.getCloseButton());
    EXPECT_FALSE (panel.isExpanded());
    EXPECT_FALSE (panel.getGraphsButton().getToggleState());
    EXPECT_FALSE (panel.getArrowButton().isPointingUp());
    EXPECT_FALSE (popup.isVisible());

    click (panel.getGraphsButton());
    EXPECT_TRUE (popup.isVisible());
    panel.collapse();
    EXPECT_FALSE (popup.isVisible());
    EXPECT_FALSE (panel.getGraphsButton().getToggleState());
}

TEST_F (WindowButtonsTest, LanguageChangesRelabelTheButtonsAndSetTheirTooltips)
{
    juce::Component topLevel;
    WindowButtonPanel panel (parameters(), *processor);
    topLevel.addChildComponent (panel);
    auto& popup = panel.getPopup();
    // The first labels come without tooltips. A language change replaces them, so this one reads
    // VECTORSCOPE here and VECTOR after the way back to English.
    EXPECT_EQ (popup.getWindowButton (GraphButtonPopup::vectorscopeRow).getButtonText(), "VECTORSCOPE");
    EXPECT_TRUE (popup.getWindowButton (GraphButtonPopup::vectorscopeRow).getTooltip().isEmpty());

    auto* language = parameters().getParameter ("current_language");
    language->setValueNotifyingHost (language->convertTo0to1 (2.0f)); // jp
    LocaleManager::getInstance().loadLocale ("jp");
    TessaryTest::flushMessages();
    popup.localeChanged();
    panel.localeChanged();

    EXPECT_EQ (popup.getWindowButton (GraphButtonPopup::vectorscopeRow).getButtonText(),
               juce::String::fromUTF8 ("\xe3\x83\x99\xe3\x82\xaf\xe3\x82\xbf\xe3\x83\xbc")); // ベクター
    EXPECT_EQ (popup.getWindowButton (GraphButtonPopup::fftRow).getButtonText(), "FFT");
    EXPECT_EQ (popup.getWindowButton (GraphButtonPopup::spectrogramRow).getButtonText(),
               LocaleManager::getInstance().getString ("windowbuttonpanel_spectrogram"));
    EXPECT_EQ (popup.getWindowButton (GraphButtonPopup::loudnessRow).getButtonText(), "LUFS");
    for (int row = 0; row < GraphButtonPopup::NUM_ROWS; ++row)
        EXPECT_FALSE (popup.getWindowButton (row).getTooltip().isEmpty()) << row;
    EXPECT_EQ (panel.getGraphsButton().getButtonText(),
               juce::String::fromUTF8 ("\xe3\x82\xb0\xe3\x83\xa9\xe3\x83\x95"));

    // Back to English, since the locale manager is shared with other tests. No direct
    // localeChanged() call follows this time: the flush alone must deliver the relabelling.
    language->setValueNotifyingHost (0.0f);
    LocaleManager::getInstance().loadLocale ("en");
    TessaryTest::flushMessages();
    EXPECT_EQ (panel.getGraphsButton().getButtonText(), "GRAPH");
    EXPECT_EQ (popup.getWindowButton (GraphButtonPopup::vectorscopeRow).getButtonText(), "VECTOR");
}
