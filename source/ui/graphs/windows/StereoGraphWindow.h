#pragma once

#include "analysis/AnalysisRings.h"
#include "ui/graphs/windows/HostedGraphWindow.h"

namespace VESKWindowing
{
/**
    A detached stereo view with its readouts: the container (built from the parameters alone) in a
    host, 800 × 600, at least 80 px high; the polar windows keep the 1.33 ratio and the plain
    document-window layout. While visible it drains every waiting entry of its own cursor of its
    ring into the view and both readouts every 33 ms. A view with its own analysis switch follows
    the window's visibility and is switched on before a drain. Built for the vectorscope, polar
    sample and polar level containers only. Message thread only.
*/
template <typename Container>
class StereoGraphWindow : public HostedGraphWindow<Container>
{
public:
    void createContentComponent() override;
    void setupWindowProperties() override;
    void updateFromSharedData() override;
    void resized() override;

protected:
    /** Builds the window on `ringToDrain` read through `cursorToDrain`; `isPolar` chooses the polar
        ratio and layout. */
    StereoGraphWindow (VESKLimiterAudioProcessor& processorToUse, juce::AudioProcessorValueTreeState& state,
                       const juce::String& title, VESKMeterWindow::WindowType type, int width, int height,
                       const char* buttonParameterIdToReport, StereoSampleRing& ringToDrain, int cursorToDrain,
                       bool isPolar);

    void switchViewWithVisibility (bool visible) override;

private:
    StereoSampleRing& ring;
    const int cursor;
    const bool polar;
};
} // namespace VESKWindowing
