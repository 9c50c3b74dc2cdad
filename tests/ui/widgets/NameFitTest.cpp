#include "ui/widgets/NameFit.h"
#include "ui/widgets/TypedNumber.h"

#include <gtest/gtest.h>

#include <cmath>

namespace NameFitTests
{
/** A monospaced stand-in for the face: every character 0.6 × the font height wide. */
int monospaced (const juce::String& text, float fontHeight)
{
    return (int) std::ceil ((double) text.length() * 0.6 * (double) fontHeight - 1.0e-9);
}

TEST (NameFit, SplitsIntoTwoShortLines)
{
    const struct
    {
        const char *text, *first, *second;
    } rows[] = {
        { "FILTER ENABLE", "FILTER", "ENABLE" },
        { "ABCDEFGHIJK", "ABCDEFGHI", "JK" },                    // one long word: 9 over the rest
        { "ABCDEFGHIJKL", "ABCDEFGHI", "JKL" },                  // 12 letters: 9 + 3
        { "ABCDEFG", "ABC", "DEFG" },                            // 7 characters: cut in the middle
        { "X", "", "X" },                                        // one character: line 1 empty
        { "A B C D E F G H I J K L", "A B C D E", "F G H I J" }, // later words are dropped
        { "LOW FREQUENCY CUT", "LOW", "FREQUENCY" },
        { "CROSSFEED LEVEL", "CROSSFEED", "LEVEL" },
        { "HIGH SHELF GAIN", "HIGH", "SHELF" },  // "HIGH SHELF" is 10 long
        { "ЧАСТОТА СРЕЗА", "ЧАСТОТА", "СРЕЗА" }, // characters, not bytes
    };
    for (const auto& row : rows)
    {
        const auto lines = NameFit::splitIntoTwoLines (juce::String::fromUTF8 (row.text));
        EXPECT_EQ (lines.first, juce::String::fromUTF8 (row.first)) << row.text;
        EXPECT_EQ (lines.second, juce::String::fromUTF8 (row.second)) << row.text;
    }
}

TEST (NameFit, KnobNamesTakeTheLargestFittingSizeAndSnap)
{
    const struct
    {
        const char* what;
        const char* name;
        int width, height;
        bool twoLines;
        float fitted, size;
    } rows[] = {
        { "short name at 14", "GAIN", 60, 20, false, 14.0f, 14.0f },
        { "fits at 11.5 only", "ABCDEFGH", 56, 20, false, 11.5f, 12.0f }, // 58 px at 12, 56 at 11.5
        { "fits at 13.5", "ABCDEFGH", 65, 20, false, 13.5f, 14.0f },
        { "two lines at 9.5", "ABCDEF GHIJKL", 35, 20, true, 9.5f, 10.0f }, // 36 px at 9.75
        { "two lines at 11", "ABCDEF GHIJKL", 40, 20, true, 11.0f, 12.0f },
        { "nothing fits", "ABCDEF GHIJKL", 10, 20, true, 8.0f, 8.0f },
        { "too low for one line", "GAIN", 200, 5, true, 8.0f, 8.0f }, // 2 × 5 px allows no size
    };
    for (const auto& row : rows)
    {
        const auto result = NameFit::fitKnobName (row.name, row.width, row.height, monospaced);
        EXPECT_EQ (result.twoLines, row.twoLines) << row.what;
        EXPECT_FLOAT_EQ (result.fitted, row.fitted) << row.what;
        EXPECT_FLOAT_EQ (result.size, row.size) << row.what;
    }
}

TEST (NameFit, CaptionsTakeTheLargestFittingSizeAndSnap)
{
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
        { "fits at 15 only", "REGULATE", 72, 30, 1.0f, false, 15.0f, 16.0f },     // 77 px at 16
        { "fits at 13 only", "REGULATE", 63, 30, 1.0f, false, 13.0f, 14.0f },     // 68 px at 14
        { "two lines at 12", "FILTER ENABLE", 44, 30, 1.0f, true, 12.0f, 12.0f }, // 94 px on one line at 12
        { "two lines at 10", "FILTER ENABLE", 36, 30, 1.0f, true, 10.0f, 10.0f },
        { "two lines at 8.5", "FILTER ENABLE", 31, 30, 1.0f, true, 8.5f, 8.0f },
        { "nothing fits", "FILTER ENABLE", 5, 30, 1.0f, true, 6.0f, 8.0f },
        { "scaled down", "REGULATE", 80, 30, 0.5f, false, 8.0f, 8.0f },
    };
    for (const auto& row : rows)
    {
        const auto result = NameFit::fitCaption (row.caption, row.width, row.height, row.scale, monospaced);
        EXPECT_EQ (result.twoLines, row.twoLines) << row.what;
        EXPECT_FLOAT_EQ (result.fitted, row.fitted) << row.what;
        EXPECT_FLOAT_EQ (result.size, row.size) << row.what;
        EXPECT_EQ (result.textFor (row.caption),
                   row.twoLines ? result.lines.first + "\n" + result.lines.second : juce::String (row.caption))
            << row.what;
    }
}

TEST (TypedNumber, ReadsTheLeadingNumberOrNothing)
{
    const struct
    {
        const char* text;
        std::optional<double> value;
    } rows[] = {
        { "12", 12.0 }, { "12abc", 12.0 }, { "  -2.5 dB", -2.5 }, { "+3", 3.0 },  { ".5", 0.5 },   { "1e2x", 100.0 },
        { "abc", {} },  { "", {} },        { "-", {} },           { "+-3", {} },  { "dB 12", {} }, { "inf", {} },
        { "nan", {} },  { "1e999", {} },   { "0", 0.0 },          { "3,5", 3.0 },
    };
    for (const auto& row : rows)
    {
        const auto value = TypedNumber::parseLeading (row.text);
        ASSERT_EQ (value.has_value(), row.value.has_value()) << "\"" << row.text << "\"";
        if (value)
        {
            EXPECT_DOUBLE_EQ (*value, *row.value) << "\"" << row.text << "\"";
        }
    }
}
} // namespace NameFitTests
