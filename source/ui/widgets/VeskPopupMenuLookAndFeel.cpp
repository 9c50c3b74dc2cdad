/*
 * Supplies the colours, background, item painting and font that JUCE asks for when it shows a
 * popup menu. Both background hooks lead to one static painter. Items are drawn by
 * paintPopupItem(), and drawPopupMenuItem() just chooses the colours for the item's state.
 */
#include "ui/widgets/VeskPopupMenuLookAndFeel.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/PopupItemLayout.h"

namespace
{
namespace T = TemplateConstantsV2;

constexpr float MENU_RADIUS = 8.0f;
constexpr float MENU_BORDER = 1.4f;
constexpr float POPUP_ITEM_FONT_HEIGHT = 14.0f;
} // namespace

VeskPopupMenuLookAndFeel::VeskPopupMenuLookAndFeel()
{
    // The background painter does not read this colour. Its translucency still matters: JUCE makes
    // a menu window opaque if this colour is opaque, and the corners outside the rounded plate
    // could then not stay clear.
    setColour (juce::PopupMenu::backgroundColourId, T::Dropdown::POPUP_BG.withAlpha ((juce::uint8) 128));
    setColour (juce::PopupMenu::textColourId, T::Dropdown::TEXT);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, T::Dropdown::ITEM_HIGHLIGHT);
    setColour (juce::PopupMenu::highlightedTextColourId, T::Dropdown::TEXT);
}

VeskPopupMenuLookAndFeel::~VeskPopupMenuLookAndFeel() = default;

VeskPopupMenuLookAndFeel& VeskPopupMenuLookAndFeel::getShared()
{
    // Built once even if threads race for the first call, and it lives until the program ends, so
    // callers must not delete it.
    static VeskPopupMenuLookAndFeel shared;
    return shared;
}

void VeskPopupMenuLookAndFeel::drawRoundedPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const juce::Rectangle<float> bounds (0.0f, 0.0f, (float) width, (float) height);
    g.setColour (T::CorePalette::DARK_PURPLE_BLACK.withAlpha ((juce::uint8) 242));
    g.fillRoundedRectangle (bounds, MENU_RADIUS);
    // Drawn after the fill so the border lies on top of the plate's edge.
    g.setGradientFill (juce::ColourGradient (T::CorePalette::ACCENT_PURPLE, 0.0f, 0.0f, T::CorePalette::ACCENT_PINK,
                                             (float) width, (float) height, false));
    g.drawRoundedRectangle (bounds, MENU_RADIUS, MENU_BORDER);
}

void VeskPopupMenuLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    drawRoundedPopupMenuBackground (g, width, height);
}

// The options are ignored, so a menu looks the same whichever of the two hooks JUCE calls.
void VeskPopupMenuLookAndFeel::drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width, int height,
                                                                   const juce::PopupMenu::Options&)
{
    drawRoundedPopupMenuBackground (g, width, height);
}

// The icon and text colour that an item may bring along are ignored, so custom ones have no effect
// in this skin.
void VeskPopupMenuLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                                  bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                                  const juce::String& text, const juce::String& shortcutKeyText,
                                                  const juce::Drawable*, const juce::Colour*)
{
    // A disabled item under the pointer keeps the normal plate and gets no outline.
    const bool lit = isActive && isHighlighted;
    PopupItemColours itemColours;
    itemColours.plate = lit ? T::Dropdown::ITEM_HIGHLIGHT : T::Dropdown::ITEM_BG;
    itemColours.item = isActive ? T::Dropdown::TEXT : T::Dropdown::TEXT_DISABLED_ALPHA;
    if (lit)
    {
        // The end points are 0,0 and 1,1, not pixel positions within the area. Items that are not
        // lit leave the outline at its default.
        juce::ColourGradient outline (T::RoundedPanel::BORDER_GRADIENT_1, 0.0f, 0.0f,
                                      T::RoundedPanel::BORDER_GRADIENT_4, 1.0f, 1.0f, false);
        outline.addColour (0.08, T::RoundedPanel::BORDER_GRADIENT_2);
        outline.addColour (0.87, T::RoundedPanel::BORDER_GRADIENT_3);
        itemColours.outline = outline;
    }
    itemColours.separatorUpper = T::Dropdown::SEPARATOR_DARK;
    itemColours.separatorLower = T::Dropdown::SEPARATOR_LIGHT;
    paintPopupItem (g, area, isSeparator, isTicked, hasSubMenu, text, shortcutKeyText, getPopupMenuFont(), itemColours);
}

// JUCE also measures items with this font, so a larger height widens and heightens the menu as
// well as its text.
juce::Font VeskPopupMenuLookAndFeel::getPopupMenuFont()
{
    return AppFont::bold (POPUP_ITEM_FONT_HEIGHT);
}
