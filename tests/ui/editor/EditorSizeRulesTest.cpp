/*
 * Checks the rules that turn a saved or requested editor size into one that fits the display. Each
 * test walks a table of inputs with exact results and prints the failing case. The rules build on
 * each other: a saved size is accepted or replaced, a size is fitted to a display, and that
 * display is picked from bounds, parent and mouse. They work on plain numbers and rectangles, so
 * no window is opened.
 */
#include "ui/editor/EditorSizeRules.h"

#include <gtest/gtest.h>

namespace EditorSizeRulesTests
{
using namespace EditorSizeRules;

TEST (EditorSizeRules, SavedMainSizes)
{
    // The limits themselves are accepted: 2400 / 1000 is exactly 2.4 and passes, while 2550 / 1062
    // is 2.401 and fails. 2551 x 1100 has a ratio of about 2.32, so its width alone rejects it.
    const struct
    {
        int width, height;
        bool accepted;
    } cases[] = {
        { 2550, 1063, true },  // ratio 2.399
        { 2400, 1000, true },  // ratio 2.4 exactly
        { 1000, 1000, true },  // ratio 1.0 exactly
        { 900, 900, true },    // smallest width
        { 2550, 2040, true },  // largest
        { 2550, 1062, false }, // ratio 2.401
        { 2500, 1000, false }, // ratio 2.5
        { 900, 1000, false },  // ratio 0.9
        { 899, 600, false },   // too narrow
        { 2551, 1100, false }, // too wide
        { 1200, 559, false },  // too low
        { 2040, 2041, false }, // too high
        { 0, 0, false },       // never saved
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (isAcceptedSavedMainSize (c.width, c.height), c.accepted) << c.width << " x " << c.height;
        // A rejected size is replaced as a pair, not trimmed: 2550 x 1062 gives the default size
        // and not 2550 x 1063.
        const auto expected = c.accepted ? Size { c.width, c.height } : Size { DEFAULT_WIDTH, DEFAULT_HEIGHT };
        EXPECT_EQ (savedMainSizeOrDefault (c.width, c.height), expected) << c.width << " x " << c.height;
    }
}

TEST (EditorSizeRules, ClampToDisplayAndViewLimits)
{
    const DisplayArea fullHd { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1080 } };
    const DisplayArea tiny { { 0, 0, 800, 500 }, { 0, 0, 800, 500 } };
    // The first rectangle is the total area, the second the user area. Taking 20 off each side of
    // 1280 x 700 gives the 1240 x 660 expected below.
    const DisplayArea docked { { 0, 0, 1280, 800 }, { 0, 25, 1280, 700 } };
    const Size mainMinimum { MAIN_MIN_WIDTH, MAIN_MIN_HEIGHT };

    const struct
    {
        const char* name;
        const DisplayArea* display;
        Size size, expected;
    } cases[] = {
        { "largest on full HD", &fullHd, { MAX_WIDTH, MAX_HEIGHT }, { 1880, 1040 } },
        { "saved 2550 x 1100", &fullHd, { 2550, 1100 }, { 1880, 1040 } },
        { "default fits", &fullHd, { 960, 780 }, { 960, 780 } },
        { "the minimum wins on a tiny display", &tiny, { 960, 780 }, { 900, 560 } },
        { "user area, not total area", &docked, { 2550, 2040 }, { 1240, 660 } },
        { "default on the docked display", &docked, { 960, 780 }, { 960, 660 } },
        { "raised to the minimum", &fullHd, { 400, 300 }, { 900, 560 } },
        { "no display: only the minimum", nullptr, { 3000, 300 }, { 3000, 560 } },
    };

    // The display's cap comes first and the minimum last: on the tiny display 960 x 780 is cut to
    // 760 x 460, then raised to 900 x 560.
    for (const auto& c : cases)
        EXPECT_EQ (clampToDisplay (c.display, c.size, mainMinimum), c.expected) << c.name;

    const auto mainOnFullHd = viewLimits (false, &fullHd);
    EXPECT_EQ (mainOnFullHd.minimum, (Size { 900, 560 }));
    EXPECT_EQ (mainOnFullHd.maximum, (Size { 1880, 1040 }));

    // On a display smaller than the minimum the main view's limits collapse to exactly 900 x 560.
    const auto mainOnTiny = viewLimits (false, &tiny);
    EXPECT_EQ (mainOnTiny.minimum, (Size { 900, 560 }));
    EXPECT_EQ (mainOnTiny.maximum, (Size { 900, 560 }));

    const auto blackoutOnTiny = viewLimits (true, &tiny);
    EXPECT_EQ (blackoutOnTiny.minimum, (Size { 1, 1 }));
    EXPECT_EQ (blackoutOnTiny.maximum, (Size { 760, 460 }));

    EXPECT_EQ (viewLimits (false, nullptr).maximum, (Size { MAX_WIDTH, MAX_HEIGHT }));
}

TEST (EditorSizeRules, ChoosingTheDisplay)
{
    const std::vector<DisplayArea> displays {
        { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1080 } },
        { { 1920, 0, 1280, 1024 }, { 1920, 0, 1280, 1024 } },
    };
    const juce::Rectangle<int> none;

    // At x = 1800, 120 pixels of the width lie on the first display and 840 on the second; at 1820
    // it is 100 on each. The point (-400, 540) is 1360 from the first centre and about 2960 from
    // the second. Where bounds or parent decide, the mouse lies on the display that must not be
    // chosen.
    const struct
    {
        const char* name;
        juce::Rectangle<int> bounds, parentBounds;
        juce::Point<int> mouse;
        std::optional<size_t> expected;
    } cases[] = {
        { "wholly on the first", { 100, 100, 960, 780 }, none, { 2500, 10 }, 0 },
        { "mostly on the second", { 1800, 100, 960, 780 }, none, { 10, 10 }, 1 },
        { "a tie goes to the later display", { 1820, 0, 200, 100 }, none, { 10, 10 }, 1 },
        { "beside every display: the later one", { 5000, 5000, 100, 100 }, none, { 10, 10 }, 1 },
        { "empty bounds: the parent's", { 0, 0, 0, 0 }, { 2000, 10, 100, 100 }, { 10, 10 }, 1 },
        { "nothing but the mouse", none, none, { 2500, 500 }, 1 },
        { "mouse off every display: nearest centre", none, none, { -400, 540 }, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (chooseDisplay (displays, c.bounds, c.parentBounds, c.mouse), c.expected) << c.name;

    EXPECT_EQ (chooseDisplay ({}, { 0, 0, 10, 10 }, none, {}), std::nullopt);
}

TEST (EditorSizeRules, MainViewMinimum)
{
    // The heights add up from 300: 40 for each bar and 80 for row meters make 460. Column meters
    // add to the width instead, 580 + 315 = 895.
    const struct
    {
        const char* name;
        MainViewParts parts;
        Size expected;
    } cases[] = {
        { "as the editor opens: bars and row meters", { true, true, false, true, false, false }, { 580, 460 } },
        { "column meters", { true, true, true, false, false, false }, { 895, 380 } },
        { "help and performance strips", { true, true, false, true, true, true }, { 580, 580 } },
        { "no top bar", { false, true, false, false, false, false }, { 580, 340 } },
        { "nothing", {}, { 580, 300 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (mainViewMinimum (c.parts), c.expected) << c.name;
}
} // namespace EditorSizeRulesTests
