/*
 * Checks saved editor sizes, picks the display an editor belongs to and limits sizes to that
 * display. displayForComponent() gathers screen bounds and the mouse position from the live
 * desktop and leaves the decision to chooseDisplay(), which sees only plain values. A display area
 * then bounds sizes through clampToDisplay(), which viewLimits() also uses for its maximum.
 * mainViewMinimum() is a separate sum over the visible parts and does not enter viewLimits().
 */
#include "ui/editor/EditorSizeRules.h"

#include <algorithm>
#include <limits>

namespace EditorSizeRules
{
namespace
{
constexpr int COLUMN_METERS_EXTRA_WIDTH = 315;
constexpr int MAIN_VIEW_BASE_WIDTH = 580;
constexpr int MAIN_VIEW_BASE_HEIGHT = 300;
constexpr int TOP_BAR_HEIGHT = 40;
constexpr int BOTTOM_BAR_HEIGHT = 40;
constexpr int STRIP_HEIGHT = 60;
constexpr int ROW_METERS_HEIGHT = 80;

std::optional<size_t> largestIntersection (const std::vector<DisplayArea>& displays, juce::Rectangle<int> bounds)
{
    // JUCE's rule for a rectangle: the largest intersection, ties going to the later display.
    std::optional<size_t> found;
    // Starting below zero lets a display without overlap qualify, so a non-empty list always
    // yields an index. If the bounds touch no display, every area is 0 and the last display wins.
    long long largest = -1;

    for (size_t i = 0; i < displays.size(); ++i)
    {
        const auto overlap = displays[i].totalArea.getIntersection (bounds);
        // Widened before multiplying, so that large rectangles cannot overflow int.
        const auto area = (long long) overlap.getWidth() * (long long) overlap.getHeight();

        if (area >= largest)
        {
            largest = area;
            found = i;
        }
    }

    return found;
}

// The first display containing the point wins at once; otherwise the nearest centre does, with a
// tie going to the later display.
std::optional<size_t> displayForPoint (const std::vector<DisplayArea>& displays, juce::Point<int> point)
{
    std::optional<size_t> nearest;
    auto nearestDistance = std::numeric_limits<double>::max();

    for (size_t i = 0; i < displays.size(); ++i)
    {
        if (displays[i].totalArea.contains (point))
            return i;

        const auto distance = displays[i].totalArea.getCentre().toDouble().getDistanceFrom (point.toDouble());

        if (distance <= nearestDistance)
        {
            nearestDistance = distance;
            nearest = i;
        }
    }

    return nearest;
}

// The minimum beats the display: with a minimum of 900, a value of 2550 becomes 1880 on 1920
// available pixels, but 900 on 800, which is wider than the display.
int clampSide (int value, int minimum, int available) noexcept
{
    if (value < minimum)
        return minimum;

    return std::min (value, std::max (available - DISPLAY_MARGIN_PX, minimum));
}
} // namespace

bool isAcceptedSavedMainSize (int width, int height) noexcept
{
    // Also rules out a zero height before the division below.
    if (width < MAIN_MIN_WIDTH || width > MAX_WIDTH || height < MAIN_MIN_HEIGHT || height > MAX_HEIGHT)
        return false;

    // Sides that are each in range can still fail here: 1400 × 560 gives 2.5 and is rejected.
    const auto ratio = (double) width / (double) height;
    return ratio >= MIN_SAVED_ASPECT && ratio <= MAX_SAVED_ASPECT;
}

Size savedMainSizeOrDefault (int savedWidth, int savedHeight) noexcept
{
    if (isAcceptedSavedMainSize (savedWidth, savedHeight))
        return { savedWidth, savedHeight };

    return { DEFAULT_WIDTH, DEFAULT_HEIGHT };
}

std::optional<size_t> chooseDisplay (const std::vector<DisplayArea>& displays, juce::Rectangle<int> screenBounds,
                                     juce::Rectangle<int> parentScreenBounds, juce::Point<int> mousePosition)
{
    if (displays.empty())
        return std::nullopt;

    // Any non-empty bounds settle the choice here, even when they lie off every display; the
    // parent and the mouse are not consulted then.
    if (! screenBounds.isEmpty())
        return largestIntersection (displays, screenBounds);

    if (! parentScreenBounds.isEmpty())
        return largestIntersection (displays, parentScreenBounds);

    return displayForPoint (displays, mousePosition);
}

Size clampToDisplay (const DisplayArea* display, Size size, Size minimum) noexcept
{
    if (display == nullptr)
        return { std::max (size.width, minimum.width), std::max (size.height, minimum.height) };

    // The sides are clamped independently, so the aspect ratio may change.
    return { clampSide (size.width, minimum.width, display->userArea.getWidth()),
             clampSide (size.height, minimum.height, display->userArea.getHeight()) };
}

Limits viewLimits (bool blackout, const DisplayArea* display) noexcept
{
    const auto minimum =
        blackout ? Size { BLACKOUT_MIN_WIDTH, BLACKOUT_MIN_HEIGHT } : Size { MAIN_MIN_WIDTH, MAIN_MIN_HEIGHT };
    // Clamping the largest allowed size gives the maximum: a 1920 × 1040 user area yields 1880 ×
    // 1000 for the main view. It never falls below the minimum.
    return { minimum, clampToDisplay (display, { MAX_WIDTH, MAX_HEIGHT }, minimum) };
}

// With every part shown this gives 580 + 315 = 895 wide and 300 + 40 + 40 + 60 + 60 + 80 = 580
// high.
Size mainViewMinimum (const MainViewParts& parts) noexcept
{
    Size minimum { MAIN_VIEW_BASE_WIDTH, MAIN_VIEW_BASE_HEIGHT };

    if (parts.columnMetersShown)
        minimum.width += COLUMN_METERS_EXTRA_WIDTH;

    if (parts.topBar)
        minimum.height += TOP_BAR_HEIGHT;

    if (parts.bottomBar)
        minimum.height += BOTTOM_BAR_HEIGHT;

    if (parts.optimizationStripShown)
        minimum.height += STRIP_HEIGHT;

    if (parts.helpStripShown)
        minimum.height += STRIP_HEIGHT;

    if (parts.rowMetersShown)
        minimum.height += ROW_METERS_HEIGHT;

    return minimum;
}

std::vector<DisplayArea> desktopDisplays()
{
    std::vector<DisplayArea> areas;

    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        areas.push_back ({ display.totalArea, display.userArea });

    return areas;
}

std::optional<DisplayArea> displayForComponent (const juce::Component* component)
{
    const auto displays = desktopDisplays();
    // Both stay empty for a null component, which leaves the choice to the mouse position.
    juce::Rectangle<int> bounds, parentBounds;

    if (component != nullptr)
    {
        bounds = component->getScreenBounds();

        if (auto* parent = component->getParentComponent())
            parentBounds = parent->getScreenBounds();
    }

    const auto mouse = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();

    if (const auto index = chooseDisplay (displays, bounds, parentBounds, mouse))
        return displays[*index];

    return std::nullopt;
}
} // namespace EditorSizeRules
