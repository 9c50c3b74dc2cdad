/*
 * Configures the shared stereo window for the polar level ring, read through the window cursor and
 * with the polar layout.
 */
#include "ui/graphs/windows/PolarLevelWindow.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "ui/graphs/stereo/SharedPolarLevelContainer.h"

namespace VESKWindowing
{
// The 532 × 400 given here is provisional: the base constructor ends at 800 × 600.
PolarLevelWindow::PolarLevelWindow (VESKLimiterAudioProcessor& processorToUse,
                                    juce::AudioProcessorValueTreeState& state)
    : StereoGraphWindow (processorToUse, state, "Polar Level", polarLevel, 532, 400, BUTTON_PARAMETER_ID,
                         processorToUse.polarLevelBuffer, PolarRingCursor::WINDOW, true)
{
}

PolarLevelWindow::~PolarLevelWindow() = default;
} // namespace VESKWindowing
