#pragma once

#include "ui/widgets/AppDesLookAndFeel.h"

#include <array>

/**
    The thin gain slider laid between a column section's two meter bars: a faint track, eleven
    pairs of tick marks beside it and a small thumb that a slider can hide with its component
    property "hideSliderThumb" (the gain-reduction scale). Every colour is the primary text colour
    at a fixed alpha, read when painting. Stateless; message thread only.
*/
class HorizontalLineSliderLookAndFeel : public AppDesLookAndFeel
{
public:
    /** The component property that hides the thumb. */
    static constexpr const char* HIDE_THUMB_PROPERTY = "hideSliderThumb";
    static constexpr int NUM_TICKS = 11;
    static constexpr std::uint8_t TRACK_ALPHA = 0x38;
    static constexpr std::uint8_t MARK_ALPHA = 0x99;

    /** What one slider paint draws. */
    struct Marks
    {
        juce::Rectangle<float> track;
        std::array<juce::Rectangle<float>, 2 * NUM_TICKS> ticks;
        juce::Rectangle<float> thumb;
        bool horizontal = false;
    };

    HorizontalLineSliderLookAndFeel() = default;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

    /** Linear horizontal, linear bar and the two- and three-value horizontal styles; every other
        style is drawn as vertical. */
    static bool isHorizontalStyle (juce::Slider::SliderStyle style) noexcept;

    /** Track, ticks and this look's thumb for a slider area and thumb position. */
    static Marks layoutMarks (juce::Rectangle<int> area, float sliderPos, juce::Slider::SliderStyle style) noexcept;

    /** Whether the slider asks for no thumb. */
    static bool isThumbHidden (const juce::Slider& slider);

    /** Paints the marks (the thumb unless hidden). */
    static void paintMarks (juce::Graphics& g, const Marks& marks, bool drawThumb);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalLineSliderLookAndFeel)
};
