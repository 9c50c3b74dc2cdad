#include "ui/graphs/stereo/StereoContainerLayout.h"

namespace
{
// The readout column (8 px gap and 40 px readout) and the rows (20 px title, 8 px gap, 8 px gap
// and 36 px balance bar) around the view.
constexpr int SIDE = 48;
constexpr int ROWS = 72;

StereoContainerLayout place (int width, int height, int viewWidth, int viewHeight) noexcept
{
    const auto x0 = (width - viewWidth - SIDE) / 2;
    const auto y0 = (height - viewHeight - ROWS) / 2;

    // The title stays centred over the view but takes as much of the width on both sides of it as
    // the container has, so a short view does not cut a title there is room for.
    const auto spare = juce::jmax (0, juce::jmin (x0, width - x0 - viewWidth));

    StereoContainerLayout layout;
    layout.title = { x0 - spare, y0, viewWidth + 2 * spare, 20 };
    layout.view = { x0, y0 + 28, viewWidth, viewHeight };
    layout.correlation = { x0 + viewWidth + 8, y0 + 28, 40, viewHeight };
    layout.balance = { x0, y0 + viewHeight + 36, viewWidth, 36 };
    return layout;
}
} // namespace

StereoContainerLayout StereoContainerLayout::forSquareView (int width, int height) noexcept
{
    const auto size = juce::jmax (0, juce::jmin (width - SIDE, height - ROWS));
    return place (width, height, size, size);
}

juce::Point<int> StereoContainerLayout::minimumForSquareView() noexcept
{
    return { MIN_VIEW_HEIGHT_PX + SIDE, MIN_VIEW_HEIGHT_PX + ROWS };
}

juce::Point<int> StereoContainerLayout::minimumForHalfDiscView() noexcept
{
    return { 2 * MIN_VIEW_HEIGHT_PX + SIDE, MIN_VIEW_HEIGHT_PX + ROWS };
}

StereoContainerLayout StereoContainerLayout::forHalfDiscView (int width, int height) noexcept
{
    const auto v = juce::jmax (0, juce::jmin ((width - SIDE) / 2, height - ROWS));
    return place (width, height, 2 * v, v);
}
