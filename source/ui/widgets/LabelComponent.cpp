/*
 * Shows one line of themed text through a child label and works out how tall that text is when
 * wrapped to a width. Both constructors go through the same setup, and later text or colour
 * changes push the new value into the child, mark the cached layout stale and repaint. Theme
 * refreshes re-derive the colour from the role and alpha that the last colour change recorded.
 * Height queries build the wrapped layout on demand and reuse it while text, width and colour stay
 * the same.
 */
#include "ui/widgets/LabelComponent.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/WidgetColours.h"

#include <cmath>

namespace
{
constexpr float LABEL_FONT_HEIGHT = 12.0f;
} // namespace

LabelComponent::LabelComponent()
{
    initialise ("Label");
}

LabelComponent::LabelComponent (const juce::String& text)
{
    initialise (text);
}

void LabelComponent::initialise (const juce::String& text)
{
    textColour = TemplateConstantsV2::Text::PRIMARY;
    font = AppFont::make (LABEL_FONT_HEIGHT, juce::Font::bold | juce::Font::underlined);
    addAndMakeVisible (label);
    label.setFont (font);
    label.setColour (juce::Label::textColourId, textColour);
    label.setJustificationType (justification);
    label.setText (text, juce::dontSendNotification);
}

void LabelComponent::setText (const juce::String& text)
{
    if (label.getText() == text)
        return;

    label.setText (text, juce::dontSendNotification);
    layoutDirty = true;
    repaint();
}

// Searches the palette roles in order, so the lowest-numbered role wins if two share a colour.
// Alpha is left out of the comparison and kept as a fraction: PRIMARY at alpha 51 becomes role 1
// with 0.2, and a theme change then yields the new PRIMARY at that fraction. A colour that matches
// no role stays explicit.
void LabelComponent::setTextColour (juce::Colour colour)
{
    if (colour == textColour)
        return;

    roleAlpha = (float) colour.getAlpha() / 255.0f;
    colourRole = explicitColour;
    for (int role = primaryText; role <= accentPink; ++role)
        if (roleColour (role).withAlpha ((juce::uint8) 255) == colour.withAlpha ((juce::uint8) 255))
        {
            colourRole = role;
            break;
        }
    applyTextColour (colour);
}

void LabelComponent::refreshThemeColours()
{
    if (colourRole == explicitColour)
        return;

    const auto colour = WidgetColours::withAlphaFraction (roleColour (colourRole), roleAlpha);
    if (colour != textColour)
        applyTextColour (colour);
}

// The colour is baked into the cached layout's runs, so a colour change alone has to mark it
// stale.
void LabelComponent::applyTextColour (juce::Colour colour)
{
    textColour = colour;
    label.setColour (juce::Label::textColourId, colour);
    layoutDirty = true;
    repaint();
}

juce::Colour LabelComponent::roleColour (int role)
{
    namespace T = TemplateConstantsV2;
    switch (role)
    {
        case primaryText: return T::Text::PRIMARY;
        case secondaryText: return T::Text::SECONDARY;
        case hintText: return T::Text::HINT;
        case labelText: return T::Text::LABEL;
        case accentPink: return T::CorePalette::ACCENT_PINK;
        default: return {};
    }
}

int LabelComponent::getPreferredHeightForWidth (int width) const
{
    return (int) std::ceil (getWrappedLayout (width).getHeight());
}

// The returned reference points at the single cache, so a later call with another width or text
// overwrites what it shows.
const juce::TextLayout& LabelComponent::getWrappedLayout (int width) const
{
    // A width of 0 or less is laid out as 1 pixel.
    const int layoutWidth = juce::jmax (width, 1);
    const auto text = label.getText();
    if (! layoutDirty && layoutWidth == cachedWidth && text == cachedText)
        return cachedLayout;

    juce::AttributedString attributed;
    attributed.setJustification (justification);
    attributed.setWordWrap (juce::AttributedString::byWord);
    attributed.setReadingDirection (juce::AttributedString::natural);
    // The factor becomes extra space between lines: 0.45 × 12 gives 5.4 pixels.
    attributed.setLineSpacing (juce::jmax (0.0f, (lineSpacingFactor - 1.0f) * font.getHeight()));

    const auto boldFont = font.withStyle (font.getStyleFlags() | juce::Font::bold);
    bool bold = false;
    juce::String run;
    const auto flush = [&]
    {
        if (run.isNotEmpty())
            attributed.append (run, bold ? boldFont : font, textColour);
        run.clear();
    };

    // "**" toggles bold and is not shown; a lone asterisk is text.
    for (int i = 0; i < text.length(); ++i)
    {
        if (text[i] == '*' && i + 1 < text.length() && text[i + 1] == '*')
        {
            // The pending run is flushed before the switch, since flush picks its font from the
            // current state. "a**b**c" gives the runs a, b and c, the last from the flush after
            // the loop.
            flush();
            bold = ! bold;
            ++i;
            continue;
        }
        run += juce::String::charToString (text[i]);
    }
    flush();

    cachedLayout.createLayout (attributed, (float) layoutWidth);
    cachedText = text;
    cachedWidth = layoutWidth;
    layoutDirty = false;
    return cachedLayout;
}

void LabelComponent::resized()
{
    label.setBounds (getLocalBounds());
}
