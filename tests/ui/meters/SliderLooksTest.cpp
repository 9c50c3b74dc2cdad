/*
 * Checks where two slider looks place their track, ticks and thumb, and that the thumb can be
 * hidden. The geometry tests call the static layoutMarks with an area, a thumb position and a
 * style, and compare the rectangles it returns without any component. The painting test instead
 * draws a real slider into an image and looks for pixels where only the thumb can be. Ticks are
 * stored in pairs, the even index on one side of the track and the odd index opposite.
 */
#include "ui/meters/HorizontalRowLineSliderLookAndFeel.h"

#include "support/GuiTest.h"

#include <gtest/gtest.h>

namespace SliderLooksTests
{
using Column = HorizontalLineSliderLookAndFeel;
using Row = HorizontalRowLineSliderLookAndFeel;
using RectF = juce::Rectangle<float>;

TEST (SliderLooks, TrackTicksAndThumbs)
{
    struct Case
    {
        const char* name;
        bool row;
        juce::Rectangle<int> area;
        // A pixel coordinate along the slider, not its value, and counted from the component's
        // origin: with an area starting at x = 10, position 60 puts the 3 px thumb at 60 - 1.5 =
        // 58.5.
        float position;
        juce::Slider::SliderStyle style;
        RectF track, firstTick, firstTickOpposite, lastTick, thumb;
    };
    // Rectangles are x, y, width, height. For the first case the centre is 10, so the track starts
    // at 10 - 1.5 = 8.5 and the ticks at 10 + 7 = 17 and 10 - 13 = -3. The track is 3 px or a
    // quarter of the width, whichever is less: 8 / 4 = 2. A vertical thumb is 4 px wider than the
    // area, a horizontal row thumb 4 px less than its height.
    const Case cases[] = {
        { "vertical, 20 wide: a 3 px track, ticks 7 px right and 13 px left",
          false,
          { 0, 0, 20, 200 },
          100.0f,
          juce::Slider::LinearVertical,
          { 8.5f, 0, 3, 200 },
          { 17, 0, 6, 1 },
          { -3, 0, 6, 1 },
          { 17, 200, 6, 1 },
          { -2, 98.5f, 24, 3 } },
        { "vertical, 8 wide: a quarter of the width",
          false,
          { 0, 0, 8, 100 },
          50.0f,
          juce::Slider::LinearVertical,
          { 3, 0, 2, 100 },
          { 11, 0, 6, 1 },
          { -9, 0, 6, 1 },
          { 11, 100, 6, 1 },
          { -2, 48.5f, 12, 3 } },
        { "horizontal column look",
          false,
          { 10, 0, 200, 24 },
          60.0f,
          juce::Slider::LinearHorizontal,
          { 10, 10.5f, 200, 3 },
          { 10, 19, 1, 6 },
          { 10, -1, 1, 6 },
          { 210, 19, 1, 6 },
          { 58.5f, 6, 3, 12 } },
        { "a row section's slider: a 20 px thumb",
          true,
          { 0, 0, 235, 24 },
          100.0f,
          juce::Slider::LinearHorizontal,
          { 0, 10.5f, 235, 3 },
          { 0, 19, 1, 6 },
          { 0, -1, 1, 6 },
          { 235, 19, 1, 6 },
          { 98.5f, 2, 3, 20 } },
        { "a 10 px high row slider: a 6 px thumb",
          true,
          { 0, 0, 100, 10 },
          50.0f,
          juce::Slider::LinearBar,
          { 0, 3.75f, 100, 2.5f },
          { 0, 12, 1, 6 },
          { 0, -8, 1, 6 },
          { 100, 12, 1, 6 },
          { 48.5f, 2, 3, 6 } },
        { "a vertical row slider keeps the column thumb",
          true,
          { 0, 0, 20, 100 },
          50.0f,
          juce::Slider::LinearVertical,
          { 8.5f, 0, 3, 100 },
          { 17, 0, 6, 1 },
          { -3, 0, 6, 1 },
          { 17, 100, 6, 1 },
          { -2, 48.5f, 24, 3 } },
    };

    for (const auto& c : cases)
    {
        const auto marks =
            c.row ? Row::layoutMarks (c.area, c.position, c.style) : Column::layoutMarks (c.area, c.position, c.style);
        EXPECT_EQ (marks.track, c.track) << c.name;
        EXPECT_EQ (marks.ticks[0], c.firstTick) << c.name;
        EXPECT_EQ (marks.ticks[1], c.firstTickOpposite) << c.name;
        // Index 20 is the even tick of pair 10, which sits on the far end of the track.
        EXPECT_EQ (marks.ticks[20], c.lastTick) << c.name;
        EXPECT_EQ (marks.thumb, c.thumb) << c.name;
    }
}

TEST (SliderLooks, TicksDivideTheWholeLengthWhateverTheRange)
{
    // The area starts at 5 and is 150 long, so ticks are 15 px apart: pair 0 at 5, pair 1 at 20,
    // pair 10 at 155.
    const auto marks = Column::layoutMarks ({ 0, 5, 20, 150 }, 0.0f, juce::Slider::LinearVertical);
    for (int i = 0; i < Column::NUM_TICKS; ++i)
        EXPECT_FLOAT_EQ (marks.ticks[(size_t) (2 * i)].getY(), 5.0f + 15.0f * (float) i) << i;
}

struct SliderLooksPainting : TessaryTest::GuiTest
{
};

TEST_F (SliderLooksPainting, AHiddenThumbLeavesOnlyTrackAndTicks)
{
    // Declared before the slider so that it outlives it.
    Column look;
    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    slider.setLookAndFeel (&look);
    slider.setBounds (0, 0, 200, 24);
    slider.setRange (0.0, 1.0);
    slider.setValue (0.5);

    // Row 7 crosses the thumb alone: in a 24 px high slider the thumb covers 6 to 18, the track
    // starts at 10.5 and the upper ticks end at 5.
    const auto inkAcrossTheTrack = [&slider]
    {
        juce::Image image (juce::Image::ARGB, 200, 24, true);
        juce::Graphics g (image);
        slider.paintEntireComponent (g, true);
        int count = 0;
        for (int x = 0; x < 200; ++x)
            count += image.getPixelAt (x, 7).getAlpha() > 60 ? 1 : 0; // above the track, below the upper ticks
        return count;
    };

    EXPECT_GT (inkAcrossTheTrack(), 0) << "the thumb";
    // Setting the property is enough: the look finds it when the slider is next painted.
    slider.getProperties().set (Column::HIDE_THUMB_PROPERTY, true);
    EXPECT_EQ (inkAcrossTheTrack(), 0);
    slider.setLookAndFeel (nullptr);
}
} // namespace SliderLooksTests
