/*
 * Pins the pure geometry of the update dialog with tables of exact rectangles, no component
 * needed. placement gives the dialog's bounds from the parent's size, an optional anchor and
 * whether the notes are open. stack then divides a dialog of a given size among its children. The
 * rows cover the normal sizes as well as parents and dialogs too small for their content.
 */
#include "services/UpdateDialogLayout.h"

#include <gtest/gtest.h>

using R = juce::Rectangle<int>;

TEST (UpdateDialogLayout, PlacesTheDialogInItsParent)
{
    struct Row
    {
        int parentWidth, parentHeight;
        std::optional<R> anchor;
        bool tall;
        R expected;
    };

    // Without an anchor the dialog sits at the lower left, 24 px from the left and top and 40 px
    // from the bottom. In 700x300 a tall one gets 300 - 24 - 40 = 236 px instead of 480, and in
    // 400x600 the width is 400 - 2 * 24 = 352. With an anchor it is centred across it, 12 px below
    // its top: 100 + (800 - 520) / 2 = 240 and 50 + 12 = 62. A tiny anchor still gives 1x1, while
    // a tiny parent gives 0x0.
    const Row rows[] = {
        { 700, 300, std::nullopt, false, { 24, 40, 450, 220 } },
        { 700, 300, std::nullopt, true, { 24, 24, 450, 236 } },
        { 400, 600, std::nullopt, false, { 24, 340, 352, 220 } },
        { 1200, 900, std::nullopt, true, { 24, 380, 450, 480 } },
        { 40, 40, std::nullopt, false, { 24, 24, 0, 0 } },
        { 1200, 900, R (100, 50, 800, 600), false, { 240, 62, 520, 220 } },
        { 1200, 900, R (100, 50, 800, 600), true, { 240, 62, 520, 480 } },
        { 1200, 900, R (0, 0, 300, 200), false, { 12, 12, 276, 176 } },
        { 700, 500, R (5, 5, 0, 100), false, { 90, 36, 520, 220 } }, // no area: the parent below 24 px
        { 700, 500, R (5, 5, 100, -1), true, { 90, 36, 520, 452 } },
        { 1200, 900, R (10, 10, 20, 20), false, { 20, 22, 1, 1 } },
    };

    for (const auto& row : rows)
        EXPECT_EQ (UpdateDialogLayout::placement (row.parentWidth, row.parentHeight, row.anchor, row.tall),
                   row.expected)
            << row.parentWidth << "x" << row.parentHeight << (row.anchor ? " anchor " + row.anchor->toString() : "")
            << (row.tall ? " tall" : "");
}

TEST (UpdateDialogLayout, StacksTheChildren)
{
    struct Row
    {
        int width, height;
        bool notesShown, forceUpdate;
        bool compact;
        R title, version, toggle, viewport, download, dismiss, progress, status;
    };

    // Buttons hang from the bottom: 220 - 20 - 40 = 160. Progress starts 32 px above them, at 128,
    // and status 14 px below that, at 142. In the collapsed dialog this overlaps the toggle at 116
    // to 146, which the dialog hides during a download. A forced update has one centred button,
    // (450 - 220) / 2 = 115, and an empty dismiss rectangle. With 60 px of height the rows must
    // end at 40, so the title shrinks to 20 px and the rest to 0.
    const Row rows[] = {
        { 450,
          220,
          false,
          false,
          false,
          { 30, 20, 390, 40 },
          { 30, 68, 390, 30 },
          { 30, 116, 390, 30 },
          {},
          { 32, 160, 185, 40 },
          { 232, 160, 185, 40 },
          { 30, 128, 390, 12 },
          { 30, 142, 390, 10 } },
        { 450,
          480,
          true,
          false,
          false,
          { 30, 20, 390, 40 },
          { 30, 68, 390, 30 },
          { 30, 116, 390, 30 },
          { 30, 164, 390, 200 },
          { 32, 420, 185, 40 },
          { 232, 420, 185, 40 },
          { 30, 388, 390, 12 },
          { 30, 402, 390, 10 } },
        { 450,
          220,
          false,
          true,
          false,
          { 30, 20, 390, 40 },
          { 30, 68, 390, 30 },
          { 30, 116, 390, 30 },
          {},
          { 115, 160, 220, 40 },
          {},
          { 30, 128, 390, 12 },
          { 30, 142, 390, 10 } },
        { 352,
          220,
          false,
          true,
          true,
          { 16, 16, 320, 34 },
          { 16, 58, 320, 24 },
          { 16, 94, 320, 30 },
          {},
          { 86, 160, 180, 40 },
          {},
          { 16, 128, 320, 12 },
          { 16, 142, 320, 10 } },
        { 352,
          480,
          true,
          false,
          true,
          { 16, 16, 320, 34 },
          { 16, 58, 320, 24 },
          { 16, 94, 320, 30 },
          { 16, 136, 320, 244 },
          { 12, 420, 159, 40 },
          { 181, 420, 159, 40 },
          { 16, 388, 320, 12 },
          { 16, 402, 320, 10 } },
        // Short: each row takes what is left, the viewport keeps its minimum only while there is room.
        { 450,
          60,
          true,
          false,
          false,
          { 30, 20, 390, 20 },
          { 30, 40, 390, 0 },
          { 30, 40, 390, 0 },
          { 30, 40, 390, 0 },
          { 32, 0, 185, 40 },
          { 232, 0, 185, 40 },
          { 30, -32, 390, 12 },
          { 30, -18, 390, 10 } },
        { 450,
          300,
          true,
          false,
          false,
          { 30, 20, 390, 40 },
          { 30, 68, 390, 30 },
          { 30, 116, 390, 30 },
          { 30, 164, 390, 116 },
          { 32, 240, 185, 40 },
          { 232, 240, 185, 40 },
          { 30, 208, 390, 12 },
          { 30, 222, 390, 10 } },
    };

    for (const auto& row : rows)
    {
        // The width decides the compact metrics: the 352 px rows expect them and the 450 px rows
        // do not.
        const auto s = UpdateDialogLayout::stack (row.width, row.height, row.notesShown, row.forceUpdate);
        // Names the failing row, since the table itself has no titles.
        const auto what = juce::String (row.width) + "x" + juce::String (row.height) + (row.notesShown ? " notes" : "")
                          + (row.forceUpdate ? " forced" : "");
        EXPECT_EQ (s.metrics.compact, row.compact) << what;
        EXPECT_EQ (s.title, row.title) << what;
        EXPECT_EQ (s.version, row.version) << what;
        EXPECT_EQ (s.toggle, row.toggle) << what;
        EXPECT_EQ (s.viewport, row.viewport) << what;
        EXPECT_EQ (s.download, row.download) << what;
        EXPECT_EQ (s.dismiss, row.dismiss) << what;
        EXPECT_EQ (s.progress, row.progress) << what;
        EXPECT_EQ (s.status, row.status) << what;
    }
}
