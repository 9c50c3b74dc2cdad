#include "ui/meters/MeterContainerWithSliders.h"

MeterContainerWithSliders::MeterContainerWithSliders (const juce::String&, VESKLimiterAudioProcessor& processorToUse,
                                                      juce::AudioProcessorValueTreeState& parametersToUse,
                                                      juce::LookAndFeel*, Source sourceToUse)
    : MeterPanelWithSliders (processorToUse, parametersToUse, sourceToUse, &computeLayout)
{
}

MeterContainerWithSliders::Layout MeterContainerWithSliders::computeLayout (juce::Rectangle<int> bounds,
                                                                            Source sourceToUse)
{
    return layOutSections (contentArea (bounds, sourceToUse), SECTION_WIDTH, false);
}
