/*
 * Measures and paints through one layout helper, so both break lines alike when given the same
 * font and width.
 */
#include "services/WrappedTextLabel.h"

namespace
{
/** The text laid out from (x, top) with its first baseline one ascent below the top. */
juce::GlyphArrangement layOut (const juce::String& text, const juce::Font& font, float x, float top, float width,
                               juce::Justification justification)
{
    juce::GlyphArrangement glyphs;
    // A width below 1, as when borders exceed the label, is laid out as 1. Vertical placement is
    // left to paint().
    glyphs.addJustifiedText (font, text, x, top + font.getAscent(), juce::jmax (1.0f, width),
                             justification.getOnlyHorizontalFlags());
    return glyphs;
}
} // namespace

float WrappedTextLabel::measureHeight (const juce::String& text, const juce::Font& font, float width)
{
    if (text.isEmpty())
        return 0.0f;

    auto glyphs = layOut (text, font, 0.0f, 0.0f, width, juce::Justification::left);

    // Guards the index of the last glyph below.
    if (glyphs.getNumGlyphs() == 0)
        return 0.0f;

    // With ascent 12, height 15 and the last baseline at 27, the result is 27 - 12 + 15 = 30.
    const auto lastBaseline = glyphs.getGlyph (glyphs.getNumGlyphs() - 1).getBaselineY();
    return lastBaseline - font.getAscent() + font.getHeight();
}

void WrappedTextLabel::paint (juce::Graphics& g)
{
    g.fillAll (findColour (backgroundColourId));

    // The open editor shows the text itself.
    if (isBeingEdited())
        return;

    const auto area = getBorderSize().subtractedFrom (getLocalBounds()).toFloat();
    const auto labelFont = getFont();
    auto glyphs = layOut (getText(), labelFont, area.getX(), area.getY(), area.getWidth(), getJustificationType());

    if (getJustificationType().testFlags (juce::Justification::verticallyCentred))
    {
        const auto used = measureHeight (getText(), labelFont, area.getWidth());
        // Height 50 with 30 used moves all glyphs down by 10; text taller than the area stays at
        // the top.
        glyphs.moveRangeOfGlyphs (0, -1, 0.0f, juce::jmax (0.0f, (area.getHeight() - used) * 0.5f));
    }

    const auto alpha = isEnabled() ? 1.0f : 0.5f;
    g.setColour (findColour (textColourId).withMultipliedAlpha (alpha));

    const juce::Graphics::ScopedSaveState state (g);
    // Keeps overflowing lines out of the border until the saved state is restored.
    g.reduceClipRegion (area.getSmallestIntegerContainer());
    glyphs.draw (g);
}
