/*
 * Paints a combo box's closed state and its popup's background and rows, with colours taken from
 * the palette on each call. No state is kept between calls, so they may come in any order. The
 * closed box takes its outline from pillArea, while the chevron scales with the whole box.
 */
#include "ui/graphs/spectrum/ArrowOnlyComboBoxLookAndFeel.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"

namespace
{
namespace Palette = TemplateConstantsV2;
constexpr float POPUP_FONT_HEIGHT = 14.0f;
} // namespace

juce::Rectangle<float> ArrowOnlyComboBoxLookAndFeel::pillArea (int width, int height) noexcept
{
    const auto outer = juce::Rectangle<float> ((float) width, (float) height).reduced (1.2f);
    // The height clamp matters for low boxes: a height of 5 leaves 2.6 after the reduction, and 4
    // less would be negative, so the pill gets height 0. A 30 × 20 box gives a pill at (1.2, 3.2)
    // of 27.6 × 13.6.
    return { outer.getX(), outer.getY() + 2.0f, std::max (outer.getWidth(), 0.0f),
             std::max (outer.getHeight() - 4.0f, 0.0f) };
}

void ArrowOnlyComboBoxLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                                 juce::ComboBox&)
{
    const auto pill = pillArea (width, height);
    const float corner = pill.getHeight() * 0.5f;

    g.setColour (Palette::Button::TRANSPARENT_BG);
    g.fillRoundedRectangle (pill, corner);

    juce::Path outline;
    outline.addRoundedRectangle (pill, corner);
    g.setColour (Palette::Graph::PILL_BUTTON_BORDER);
    g.strokePath (outline, juce::PathStrokeType (1.1f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    const float w = (float) width;
    const float h = (float) height;
    juce::Path chevron;
    // Two strokes meet at the tip: at 30 × 20 they run from (5.4, 7) and (24.6, 7) to (15, 13).
    chevron.startNewSubPath (0.18f * w, 0.35f * h);
    chevron.lineTo (0.5f * w, 0.65f * h);
    chevron.startNewSubPath (0.82f * w, 0.35f * h);
    chevron.lineTo (0.5f * w, 0.65f * h);
    g.setColour (Palette::Text::PRIMARY);
    g.strokePath (chevron, juce::PathStrokeType (2.0f));
}

void ArrowOnlyComboBoxLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (Palette::Graph::PILL_POPUP_BG);
    g.setColour (Palette::Graph::PILL_BUTTON_BORDER);
    g.drawRect (0, 0, width, height, 1);
}

void ArrowOnlyComboBoxLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                      bool isSeparator, bool, bool isHighlighted, bool, bool,
                                                      const juce::String& text, const juce::String&,
                                                      const juce::Drawable*, const juce::Colour*)
{
    if (isSeparator)
    {
        const auto line = area.reduced (5, 0);
        g.setColour (Palette::Graph::PILL_BUTTON_BORDER);
        g.fillRect (line.getX(), area.getY() + area.getHeight() / 2 - 1, line.getWidth(), 1);
        return;
    }

    if (isHighlighted)
    {
        g.setColour (Palette::Graph::PILL_POPUP_HIGHLIGHT);
        g.fillRect (area);
    }

    g.setColour (Palette::Text::PRIMARY);
    g.setFont (AppFont::plain (POPUP_FONT_HEIGHT));
    g.drawText (text, area.reduced (10, 0), juce::Justification::centredLeft, true);
}

// The same font drawPopupMenuItem draws with, so a width measured with it matches the text.
juce::Font ArrowOnlyComboBoxLookAndFeel::getPopupMenuFont()
{
    return AppFont::plain (POPUP_FONT_HEIGHT);
}
