/*
 * Draws a combo box skin straight into off-screen images and checks single pixels, so no window or
 * open popup is involved. The skin's drawing methods are called directly with fixed sizes, and the
 * results are compared with the theme's colours, loosely where edges are blended and exactly where
 * a fill must be solid.
 */
#include "support/GuiTest.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/spectrum/ArrowOnlyComboBoxLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
class ArrowOnlyComboBoxLookAndFeelTest : public TessaryTest::GuiTest
{
protected:
    ArrowOnlyComboBoxLookAndFeel skin;
};

// Sums the red, green and blue differences, from 0 for equal colours to 765 for black against
// white; alpha is not compared.
int distance (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen())
           + std::abs (a.getBlue() - b.getBlue());
}

TEST_F (ArrowOnlyComboBoxLookAndFeelTest, TheClosedBoxIsAPillWithAChevronAndNoText)
{
    juce::ComboBox box;
    box.addItem ("-100 dB", 5);
    box.setSelectedId (5, juce::dontSendNotification);
    box.setSize (44, 44);

    juce::Image image (juce::Image::ARGB, 44, 44, true);
    {
        // The inner scope ends the drawing context before any pixel is read.
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        skin.drawComboBox (g, 44, 44, false, 0, 0, 44, 44, box);
    }

    // The chevron's tip at (0.5 w, 0.65 h) and its arms at 0.35 h are drawn in the primary text colour.
    EXPECT_LT (distance (image.getPixelAt (22, 28), TemplateConstantsV2::Text::PRIMARY), 60);
    EXPECT_LT (distance (image.getPixelAt (9, 16), TemplateConstantsV2::Text::PRIMARY), 120);
    // The pill's outline runs along the top edge, 1.2 + 2 px in.
    EXPECT_GT (image.getPixelAt (22, 3).getBrightness(), 0.05f);
    // The pill starts at y = 3.2, so row 0 must keep the black fill.
    EXPECT_EQ (image.getPixelAt (22, 0), juce::Colour (juce::Colours::black));

    EXPECT_EQ (ArrowOnlyComboBoxLookAndFeel::pillArea (22, 22), (juce::Rectangle<float> (1.2f, 3.2f, 19.6f, 15.6f)));
    // Insets larger than the box give an empty area, not a negative one: 2 - 2 * 1.2 = -0.4 and 4
    // - 2 * 3.2 = -2.4 both become 0.
    EXPECT_EQ (ArrowOnlyComboBoxLookAndFeel::pillArea (2, 4), (juce::Rectangle<float> (1.2f, 3.2f, 0.0f, 0.0f)));
}

TEST_F (ArrowOnlyComboBoxLookAndFeelTest, PopupItemsAndSeparators)
{
    juce::Image image (juce::Image::ARGB, 120, 60, true);
    {
        juce::Graphics g (image);
        skin.drawPopupMenuBackground (g, 120, 60);
        skin.drawPopupMenuItem (g, { 0, 0, 120, 24 }, false, true, true, false, false, "-60 dB", {}, nullptr, nullptr);
        // The separator's row spans y = 24 to 36, so its middle is 30 and the line is looked for
        // in pixel row 29.
        skin.drawPopupMenuItem (g, { 0, 24, 120, 12 }, true, false, false, false, false, {}, {}, nullptr, nullptr);
    }

    EXPECT_EQ (image.getPixelAt (110, 3), TemplateConstantsV2::Graph::PILL_POPUP_HIGHLIGHT.withAlpha (1.0f))
        << "highlighted item";
    // Row 50 lies below both items, so only the background's drawing can have coloured it.
    EXPECT_EQ (image.getPixelAt (0, 50), TemplateConstantsV2::Graph::PILL_BUTTON_BORDER.withAlpha (1.0f)) << "outline";
    EXPECT_EQ (image.getPixelAt (60, 29), TemplateConstantsV2::Graph::PILL_BUTTON_BORDER.withAlpha (1.0f))
        << "separator at mid height";
    EXPECT_EQ (skin.getPopupMenuFont().getHeight(), 14.0f);
}
} // namespace
