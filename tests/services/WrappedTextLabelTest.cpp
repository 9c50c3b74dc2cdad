/*
 * Checks that the height WrappedTextLabel measures for a text agrees with what it paints, for text
 * that breaks at spaces and for text that has none. The first test compares measured heights with
 * multiples of the font's line height; the second sizes a label to the measured height and looks
 * for ink in its last line.
 */
#include "services/WrappedTextLabel.h"
#include "ui/widgets/AppFont.h"

#include "support/GuiTest.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

using WrappedTextLabelTest = TessaryTest::GuiTest;

TEST_F (WrappedTextLabelTest, MeasuresLinesAtSpacesAndInsideRunsWithoutSpaces)
{
    const auto font = AppFont::plain (13.0f);
    const auto line = font.getHeight();

    // Empty text takes no height at all, not one blank line.
    EXPECT_EQ (WrappedTextLabel::measureHeight ({}, font, 480.0f), 0.0f);
    EXPECT_FLOAT_EQ (WrappedTextLabel::measureHeight ("Short", font, 480.0f), line);
    EXPECT_FLOAT_EQ (WrappedTextLabel::measureHeight ("One\nTwo", font, 480.0f), 2.0f * line);

    // Words wrap at spaces; a Japanese sentence has none and still wraps.
    const juce::String words = "Presets saved by an older release are rewritten in the current form, "
                               "keeping their names, categories and favourites.";
    const juce::String japanese (juce::CharPointer_UTF8 (
        "\xe5\x8f\xa4\xe3\x81\x84\xe3\x83\xaa\xe3\x83\xaa\xe3\x83\xbc\xe3\x82\xb9\xe3\x81\xa7\xe4\xbf\x9d\xe5\xad\x98"
        "\xe3\x81\x95\xe3\x82\x8c\xe3\x81\x9f\xe3\x83\x97\xe3\x83\xaa\xe3\x82\xbb\xe3\x83\x83\xe3\x83\x88\xe3\x82\x92"
        "\xe7\x8f\xbe\xe5\x9c\xa8\xe3\x81\xae\xe5\xbd\xa2\xe5\xbc\x8f\xe3\x81\xab\xe6\x9b\xb8\xe3\x81\x8d\xe6\x8f\x9b"
        "\xe3\x81\x88\xe3\x81\xbe\xe3\x81\x99\xe3\x80\x82"));

    for (const auto& text : { words, japanese })
    {
        const auto oneLineWidth = font.getStringWidthFloat (text);
        // The text is 2.5 times as wide as the space, so it needs at least three lines: 500 px of
        // text in 200 px, for example. A fourth is allowed because a break before a word or
        // character leaves part of a line empty.
        const auto width = oneLineWidth / 2.5f;
        const auto height = WrappedTextLabel::measureHeight (text, font, width);
        EXPECT_GE (height, 3.0f * line) << text;
        EXPECT_LE (height, 4.0f * line) << text;
    }
}

TEST_F (WrappedTextLabelTest, DrawsEveryLineItMeasures)
{
    const auto font = AppFont::plain (13.0f);
    const juce::String japanese (juce::CharPointer_UTF8 (
        "\xe3\x83\x97\xe3\x83\xaa\xe3\x82\xbb\xe3\x83\x83\xe3\x83\x88\xe3\x82\x92\xe6\x9b\xb8\xe3\x81\x8d\xe6\x8f\x9b"
        "\xe3\x81\x88\xe3\x81\xbe\xe3\x81\x99\xe3\x83\x97\xe3\x83\xaa\xe3\x82\xbb\xe3\x83\x83\xe3\x83\x88\xe3\x82\x92"
        "\xe6\x9b\xb8\xe3\x81\x8d\xe6\x8f\x9b\xe3\x81\x88\xe3\x81\xbe\xe3\x81\x99"));
    const int width = 120;

    WrappedTextLabel label;
    label.setText (japanese, juce::dontSendNotification);
    label.setFont (font);
    // With no border the text gets the label's full width, the same width the measurement uses.
    label.setBorderSize ({});
    label.setJustificationType (juce::Justification::topLeft);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    // Component sizes are whole pixels; rounding down could cut into the last line.
    const auto height = static_cast<int> (std::ceil (WrappedTextLabel::measureHeight (japanese, font, width)));
    // With a single line, the strip examined below would not prove that wrapped lines are drawn.
    ASSERT_GE (height, static_cast<int> (2 * font.getHeight()));
    label.setSize (width, height);

    const auto image = label.createComponentSnapshot (label.getLocalBounds(), true, 1.0f);
    // The bottom strip, one line high: for three lines of 13 px it covers 26 to 39. It stays blank
    // if fewer lines are drawn than were measured.
    const auto lastLine = juce::Rectangle<int> (0, height - static_cast<int> (font.getHeight()), width,
                                                static_cast<int> (font.getHeight()));
    EXPECT_FALSE (WidgetTest::findInk (image.convertedToFormat (juce::Image::ARGB), lastLine).isEmpty())
        << "the last measured line has text";
    EXPECT_LE (WidgetTest::findInk (image.convertedToFormat (juce::Image::ARGB), image.getBounds()).getRight(), width);
}
