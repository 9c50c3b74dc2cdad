/*
 * Draws a linear slider as a track, paired tick marks and an optional thumb, in two stages.
 * layoutMarks turns the area, thumb position and style into plain rectangles, and paintMarks fills
 * them, so the geometry can be worked out without a graphics context. drawLinearSlider joins the
 * two and asks the slider's properties whether the thumb is wanted. No state is kept between
 * paints.
 */
#include "ui/meters/HorizontalLineSliderLookAndFeel.h"

#include "theme/TemplateConstantsV2.h"

namespace
{
constexpr float MAX_TRACK_THICKNESS = 3.0f;
constexpr float TRACK_CORNER = 3.0f;
constexpr float TICK_NEAR_OFFSET = 7.0f;
constexpr float TICK_FAR_OFFSET = 13.0f;
constexpr float TICK_LENGTH = 6.0f;
constexpr float TICK_WIDTH = 1.0f;
constexpr float THUMB_THICKNESS = 3.0f;
constexpr float THUMB_HALF_LENGTH = 6.0f;
constexpr float THUMB_OVERHANG = 2.0f;
constexpr float THUMB_CORNER = 1.5f;
constexpr float THUMB_OUTLINE = 0.8f;
} // namespace

bool HorizontalLineSliderLookAndFeel::isHorizontalStyle (juce::Slider::SliderStyle style) noexcept
{
    return style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearBar
           || style == juce::Slider::TwoValueHorizontal || style == juce::Slider::ThreeValueHorizontal;
}

HorizontalLineSliderLookAndFeel::Marks HorizontalLineSliderLookAndFeel::layoutMarks (
    juce::Rectangle<int> area, float sliderPos, juce::Slider::SliderStyle style) noexcept
{
    Marks marks;
    marks.horizontal = isHorizontalStyle (style);

    const auto x = (float) area.getX(), y = (float) area.getY();
    const auto width = (float) area.getWidth(), height = (float) area.getHeight();
    // A quarter of the cross dimension, capped: an area 8 high gives a track 2 thick, and from 12
    // upwards it stays at 3.
    const float thickness = juce::jmin (0.25f * (marks.horizontal ? height : width), MAX_TRACK_THICKNESS);
    const float half = thickness / 2.0f;

    if (marks.horizontal)
    {
        const float centreY = y + height / 2.0f;
        marks.track = { x, centreY - half, width, thickness };

        for (int i = 0; i < NUM_TICKS; ++i)
        {
            // Dividing by NUM_TICKS - 1 puts the first and last ticks at the two ends: with a
            // width of 200 they are 20 apart, and i = 3 lands at x + 60.
            const float p = x + (float) i * width / (float) (NUM_TICKS - 1);
            // Even indices lie below the centre line and odd ones above. The far offset is the
            // near one plus the tick length, so both sides cover 7 to 13 from the centre.
            marks.ticks[(size_t) (2 * i)] = { p, centreY + TICK_NEAR_OFFSET, TICK_WIDTH, TICK_LENGTH };
            marks.ticks[(size_t) (2 * i + 1)] = { p, centreY - TICK_FAR_OFFSET, TICK_WIDTH, TICK_LENGTH };
        }

        marks.thumb = { sliderPos - THUMB_THICKNESS / 2.0f, centreY - THUMB_HALF_LENGTH, THUMB_THICKNESS,
                        2.0f * THUMB_HALF_LENGTH };
    }
    else
    {
        const float centreX = x + width / 2.0f;
        marks.track = { centreX - half, y, thickness, height };

        for (int i = 0; i < NUM_TICKS; ++i)
        {
            const float p = y + (float) i * height / (float) (NUM_TICKS - 1);
            marks.ticks[(size_t) (2 * i)] = { centreX + TICK_NEAR_OFFSET, p, TICK_LENGTH, TICK_WIDTH };
            marks.ticks[(size_t) (2 * i + 1)] = { centreX - TICK_FAR_OFFSET, p, TICK_LENGTH, TICK_WIDTH };
        }

        // Unlike the fixed 12 of the horizontal thumb, this length follows the area: a width of 20
        // gives a thumb 24 wide, starting 2 left of the area.
        marks.thumb = { x - THUMB_OVERHANG, sliderPos - THUMB_THICKNESS / 2.0f, width + 2.0f * THUMB_OVERHANG,
                        THUMB_THICKNESS };
    }

    return marks;
}

bool HorizontalLineSliderLookAndFeel::isThumbHidden (const juce::Slider& slider)
{
    // A slider that never set the property gets the default false and so shows its thumb.
    return (bool) slider.getProperties().getWithDefault (HIDE_THUMB_PROPERTY, false);
}

void HorizontalLineSliderLookAndFeel::paintMarks (juce::Graphics& g, const Marks& marks, bool drawThumb)
{
    const auto primary = TemplateConstantsV2::Text::PRIMARY;

    g.setColour (primary.withAlpha (TRACK_ALPHA));
    g.fillRoundedRectangle (marks.track, TRACK_CORNER);

    g.setColour (primary.withAlpha (MARK_ALPHA));
    for (const auto& tick : marks.ticks)
        g.fillRect (tick);

    if (! drawThumb)
        return;

    // Still uses the tick colour set above; the outline is centred on the thumb's edge, so it
    // widens the thumb by 0.4 on each side.
    g.fillRoundedRectangle (marks.thumb, THUMB_CORNER);
    g.drawRoundedRectangle (marks.thumb, THUMB_CORNER, THUMB_OUTLINE);
}

void HorizontalLineSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                                        float sliderPos, float, float, juce::Slider::SliderStyle style,
                                                        juce::Slider& slider)
{
    paintMarks (g, layoutMarks ({ x, y, width, height }, sliderPos, style), ! isThumbHidden (slider));
}
