/*
 * Works out window corners from plain numbers, without asking the desktop for anything and without
 * keeping state. At start-up computePosition turns the saved corner, if there is one, into a
 * corner on one of the displays; savedFrameCorner picks the corner to store for the next start.
 */
#include "standalone/StandaloneWindowPlacement.h"

#include <algorithm>

juce::Point<int> StandaloneWindowPlacement::computePosition (const std::vector<DisplayArea>& displays,
                                                             juce::Rectangle<int> primaryUserArea,
                                                             std::optional<juce::Point<int>> savedPosition, int width,
                                                             int height)
{
    if (displays.empty())
        return {};

    if (! savedPosition.has_value() || savedPosition->x == NO_POSITION || savedPosition->y == NO_POSITION)
        return { primaryUserArea.getX() + primaryUserArea.getWidth() / 2 - width / 2,
                 primaryUserArea.getY() + primaryUserArea.getHeight() / 2 - height / 2 };

    const juce::Rectangle<int> wanted (savedPosition->x, savedPosition->y, width, height);

    // ">=" lets a later display win a tie, and a rectangle that touches no display ends up on the
    // last one, where it is pulled back into view below.
    const DisplayArea* best = nullptr;
    // Lies below the smallest possible overlap of 0, so the first display is taken in any case and
    // best is set after the loop.
    std::int64_t bestOverlap = -1;

    for (const auto& display : displays)
    {
        const auto overlap = display.totalArea.getIntersection (wanted);
        const auto area = static_cast<std::int64_t> (overlap.getWidth()) * overlap.getHeight();

        if (area >= bestOverlap)
        {
            bestOverlap = area;
            best = &display;
        }
    }

    const auto user = best->userArea;
    // std::clamp needs a lower bound no greater than the upper, which the inner max ensures; a
    // window wider than the area starts at its left edge. With an area from 0 to 1920 and a width
    // of 800, a saved x of 1500 becomes 1120.
    const auto x = std::clamp (wanted.getX(), user.getX(), std::max (user.getX(), user.getRight() - width));
    const auto y = std::clamp (wanted.getY(), user.getY(), std::max (user.getY(), user.getBottom() - height));
    return { x, y };
}

juce::Point<int> StandaloneWindowPlacement::savedFrameCorner (juce::Point<int> contentPosition,
                                                              juce::BorderSize<int> frame,
                                                              juce::Point<int> positionWhenShown,
                                                              juce::Point<int> requestedCorner, bool placementSeen)
{
    const auto framed = frame.getTopAndBottom() > 0 || frame.getLeftAndRight() > 0;

    if (framed && ! placementSeen && contentPosition == positionWhenShown)
        return requestedCorner;

    // Content at (108, 130) in a frame of 8 at the left and 30 at the top gives (100, 100).
    return { contentPosition.x - frame.getLeft(), contentPosition.y - frame.getTop() };
}
