/*
 * Works out where the parts of a popup menu item go, then paints them. paintPopupItem first asks
 * compute for the whole geometry, taking the submenu triangle's size from the font's ascent, and
 * then draws either the separator or the plate with its contents on top. Sizes that could turn
 * negative in a tiny item are mostly clamped to zero.
 */
#include "ui/widgets/PopupItemLayout.h"

#include "ui/widgets/TextCase.h"

PopupItemLayout PopupItemLayout::compute (juce::Rectangle<int> area, bool ticked, bool hasSubMenu, float fontAscent)
{
    const int x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    PopupItemLayout layout;

    const auto separator = area.reduced (SEPARATOR_INSET, 0);
    // The two rows meet at the middle: for y = 0 and h = 24 they are rows 11 and 12.
    layout.separatorUpper = { separator.getX(), y + h / 2 - 1, juce::jmax (0, separator.getWidth()), 1 };
    layout.separatorLower = layout.separatorUpper.translated (0, 1);

    layout.plate = { (float) x + 1.0f, (float) y, (float) juce::jmax (w - 2, 0), (float) juce::jmax (h, 0) };

    int inset = TEXT_INSET;
    if (ticked)
    {
        const int s = juce::jmax (h - 8, 0);
        layout.tickBox = { x + 4, y + 4, s, s };
        const auto bx = (float) (x + 4), by = (float) (y + 4), fs = (float) s;
        // For an item at 0, 0 with h = 24 the box is 16 wide at 4, 4, and the mark runs from (7.2,
        // 12) down to (12, 16.8) and up to (16.8, 7.2).
        layout.tick = { juce::Point<float> (bx + 0.2f * fs, by + (float) (s / 2)),
                        juce::Point<float> (bx + (float) (s / 2), by + 0.8f * fs),
                        juce::Point<float> (bx + 0.8f * fs, by + 0.2f * fs) };
        // The text starts past the tick box, at 29 for h = 24; the same inset is taken off the
        // right side too.
        inset = h + 5;
    }

    layout.textArea = { x + inset, y, juce::jmax (w - 2 * inset, 0), juce::jmax (h, 0) };

    if (hasSubMenu)
    {
        const float a = 0.6f * fontAscent;
        // The tip is placed from the text's right edge, so this must come before that edge is cut
        // back below. With an ascent of 15, a is 9: the triangle is 5.4 wide and 9 high, and the
        // text gives up 14 pixels.
        const auto tipX = (float) layout.textArea.getRight() - 3.0f;
        const auto tipY = (float) (y + h / 2);
        layout.arrow = { juce::Point<float> (tipX - 0.6f * a, tipY - 0.5f * a), juce::Point<float> (tipX, tipY),
                         juce::Point<float> (tipX - 0.6f * a, tipY + 0.5f * a) };
        layout.textArea.removeFromRight (juce::jmin (layout.textArea.getWidth(), (int) (a + 5.0f)));
    }

    // An odd width gives its spare pixel to this half, so the area still ends at the item's right
    // edge.
    layout.shortcutArea = { x + w / 2, y, w - w / 2, h };
    return layout;
}

void paintPopupItem (juce::Graphics& g, juce::Rectangle<int> area, bool isSeparator, bool isTicked, bool hasSubMenu,
                     const juce::String& text, const juce::String& shortcutKeyText, const juce::Font& font,
                     const PopupItemColours& colours)
{
    const auto layout = PopupItemLayout::compute (area, isTicked, hasSubMenu, font.getAscent());

    if (isSeparator)
    {
        g.setColour (colours.separatorUpper);
        g.fillRect (layout.separatorUpper);
        g.setColour (colours.separatorLower);
        g.fillRect (layout.separatorLower);
        return;
    }

    constexpr float PLATE_RADIUS = 5.0f;
    g.setColour (colours.plate);
    g.fillRoundedRectangle (layout.plate, PLATE_RADIUS);
    if (colours.outline.has_value())
    {
        auto outline = *colours.outline;
        // The caller's gradient supplies just the colour stops; its end points are replaced on a
        // copy to fit this plate.
        outline.point1 = layout.plate.getTopLeft();
        outline.point2 = layout.plate.getBottomRight();
        g.setGradientFill (outline);
        g.drawRoundedRectangle (layout.plate, PLATE_RADIUS, 1.0f);
    }

    // Set after the outline, whose gradient replaced the fill; the tick, triangle and both texts
    // use this colour.
    g.setColour (colours.item);
    if (isTicked)
    {
        juce::Path tick;
        tick.startNewSubPath (layout.tick[0]);
        tick.lineTo (layout.tick[1]);
        tick.lineTo (layout.tick[2]);
        g.strokePath (tick, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    if (hasSubMenu)
    {
        juce::Path arrow;
        arrow.addTriangle (layout.arrow[0], layout.arrow[1], layout.arrow[2]);
        g.fillPath (arrow);
    }

    g.setFont (font);
    g.drawFittedText (TextCase::toUpper (text), layout.textArea, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        g.setFont (font.withHeight (font.getHeight() * 0.75f));
        g.drawText (TextCase::toUpper (shortcutKeyText), layout.shortcutArea, juce::Justification::centredRight, true);
    }
}
