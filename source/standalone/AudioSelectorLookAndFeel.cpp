/*
 * Paints the combo boxes, popup items and group outlines of the device selector and supplies its
 * fonts. Sizes come from the Metrics given at construction, while the drawing methods take their
 * colours straight from the palette at paint time. The colours set by applySelectorColours
 * therefore serve the parts that JUCE still draws itself, and changing one of them does not alter,
 * for example, the combo box outline drawn here.
 */
#include "standalone/AudioSelectorLookAndFeel.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/TextCase.h"

namespace
{
namespace TC = TemplateConstantsV2;

// Twice the 0.7 inset of the bounds in drawComboBox; change the two together.
constexpr float COMBO_BORDER_WIDTH = 1.4f;
constexpr float CHEVRON_STROKE = 1.5f;
// Applies to the left, right and bottom edges; the top comes from the metrics.
constexpr float GROUP_SIDE_INSET = 3.0f;
} // namespace

// setColour stores a copy of each colour, so this has to run again after the palette changes.
void AudioSelectorLookAndFeel::applySelectorColours (juce::uint8 popupBackgroundAlpha)
{
    setColour (juce::ComboBox::backgroundColourId, TC::CorePalette::DARK_PURPLE_BLACK);
    setColour (juce::ComboBox::textColourId, TC::Text::PRIMARY);
    setColour (juce::ComboBox::outlineColourId, TC::CorePalette::ACCENT_PURPLE);
    setColour (juce::ComboBox::arrowColourId, TC::Text::PRIMARY);
    setColour (juce::ComboBox::focusedOutlineColourId, TC::CorePalette::ACCENT_PINK);
    setColour (juce::PopupMenu::backgroundColourId, TC::CorePalette::NEAR_BLACK.withAlpha (popupBackgroundAlpha));
    setColour (juce::PopupMenu::textColourId, TC::Text::PRIMARY);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, TC::CorePalette::ACCENT_PINK);
    setColour (juce::PopupMenu::highlightedTextColourId, TC::Text::PRIMARY);
    setColour (juce::Label::textColourId, TC::Text::PRIMARY);
    setColour (juce::Label::backgroundColourId, TC::Button::TRANSPARENT_BG);
    setColour (juce::TextButton::buttonColourId, TC::CorePalette::DARK_PURPLE_BLACK);
    setColour (juce::TextButton::buttonOnColourId, TC::CorePalette::ACCENT_PINK);
    setColour (juce::TextButton::textColourOffId, TC::Text::PRIMARY);
    setColour (juce::TextButton::textColourOnId, TC::Text::PRIMARY);
    setColour (juce::ListBox::backgroundColourId, TC::CorePalette::DARK_PURPLE_BLACK);
    setColour (juce::ListBox::textColourId, TC::Text::PRIMARY);
    setColour (juce::ListBox::outlineColourId, TC::CorePalette::ACCENT_PURPLE);
    setColour (juce::ToggleButton::textColourId, TC::Text::PRIMARY);
    setColour (juce::ToggleButton::tickColourId, TC::CorePalette::ACCENT_PINK);
    setColour (juce::GroupComponent::outlineColourId, TC::CorePalette::ACCENT_PURPLE);
    setColour (juce::GroupComponent::textColourId, TC::Text::PRIMARY);
}

// The unnamed arguments are ignored: ticks, submenu arrows, shortcuts, icons and custom text
// colours are not drawn.
void AudioSelectorLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                                  bool isActive, bool isHighlighted, bool, bool,
                                                  const juce::String& text, const juce::String&, const juce::Drawable*,
                                                  const juce::Colour*)
{
    if (isSeparator)
    {
        g.setColour (TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x33));
        g.fillRect (juce::Rectangle<float> ((float) area.getX() + 5.0f,
                                            (float) area.getY() + (float) (area.getHeight() - 1) / 2.0f,
                                            (float) area.getWidth() - 10.0f, 1.0f));
        return;
    }

    // An inactive item gets no highlight even under the mouse, only text at half opacity. Both
    // branches leave the text colour set for the drawText call below.
    if (isHighlighted && isActive)
    {
        g.setColour (TC::CorePalette::ACCENT_PINK);
        g.fillRect (area);
        g.setColour (TC::Text::PRIMARY);
    }
    else
    {
        g.setColour (TC::Text::PRIMARY.withMultipliedAlpha (isActive ? 1.0f : 0.5f));
    }

    // The same font as getPopupMenuFont, which JUCE uses to measure the items. A change to one
    // belongs in the other too.
    g.setFont (AppFont::bold (metrics.itemFontHeight));
    g.drawText (TextCase::toUpper (text), area.withTrimmedLeft (10).withTrimmedRight (10),
                juce::Justification::centredLeft, true);
}

