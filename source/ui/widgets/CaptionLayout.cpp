/*
 * Turns a caption into placed glyphs: fit chooses a font height and the lines, arrange positions
 * them, and draw runs both and paints the result. fit works by trial, wrapping and measuring the
 * whole text afresh at each height until the lines pass. wrap and splitInTwo both break only
 * between the pieces splitIntoPieces returns, so they agree on where a line may end. A Layout
 * carries the font's height but not the font, so arrange must be given the font that fit measured
 * with.
 */
#include "ui/widgets/CaptionLayout.h"

#include <cmath>
#include <limits>

namespace
{
// Slack in pixels for rounding in measured widths. wrap and linesFit both allow it, so a line that
// wrap accepted is not refused afterwards.
constexpr float LINE_WIDTH_TOLERANCE = 0.01f;
constexpr float REWRAP_GROWTH = 1.1f;
// Stops the widening in fit, after a growth of about 445 times (1.1 to the power 64). Text with
// more explicit line breaks than the box holds lines never gets down to that number, however wide
// the wrap.
constexpr int MAX_REWRAPS = 64;

bool isKatakana (juce::juce_wchar c) noexcept
{
    return (c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}

bool isCjk (juce::juce_wchar c) noexcept
{
    return (c >= 0x3000 && c <= 0x30FF)     // punctuation, hiragana, katakana
           || (c >= 0x31F0 && c <= 0x31FF)  // katakana extensions
           || (c >= 0x3400 && c <= 0x4DBF)  // ideographs, extension A
           || (c >= 0x4E00 && c <= 0x9FFF)  // ideographs
           || (c >= 0xF900 && c <= 0xFAFF)  // compatibility ideographs
           || (c >= 0xFF00 && c <= 0xFFEF); // full- and half-width forms
}

bool mayNotStartALine (juce::juce_wchar c) noexcept
{
    static const juce::String closing = juce::String::fromUTF8 (
        "\xe3\x80\x81\xe3\x80\x82\xef\xbc\x8c\xef\xbc\x8e\xe3\x83\xbb\xef\xbc\x9a\xef\xbc\x9b\xef\xbc\x9f\xef\xbc\x81"
        "\xe3\x83\xbc\xef\xbc\x89\xe3\x80\x8d\xe3\x80\x8f\xe3\x80\x91\xe3\x80\x95\xe3\x80\x89\xe3\x80\x8b"
        "\xe3\x81\x81\xe3\x81\x83\xe3\x81\x85\xe3\x81\x87\xe3\x81\x89\xe3\x81\xa3\xe3\x82\x83\xe3\x82\x85\xe3\x82\x87"
        "\xe3\x82\x8e\xe3\x82\xa1\xe3\x82\xa3\xe3\x82\xa5\xe3\x82\xa7\xe3\x82\xa9\xe3\x83\x83\xe3\x83\xa3\xe3\x83\xa5"
        "\xe3\x83\xa7\xe3\x83\xae\xe3\x83\xb5\xe3\x83\xb6\xe3\x80\x85\xe3\x82\x9d\xe3\x82\x9e\xe3\x83\xbd\xe3\x83\xbe"
        ")]},.!?:;%/");
    return closing.containsChar (c);
}

bool mayNotEndALine (juce::juce_wchar c) noexcept
{
    static const juce::String opening = juce::String::fromUTF8 (
        "\xef\xbc\x88\xe3\x80\x8c\xe3\x80\x8e\xe3\x80\x90\xe3\x80\x94\xe3\x80\x88\xe3\x80\x8a([{");
    return opening.containsChar (c);
}

float widthOf (const juce::Font& font, const juce::String& text)
{
    return font.getStringWidthFloat (text);
}

bool linesFit (const juce::StringArray& lines, const juce::Font& font, float width)
{
    for (const auto& line : lines)
        if (widthOf (font, line) > width + LINE_WIDTH_TOLERANCE)
            return false;

    return true;
}

int linesTheHeightHolds (float height, float fontHeight, int maxLines)
{
    // The small addition keeps an exact multiple from being floored to one line fewer when the
    // division lands just below it. A height of 30 at font height 12 gives 2.5, so 2 lines; a box
    // lower than one line still counts as holding one.
    const auto held = juce::jmax (1, (int) std::floor (height / fontHeight + 1.0e-4f));
    return maxLines > 0 ? juce::jmin (held, maxLines) : held;
}
} // namespace

namespace CaptionLayout
{
bool mayBreakBetween (juce::juce_wchar before, juce::juce_wchar after) noexcept
{
    if (juce::CharacterFunctions::isWhitespace (before) || juce::CharacterFunctions::isWhitespace (after))
        return false;

    // Tested ahead of the scripts, because the last line alone would allow a break between an
    // ideograph and the closing mark that follows it.
    if (mayNotStartALine (after) || mayNotEndALine (before))
        return false;

    // A run of katakana is one (loan) word; the middle dot separates such words.
    if (isKatakana (before) && isKatakana (after))
        return before == 0x30FB;

    // One CJK side is enough, so a Latin word may part from an ideograph beside it, while two
    // Latin letters stay together. The katakana ranges lie inside isCjk, which is why their test
    // has to come first.
    return isCjk (before) || isCjk (after);
}

std::vector<Piece> splitIntoPieces (const juce::String& line)
{
    std::vector<Piece> pieces;
    juce::String current;
    bool spaceBefore = false, pendingSpace = false;
    juce::juce_wchar previous = 0;

    const auto finish = [&]
    {
        // Runs of spaces, and spaces at either end of the line, reach this with nothing collected
        // and so leave no empty pieces.
        if (current.isNotEmpty())
            pieces.push_back ({ current, spaceBefore });
        current.clear();
    };

    for (auto p = line.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (juce::CharacterFunctions::isWhitespace (c))
        {
            finish();
            pendingSpace = true;
            previous = c;
            continue;
        }

        if (current.isNotEmpty() && mayBreakBetween (previous, c))
            finish();

        if (current.isEmpty())
        {
            // spaceBefore belongs to the piece now being collected, pendingSpace to the one still
            // to come. Spaces at the start of the line are dropped, as no piece precedes them: "
            // Low Cut" gives "Low" without a space before it and "Cut" with one.
            spaceBefore = pendingSpace && ! pieces.empty();
            pendingSpace = false;
        }

        current += c;
        previous = c;
    }

    finish();
    return pieces;
}

juce::StringArray wrap (const juce::String& text, const juce::Font& font, float width)
{
    juce::StringArray lines;

    for (const auto& paragraph : juce::StringArray::fromLines (text))
    {
        const auto pieces = splitIntoPieces (paragraph);
        juce::String line;

        for (const auto& piece : pieces)
        {
            if (line.isEmpty())
            {
                // The first piece is taken unmeasured, since it cannot be broken further. If it is
                // too wide, linesFit fails in fit and the font shrinks.
                line = piece.text;
                continue;
            }

            // A run of whitespace comes back as one space, and only inside a line: a piece that
            // starts a new line is added without it.
            const auto joined = line + (piece.spaceBefore ? " " : "") + piece.text;

            if (widthOf (font, joined) <= width + LINE_WIDTH_TOLERANCE)
            {
                line = joined;
            }
            else
            {
                lines.add (line);
                line = piece.text;
            }
        }

        // Adds the paragraph's last line, or an empty one for a blank paragraph, so that blank
        // lines still count towards the height.
        lines.add (line);
    }

    return lines;
}

juce::StringArray splitInTwo (const juce::String& line, const juce::Font& font)
{
    const auto pieces = splitIntoPieces (line);
    if (pieces.size() < 2)
        return { line.trim() };

    const auto join = [&pieces] (size_t start, size_t end)
    {
        juce::String joined;
        for (auto i = start; i < end; ++i)
            joined << (i > start && pieces[i].spaceBefore ? " " : "") << pieces[i].text;
        return joined;
    };

    juce::StringArray best;
    float bestWidth = std::numeric_limits<float>::max();

    // Tries each break and keeps the one whose wider half is narrowest; the earliest wins a tie.
    // Unspaced pieces 30, 20 and 40 wide give 60 for the first break and 50 for the second, so the
    // second is taken.
    for (size_t split = 1; split < pieces.size(); ++split)
    {
        const auto first = join (0, split);
        const auto second = join (split, pieces.size());
        const auto widest = juce::jmax (widthOf (font, first), widthOf (font, second));

        if (widest < bestWidth)
        {
            bestWidth = widest;
            best = { first, second };
        }
    }

    return best;
}

Layout fit (const juce::String& text, const juce::Font& font, juce::Rectangle<float> area, int maxLines)
{
    const auto width = juce::jmax (0.0f, area.getWidth());
    const auto height = juce::jmax (0.0f, area.getHeight());
    const auto startHeight = font.getHeight();

    // As it stands: every explicit line fits.
    {
        // These lines are not wrapped, so their spacing stays as written, where wrap would
        // collapse it.
        const auto lines = juce::StringArray::fromLines (text);
        if (lines.size() <= linesTheHeightHolds (height, startHeight, maxLines) && linesFit (lines, font, width))
            return { lines, startHeight, 1.0f };
    }

    // A font already smaller than MIN_FONT_HEIGHT is its own floor, so fitting never enlarges it.
    const auto smallest = juce::jmin (startHeight, MIN_FONT_HEIGHT);

    // Ends without a condition because the height reaches the floor and that pass returns either
    // way. A font of height 7 is tried at 7, 6.75, 6.5, 6.25 and 6.
    for (int step = 0;; ++step)
    {
        const auto fontHeight = juce::jmax (smallest, startHeight - SHRINK_STEP * (float) step);
        const auto sized = font.withHeight (fontHeight);
        auto lines = wrap (text, sized, width);
        const auto held = linesTheHeightHolds (height, fontHeight, maxLines);

        // Two lines of about equal length read better than a long one over a short one.
        if (lines.size() == 2 && ! text.containsAnyOf ("\r\n"))
            lines = splitInTwo (text, sized);

        // splitInTwo knows nothing of the width, so its lines are measured here. It cannot spoil a
        // fit: wrap's own two lines are among the splits it compares, and its wider line is never
        // wider than theirs.
        if (lines.size() <= held && linesFit (lines, sized, width))
            return { lines, fontHeight, 1.0f };

        if (fontHeight > smallest)
            continue;

        // The smallest size and still too much: fewer, wider lines, narrowed to the width.
        auto wrapWidth = juce::jmax (width, 1.0f);
        for (int attempt = 0; lines.size() > held && attempt < MAX_REWRAPS; ++attempt)
        {
            // Grows from at least 1 pixel, as a width of 0 would stay 0. From 40 the widths tried
            // are 44, 48.4, 53.24 and so on.
            wrapWidth *= REWRAP_GROWTH;
            lines = wrap (text, sized, wrapWidth);
        }

        float widest = 0.0f;
        for (const auto& line : lines)
            widest = juce::jmax (widest, widthOf (sized, line));

        // One factor, taken from the widest line, serves all of them, so the letters keep the same
        // proportions from line to line. A widest line of 50 in a width of 40 gives 0.8.
        return { lines, fontHeight, widest > width && widest > 0.0f ? width / widest : 1.0f };
    }
}

void arrange (juce::GlyphArrangement& glyphs, const Layout& layout, const juce::Font& font, juce::Rectangle<float> area,
              juce::Justification justification)
{
    const auto sized = font.withHeight (layout.fontHeight);
    const auto lineHeight = sized.getHeight();
    const auto blockHeight = lineHeight * (float) layout.lines.size();

    // With neither the bottom nor the top flag set, the block is centred: two lines of height 12
    // in an area 40 high start 8 below its top.
    float top = area.getY();
    if (justification.testFlags (juce::Justification::bottom))
        top = area.getBottom() - blockHeight;
    else if (! justification.testFlags (juce::Justification::top))
        top = area.getY() + (area.getHeight() - blockHeight) * 0.5f;

    for (int i = 0; i < layout.lines.size(); ++i)
    {
        const auto start = glyphs.getNumGlyphs();
        // Laid out from x = 0 and moved into place last, once the narrowed width is known. The y
        // given is the baseline, one ascent below the line's top.
        glyphs.addLineOfText (sized, layout.lines[i], 0.0f, top + lineHeight * (float) i + sized.getAscent());
        const auto count = glyphs.getNumGlyphs() - start;
        // A blank line has no glyphs to move, but its index still leaves its height free.
        if (count == 0)
            continue;

        if (layout.horizontalScale < 1.0f)
            glyphs.stretchRangeOfGlyphs (start, count, layout.horizontalScale);

        // Measured as fit measured it, so the widest of the narrowed lines comes out exactly as
        // wide as the area.
        const auto lineWidth = widthOf (sized, layout.lines[i]) * layout.horizontalScale;
        float x = area.getX();
        if (justification.testFlags (juce::Justification::right))
            x = area.getRight() - lineWidth;
        else if (justification.testFlags (juce::Justification::horizontallyCentred))
            x = area.getX() + (area.getWidth() - lineWidth) * 0.5f;

        glyphs.moveRangeOfGlyphs (start, count, x, 0.0f);
    }
}

void draw (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Rectangle<int> area,
           juce::Justification justification, int maxLines)
{
    if (text.isEmpty() || area.isEmpty())
        return;

    const auto bounds = area.toFloat();
    juce::GlyphArrangement glyphs;
    arrange (glyphs, fit (text, font, bounds, maxLines), font, bounds, justification);
    glyphs.draw (g);
}
} // namespace CaptionLayout
