#include "ui/widgets/NameFit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace NameFitTests
{
/** A monospaced stand-in for the face: every character 0.6 × the font height wide. */
int monospaced (const juce::String& text, float fontHeight)
{
    // Length counts characters, not bytes, so an accented or Cyrillic letter is as wide as a Latin
    // one. The tiny subtraction keeps a rounding error from lifting an exact result: 10 characters
    // at height 10 are 60 px, not 61.
    return (int) std::ceil ((double) text.length() * 0.6 * (double) fontHeight - 1.0e-9);
}

TEST (NameFit, SplitsIntoTwoBalancedLinesBetweenWordsOnly)
{
    // The chosen break makes the longer line as short as possible, and on a tie the earlier break
    // wins: "LOW FREQUENCY CUT" splits 3 + 13 or 13 + 3, so "LOW" stands alone.
    const struct
    {
        const char *text, *first, *second;
    } rows[] = {
        { "FILTER ENABLE", "FILTER", "ENABLE" },
        { "ABCDEFGHIJK", "ABCDEFGHIJK", "" },        // one word is never split
        { "REALIMENTACIÓN", "REALIMENTACIÓN", "" },  // nor a long one with accents
        { "SUAVIZAÇÃO PICO", "SUAVIZAÇÃO", "PICO" }, // the long word keeps its line
        { "X", "X", "" },
        { "A B C D E F G H I J K L", "A B C D E F", "G H I J K L" }, // every word is kept
        { "LOW FREQUENCY CUT", "LOW", "FREQUENCY CUT" },             // either break gives 13
        { "HIGH SHELF GAIN", "HIGH", "SHELF GAIN" },
        { "ЧАСТОТА СРЕЗА", "ЧАСТОТА", "СРЕЗА" },      // characters, not bytes
        { "フィルター有効", "フィルター", "有効" },   // the katakana word stays whole
        { "ハイシェルフ", "ハイシェルフ", "" },       // one loan word: never split
        { "ウェット/ドライ", "ウェット/", "ドライ" }, // after the slash, not inside a word
        { "出力ゲイン", "出力", "ゲイン" },
    };
    for (const auto& row : rows)
    {
        const auto lines = NameFit::splitIntoTwoLines (juce::String::fromUTF8 (row.text), 10.0f, monospaced);
        EXPECT_EQ (lines.first, juce::String::fromUTF8 (row.first)) << row.text;
        EXPECT_EQ (lines.second, juce::String::fromUTF8 (row.second)) << row.text;
    }
}

TEST (NameFit, KnobNamesTakeTheLargestFittingSizeAndNeverOverflow)
{
    // The fitted value is the largest size that fits, and size is the one to use after snapping.
    // Eight characters at 12.5 need 60 px of 61, while 13 would need 63; 12.5 then snaps to 12. If
    // nothing fits, the result stops at 5, where six characters still take 18 px.
    const struct
    {
        const char* what;
        const char* name;
        int width, height;
        bool twoLines;
        float fitted, size;
    } rows[] = {
        { "short name at 14", "GAIN", 60, 20, false, 14.0f, 14.0f },
        { "fits at 11.5 only: 12 would overflow", "ABCDEFGH", 56, 20, false, 11.5f, 11.5f }, // 58 px at 12
        { "fits at 13.5: 14 would overflow", "ABCDEFGH", 65, 20, false, 13.5f, 13.5f },
        { "fits at 12.5: snaps down to 12", "ABCDEFGH", 61, 20, false, 12.5f, 12.0f },
        { "two lines at 9.5", "ABCDEF GHIJKL", 35, 25, true, 9.5f, 9.5f }, // 36 px at 10
        { "two lines at 11", "ABCDEF GHIJKL", 40, 30, true, 11.0f, 11.0f },
        { "two lines as high as the box allows", "ABCDEF GHIJKL", 40, 20, true, 9.0f, 9.0f }, // 2.2 × 9 ≤ 20
        { "a long word shrinks on one line", "ABCDEFGHIJKLMNOP", 60, 20, false, 6.25f, 6.25f },
        { "nothing fits", "ABCDEF GHIJKL", 10, 20, true, 5.0f, 5.0f },
        { "too low for more", "GAIN", 200, 5, false, 5.0f, 5.0f },
    };
    for (const auto& row : rows)
    {
        // The names are passed as plain char pointers, which juce::String takes as ASCII; one with
        // accents would have to go through fromUTF8.
        const auto result = NameFit::fitKnobName (row.name, row.width, row.height, monospaced);
        EXPECT_EQ (result.twoLines, row.twoLines) << row.what;
        EXPECT_FLOAT_EQ (result.fitted, row.fitted) << row.what;
        EXPECT_FLOAT_EQ (result.size, row.size) << row.what;
    }
}

TEST (NameFit, CaptionsTakeTheLargestFittingSizeAndNeverOverflow)
{
    // Captions start from 16 times the scale, so at 0.5 "REGULATE" stays at 8 although 80 px has
    // room for more. The lower limit here is 4. "FILTER ENABLE" in 31 px fits at 8.5, as six
    // characters take 30.6 px, rounded up to 31, and is then used at 8.
    const struct
    {
        const char* what;
        const char* caption;
        int width, height;
        float scale;
        bool twoLines;
        float fitted, size;
    } rows[] = {
        { "fits at 16", "REGULATE", 80, 30, 1.0f, false, 16.0f, 16.0f },
        { "fits at 15 only", "REGULATE", 72, 30, 1.0f, false, 15.0f, 15.0f },     // 77 px at 16
        { "fits at 13 only", "REGULATE", 63, 30, 1.0f, false, 13.0f, 13.0f },     // 68 px at 14
        { "two lines at 12", "FILTER ENABLE", 44, 30, 1.0f, true, 12.0f, 12.0f }, // 94 px on one line at 12
        { "two lines at 10", "FILTER ENABLE", 36, 30, 1.0f, true, 10.0f, 10.0f },
        { "two lines at 8.5, snapped down", "FILTER ENABLE", 31, 30, 1.0f, true, 8.5f, 8.0f },
        { "a long first word", "SUAVIZAÇÃO PICO", 70, 30, 1.0f, true, 11.5f, 11.5f },
        { "one long word", "REALIMENTACIÓN", 60, 30, 1.0f, false, 7.0f, 7.0f }, // 8.4 × 7 = 58.8
        { "nothing fits", "FILTER ENABLE", 5, 30, 1.0f, true, 4.0f, 4.0f },
        { "scaled down", "REGULATE", 80, 30, 0.5f, false, 8.0f, 8.0f },
    };
    for (const auto& row : rows)
    {
        const auto caption = juce::String::fromUTF8 (row.caption);
        const auto result = NameFit::fitCaption (caption, row.width, row.height, row.scale, monospaced);
        EXPECT_EQ (result.twoLines, row.twoLines) << row.what;
        EXPECT_FLOAT_EQ (result.fitted, row.fitted) << row.what;
        EXPECT_FLOAT_EQ (result.size, row.size) << row.what;
        // On one line the caption comes back unchanged; on two, a line break replaces the space
        // between the words. Turning it back into a space must restore the caption, which works
        // because these captions break only at single spaces.
        EXPECT_EQ (result.textFor (caption), row.twoLines ? result.lines.first + "\n" + result.lines.second : caption)
            << row.what;
        // Nothing is lost: the lines hold every word of the caption.
        EXPECT_EQ (result.textFor (caption).replace ("\n", " "), caption) << row.what;
    }
}
} // namespace NameFitTests
