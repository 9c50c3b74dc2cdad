// The look of the top bar's preset-category popup menu.

#include "ui/editor/TopBarPanel.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/TextCase.h"

#include <algorithm>

namespace
{
constexpr float CATEGORY_MENU_FONT_HEIGHT = 14.0f;
// Typed as uint8 so that withAlpha takes its 0 to 255 overload and not the float one: 0xf2 is 242
// of 255, about 95 % opaque.
constexpr juce::uint8 CATEGORY_MENU_BACKGROUND_ALPHA = 0xf2;
// 140 of 255, about 55 %, so the menu background shows through the items that are not lit.
constexpr juce::uint8 CATEGORY_ITEM_BACKGROUND_ALPHA = 0x8c;
constexpr float CATEGORY_MENU_CORNER = 8.0f;
constexpr float CATEGORY_ITEM_CORNER = 5.0f;
} // namespace

TopBarPanel::PresetCategoryMenuLookAndFeel::PresetCategoryMenuLookAndFeel()
{
    refreshColours();
}

// These ids serve whatever JUCE code looks colours up in this look. The drawing methods below read
// the theme constants directly, so a new item colour has to be changed there as well as here.
void TopBarPanel::PresetCategoryMenuLookAndFeel::refreshColours()
{
    // A colour that is not opaque lets JUCE make the menu window see-through where the desktop
    // supports it; with an opaque one the corners outside the rounded background would not be
    // clear.
    setColour (juce::PopupMenu::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::PopupMenu::textColourId, TemplateConstantsV2::Text::PRIMARY);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, TemplateConstantsV2::CorePalette::ACCENT_PINK);
    setColour (juce::PopupMenu::highlightedTextColourId, TemplateConstantsV2::Text::PRIMARY);
}

// Shared by both background hooks, so the menu looks the same whichever one JUCE calls. The fill
// goes first and the gradient outline over it, running from the top left corner to the bottom
// right.
void TopBarPanel::PresetCategoryMenuLookAndFeel::drawRoundedPopupMenuBackground (juce::Graphics& g, int width,
                                                                                 int height)
{
    const juce::Rectangle<float> area (0.0f, 0.0f, (float) width, (float) height);
    g.setColour (TemplateConstantsV2::CorePalette::DARK_PURPLE_BLACK.withAlpha (CATEGORY_MENU_BACKGROUND_ALPHA));
    g.fillRoundedRectangle (area, CATEGORY_MENU_CORNER);
    g.setGradientFill (juce::ColourGradient (TemplateConstantsV2::CorePalette::ACCENT_PURPLE, 0.0f, 0.0f,
                                             TemplateConstantsV2::CorePalette::ACCENT_PINK, (float) width,
                                             (float) height, false));
    // The stroke is centred on the edge of the area, so about half of its 1.4 px falls outside and
    // is clipped at the menu's bounds.
    g.drawRoundedRectangle (area, CATEGORY_MENU_CORNER, 1.4f);
}

void TopBarPanel::PresetCategoryMenuLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    drawRoundedPopupMenuBackground (g, width, height);
}

void TopBarPanel::PresetCategoryMenuLookAndFeel::drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width,
                                                                                     int height,
                                                                                     const juce::PopupMenu::Options&)
{
    drawRoundedPopupMenuBackground (g, width, height);
}

