/*
 * A viewport that shows a vertical scroll bar when needed and gives that bar a look of its own,
 * which paints a rounded thumb and no track. The look is a member, attached in the constructor and
 * detached in the destructor.
 */
#include "ui/crossfeed/ControlStripViewport.h"

#include "theme/TemplateConstantsV2.h"

ControlStripViewport::ControlStripViewport (int thicknessPx)
{
    setScrollBarsShown (true, false);
    setScrollBarThickness (thicknessPx);
    getVerticalScrollBar().setLookAndFeel (&thumbLookAndFeel);
}

ControlStripViewport::~ControlStripViewport()
{
    // The look is destroyed before the base class and its scroll bar, so the bar must let go of it
    // first.
    getVerticalScrollBar().setLookAndFeel (nullptr);
}

void ControlStripViewport::ThumbLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y,
                                                            int width, int height, bool isScrollbarVertical,
                                                            int thumbStartPosition, int thumbSize, bool isMouseOver,
                                                            bool isMouseDown)
{
    const auto thumb = isScrollbarVertical ? juce::Rectangle<int> (x, thumbStartPosition, width, thumbSize)
                                           : juce::Rectangle<int> (thumbStartPosition, y, thumbSize, height);
    // Half the thickness rounds the ends fully: a bar 8 pixels wide gets a radius of 4.
    const auto radius = (float) (isScrollbarVertical ? width : height) * 0.5f;
    const auto accent = TemplateConstantsV2::CorePalette::ACCENT_PINK;
    g.setColour (isMouseOver || isMouseDown ? accent : accent.withMultipliedAlpha (0.7f));
    g.fillRoundedRectangle (thumb.toFloat(), radius);
}
