/*
 * Pins the integer geometry that PresetPanelLayout::compute returns for a panel 600 high: table
 * widths, button bounds and how the search field shrinks. Widths come from a table of cases, and a
 * separate check covers whether the clear button fits.
 */
#include "ui/presets/PresetPanelLayout.h"

#include <gtest/gtest.h>

namespace
{
using R = juce::Rectangle<int>;

struct PresetPanelLayoutCase
{
    int width;
    bool twoSubcategories;
    // Table widths (0: not checked, the tables of a narrow panel), then the search field's width.
    int category, subcategory, preset, searchWidth;
};

TEST (PresetPanelLayout, TableOfWidths)
{
    // At 942 the tables share the 918 between 12-pixel side margins: 114 + 150 + 644 leaves 10 for
    // gaps, 114 + 799 leaves 5. The search field gets the space left less 366, held between 90 and
    // 220: 500 gives 134, while 455 would give 89 and becomes 90.
    const PresetPanelLayoutCase cases[] = {
        { 942, true, 114, 150, 644, 220 }, { 942, false, 114, 0, 799, 220 },
        { 587, false, 0, 0, 0, 90 },  // 455 left for the field
        { 588, false, 0, 0, 0, 90 },  // 456
        { 632, false, 0, 0, 0, 134 }, // 500
        { 718, false, 0, 0, 0, 220 }, // 586
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        const auto layout = PresetPanelLayout::compute (c.width, 600, c.twoSubcategories);
        EXPECT_EQ (layout.searchEditor.getWidth(), c.searchWidth);

        if (c.category == 0)
            continue;

        EXPECT_EQ (layout.categoryTable, R (12, 78, c.category, 474));
        EXPECT_EQ (layout.subcategoryTable.getWidth(), c.subcategory);
        EXPECT_EQ (layout.presetTable.getWidth(), c.preset);
        EXPECT_EQ (layout.presetTable.getY(), 78);
        EXPECT_EQ (layout.loadButton, R (12, 562, 80, 30));
        EXPECT_EQ (layout.closeButton, R (850, 562, 80, 30));
        EXPECT_EQ (layout.titleLabel, R (371, 562, 200, 30));
        EXPECT_EQ (layout.settingsButton, R (892, 8, 30, 30));
        EXPECT_EQ (layout.dialogOverlay, R (0, 0, 942, 600));
    }
}

TEST (PresetPanelLayout, NarrowFieldHasNoClearButton)
{
    EXPECT_FALSE (PresetPanelLayout::compute (150, 600, false).clearSearchFits);
    EXPECT_TRUE (PresetPanelLayout::compute (942, 600, false).clearSearchFits);
}
} // namespace
