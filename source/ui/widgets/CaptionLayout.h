#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/**
    Lays a caption out in its box so that it is read whole: on one line when it fits, else wrapped
    at word boundaries into as many lines as the box holds, the font shrinking until every line
    fits. A word is never split: one longer than the line shrinks (and, past the smallest size, is
    narrowed). Japanese and Chinese text, which has no spaces, breaks between characters as its
    line-breaking rules allow: not inside a run of katakana (a loan word), not before small kana,
    the prolonged sound mark or closing punctuation, and not after an opening bracket.

    Caption labels (CaptionLabel) draw through it. Measuring needs the product's typeface: message
    thread only.
*/
namespace CaptionLayout
{
/** Smallest font height a caption shrinks to before it is narrowed instead. */
inline constexpr float MIN_FONT_HEIGHT = 6.0f;
/** Step of the shrinking, in pixels of font height. */
inline constexpr float SHRINK_STEP = 0.25f;

/** Whether a line may end between two adjacent characters that no space separates. */
bool mayBreakBetween (juce::juce_wchar before, juce::juce_wchar after) noexcept;

/** One unbreakable piece of a line: a word, or a run of Japanese text no line may divide. */
struct Piece
{
    juce::String text;
    /** A space stood before it (the space is kept when the piece continues a line). */
    bool spaceBefore = false;
};

/** The pieces of one line of text (no line breaks in it), in order. */
std::vector<Piece> splitIntoPieces (const juce::String& line);

/** The text's lines at a width: explicit line breaks are kept; pieces join a line while it stays
    within the width; a piece wider than the width stands alone on its line. */
juce::StringArray wrap (const juce::String& text, const juce::Font& font, float width);

/** The line split into two lines at the break between pieces that makes the longer line
    shortest at the font; a line of one piece comes back whole, as one line. */
juce::StringArray splitInTwo (const juce::String& line, const juce::Font& font);

/** What fit decided. */
struct Layout
{
    juce::StringArray lines;
    float fontHeight = 0.0f;
    /** Below 1 only when even the smallest size is too wide: the lines are narrowed by it. */
    float horizontalScale = 1.0f;
};

/** The largest font height, from the font's own down to MIN_FONT_HEIGHT in steps of SHRINK_STEP,
    at which the wrapped text fits the area: every line within the width, and the lines within the
    height (one line a font height) and within maxLines when it is above 0. Two lines are split
    where they come out most even. At the smallest size
    the lines are narrowed to the width and, when there are too many, re-wrapped wider so that
    their number fits. A text that fits as it stands keeps the font. */
Layout fit (const juce::String& text, const juce::Font& font, juce::Rectangle<float> area, int maxLines = 0);

/** The glyphs of a layout in the area: each line placed by the justification's horizontal flags,
    the block of lines by its vertical ones. */
void arrange (juce::GlyphArrangement& glyphs, const Layout& layout, const juce::Font& font, juce::Rectangle<float> area,
              juce::Justification justification);

/** Fits, arranges and draws the text in the graphics context's current colour. */
void draw (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Rectangle<int> area,
           juce::Justification justification, int maxLines = 0);
} // namespace CaptionLayout