juce::Font AudioSelectorLookAndFeel::getPopupMenuFont()
{
    return AppFont::bold (metrics.itemFontHeight);
}

void AudioSelectorLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                             juce::ComboBox&)
{
    const auto w = (float) width;
    const auto h = (float) height;
    // The outline is centred on its path, so half its width is kept free on each side: a box 100
    // px wide is outlined from 0.7 to 99.3. jmax stops a tiny box from getting a negative size.
    const juce::Rectangle<float> bounds (0.7f, 0.7f, juce::jmax (0.0f, w - 1.4f), juce::jmax (0.0f, h - 1.4f));
    const auto radius = h / 2.0f;

    g.setColour (TC::CorePalette::DARK_PURPLE_BLACK);
    g.fillRoundedRectangle (bounds, radius);

    g.setGradientFill (
        juce::ColourGradient (TC::CorePalette::ACCENT_PURPLE, 0.0f, 0.0f, TC::CorePalette::ACCENT_PINK, w, h, false));
    g.drawRoundedRectangle (bounds, radius, COMBO_BORDER_WIDTH);

    // The chevron hangs from its right end. With a width of 100, an inset of 10 and a half width
    // of 4, its points lie at x = 82, 86 and 90, from 2 px above the middle to 3 px below it.
    const auto right = w - metrics.chevronRightInset;
    const auto half = metrics.chevronHalfWidth;
    juce::Path chevron;
    chevron.startNewSubPath (right - 2.0f * half, h / 2.0f - 2.0f);
    chevron.lineTo (right - half, h / 2.0f + 3.0f);
    chevron.lineTo (right, h / 2.0f - 2.0f);
    g.setColour (TC::Text::PRIMARY);
    g.strokePath (chevron, juce::PathStrokeType (CHEVRON_STROKE));
}

juce::Font AudioSelectorLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return AppFont::bold (metrics.itemFontHeight);
}

// Labels use the plain face, while combo box texts of the same height are bold.
juce::Font AudioSelectorLookAndFeel::getLabelFont (juce::Label&)
{
    return AppFont::plain (metrics.itemFontHeight);
}

void AudioSelectorLookAndFeel::drawGroupComponentOutline (juce::Graphics& g, int width, int height,
                                                          const juce::String& text, const juce::Justification&,
                                                          juce::GroupComponent&)
{
    const auto w = (float) width;
    const auto h = (float) height;
    const auto top = metrics.groupOutlineTop;
    const auto textHeight = metrics.groupTextHeight;
    const auto textWidth = text.isNotEmpty() ? AppFont::plain (textHeight).getStringWidthFloat (text) + 8.0f : 0.0f;

    g.setGradientFill (juce::ColourGradient (TC::CorePalette::ACCENT_PURPLE, GROUP_SIDE_INSET, top,
                                             TC::CorePalette::ACCENT_PINK, w - GROUP_SIDE_INSET, h - GROUP_SIDE_INSET,
                                             false));
    // With a size of 200 by 100 and a top of 10, the outline runs from x = 3 to 197 and from y =
    // 10 to 97.
    g.drawRect (juce::Rectangle<float> (GROUP_SIDE_INSET, top, w - 2.0f * GROUP_SIDE_INSET, h - GROUP_SIDE_INSET - top),
                1.0f);

    // Without a title the outline stays unbroken.
    if (text.isEmpty())
        return;

    // The title needs this order: the patch covers the outline behind it, so it comes after the
    // outline and before the text. It reaches 2 px beyond the text area on both sides.
    g.setColour (TC::DialogOverlay::BACKGROUND);
    g.fillRect (juce::Rectangle<float> (5.0f, 0.0f, textWidth + 4.0f, textHeight));
    g.setColour (TC::Text::PRIMARY);
    g.setFont (AppFont::bold (textHeight));
    g.drawText (text, juce::Rectangle<float> (7.0f, 0.0f, textWidth, textHeight), juce::Justification::centredLeft,
                true);
}