// Draws back to front: pill, outline, tick, submenu arrow, text, shortcut. The icon and the custom
// text colour JUCE passes are ignored. Sizes are held at zero or above, so a very small item gives
// empty shapes rather than negative ones.
void TopBarPanel::PresetCategoryMenuLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                                    bool isSeparator, bool isActive, bool isHighlighted,
                                                                    bool isTicked, bool hasSubMenu,
                                                                    const juce::String& text,
                                                                    const juce::String& shortcutKeyText,
                                                                    const juce::Drawable*, const juce::Colour*)
{
    const int x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

    if (isSeparator)
    {
        g.setColour (TemplateConstantsV2::Text::SEPARATOR_DARK);
        // Two one-pixel lines, dark above light, give an engraved look: with h = 10 they lie at y
        // + 4 and y + 5.
        g.fillRect (x + 5, y + h / 2 - 1, std::max (0, w - 10), 1);
        g.setColour (TemplateConstantsV2::Text::SEPARATOR_LIGHT);
        g.fillRect (x + 5, y + h / 2, std::max (0, w - 10), 1);
        return;
    }

    const auto textColour = isActive ? TemplateConstantsV2::Text::PRIMARY : TemplateConstantsV2::Text::DISABLED;
    // Inset by 1 px left and right, which leaves room for the outer half of the lit outline on
    // those sides.
    const juce::Rectangle<float> pill ((float) x + 1.0f, (float) y, (float) std::max (w - 2, 0),
                                       (float) std::max (h, 0));
    // A disabled item keeps its dark pill under the mouse, so it does not look clickable.
    const bool lit = isHighlighted && isActive;

    g.setColour (lit ? TemplateConstantsV2::CorePalette::ACCENT_PINK
                     : TemplateConstantsV2::CorePalette::NEAR_BLACK.withAlpha (CATEGORY_ITEM_BACKGROUND_ALPHA));
    g.fillRoundedRectangle (pill, CATEGORY_ITEM_CORNER);

    if (lit)
    {
        g.setGradientFill (juce::ColourGradient (TemplateConstantsV2::CorePalette::ACCENT_PURPLE, pill.getTopLeft(),
                                                 TemplateConstantsV2::CorePalette::ACCENT_PINK, pill.getBottomRight(),
                                                 false));
        g.drawRoundedRectangle (pill, CATEGORY_ITEM_CORNER, 1.0f);
    }

    // The margin is taken off both sides. A ticked item needs a wider one to clear the tick: with
    // h = 24 it is 29 and the text gets w - 58, without a tick w - 20.
    const int margin = isTicked ? h + 5 : 10;
    // The tick, the arrow and both texts use this colour, so it has to be set after the pill's
    // fill and gradient.
    g.setColour (textColour);

    if (isTicked)
    {
        // The tick sits in a box 4 px inside a square as high as the item. With h = 24, a and b
        // are both 16 and the stroke runs from (x + 7.2, y + 12) down to (x + 12, y + 16.8) and up
        // to (x + 16.8, y + 7.2).
        const int s = std::max (h, 8);
        const int a = s - 8;
        const int b = std::max (h - 8, 0);
        juce::Path tick;
        tick.startNewSubPath ((float) x + 4.0f + 0.2f * (float) a, (float) (y + 4 + b / 2));
        tick.lineTo ((float) (x + 4 + a / 2), (float) y + 4.0f + 0.8f * (float) b);
        tick.lineTo ((float) (x + s - 4) - 0.2f * (float) a, (float) y + 4.0f + 0.2f * (float) b);
        g.strokePath (tick, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    auto font = getPopupMenuFont();
    auto textArea = juce::Rectangle<int> (x + margin, y, std::max (w - 2 * margin, 0), std::max (h, 0));

    if (hasSubMenu)
    {
        // The arrow scales with the font and its tip lies 3 px inside the text area's right edge.
        const float arrowH = 0.6f * font.getAscent();
        const float tipX = (float) textArea.getRight() - 3.0f;
        const float midY = (float) textArea.getCentreY();
        juce::Path arrow;
        arrow.addTriangle (tipX - 0.6f * arrowH, midY - arrowH / 2.0f, tipX, midY, tipX - 0.6f * arrowH,
                           midY + arrowH / 2.0f);
        g.fillPath (arrow);
        // Cuts the arrow's strip off the text area so a long name cannot run under it; the min
        // keeps the cut within the width that is left.
        textArea.removeFromRight (std::min (textArea.getWidth(), (int) (arrowH + 5.0f)));
    }

    g.setFont (font);
    g.drawFittedText (TextCase::toUpper (text), textArea, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        // Three quarters of the item font's height, right-aligned in the right half of the item.
        // Using w - w / 2 as the width keeps the right edge exact for odd widths: 101 splits into
        // 50 and 51.
        g.setFont (font.withHeight (font.getHeight() * 0.75f));
        g.drawText (TextCase::toUpper (shortcutKeyText), x + w / 2, y, w - w / 2, h, juce::Justification::centredRight,
                    true);
    }
}

void TopBarPanel::PresetCategoryMenuLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g,
                                                                             const juce::Rectangle<int>& area,
                                                                             const juce::String& sectionName)
{
    g.setFont (getPopupMenuFont().boldened());
    g.setColour (TemplateConstantsV2::Text::HINT);
    // The 10 px inset equals the margin of an item without a tick, so headers and item names start
    // on the same vertical line.
    g.drawFittedText (TextCase::toUpper (sectionName), area.getX() + 10, area.getY() + 2,
                      std::max (area.getWidth() - 20, 0), std::max (area.getHeight() - 4, 0),
                      juce::Justification::centredLeft, 1);
}

// JUCE's default item sizing asks for this font too, so a new height changes the row sizes as well
// as the text.
juce::Font TopBarPanel::PresetCategoryMenuLookAndFeel::getPopupMenuFont()
{
    return AppFont::bold (CATEGORY_MENU_FONT_HEIGHT);
}
