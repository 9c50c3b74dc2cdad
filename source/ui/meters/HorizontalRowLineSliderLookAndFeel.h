#pragma once

#include "ui/meters/HorizontalLineSliderLookAndFeel.h"

/**
    The gain slider of a row section: the column slider's track and tick marks, with a tall thin
    thumb on horizontal sliders (3 px wide, up to 26 px high, 4 px shorter than the slider).
    Stateless; message thread only.
*/
class HorizontalRowLineSliderLookAndFeel : public AppDesLookAndFeel
{
public:
    static constexpr float MAX_THUMB_HEIGHT = 26.0f;

    HorizontalRowLineSliderLookAndFeel() = default;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

    /** The column look's marks with this look's thumb. */
    static HorizontalLineSliderLookAndFeel::Marks layoutMarks (juce::Rectangle<int> area, float sliderPos,
                                                               juce::Slider::SliderStyle style) noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalRowLineSliderLookAndFeel)
};
