/*
 * Turns a panel size into rectangles for the preset browser's controls, without touching a
 * component. The strips are cut from one shrinking rectangle, so the order of the cuts sets the
 * positions: toolbar from the top, button row from the bottom, then the title line and the tables
 * from left to right. A cut takes at most what is left, so controls late in a narrow row shrink to
 * nothing.
 */
#include "ui/presets/PresetPanelLayout.h"

namespace
{
constexpr int TOOLBAR_HEIGHT_PX = 30;
constexpr int BUTTON_ROW_HEIGHT_PX = 30;
constexpr int TABLE_GAP_PX = 5;
constexpr int CLEAR_BUTTON_MIN_FIELD_PX = 44;
// The two table shares below are fractions of this part, not of the full content width.
constexpr float CATEGORY_SHARE = 0.524f;
constexpr float CATEGORY_TABLE_SHARE = 0.18f;
constexpr float SUBCATEGORY_TABLE_SHARE = 0.32f;
} // namespace

PresetPanelLayout PresetPanelLayout::compute (int width, int height, bool showSubcategoryTable)
{
    PresetPanelLayout layout;
    juce::Rectangle<int> content (12, 8, juce::jmax (0, width - 24), juce::jmax (0, height - 16));
    const auto contentWidth = content.getWidth();

    auto toolbar = content.removeFromTop (TOOLBAR_HEIGHT_PX);
    toolbar.removeFromRight (8);
    layout.settingsButton = toolbar.removeFromRight (30).withSizeKeepingCentre (30, 30);
    layout.searchLabel = toolbar.removeFromLeft (60);
    toolbar.removeFromLeft (10);
    const auto room = toolbar.getWidth();
    // 366 is the sum of the four buttons to the right and their gaps. The field takes the rest
    // within 90 to 220, but never more than the room: at width 942 the room is 810, so it gets
    // 220.
    layout.searchEditor = toolbar.removeFromLeft (juce::jmin (room, juce::jlimit (90, 220, room - 366)));
    toolbar.removeFromLeft (10);
    layout.filterButton = toolbar.removeFromLeft (90);
    toolbar.removeFromLeft (10);
    layout.allButton = toolbar.removeFromLeft (80);
    toolbar.removeFromLeft (8);
    layout.factoryButton = toolbar.removeFromLeft (80);
    toolbar.removeFromLeft (8);
    layout.userButton = toolbar.removeFromLeft (80);

    const auto& field = layout.searchEditor;
    layout.clearSearchButton = { field.getRight() - 26, field.getY() + 4, 22, field.getHeight() - 8 };
    // The button's rectangle is set either way; this flag says whether the field is wide enough to
    // hold it.
    layout.clearSearchFits = field.getWidth() >= CLEAR_BUTTON_MIN_FIELD_PX;

    content.removeFromTop (15);

    auto buttons = content.removeFromBottom (BUTTON_ROW_HEIGHT_PX);
    content.removeFromBottom (10);
    // Centred on the panel, not on the space between the buttons: at width 942 it spans 371 to
    // 571.
    layout.titleLabel = { 12 + contentWidth / 2 - 100, buttons.getY(), 200, buttons.getHeight() };
    layout.loadButton = buttons.removeFromLeft (80);
    buttons.removeFromLeft (10);
    layout.saveButton = buttons.removeFromLeft (80);
    buttons.removeFromLeft (10);
    layout.resaveButton = buttons.removeFromLeft (80);
    buttons.removeFromLeft (10);
    layout.deleteButton = buttons.removeFromLeft (80);
    layout.closeButton = buttons.removeFromRight (80);
    buttons.removeFromRight (10);
    layout.keepOpenButton = buttons.removeFromRight (80);

    content.removeFromTop (5);
    layout.tableTitleLabel = content.removeFromTop (20);

    // At width 942 the content is 918 wide and share is 471, giving 114 for categories and 150 for
    // sub-categories.
    const auto share = juce::jmax (0, (int) (CATEGORY_SHARE * (float) contentWidth) - 10);
    layout.categoryTable =
        content.removeFromLeft (juce::jmin (contentWidth, 30 + (int) (CATEGORY_TABLE_SHARE * (float) share)));
    content.removeFromLeft (TABLE_GAP_PX);

    if (showSubcategoryTable)
    {
        layout.subcategoryTable =
            content.removeFromLeft (juce::jmin ((int) (SUBCATEGORY_TABLE_SHARE * (float) share), content.getWidth()));
        content.removeFromLeft (TABLE_GAP_PX);
    }

    // Takes all remaining width: 644 in that example, or 799 without the sub-category table and
    // its gap.
    layout.presetTable = content;
    layout.dialogOverlay = { 0, 0, width, height };
    return layout;
}
