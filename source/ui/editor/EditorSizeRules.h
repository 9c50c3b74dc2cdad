#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

/** The size rules of the editor window: which saved sizes are taken back, how a size is kept on
    the display the editor is on, the resize limits of the main and the blackout view and the main
    view's own minimum. Pure functions over sizes and display areas, so that every display layout
    can be tested without one. */
namespace EditorSizeRules
{
constexpr int MAIN_MIN_WIDTH = 900;
constexpr int MAIN_MIN_HEIGHT = 560;
constexpr int BLACKOUT_MIN_WIDTH = 1;
constexpr int BLACKOUT_MIN_HEIGHT = 1;
constexpr int MAX_WIDTH = 2550;
constexpr int MAX_HEIGHT = 2040;
constexpr int DEFAULT_WIDTH = 960;
constexpr int DEFAULT_HEIGHT = 780;
/** Room left between the largest editor and the edges of the display's user area. */
constexpr int DISPLAY_MARGIN_PX = 40;
constexpr double MIN_SAVED_ASPECT = 1.0;
constexpr double MAX_SAVED_ASPECT = 2.4;

struct Size
{
    int width = 0;
    int height = 0;

    bool operator== (const Size&) const = default;
};

/** One display: its whole area and the part not covered by panels or docks. */
struct DisplayArea
{
    juce::Rectangle<int> totalArea;
    juce::Rectangle<int> userArea;
};

/** Whether a saved main-view size is taken back: 900..2550 × 560..2040 with a width / height
    ratio in [1.0, 2.4] (double precision, both ends included). */
bool isAcceptedSavedMainSize (int width, int height) noexcept;

/** The saved main-view size when it is accepted, else 960 × 780. */
Size savedMainSizeOrDefault (int savedWidth, int savedHeight) noexcept;

/** The display an editor belongs to: the one holding the largest part of its screen bounds (a
    later display winning a tie) when those are not empty, else the same for its parent's screen
    bounds, else the display containing the mouse, else the one whose centre is nearest to it.
    None only when there are no displays. */
std::optional<size_t> chooseDisplay (const std::vector<DisplayArea>& displays, juce::Rectangle<int> screenBounds,
                                     juce::Rectangle<int> parentScreenBounds, juce::Point<int> mousePosition);

/** A size kept on a display: each side raised to its minimum, else limited to the user area
    minus the margin (never below the minimum). Without a display only the minimum applies. */
Size clampToDisplay (const DisplayArea* display, Size size, Size minimum) noexcept;

/** The resize limits of a view. */
struct Limits
{
    Size minimum;
    Size maximum;
};

/** The main view's limits (900 × 560 up to 2550 × 2040) or the blackout view's (1 × 1 up to
    2550 × 2040), the maximum kept on the display. */
Limits viewLimits (bool blackout, const DisplayArea* display) noexcept;

/** What the main view's own minimum depends on. */
struct MainViewParts
{
    bool topBar = false;
    bool bottomBar = false;
    bool columnMetersShown = false;
    bool rowMetersShown = false;
    bool optimizationStripShown = false;
    bool helpStripShown = false;
};

/** The main view's minimum: 580 wide (+315 with the column meters) and 300 high (340 with the top
    bar), +40 with the bottom bar, +60 for each of the performance and help strips and +80 for the
    row meters. */
Size mainViewMinimum (const MainViewParts& parts) noexcept;

/** The displays of the desktop as display areas. Message thread. */
std::vector<DisplayArea> desktopDisplays();

/** chooseDisplay for a component on the real desktop (its and its parent's screen bounds, the
    main mouse position rounded to whole pixels). Message thread. */
std::optional<DisplayArea> displayForComponent (const juce::Component* component);
} // namespace EditorSizeRules
