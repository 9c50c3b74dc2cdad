/*
 * Splits the panel's content area into three sections side by side, handed to the base panel as
 * its layout function.
 */
#include "ui/meters/MeterRowWithSliders.h"

MeterRowWithSliders::MeterRowWithSliders (const juce::String&, VESKLimiterAudioProcessor& processorToUse,
                                          juce::AudioProcessorValueTreeState& parametersToUse, juce::LookAndFeel*,
                                          Source sourceToUse)
    : MeterPanelWithSliders (processorToUse, parametersToUse, sourceToUse, &computeLayout)
{
}

MeterRowWithSliders::Layout MeterRowWithSliders::computeLayout (juce::Rectangle<int> bounds, Source sourceToUse)
{
    const auto area = contentArea (bounds, sourceToUse);
    // A 320 pixel area gives INPUT and OUTPUT 102 each; after two 6 pixel gaps, 104 remain for
    // gain reduction.
    return layOutSections (area, juce::jmax ((area.getWidth() - 2 * SECTION_GAP) / 3, 0), true);
}
