/*
 * Draws a capsule-shaped selector and turns a mouse press into a selection. Painting and hit
 * testing both go through segmentRects, which works the rectangles out anew from the item texts
 * and the current size, so what is drawn and what is pressed agree after a resize or a change of
 * items. The mouse handlers keep hoveredIndex for paint, and mouseDown moves selectedIndex and
 * reports it through onChange. Changes made through the setters are silent.
 */
#include "ui/crossfeed/SegmentedPillControl.h"

#include "services/CallCopy.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/crossfeed/GraphHeaderLayout.h"
#include "ui/widgets/AppFont.h"

#include <cmath>
#include <numeric>

namespace
{
// Half of CAPSULE_BORDER_WIDTH: the stroke is centred on the path, so this inset keeps its outer
// half inside the component.
constexpr float CAPSULE_INSET = 0.7f;
constexpr float CAPSULE_BORDER_WIDTH = 1.4f;
constexpr float DIVIDER_TOP = 5.7f;
constexpr float DIVIDER_SHORTENING = 10.0f;
constexpr float UNSELECTED_TEXT_ALPHA = 0.82f;
constexpr float MIN_TEXT_SCALE = 0.8f;
// The uint8 type picks the 0 to 255 overload of withAlpha, so 89 is about 35 % opaque; the float
// alphas above run from 0 to 1.
constexpr juce::uint8 DIVIDER_ALPHA = 89;
constexpr juce::uint8 DISABLED_VEIL_ALPHA = 115;
} // namespace

SegmentedPillControl::SegmentedPillControl()
{
    setRepaintsOnMouseActivity (true);
}

void SegmentedPillControl::setItems (const juce::StringArray& newItems)
{
    items = newItems;
    // An empty list is handled apart because its upper limit would be -1, below the lower one.
    // With index 4 selected and three new items the selection becomes 2.
    selectedIndex = items.isEmpty() ? 0 : juce::jlimit (0, items.size() - 1, selectedIndex);
    // The old hover index could name a different segment in the new list, so it stays cleared
    // until the next mouse move.
    hoveredIndex = -1;
    repaint();
}

void SegmentedPillControl::setSelectedIndex (int index)
{
    selectedIndex = items.isEmpty() ? 0 : juce::jlimit (0, items.size() - 1, index);
    repaint();
}

std::vector<int> SegmentedPillControl::naturalWidths() const
{
    const auto font = AppFont::bold (segmentFontHeight);
    std::vector<int> widths;
    // Rounding up before padding keeps a segment from being narrower than its text: 40.2 px with a
    // padding of 14 gives 41 + 28 = 69.
    for (const auto& item : items)
        widths.push_back (int (std::ceil (font.getStringWidthFloat (item))) + 2 * segmentPadding);
    return widths;
}

int SegmentedPillControl::naturalWidth() const
{
    const auto widths = naturalWidths();
    return std::accumulate (widths.begin(), widths.end(), 0);
}

std::vector<juce::Rectangle<float>> SegmentedPillControl::segmentRects() const
{
    return GraphHeaderLayout::segmentRects (naturalWidths(), float (getWidth()), float (getHeight()));
}

int SegmentedPillControl::segmentAt (juce::Point<float> p) const
{
    const auto rects = segmentRects();
    for (size_t i = 0; i < rects.size(); ++i)
        if (rects[i].contains (p))
            return int (i);
    return -1;
}

void SegmentedPillControl::mouseMove (const juce::MouseEvent& e)
{
    hoveredIndex = segmentAt (e.position);
}

void SegmentedPillControl::mouseExit (const juce::MouseEvent&)
{
    hoveredIndex = -1;
}

void SegmentedPillControl::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;

    const int hit = segmentAt (e.position);
    if (hit < 0)
        return;

    const int index = juce::jlimit (0, items.size() - 1, hit);
    const bool changed = index != selectedIndex;
    selectedIndex = index;
    repaint();

    // Runs after selectedIndex is stored, so a handler that reads it sees the new value. Pressing
    // the selected segment again does not call onChange.
    if (changed)
        callCopy (onChange, index);
}

void SegmentedPillControl::paint (juce::Graphics& g)
{
    using namespace TemplateConstantsV2;
    const float W = float (getWidth());
    const float H = float (getHeight());

    if (W <= 0.0f || H <= 0.0f || items.isEmpty())
        return;

    juce::Path capsule;
    const juce::Rectangle<float> area (CAPSULE_INSET, CAPSULE_INSET, std::max (W - 2.0f * CAPSULE_INSET, 0.0f),
                                       std::max (H - 2.0f * CAPSULE_INSET, 0.0f));
    capsule.addRoundedRectangle (area, H / 2.0f);
    g.setColour (Button::DARK_FILL);
    g.fillPath (capsule);

    const auto rects = segmentRects();
    {
        // The clip cuts the outer segments to the capsule's round ends. It ends with this block,
        // before the border is stroked, as it would otherwise cut off the stroke's outer half.
        juce::Graphics::ScopedSaveState clip (g);
        g.reduceClipRegion (capsule);

        auto fillSegment = [&g] (juce::Rectangle<float> r, juce::Colour from, juce::Colour to)
        {
            g.setGradientFill (juce::ColourGradient (from, r.getX(), r.getY(), to, r.getRight(), r.getBottom(), false));
            g.fillRect (r);
        };

        for (size_t i = 0; i < rects.size(); ++i)
        {
            if (int (i) == selectedIndex)
                fillSegment (rects[i], Button::PINK_GRADIENT_1, Button::PINK_GRADIENT_2);
            else if (int (i) == hoveredIndex && isEnabled())
                fillSegment (rects[i], Button::HOVER_FILL_1, Button::HOVER_FILL_2);
        }

        g.setColour (Button::BORDER_NORMAL_1.withAlpha (DIVIDER_ALPHA));
        // Segment i draws the divider on its left edge, so the first has none, and both edges of
        // the selected segment stay free: with four segments and index 1 selected, only the
        // divider before segment 3 is drawn. At a height of 30 it runs from 5.7 to 24.3, leaving
        // 5.7 px at either end.
        for (size_t i = 1; i < rects.size(); ++i)
            if (int (i) != selectedIndex && int (i) - 1 != selectedIndex)
                g.fillRect (rects[i].getX() - 0.5f, DIVIDER_TOP, 1.0f, area.getHeight() - DIVIDER_SHORTENING);
    }

    g.setGradientFill (
        juce::ColourGradient (Button::BORDER_NORMAL_1, 0.0f, 0.0f, Button::BORDER_NORMAL_2, W, H, false));
    g.strokePath (capsule, juce::PathStrokeType (CAPSULE_BORDER_WIDTH));

    g.setFont (AppFont::bold (segmentFontHeight));
    for (size_t i = 0; i < rects.size(); ++i)
    {
        g.setColour (Button::TEXT_NORMAL.withAlpha (int (i) == selectedIndex ? 1.0f : UNSELECTED_TEXT_ALPHA));
        g.drawFittedText (items[int (i)], rects[i].toNearestInt(), juce::Justification::centred, 1, MIN_TEXT_SCALE);
    }

    if (! isEnabled())
    {
        g.setColour (Button::DARK_FILL.withAlpha (DISABLED_VEIL_ALPHA));
        g.fillPath (capsule);
    }
}
