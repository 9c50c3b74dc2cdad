/*
 * Draws a popup menu as a rounded, slightly translucent panel with a diagonal gradient border, and
 * hands its rows to the shared paintPopupItem() with a set of colours chosen per row. The drawing
 * methods read the palette constants directly; the colour table filled in the constructor serves
 * code that looks colours up by id, so a changed colour has to be changed in both places.
 */
#include "ui/widgets/FilterMenuLookAndFeel.h"

#include "theme/TemplateConstantsV2.h"
#include "theme/TemplateConstantsV2Default.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/PopupItemLayout.h"

namespace
{
namespace T = TemplateConstantsV2;

constexpr float FILTER_MENU_RADIUS = 8.0f;
constexpr float FILTER_MENU_BORDER = 1.4f;
constexpr float FILTER_ITEM_FONT_HEIGHT = 14.0f;
} // namespace

FilterMenuLookAndFeel::FilterMenuLookAndFeel()
{
    // Alpha 242 of 255 is about 95 % opaque; drawPopupMenuBackground() repeats the value, so keep
    // the two equal.
    setColour (juce::PopupMenu::backgroundColourId, T::Browser::POPUP_BG.withAlpha ((juce::uint8) 242));
    setColour (juce::PopupMenu::textColourId, T::Text::PRIMARY);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, T::Browser::POPUP_HIGHLIGHT);
    setColour (juce::PopupMenu::highlightedTextColourId, T::Text::PRIMARY);
}

FilterMenuLookAndFeel::~FilterMenuLookAndFeel() = default;

void FilterMenuLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const juce::Rectangle<float> bounds (0.0f, 0.0f, (float) width, (float) height);
    g.setColour (T::Browser::POPUP_BG.withAlpha ((juce::uint8) 242));
    g.fillRoundedRectangle (bounds, FILTER_MENU_RADIUS);
    g.setGradientFill (juce::ColourGradient (T::Browser::POPUP_BORDER_START, 0.0f, 0.0f, T::Browser::POPUP_BORDER_END,
                                             (float) width, (float) height, false));
    // The stroke is centred on the rectangle's edge, so about 0.7 of its 1.4 px falls inside the
    // menu.
    g.drawRoundedRectangle (bounds, FILTER_MENU_RADIUS, FILTER_MENU_BORDER);
}

void FilterMenuLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                               bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                               const juce::String& text, const juce::String& shortcutKeyText,
                                               const juce::Drawable*, const juce::Colour*)
{
    PopupItemColours itemColours;
    // Rows that are not highlighted get a plate too, at about half opacity over the panel.
    itemColours.plate =
        isHighlighted ? T::Browser::POPUP_HIGHLIGHT : T::Browser::POPUP_BG.withAlpha ((juce::uint8) 128);
    // The browser's popup colours are fixed at their dark start-up values, so the text keeps the
    // start-up primary text colour too: the live one turns dark in a light theme.
    itemColours.item = TemplateConstantsV2Default::Text::PRIMARY;
    // An inactive row under the mouse gets the highlight plate but no outline. This is the one use
    // of isActive: it is not passed on, and the icon and the custom text colour are ignored.
    if (isActive && isHighlighted)
        itemColours.outline = juce::ColourGradient (T::Browser::POPUP_BORDER_START, 0.0f, 0.0f,
                                                    T::Browser::POPUP_BORDER_END, 1.0f, 1.0f, false);
    itemColours.separatorUpper = T::Browser::SEPARATOR_DARK;
    itemColours.separatorLower = T::Browser::SEPARATOR_LIGHT;
    paintPopupItem (g, area, isSeparator, isTicked, hasSubMenu, text, shortcutKeyText, getPopupMenuFont(), itemColours);
}

// JUCE's default item sizing asks for this font as well, so rows are measured with the font they
// are drawn in.
juce::Font FilterMenuLookAndFeel::getPopupMenuFont()
{
    return AppFont::bold (FILTER_ITEM_FONT_HEIGHT);
}
