/*
 * Configures the shared stereo window for the polar sample ring, read through the window cursor
 * and with the polar layout.
 */
#include "ui/graphs/windows/PolarSampleWindow.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "ui/graphs/stereo/SharedPolarSampleContainer.h"

namespace VESKWindowing
{
// The 532 × 400 given here is provisional: the base constructor ends at 800 × 600.
PolarSampleWindow::PolarSampleWindow (VESKLimiterAudioProcessor& processorToUse,
                                      juce::AudioProcessorValueTreeState& state)
    : StereoGraphWindow (processorToUse, state, "Polar Sample", polarSample, 532, 400, BUTTON_PARAMETER_ID,
                         processorToUse.polarSampleBuffer, PolarRingCursor::WINDOW, true)
{
}

PolarSampleWindow::~PolarSampleWindow() = default;
} // namespace VESKWindowing
