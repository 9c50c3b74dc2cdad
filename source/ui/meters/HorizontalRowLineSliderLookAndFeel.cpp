/*
 * A variant of the line slider whose horizontal thumb takes its length from the row's height. The
 * base layout supplies the track, the ticks and the vertical thumb, and the base painting is
 * reused as it is.
 */
#include "ui/meters/HorizontalRowLineSliderLookAndFeel.h"

namespace
{
constexpr float THUMB_WIDTH = 3.0f;
constexpr float THUMB_SHORTENING = 4.0f;
} // namespace

HorizontalLineSliderLookAndFeel::Marks HorizontalRowLineSliderLookAndFeel::layoutMarks (
    juce::Rectangle<int> area, float sliderPos, juce::Slider::SliderStyle style) noexcept
{
    auto marks = HorizontalLineSliderLookAndFeel::layoutMarks (area, sliderPos, style);

    if (marks.horizontal)
    {
        const float thumbHeight = juce::jmin (MAX_THUMB_HEIGHT, (float) area.getHeight() - THUMB_SHORTENING);
        const float centreY = (float) area.getY() + (float) area.getHeight() / 2.0f;
        // Replaces only the thumb, centred on the same line as the track. A row 20 high allows a
        // length of 16, unless MAX_THUMB_HEIGHT is smaller.
        marks.thumb = { sliderPos - THUMB_WIDTH / 2.0f, centreY - thumbHeight / 2.0f, THUMB_WIDTH, thumbHeight };
    }

    return marks;
}

// layoutMarks is static, so the base drawLinearSlider would call the base layout; this override is
// what brings the row's own thumb into the paint.
void HorizontalRowLineSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                                           float sliderPos, float, float,
                                                           juce::Slider::SliderStyle style, juce::Slider& slider)
{
    HorizontalLineSliderLookAndFeel::paintMarks (g, layoutMarks ({ x, y, width, height }, sliderPos, style),
                                                 ! HorizontalLineSliderLookAndFeel::isThumbHidden (slider));
}
