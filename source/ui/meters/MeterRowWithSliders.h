#pragma once

#include "ui/meters/MeterPanelWithSliders.h"
#include "ui/meters/MeterRowSectionWithSlider.h"

/**
    The row level-meter panel, twin of the column panel (MeterContainerWithSliders): the same
    sections, sliders, padlocks and values, laid out as three horizontal sections side by side
    that share the width equally.

    The editor builds one with Source editor beside its column panel, shows one of the two, and
    ticks the row while it is visible. Message thread only.
*/
class MeterRowWithSliders : public MeterPanelWithSliders<MeterRowSectionWithSlider>
{
public:
    /** The name and look-and-feel are not used. */
    MeterRowWithSliders (const juce::String& name, VESKLimiterAudioProcessor& processor,
                         juce::AudioProcessorValueTreeState& parameters, juce::LookAndFeel* lookAndFeel, Source source);

    /** The layout for a size: three equal sections, the last taking what the division leaves. */
    static Layout computeLayout (juce::Rectangle<int> bounds, Source source);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterRowWithSliders)
};
