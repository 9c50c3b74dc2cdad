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
    // Full-width columns where there is room; where there is not (a metering tile in a narrow
    // column), the three share the width, so the gain-reduction column is never cut away.
    const auto area = contentArea (bounds, sourceToUse);
    const int shared = juce::jmax ((area.getWidth() - 2 * SECTION_GAP) / 3, 0);
    return layOutSections (area, juce::jmin (SECTION_WIDTH, shared), false);
}
