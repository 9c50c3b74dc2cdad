/*
 * Draws text editors and combo boxes as rounded pills with a gradient outline, and combo boxes
 * also get a small triangle. The drawing methods share getPillArea, which keeps fill and outline
 * on the same shape, and they take fill, outline and arrow colours straight from the palette. The
 * colour table written by refreshThemeColours serves what is not drawn here, such as text, caret
 * and popup menus. It must be written again after a palette change.
 */
#include "ui/navigation/ManualDialogLookAndFeel.h"

#include "theme/TemplateConstantsV2.h"

namespace
{
// Half the outline thickness. A stroke is centred on its path, so this inset keeps the outer half
// of the line inside the component instead of clipping it.
constexpr float PILL_INSET = 0.7f;
constexpr float PILL_OUTLINE_THICKNESS = 1.4f;
constexpr float ARROW_MARGIN = 8.0f;
constexpr float ARROW_HALF_HEIGHT = 3.0f;
constexpr juce::uint8 EDITOR_HIGHLIGHT_ALPHA = 0x66;

// Strokes the outline with a gradient from the top left corner to the bottom right. The radius h /
// 2 is slightly more than half the inset pill's height, and JUCE limits it to that half: for h =
// 30 the pill is 28.6 high and the ends use 14.3.
void strokePill (juce::Graphics& g, float w, float h, bool hover)
{
    namespace Overlay = TemplateConstantsV2::DialogOverlay;
    g.setGradientFill (juce::ColourGradient (hover ? Overlay::COMBO_HOVER_BORDER_1 : Overlay::COMBO_BORDER_1, 0.0f,
                                             0.0f, hover ? Overlay::COMBO_HOVER_BORDER_2 : Overlay::COMBO_BORDER_2, w,
                                             h, false));
    g.drawRoundedRectangle (ManualDialogLookAndFeel::getPillArea (w, h), h / 2.0f, PILL_OUTLINE_THICKNESS);
}
} // namespace

ManualDialogLookAndFeel::ManualDialogLookAndFeel()
{
    refreshThemeColours();
}

juce::Rectangle<float> ManualDialogLookAndFeel::getPillArea (float w, float h)
{
    return { PILL_INSET, PILL_INSET, juce::jmax (0.0f, w - 2.0f * PILL_INSET),
             juce::jmax (0.0f, h - 2.0f * PILL_INSET) };
}

juce::Path ManualDialogLookAndFeel::getArrow (float w, float h)
{
    // The arrow sits in a square of the shorter side at the right end. For 120 by 30, s is 30, x0
    // is 98, m is 14 and c is 15, giving the corners (98, 12), (105, 18) and (112, 12).
    const float s = juce::jmin (w, h);
    const float x0 = w - s + ARROW_MARGIN;
    const float m = juce::jmax (0.0f, s - 2.0f * ARROW_MARGIN);
    const float c = juce::jmax (0.0f, h - 2.0f * ARROW_MARGIN) / 2.0f + ARROW_MARGIN;
    juce::Path arrow;
    arrow.addTriangle (x0, c - ARROW_HALF_HEIGHT, x0 + m / 2.0f, c + ARROW_HALF_HEIGHT, x0 + m, c - ARROW_HALF_HEIGHT);
    return arrow;
}

void ManualDialogLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor&)
{
    const float h = (float) height;
    g.setColour (TemplateConstantsV2::DialogOverlay::COMBO_FILL);
    g.fillRoundedRectangle (getPillArea ((float) width, h), h / 2.0f);
}

void ManualDialogLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // An editor shows the hover gradient for keyboard focus, not for the pointer; true also counts
    // focus held by a child.
    strokePill (g, (float) width, (float) height, editor.hasKeyboardFocus (true));
}

void ManualDialogLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int, int, int,
                                            int, juce::ComboBox& box)
{
    const float w = (float) width, h = (float) height;
    g.setColour (TemplateConstantsV2::DialogOverlay::COMBO_FILL);
    g.fillRoundedRectangle (getPillArea (w, h), h / 2.0f);
    // Passing true includes the box's children, so the outline stays lit while the pointer is over
    // the label inside it.
    strokePill (g, w, h, box.isMouseOver (true) || isButtonDown);

    g.setColour (TemplateConstantsV2::DialogOverlay::COMBO_ARROW);
    g.fillPath (getArrow (w, h));
}

void ManualDialogLookAndFeel::refreshThemeColours()
{
    namespace Palette = TemplateConstantsV2;
    const auto transparent = Palette::Button::TRANSPARENT_BG;

    setColour (juce::ComboBox::backgroundColourId, Palette::DialogOverlay::COMBO_FILL);
    setColour (juce::ComboBox::textColourId, Palette::Text::PRIMARY);
    // The outline ids are transparent because strokePill draws the only outline wanted.
    setColour (juce::ComboBox::outlineColourId, transparent);
    setColour (juce::ComboBox::arrowColourId, Palette::DialogOverlay::COMBO_ARROW);
    setColour (juce::TextEditor::backgroundColourId, Palette::DialogOverlay::COMBO_FILL);
    setColour (juce::TextEditor::textColourId, Palette::Text::PRIMARY);
    setColour (juce::TextEditor::outlineColourId, transparent);
    setColour (juce::TextEditor::highlightColourId,
               Palette::CorePalette::ACCENT_PURPLE.withAlpha (EDITOR_HIGHLIGHT_ALPHA));
    setColour (juce::TextEditor::highlightedTextColourId, Palette::Text::PRIMARY);
    setColour (juce::CaretComponent::caretColourId, Palette::Text::PRIMARY);
    setColour (juce::PopupMenu::backgroundColourId, Palette::CorePalette::DARK_PURPLE_BLACK);
    setColour (juce::PopupMenu::textColourId, Palette::Text::PRIMARY);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, Palette::CorePalette::ACCENT_PURPLE);
    setColour (juce::PopupMenu::highlightedTextColourId, Palette::Text::PRIMARY);
}
