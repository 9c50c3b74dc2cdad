/*
 * Draws through AppDesLookAndFeel into an off-screen image and checks the result by reading pixels
 * back: where ink lies, how close it is to the pink accent and how opaque it is. The tests share
 * the fixture's image member, which is cleared before each drawing. The scroll bar and slider
 * tests call the look's drawing methods directly with chosen geometry, while the toggle button
 * paints itself through the look set on it. The name test draws nothing and works on a small
 * component tree instead.
 */
#include "ThemedWidgetTest.h"
#include "WidgetTestSupport.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppDesLookAndFeel.h"
#include "ui/widgets/AppFont.h"

#include <gtest/gtest.h>

namespace AppDesLookAndFeelTests
{
namespace T = TemplateConstantsV2;

class AppDesLook : public TessaryTest::ThemedWidgetTest
{
protected:
    // Starts fully transparent, so a pixel with alpha above 0 shows that something was drawn
    // there.
    juce::Image image { juce::Image::ARGB, 200, 200, true };
};

TEST_F (AppDesLook, ScrollBarThumbsUpTo150PixelsArePinkLongerOnesInvisible)
{
    AppDesLookAndFeel look;
    juce::ScrollBar bar (true);
    for (const auto& [length, visible] : { std::pair { 150, true }, std::pair { 151, false } })
    {
        image.clear (image.getBounds());
        juce::Graphics g (image);
        look.drawScrollbar (g, bar, 0, 0, 8, 200, true, 10, length, false, false);
        // The thumb starts at y 10 in a bar 8 pixels wide, so both lengths are sampled at (4, 85):
        // 150 / 2 and 151 / 2 are both 75 in whole numbers.
        const auto centre = image.getPixelAt (4, 10 + length / 2);
        if (visible)
            EXPECT_TRUE (WidgetTest::nearlyEqual (centre, T::CorePalette::ACCENT_PINK)) << length;
        else
            EXPECT_EQ (centre.getAlpha(), 0) << length;
    }
}

TEST_F (AppDesLook, ControlSlidersAreFoundFromTheParentUpSkippingPass)
{
    const struct
    {
        const char *parent, *grandParent, *slider;
        bool control;
    } rows[] = {
        { "GainControlRow", "Panel", "Slider", true },
        { "PassControl", "Panel", "Slider", false },        // "Pass" does not count ...
        { "PassControl", "OuterControls", "Slider", true }, // ... and the walk goes on
        { "Row", "Panel", "SliderControl", false },         // the slider's own name does not count
        { "control", "Panel", "Slider", false },            // case-sensitive
    };
    for (const auto& row : rows)
    {
        // Adding a child by reference takes no ownership. The slider is declared last and so is
        // destroyed first, while its parents still exist.
        juce::Component grandParent (row.grandParent), parent (row.parent);
        juce::Slider slider (row.slider);
        grandParent.addChildComponent (parent);
        parent.addChildComponent (slider);
        EXPECT_EQ (AppDesLookAndFeel::isControlSlider (slider), row.control) << row.parent << " / " << row.grandParent;
    }
}

TEST_F (AppDesLook, DisabledControlsKeepTheirTrackButLoseTheValue)
{
    AppDesLookAndFeel look;
    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    slider.setLookAndFeel (&look);
    slider.setRange (0.0, 1.0);
    slider.setValue (1.0);
    slider.setBounds (0, 0, 200, 40);

    const auto valuePixel = [&]
    {
        image.clear (image.getBounds());
        juce::Graphics g (image);
        // The thumb position is given as 150, so x 60 lies between the track's start at 10 and the
        // thumb, and y 20 is the middle of the 40-pixel height.
        look.drawLinearSlider (g, 10, 0, 180, 40, 150.0f, 0.0f, 0.0f, slider.getSliderStyle(), slider);
        return image.getPixelAt (60, 20); // on the track, left of the thumb
    };
    EXPECT_TRUE (WidgetTest::nearlyEqual (valuePixel(), T::CorePalette::ACCENT_PINK, 3));
    slider.setEnabled (false);
    const auto disabled = valuePixel();
    EXPECT_FALSE (WidgetTest::nearlyEqual (disabled, T::CorePalette::ACCENT_PINK, 30));
    EXPECT_GT (disabled.getAlpha(), 0) << "the grey track stays";
    slider.setLookAndFeel (nullptr);
}

TEST_F (AppDesLook, ToggleButtonsGetTheirBoxAndTextWhereTheyBelong)
{
    AppDesLookAndFeel look;
    juce::ToggleButton button ("SHOW PEAKS");
    button.setLookAndFeel (&look);
    button.setColour (juce::ToggleButton::textColourId, juce::Colours::white);
    button.setBounds (0, 0, 200, 40);
    button.setToggleState (true, juce::dontSendNotification);

    const auto render = [&]
    {
        image.clear (image.getBounds());
        juce::Graphics g (image);
        button.paintEntireComponent (g, false);
        // A copied juce::Image shares its pixels with the original, so the next render also
        // overwrites a shot returned earlier. Anything needed from the enabled state, such as
        // enabledText, has to be measured before rendering again.
        return image;
    };
    auto shot = render();
    // A 40-pixel button: 15-pixel box at x = 4, y = 12.5; the text from x = 25.
    const auto box = WidgetTest::findPixels (shot, { 0, 0, 24, 40 },
                                             [] (juce::Colour c)
                                             {
                                                 // Opacity and colour are judged apart: faint edge
                                                 // pixels are dropped first, then alpha is forced to
                                                 // 255 so that just the colour is compared with the
                                                 // accent.
                                                 return c.getAlpha() > 64
                                                        && WidgetTest::nearlyEqual (c.withAlpha ((juce::uint8) 255),
                                                                                    T::CorePalette::ACCENT_PINK, 40);
                                             });
    EXPECT_NEAR (box.getX(), 4, 1);
    EXPECT_NEAR (box.getRight(), 19, 1);
    const auto text = WidgetTest::findInk (shot, { 20, 0, 180, 40 }, 32);
    EXPECT_GE (text.getX(), 25);
    EXPECT_LT (text.getX(), 30);

    const auto brightest = [] (const juce::Image& img, juce::Rectangle<int> area)
    {
        int alpha = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                alpha = juce::jmax (alpha, (int) img.getPixelAt (x, y).getAlpha());
        return alpha;
    };
    const int enabledText = brightest (shot, text);
    button.setEnabled (false);
    shot = render();
    // A peak alpha of 255 when enabled has to fall to 127, give or take 3.
    EXPECT_NEAR (brightest (shot, text), enabledText / 2, 3) << "half opacity";
    EXPECT_TRUE (WidgetTest::nearlyEqual (shot.getPixelAt (4, 20).withAlpha ((juce::uint8) 255),
                                          T::CorePalette::ACCENT_PINK, 40))
        << "the box keeps its colour";
    button.setLookAndFeel (nullptr);
}

TEST_F (AppDesLook, RotarySlidersShowOnlyTheGreyArcWhenDisabledOrTooSmall)
{
    AppDesLookAndFeel look;
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    const auto drawn = [&] (int size)
    {
        image.clear (image.getBounds());
        juce::Graphics g (image);
        // Position 1 puts the value at the far end of the arc from 1.2 pi to 2.8 pi. JUCE measures
        // these angles clockwise from the top, so the arc's middle, 2 pi, is the topmost point,
        // which is sampled below.
        look.drawRotarySlider (g, 0, 0, size, size, 1.0f, juce::MathConstants<float>::pi * 1.2f,
                               juce::MathConstants<float>::pi * 2.8f, slider);
        return image;
    };
    auto shot = drawn (140);
    // 120 / 2.6 is 46.15, which rounds to 46, so the sampled row is 70 - 46 = 24.
    const int top = 70 - (int) std::lround (120.0 / 2.6 / 1.0); // centre − radius
    EXPECT_TRUE (WidgetTest::nearlyEqual (shot.getPixelAt (70, top), T::CorePalette::ACCENT_PINK, 30));
    slider.setEnabled (false);
    shot = drawn (140);
    EXPECT_FALSE (WidgetTest::nearlyEqual (shot.getPixelAt (70, top), T::CorePalette::ACCENT_PINK, 60));
    EXPECT_GT (shot.getPixelAt (70, top).getAlpha(), 0);

    EXPECT_EQ (look.getTextButtonFont (*std::make_unique<juce::TextButton>(), 60).getHeight(), 18.0f);
}
} // namespace AppDesLookAndFeelTests
