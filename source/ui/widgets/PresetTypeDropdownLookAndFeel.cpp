/*
 * Draws a combo box and the popup list it opens. List entries arrive as plain strings, and a
 * string wrapped in dashes is turned into a heading at paint time, so the text itself carries the
 * row's kind. Field colours come from the colour ids stored in this look-and-feel, whereas the
 * list's colours are read from the palette at each paint. The sizes reported for rows and the
 * insets used to paint them depend on each other, as do the chevron's place and the width of the
 * field's label, so each pair has to change together.
 */
#include "ui/widgets/PresetTypeDropdownLookAndFeel.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/WidgetColours.h"

#include <cmath>

namespace
{
namespace T = TemplateConstantsV2;

constexpr float DROPDOWN_FONT_HEIGHT = 14.0f;
constexpr int BORDER_PX = 5;
constexpr int SEPARATOR_WIDTH = 50;
constexpr int FALLBACK_ITEM_HEIGHT = 26;
constexpr int TEXT_EXTRA_WIDTH = 40;
constexpr float LIST_RADIUS = 8.0f;
constexpr float FIELD_RADIUS = 4.0f;
constexpr const char* HEADER_MARK = "---";
} // namespace

bool PresetTypeDropdownLookAndFeel::isSectionHeader (const juce::String& text)
{
    // The two marks may overlap, so a bare "---" also counts as a header, with an empty label.
    return text.startsWith (HEADER_MARK) && text.endsWith (HEADER_MARK);
}

juce::String PresetTypeDropdownLookAndFeel::sectionHeaderLabel (const juce::String& text)
{
    // Cuts three characters from each end and then the spaces: "--- BASS ---" has 12 characters,
    // so 3 to 9 gives " BASS " and the label is "BASS". A text too short to leave anything between
    // the marks gives an empty label.
    return text.substring (3, text.length() - 3).trim();
}

void PresetTypeDropdownLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto w = (float) width;
    const auto h = (float) height;
    g.setColour (T::CorePalette::DARK_PURPLE_BLACK.withAlpha ((juce::uint8) 242));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, LIST_RADIUS);
    g.setGradientFill (
        juce::ColourGradient (T::CorePalette::ACCENT_PURPLE, 0.0f, 0.0f, T::CorePalette::ACCENT_PINK, w, h, false));
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), LIST_RADIUS, 1.5f);
}

// Paints one row as a header, a separator or a plain entry, in that order of precedence. The
// active, ticked and submenu flags, the shortcut, the icon and the custom text colour have no
// effect on the result.
void PresetTypeDropdownLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                       bool isSeparator, bool, bool isHighlighted, bool, bool,
                                                       const juce::String& text, const juce::String&,
                                                       const juce::Drawable*, const juce::Colour*)
{
    const int x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

    // Headers return before the highlight code, so they never get the pink plate, even under the
    // mouse.
    if (isSectionHeader (text))
    {
        g.setColour (T::DialogOverlay::POPUP_HEADER_TEXT.brighter (0.3f));
        g.setFont (getPopupMenuFont().boldened());
        g.drawText (sectionHeaderLabel (text),
                    juce::Rectangle<int> (x + 10, y, juce::jmax (w - 20, 0), juce::jmax (h, 0)),
                    juce::Justification::centredLeft, true);
        // True only when w is over 20, which keeps the width of the rule below positive.
        if (x + w - 10 > x + 10)
        {
            g.setColour (T::DialogOverlay::POPUP_SEPARATOR);
            g.fillRect (x + 10, y + h - 2, w - 20, 1);
        }
        return;
    }

    if (isSeparator)
    {
        g.setColour (T::DialogOverlay::POPUP_SEPARATOR);
        g.fillRect (x + 5, y + h / 2 - 1, juce::jmax (w - 10, 0), 1);
        return;
    }

    if (isHighlighted)
    {
        g.setColour (T::CorePalette::ACCENT_PINK);
        // The plate stays 2 px off the sides and 1 px off the top and bottom, so plates of
        // neighbouring rows would not touch: a 26 px row gets a 24 px plate.
        g.fillRoundedRectangle ((float) x + 2.0f, (float) y + 1.0f, (float) juce::jmax (w - 4, 0),
                                (float) juce::jmax (h - 2, 0), 5.0f);
    }
    g.setColour (isHighlighted ? T::Text::PRIMARY : T::Text::PRIMARY.withAlpha ((juce::uint8) 230));
    g.setFont (getPopupMenuFont());
    g.drawFittedText (text, juce::Rectangle<int> (x + 15, y, juce::jmax (w - 30, 0), juce::jmax (h, 0)),
                      juce::Justification::centredLeft, 1);
}

juce::Font PresetTypeDropdownLookAndFeel::getPopupMenuFont()
{
    return AppFont::plain (DROPDOWN_FONT_HEIGHT);
}

void PresetTypeDropdownLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                               int standardMenuItemHeight, int& idealWidth,
                                                               int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = SEPARATOR_WIDTH;
        idealHeight = standardMenuItemHeight / 2;
        return;
    }

    // The entry text is inset by 15 px on each side when painted, so the extra 40 px leaves 10 to
    // spare: a text 61.2 px wide asks for 62 + 40 = 102. Headers are measured with their dashes,
    // although these are not drawn.
    idealWidth = (int) std::ceil (getPopupMenuFont().getStringWidthFloat (text)) + TEXT_EXTRA_WIDTH;
    // A standard height of zero or less means that none was given.
    idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight : FALLBACK_ITEM_HEIGHT;
}

int PresetTypeDropdownLookAndFeel::getPopupMenuBorderSize()
{
    return BORDER_PX;
}

void PresetTypeDropdownLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int, int,
                                                  int, int, juce::ComboBox&)
{
    const auto w = (float) width;
    const auto h = (float) height;
    // This looks the colour up in the look-and-feel, not in the box, so a colour set on a single
    // combo box is not used here.
    g.setColour (findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, FIELD_RADIUS);
    g.setColour (findColour (isButtonDown ? juce::ComboBox::focusedOutlineColourId : juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), FIELD_RADIUS, 1.0f);

    // The chevron spans w - 22 to w - 8 with its tip at w - 15; in a field 200 px wide that is 178
    // to 192, with the tip at 185.
    const juce::Point<float> anchor (w - 25.0f, h * 0.5f);
    juce::Path chevron;
    chevron.startNewSubPath (anchor + juce::Point<float> (3.0f, -2.0f));
    chevron.lineTo (anchor + juce::Point<float> (10.0f, 3.0f));
    chevron.lineTo (anchor + juce::Point<float> (17.0f, -2.0f));
    g.setColour (
        WidgetColours::withAlphaFraction (findColour (juce::ComboBox::arrowColourId), isButtonDown ? 1.0f : 0.6f));
    g.strokePath (chevron, juce::PathStrokeType (1.5f));
}

void PresetTypeDropdownLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label ends at 8 + w - 30 = w - 22, exactly where the chevron starts, so long text does
    // not run under it.
    label.setBounds (8, 1, box.getWidth() - 30, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
}

juce::PopupMenu::Options PresetTypeDropdownLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box,
                                                                                        juce::Label& label)
{
    // With a parent component the list opens inside the top-level component instead of in a
    // desktop window of its own, and the target places it against the box.
    return juce::LookAndFeel_V4::getOptionsForComboBoxPopupMenu (box, label)
        .withParentComponent (box.getTopLevelComponent())
        .withTargetComponent (&box);
}
