/*
 * Hands the stereo window base its title, size, button parameter, the processor's vectorscope
 * buffer and the window cursor.
 */
#include "ui/graphs/windows/VectorscopeWindow.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "ui/graphs/stereo/SharedVectorscopeContainer.h"

namespace VESKWindowing
{
VectorscopeWindow::VectorscopeWindow (VESKLimiterAudioProcessor& processorToUse,
                                      juce::AudioProcessorValueTreeState& state)
    : StereoGraphWindow (processorToUse, state, "Vectorscope", vectorscope, 800, 600, BUTTON_PARAMETER_ID,
                         processorToUse.vectorscopeBuffer, VectorscopeCursor::WINDOW, false)
{
}

// Defined here, where the container type, only forward-declared in the header, is complete.
VectorscopeWindow::~VectorscopeWindow() = default;
} // namespace VESKWindowing
