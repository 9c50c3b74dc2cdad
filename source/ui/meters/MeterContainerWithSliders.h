#pragma once

#include "ui/meters/MeterPanelWithSliders.h"
#include "ui/meters/MeterSectionWithSlider.h"

/**
    The column level-meter panel: INPUT and OUTPUT sections with their gain sliders (parameters
    "input" and "output"), a gain-reduction section with a read-only tick scale, and padlocks for
    "input_lock" and "output_lock", as three columns of a fixed width (narrower alike when the
    panel has less room than the three take).

    The editor builds one with Source editor and drives it from its own 16 ms tick; graph tiles and
    the metering window build theirs with Source graph, which tick themselves. Message thread only.
*/
class MeterContainerWithSliders : public MeterPanelWithSliders<MeterSectionWithSlider>
{
public:
    static constexpr int SECTION_WIDTH = 101;

    /** The name and look-and-feel are not used. */
    MeterContainerWithSliders (const juce::String& name, VESKLimiterAudioProcessor& processor,
                               juce::AudioProcessorValueTreeState& parameters, juce::LookAndFeel* lookAndFeel,
                               Source source);

    /** The layout for a size. */
    static Layout computeLayout (juce::Rectangle<int> bounds, Source source);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterContainerWithSliders)
};
