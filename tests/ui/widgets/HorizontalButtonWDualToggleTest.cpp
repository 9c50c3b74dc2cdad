/*
 * Checks a pill that carries several small controls: a menu button, two arrows and seven action
 * buttons around a label. Painting stores the bounds of the controls, and mouse presses and
 * tooltips are then resolved against those bounds, so the helper paints each pill once before a
 * test uses it. Layout is checked through a static function without a pill, the slot letters
 * through pixels, and the scrolling of long names on a real window, because its timer runs only
 * while the pill is showing.
 */
#include "ui/widgets/AppFont.h"
#include "ui/widgets/HorizontalButtonWDualToggle.h"

#include "theme/TemplateConstantsV2.h"

#include "standalone/XErrorTolerance.h"
#include "support/MouseEvents.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace HorizontalButtonWDualToggleTests
{
using Pill = HorizontalButtonWDualToggle;
// One flag for each action button, indexed by the enum. Tests copy it and clear flags to hide
// buttons.
const std::array<bool, Pill::NUM_ACTION_BUTTONS> ALL_VISIBLE { true, true, true, true, true, true, true };

/** The top bar's pill: every control on, painted once so that the controls have their bounds. */
std::unique_ptr<Pill> makeTopBarPill (int width = 300)
{
    auto pill = std::make_unique<Pill> ("Warm room");
    // A click on this pill reports itself but does not flip its toggle state.
    pill->setClickingTogglesState (false);
    pill->setBounds (0, 0, width, 30);
    pill->setVisible (true);
    pill->setMenuButtonEnabled (true);
    pill->setArrowButtonsEnabled (true);
    pill->setActionButtonsEnabled (true);
    WidgetTest::render (*pill);
    return pill;
}

class HorizontalButtonWDualToggleTest : public WidgetTest::WidgetGuiTest
{
};

TEST_F (HorizontalButtonWDualToggleTest, LayoutOfControlsAndLabelArea)
{
    auto hidden = ALL_VISIBLE;
    hidden[Pill::copy] = hidden[Pill::undo] = hidden[Pill::redo] = false;
    auto middleHidden = ALL_VISIBLE;
    middleHidden[Pill::slotB] = false;

    // With all controls on the left, the menu ends at 24 and the arrows at 24 + 16 + 16 = 56, and
    // 5 px more give 61. On the right, controls end at 300 - 5 = 295. Hiding slot B frees its 16
    // px, 174 to 190. Hiding copy, undo and redo leaves four slots of 16, so the label may run to
    // 295 - 64 = 231.
    const struct
    {
        bool menu, up, down, actions;
        std::array<bool, Pill::NUM_ACTION_BUTTONS> visible;
        int textLeft, textRight;
    } cases[] = {
        { true, true, true, true, ALL_VISIBLE, 61, 174 },    { false, false, false, false, ALL_VISIBLE, 4, 295 },
        { true, false, false, false, ALL_VISIBLE, 24, 295 }, { false, true, false, false, ALL_VISIBLE, 25, 295 },
        { true, true, true, true, hidden, 61, 231 },         { true, true, true, true, middleHidden, 61, 190 },
    };

    for (const auto& c : cases)
    {
        // No pill is needed: the layout follows from the size and the flags alone.
        const auto layout = Pill::computeLayout (300.0f, 30.0f, c.menu, c.up, c.down, c.actions, c.visible);
        EXPECT_EQ (layout.textArea, juce::Rectangle<int> (c.textLeft, 0, c.textRight - c.textLeft, 30))
            << layout.textArea.toString();
    }

    const auto full = Pill::computeLayout (300.0f, 30.0f, true, true, true, true, ALL_VISIBLE);
    EXPECT_EQ (full.menuButton, juce::Rectangle<float> (4.0f, 5.0f, 20.0f, 20.0f));
    EXPECT_EQ (full.upArrow, juce::Rectangle<float> (24.0f, 3.0f, 16.0f, 24.0f));
    EXPECT_EQ (full.downArrow, juce::Rectangle<float> (40.0f, 3.0f, 16.0f, 24.0f));
    EXPECT_EQ (full.actionButtons[Pill::slotA].getX(), 174.0f);
    EXPECT_EQ (full.actionButtons[Pill::slotD].getRight(), full.actionButtons[Pill::copy].getX() - 3.0f);
    EXPECT_EQ (full.actionButtons[Pill::redo].getRight(), 295.0f);

    // Copy, undo and redo hidden: D sits 5 px from the right edge and the hidden ones take no room.
    const auto slotsOnly = Pill::computeLayout (300.0f, 30.0f, true, true, true, true, hidden);
    EXPECT_EQ (slotsOnly.actionButtons[Pill::slotD].getRight(), 295.0f);
    EXPECT_TRUE (slotsOnly.actionButtons[Pill::copy].isEmpty());
}

TEST_F (HorizontalButtonWDualToggleTest, PressesOnSmallControlsNeverReachThePill)
{
    auto pill = makeTopBarPill();
    int pillClicks = 0, menuCalls = 0;
    bool lastUp = false;
    std::vector<Pill::ProductStateActionButton> actions;
    pill->onClick = [&] { ++pillClicks; };
    pill->onMenuButton = [&] (bool) { ++menuCalls; };
    pill->onUpArrow = [&] (bool on) { lastUp = on; };
    pill->onProductStateAction = [&] (Pill::ProductStateActionButton b) { actions.push_back (b); };

    const auto press = [&] (juce::Point<float> p) { TessaryTest::clickAt (*pill, p); };

    // The bounds are those stored by the paint in makeTopBarPill.
    press (pill->actionButtonBounds[Pill::slotC].getCentre());
    press (pill->actionButtonBounds[Pill::redo].getCentre());
    EXPECT_EQ (actions, (std::vector<Pill::ProductStateActionButton> { Pill::slotC, Pill::redo }));
    EXPECT_EQ (pill->activeSlot, -1); // the owner decides what a slot press means

    press (pill->upArrowBounds.getCentre());
    EXPECT_TRUE (pill->upArrowOn);
    EXPECT_TRUE (lastUp);
    // A second press switches the arrow off again, and its callback receives the new state each
    // time.
    press (pill->upArrowBounds.getCentre());
    EXPECT_FALSE (lastUp);

    press (pill->menuButtonBounds.getCentre());
    EXPECT_EQ (menuCalls, 1);
    EXPECT_TRUE (pill->menuButtonOn);
    EXPECT_EQ (pillClicks, 0);

    // Pressed on the body, released over a control: no click; on the body: a click.
    pill->mouseDown (TessaryTest::mouseEventAt (*pill, { 100.0f, 15.0f }));
    pill->mouseUp (TessaryTest::mouseEventAt (*pill, pill->actionButtonBounds[Pill::copy].getCentre()));
    EXPECT_EQ (pillClicks, 0);
    press ({ 100.0f, 15.0f });
    EXPECT_EQ (pillClicks, 1);

    // An owner may delete the pill from a control's callback.
    auto* raw = pill.get();
    raw->onDownArrow = [&pill] (bool) { pill.reset(); };
    raw->mouseDown (TessaryTest::mouseEventAt (*raw, raw->downArrowBounds.getCentre()));
    EXPECT_EQ (pill, nullptr);
}

TEST_F (HorizontalButtonWDualToggleTest, TooltipsOfControlsThenOfThePill)
{
    auto pill = makeTopBarPill();
    pill->setTooltip ("Preset");
    pill->menuButtonTooltip = "Categories";
    pill->actionButtonTooltips[Pill::undo] = "Undo";

    EXPECT_EQ (pill->getTooltipAt (pill->menuButtonBounds.getCentre().toInt()), "Categories");
    EXPECT_EQ (pill->getTooltipAt (pill->actionButtonBounds[Pill::undo].getCentre().toInt()), "Undo");
    EXPECT_EQ (pill->getTooltipAt (pill->upArrowBounds.getCentre().toInt()), "Preset"); // no text of its own
    EXPECT_EQ (pill->getTooltipAt ({ 100, 15 }), "Preset");

    // No paint follows this change, so the lookup has to stop giving the button's own text at once
    // and fall back to the pill's.
    pill->setActionButtonsEnabled (false);
    EXPECT_EQ (pill->getTooltipAt (pill->actionButtonBounds[Pill::undo].getCentre().toInt()), "Preset");
}

TEST_F (HorizontalButtonWDualToggleTest, SlotLettersShowActiveAndStoredSlots)
{
    auto pill = makeTopBarPill();
    // Slots count from 0: 2 is C and 0 is A. B is left neither active nor stored, as the one to
    // compare with.
    pill->setActiveSlot (2);
    pill->setSlotHasData (0, true);
    const auto image = WidgetTest::render (*pill, juce::Colours::black);
    WidgetTest::savePng (image, "tessary-topbar-pill.png");

    const auto inkOf = [&] (Pill::ProductStateActionButton b)
    {
        return WidgetTest::findPixels (image, pill->actionButtonBounds[b].toNearestInt(),
                                       [] (juce::Colour c) { return c.getBrightness() > 0.25f; });
    };
    // The edges of a letter are blended and darker, so the brightest pixel stands for its real
    // colour. Over black, a white letter reads as its alpha: 0xeb gives 235 / 255, about 0.92, and
    // 0x8c gives 140 / 255, about 0.55.
    const auto brightest = [&] (Pill::ProductStateActionButton b)
    {
        const auto area = pill->actionButtonBounds[b].toNearestInt();
        float best = 0.0f;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                best = juce::jmax (best, image.getPixelAt (x, y).getBrightness());

        return best;
    };

    // C, the active slot, is larger (19 against 15) and pink.
    EXPECT_GT (inkOf (Pill::slotC).getHeight(), inkOf (Pill::slotB).getHeight());
    const auto pink = TemplateConstantsV2::Button::TEXT_PINK;
    EXPECT_FALSE (WidgetTest::findPixels (image, pill->actionButtonBounds[Pill::slotC].toNearestInt(),
                                          [pink] (juce::Colour c) { return WidgetTest::nearlyEqual (c, pink, 10); })
                      .isEmpty());

    // A stored slot's letter is brighter (alpha 0xeb) than an empty one's (0x8c).
    EXPECT_NEAR (brightest (Pill::slotA), 0xeb / 255.0f, 0.03f);
    EXPECT_NEAR (brightest (Pill::slotB), 0x8c / 255.0f, 0.03f);

    // The label is drawn in capitals between the controls.
    EXPECT_EQ (pill->getDisplayText(), "WARM ROOM");
    EXPECT_FALSE (
        WidgetTest::findPixels (image, pill->getTextArea(), [] (juce::Colour c) { return c.getBrightness() > 0.8f; })
            .isEmpty());
}

TEST_F (HorizontalButtonWDualToggleTest, LongNamesScrollAfterAPauseOnlyWhileShowing)
{
    auto pill = makeTopBarPill();
    EXPECT_FALSE (pill->getMarquee().scrolling);
    EXPECT_FALSE (pill->isTimerRunning());

    // Cyrillic text also checks that capitals are made beyond ASCII. The marquee has to measure
    // the capitals, since those are what is drawn, and round the width up to whole pixels.
    pill->setButtonText (juce::String::fromUTF8 ("Очень длинное имя пресета для комнаты"));
    WidgetTest::render (*pill);
    EXPECT_TRUE (pill->getMarquee().scrolling);
    EXPECT_EQ (pill->getDisplayText(), juce::String::fromUTF8 ("ОЧЕНЬ ДЛИННОЕ ИМЯ ПРЕСЕТА ДЛЯ КОМНАТЫ"));
    EXPECT_EQ (pill->getMarquee().textWidth,
               (int) std::ceil (AppFont::bold (14.0f).getStringWidthFloat (pill->getDisplayText())));

    // Not on screen: no timer.
    EXPECT_FALSE (pill->isShowing());
    EXPECT_FALSE (pill->isTimerRunning());

    juce::Component window;
    window.setBounds (1500, 1000, 320, 40); // away from other tests' windows: the display is shared
    window.addAndMakeVisible (*pill);
    TessaryTest::tolerateXErrors();
    window.addToDesktop (0);
    window.setVisible (true);
    // Showing the window has to start the timer by itself; nothing here calls the pill.
    EXPECT_TRUE (pill->isTimerRunning());
    EXPECT_EQ (pill->getTimerInterval(), 33);

    // A second after it appears, the label starts to move.
    TessaryTest::pumpMessages (600);
    EXPECT_EQ (pill->getMarquee().offset, 0.0f);
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return pill->getMarquee().offset > 0.0f; }, 3000));

    window.setVisible (false);
    EXPECT_FALSE (pill->isTimerRunning());

    // The window was created after the pill and is destroyed first, so it lets go of the pill here
    // while both exist.
    window.removeFromDesktop();
    window.removeChildComponent (pill.get());
}
} // namespace HorizontalButtonWDualToggleTests
