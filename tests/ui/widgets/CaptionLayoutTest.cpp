/*
 * Covers how a caption is made to fit its box: where a line may break, how text is cut into
 * pieces, and what gives way when room is short. The expected order is to wrap between pieces,
 * then to lower the font height, and to narrow the glyphs only once the smallest height is
 * reached. The layout tests check the computed lines and sizes first and then arrange real glyphs
 * from the same layout, so that a layout which looks right in numbers but draws outside its box
 * also fails.
 */
#include "support/GuiTest.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/CaptionLayout.h"

#include <gtest/gtest.h>

namespace CaptionLayoutTests
{
class CaptionLayoutTest : public TessaryTest::GuiTest
{
};

TEST (CaptionLayout, LinesBreakBetweenWordsAndWhereJapaneseAllows)
{
    const struct
    {
        const char* before;
        const char* after;
        bool mayBreak;
    } rows[] = {
        { "A", "B", false },   // inside a Latin word
        { "Я", "Б", false },   // inside a Cyrillic word
        { "有", "効", true },  // between kanji
        { "ー", "有", true },  // after a katakana word
        { "ル", "タ", false }, // inside a katakana word
        { "ル", "ー", false }, // before the prolonged sound mark
        { "す", "。", false }, // before closing punctuation
        { "（", "有", false }, // after an opening bracket
        { "有", "っ", false }, // before a small kana
        { "・", "ド", true },  // after the middle dot between loan words
        { "S", "有", true },   // from Latin into Japanese
        { "A", " ", false },   // spaces are breaks of their own
    };
    // The literals are UTF-8 and most of these characters take several bytes, so they are decoded
    // before the first character is taken; indexing the raw bytes would yield a fragment.
    for (const auto& row : rows)
        EXPECT_EQ (CaptionLayout::mayBreakBetween (juce::String::fromUTF8 (row.before)[0],
                                                   juce::String::fromUTF8 (row.after)[0]),
                   row.mayBreak)
            << row.before << row.after;

    // The two spaces after PEAK collapse into one flag on the next piece, shown as "+" below. The
    // katakana word stays whole while the two kanji after it become separate pieces, because a
    // line may break between them.
    const auto pieces = CaptionLayout::splitIntoPieces (juce::String::fromUTF8 ("PEAK  SMOOTHER フィルター有効"));
    juce::StringArray texts;
    for (const auto& piece : pieces)
        texts.add (piece.text + (piece.spaceBefore ? "+" : ""));
    EXPECT_EQ (texts.joinIntoString ("|"), juce::String::fromUTF8 ("PEAK|SMOOTHER+|フィルター+|有|効"));
}

TEST_F (CaptionLayoutTest, ShrinksAndWrapsButNeverSplitsAWord)
{
    // The rows depend on this height: two lines of 14 take 28, which fits a box 34 high but not
    // one 16 high, so the same two words wrap in the first and shrink on one line in the second.
    const auto font = AppFont::bold (14.0f);
    const struct
    {
        const char* what;
        const char* text;
        float width, height;
        const char* lines; // "|" between lines
        bool shrunk;
    } rows[] = {
        { "fits as it stands", "GAIN", 100.0f, 20.0f, "GAIN", false },
        { "two words on two lines", "FILTER ENABLE", 70.0f, 34.0f, "FILTER|ENABLE", false },
        { "two words, too low for two lines: shrink", "FILTER ENABLE", 70.0f, 16.0f, "FILTER ENABLE", true },
        { "one long word shrinks on its line", "REALIMENTACIÓN", 60.0f, 34.0f, "REALIMENTACIÓN", true },
        { "even lines", "LOW FREQUENCY CUT OFF", 120.0f, 34.0f, "LOW FREQUENCY|CUT OFF", false },
        { "Japanese keeps its loan word", "フィルター有効", 60.0f, 34.0f, "フィルター|有効", false },
        { "explicit lines are kept", "ONE\nTWO", 100.0f, 34.0f, "ONE|TWO", false },
    };

    for (const auto& row : rows)
    {
        const auto text = juce::String::fromUTF8 (row.text);
        const auto layout = CaptionLayout::fit (text, font, { 0.0f, 0.0f, row.width, row.height });
        EXPECT_EQ (layout.lines.joinIntoString ("|"), juce::String::fromUTF8 (row.lines)) << row.what;
        EXPECT_EQ (layout.fontHeight < 14.0f, row.shrunk) << row.what;
        // Every row can be solved by wrapping or a smaller font, so none may narrow its glyphs.
        EXPECT_FLOAT_EQ (layout.horizontalScale, 1.0f) << row.what;
        EXPECT_LE ((float) layout.lines.size() * layout.fontHeight, row.height) << row.what;
        for (const auto& line : layout.lines)
            EXPECT_LE (font.withHeight (layout.fontHeight).getStringWidthFloat (line), row.width + 0.01f) << row.what;

        // Drawn, the glyphs stay inside the box.
        juce::GlyphArrangement glyphs;
        CaptionLayout::arrange (glyphs, layout, font, { 0.0f, 0.0f, row.width, row.height },
                                juce::Justification::centred);
        // A count of -1 takes in all glyphs, and false leaves whitespace out of the box. The
        // comparison below allows half a pixel on each side.
        const auto bounds = glyphs.getBoundingBox (0, -1, false);
        EXPECT_TRUE (juce::Rectangle<float> (-0.5f, -0.5f, row.width + 1.0f, row.height + 1.0f).contains (bounds))
            << row.what << ": " << bounds.toString();
    }
}

TEST_F (CaptionLayoutTest, PastTheSmallestSizeTheWordIsNarrowedNotSplit)
{
    const auto font = AppFont::bold (14.0f);
    // A box 20 wide is too narrow for this word even at the smallest height, which forces the last
    // resort. Both results are checked below: the height stops exactly at the minimum, and only
    // the horizontal scale drops further.
    const auto layout = CaptionLayout::fit ("CROSSFEEDING", font, { 0.0f, 0.0f, 20.0f, 12.0f });
    EXPECT_EQ (layout.lines, juce::StringArray ("CROSSFEEDING"));
    EXPECT_FLOAT_EQ (layout.fontHeight, CaptionLayout::MIN_FONT_HEIGHT);
    EXPECT_LT (layout.horizontalScale, 1.0f);

    juce::GlyphArrangement glyphs;
    CaptionLayout::arrange (glyphs, layout, font, { 0.0f, 0.0f, 20.0f, 12.0f }, juce::Justification::centred);
    EXPECT_LE (glyphs.getBoundingBox (0, -1, false).getWidth(), 20.5f);
}
} // namespace CaptionLayoutTests
