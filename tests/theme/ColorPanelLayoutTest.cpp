/*
 * Pins the panel's geometry in pixels for the normal, compact and scrolling forms, so a change of
 * layout shows up as a named widget with wrong bounds. Tables pair a function that fetches a
 * widget's bounds with the expected rectangle, and checkAll compares them on a live panel. Bounds
 * are relative to the widget's parent, so figures for parts of a row start at the row's own
 * corner. Where a test changes a layout flag it calls resized() itself, because the panel's size
 * stays the same.
 */
#include "ColorPanelTestSupport.h"

namespace
{
using ColorPanelTest::PanelTest;

class ColorPanelLayout : public PanelTest
{
};

using R = juce::Rectangle<int>;

// One line of a layout table. The bounds come from a function so that they are read at the time of
// the check, after any change of form, and so that members and widgets held by pointer fit the
// same table.
struct Expected
{
    const char* name;
    std::function<R (ColorPanel&)> bounds;
    R expected;
};

// Uses EXPECT, so one run reports every widget that is off; the form and row name tell which one
// it was.
void checkAll (ColorPanel& panel, const std::vector<Expected>& table, const char* form)
{
    for (const auto& row : table)
        EXPECT_EQ (row.bounds (panel), row.expected) << form << ": " << row.name;
}

TEST_F (ColorPanelLayout, NormalFormAtTheInitialSize)
{
    // The widgets keep 16 pixels clear at both sides: the drop-down spans 16 to 464 of 480. Preset
    // buttons sit on a 40 pixel grid, so preset 8 starts the second line at x = 41 and U4, six
    // places on, lies at 41 + 6 * 40 = 281. Save has no place in this form and keeps empty bounds.
    auto& panel = makePanel (true);
    ASSERT_EQ (panel.getBounds(), R (0, 0, 480, 896));
    EXPECT_EQ (panel.scrollContent.getBounds(), R (0, 0, 480, 896));
    EXPECT_FALSE (panel.viewport.isVerticalScrollBarShown());

    // clang-format off
    checkAll (panel, {
        { "system title", [] (ColorPanel& p) { return p.systemTitleLabel.getBounds(); }, R (16, 16, 410, 30) },
        { "close", [] (ColorPanel& p) { return p.closeButton.getBounds(); }, R (434, 16, 30, 30) },
        { "card 1", [] (ColorPanel& p) { return p.sectionCards[0].getBounds(); }, R (0, 58, 480, 67) },
        { "drop-down", [] (ColorPanel& p) { return p.backgroundStyleDropDown->getBounds(); }, R (16, 93, 448, 32) },
        { "row 1", [] (ColorPanel& p) { return p.backgroundRow.getBounds(); }, R (16, 201, 448, 52) },
        { "row card 1", [] (ColorPanel& p) { return p.rowCards[0].getBounds(); }, R (16, 201, 448, 52) },
        { "card 2", [] (ColorPanel& p) { return p.sectionCards[1].getBounds(); }, R (0, 137, 480, 296) },
        { "pastel row", [] (ColorPanel& p) { return p.pastelRow.getBounds(); }, R (16, 445, 448, 52) },
        { "card 3", [] (ColorPanel& p) { return p.sectionCards[2].getBounds(); }, R (0, 445, 480, 232) },
        { "preset 1", [] (ColorPanel& p) { return p.factoryPresetButtons[0].getBounds(); }, R (41, 711, 34, 34) },
        { "preset 8", [] (ColorPanel& p) { return p.factoryPresetButtons[7].getBounds(); }, R (41, 751, 34, 34) },
        { "U4", [] (ColorPanel& p) { return p.userSlotButtons[3].getBounds(); }, R (281, 751, 34, 34) },
        { "undo", [] (ColorPanel& p) { return p.undoButton->getBounds(); }, R (352, 711, 112, 34) },
        { "done", [] (ColorPanel& p) { return p.doneButton->getBounds(); }, R (352, 751, 112, 34) },
        { "save", [] (ColorPanel& p) { return p.saveButton->getBounds(); }, R() },
        { "card 4", [] (ColorPanel& p) { return p.sectionCards[3].getBounds(); }, R (0, 689, 480, 96) },
    }, "normal");
    // clang-format on

    EXPECT_FALSE (panel.saveButton->isVisible());
    // The last card ends at 689 + 96 = 785, and 896 - 16 - 785 leaves 95.
    EXPECT_EQ (896 - 16 - panel.sectionCards[3].getBottom(), 95) << "free below the presets";
}

TEST_F (ColorPanelLayout, CompactFormMovesEveryWidgetAndShowsSave)
{
    // The side margin shrinks to 12, which leaves 456 pixels for the three buttons. Three widths
    // of 145 use 435 of them, and the remaining 21 become gaps of 10 and 11.
    auto& panel = makePanel (true);
    auto* undoBefore = panel.undoButton.get();
    panel.compactLayout = true;
    panel.resized();

    // clang-format off
    checkAll (panel, {
        { "close", [] (ColorPanel& p) { return p.closeButton.getBounds(); }, R (438, 11, 30, 30) },
        { "card 1", [] (ColorPanel& p) { return p.sectionCards[0].getBounds(); }, R (0, 48, 480, 62) },
        { "row 1", [] (ColorPanel& p) { return p.backgroundRow.getBounds(); }, R (12, 180, 456, 50) },
        { "preset 1", [] (ColorPanel& p) { return p.factoryPresetButtons[0].getBounds(); }, R (110, 657, 32, 32) },
        { "undo", [] (ColorPanel& p) { return p.undoButton->getBounds(); }, R (12, 735, 145, 32) },
        { "save", [] (ColorPanel& p) { return p.saveButton->getBounds(); }, R (167, 735, 145, 32) },
        { "done", [] (ColorPanel& p) { return p.doneButton->getBounds(); }, R (323, 735, 145, 32) },
        { "card 4", [] (ColorPanel& p) { return p.sectionCards[3].getBounds(); }, R (0, 636, 480, 131) },
    }, "compact");
    // clang-format on

    EXPECT_TRUE (panel.saveButton->isVisible());
    EXPECT_EQ (panel.undoButton.get(), undoBefore) << "nothing is rebuilt";

    // Switching back must restore the normal bounds and hide Save again, so no compact state may
    // linger.
    panel.compactLayout = false;
    panel.resized();
    EXPECT_EQ (panel.undoButton->getBounds(), R (352, 711, 112, 34));
    EXPECT_FALSE (panel.saveButton->isVisible());
}

TEST_F (ColorPanelLayout, RowsSplitTheirWidth)
{
    // The row is 448 wide and its right-hand parts are placed from that edge: the value labels and
    // the toggle end at 438. The bipolar value is 48 wide instead of 42, which pushes its slider 6
    // pixels left, from 238 to 232.
    auto& panel = makePanel (true);

    // clang-format off
    checkAll (panel, {
        { "name", [] (ColorPanel& p) { return p.backgroundRow.nameLabel.getBounds(); }, R (10, 8, 270, 22) },
        { "description", [] (ColorPanel& p) { return p.backgroundRow.descriptionLabel.getBounds(); }, R (10, 30, 270, 14) },
        { "hex", [] (ColorPanel& p) { return p.backgroundRow.hexEditor.getBounds(); }, R (290, 12, 100, 28) },
        { "swatch", [] (ColorPanel& p) { return p.backgroundRow.swatchButton.getBounds(); }, R (402, 10, 34, 32) },
        { "pastel value", [] (ColorPanel& p) { return p.pastelRow.valueLabel.getBounds(); }, R (396, 8, 42, 36) },
        { "pastel slider", [] (ColorPanel& p) { return p.pastelRow.slider.getBounds(); }, R (238, 12, 148, 28) },
        { "pastel name", [] (ColorPanel& p) { return p.pastelRow.nameLabel.getBounds(); }, R (10, 8, 218, 22) },
        { "bipolar value", [] (ColorPanel& p) { return p.backingPastel1Row.valueLabel.getBounds(); }, R (390, 8, 48, 36) },
        { "bipolar slider", [] (ColorPanel& p) { return p.backingPastel1Row.slider.getBounds(); }, R (232, 12, 148, 28) },
        { "toggle", [] (ColorPanel& p) { return p.panelBackingRow.toggleButton.getBounds(); }, R (352, 12, 86, 28) },
        { "toggle name", [] (ColorPanel& p) { return p.panelBackingRow.nameLabel.getBounds(); }, R (10, 8, 332, 22) },
    }, "rows");
    // clang-format on
}

TEST_F (ColorPanelLayout, ShortDrawerScrollsWithABar)
{
    auto& panel = makePanel (true);
    // The content needs 816 pixels of height, more than the 700 given, so the bar appears.
    panel.setSize (420, 700);

    EXPECT_TRUE (panel.viewport.isVerticalScrollBarShown());
    // The bar takes its width from the content, so the expected widths are built from what is left
    // and not from 420.
    const int w = panel.viewport.getMaximumVisibleWidth();
    EXPECT_LT (w, 420);
    EXPECT_EQ (panel.scrollContent.getBounds(), R (0, 0, w, 816));
    EXPECT_EQ (panel.backgroundRow.getBounds(), R (16, 201, w - 32, 52));
    // Placed from the full panel width: 420 - 16 - 30 = 374, whatever the bar takes.
    EXPECT_EQ (panel.closeButton.getBounds(), R (374, 16, 30, 30)) << "the close button does not scroll";

    // Scrolled down first, so that a return to the top can be seen once 900 pixels hold the whole
    // content.
    panel.viewport.setViewPosition (0, 100);
    panel.setSize (420, 900);
    EXPECT_FALSE (panel.viewport.isVerticalScrollBarShown());
    EXPECT_EQ (panel.viewport.getViewPositionY(), 0) << "a tall panel is back at the top";
    EXPECT_EQ (panel.scrollContent.getBounds(), R (0, 0, 420, 900));
}

TEST_F (ColorPanelLayout, CardsFollowTheFlag)
{
    auto& panel = makePanel (false);

    for (const auto& card : panel.sectionCards)
        EXPECT_FALSE (card.isVisible());

    // The flag alone moves nothing; the following resized() applies it.
    panel.showCards = true;
    panel.resized();

    for (const auto& card : panel.rowCards)
        EXPECT_TRUE (card.isVisible());

    // The section cards lie behind everything else of the content.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (panel.scrollContent.getIndexOfChildComponent (&panel.sectionCards[(size_t) i]), i);
}
} // namespace
