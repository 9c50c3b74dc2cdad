#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>

/** The geometry and painting of one item of the product's dark popup menus (the drop-downs, the
    navigation rail's overflow menu, the preset browser's filter menu): a rounded plate, a drawn
    check mark, a submenu triangle, the upper-case text and a right-aligned shortcut. */
struct PopupItemLayout
{
    /** Horizontal margin of the separator and of the text, in pixels. */
    static constexpr int SEPARATOR_INSET = 5;
    static constexpr int TEXT_INSET = 10;

    juce::Rectangle<int> separatorUpper, separatorLower; ///< the two 1-px rows of a separator
    juce::Rectangle<float> plate;                        ///< rounded (radius 5) item plate
    juce::Rectangle<int> tickBox;                        ///< square of the check mark; empty when not ticked
    std::array<juce::Point<float>, 3> tick {};           ///< the check mark's three points
    std::array<juce::Point<float>, 3> arrow {};          ///< the submenu triangle (only with a submenu)
    juce::Rectangle<int> textArea;                       ///< where the text is fitted
    juce::Rectangle<int> shortcutArea;                   ///< right half of the item

    /** The geometry of an item area; fontAscent is the ascent of the menu font in pixels. */
    static PopupItemLayout compute (juce::Rectangle<int> area, bool ticked, bool hasSubMenu, float fontAscent);
};

/** The colours of one item as a skin decides them. */
struct PopupItemColours
{
    juce::Colour plate;
    juce::Colour item;                           ///< text, check mark, triangle and shortcut
    std::optional<juce::ColourGradient> outline; ///< stops of the plate outline (run corner to corner)
    juce::Colour separatorUpper, separatorLower;
};

/** Paints one item: a separator alone, or the plate, check mark, triangle, upper-case text
    (fitted on one line) and upper-case shortcut (at 0.75 of the font, with ellipsis). */
void paintPopupItem (juce::Graphics& g, juce::Rectangle<int> area, bool isSeparator, bool isTicked, bool hasSubMenu,
                     const juce::String& text, const juce::String& shortcutKeyText, const juce::Font& font,
                     const PopupItemColours& colours);
