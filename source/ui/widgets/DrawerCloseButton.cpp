/*
 * Sets up a non-toggling icon button that shows a cross in an outlined circle, and works out its
 * place in a drawer's header row.
 */
#include "ui/widgets/DrawerCloseButton.h"

namespace
{
// A 24 x 24 icon: a transparent full-size path and one white path, the cross.
constexpr const char* DRAWER_CROSS_SVG =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"
    "<path d=\"M0 0h24v24H0z\" fill=\"none\"/>"
    "<path fill=\"white\" d=\"M18.3 5.71 16.89 4.3 12 9.17 7.11 4.3 5.7 5.71 10.59 10.6 5.7 15.49 7.11 16.9 "
    "12 12.01 16.89 16.9 18.3 15.49 13.41 10.6z\"/></svg>";
} // namespace

DrawerCloseButton::DrawerCloseButton()
{
    setClickingTogglesState (false);
    setDesignStyle (outlineCircle);
    setIconFromSvg (DRAWER_CROSS_SVG);
}

juce::Rectangle<int> DrawerCloseButton::placeAtEndOf (juce::Rectangle<int> headerRow) noexcept
{
    // A 200 x 40 row at the origin gives x = 170, y = 5; a row 20 wide gives a button 20 wide but
    // still 30 high.
    const int width = juce::jmin (SIZE_PX, headerRow.getWidth());
    return { headerRow.getRight() - width, headerRow.getY() + (headerRow.getHeight() - SIZE_PX) / 2, width, SIZE_PX };
}
