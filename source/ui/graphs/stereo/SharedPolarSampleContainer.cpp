/*
 * Puts the polar sample view into the half-disc layout, brings its 3D switch and perspective panel
 * in line with the parameters, and replaces the timer callback with one that limits repaints.
 */
#include "ui/graphs/stereo/SharedPolarSampleContainer.h"

namespace
{
constexpr int SAMPLE_CONTAINER_TICK_MS = 16;
constexpr double MIN_REPAINT_SECONDS = 0.016;
} // namespace

SharedPolarSampleContainer::SharedPolarSampleContainer (juce::AudioProcessorValueTreeState& state, bool)
    : StereoReadoutContainer (view, "Polar Sample", SAMPLE_CONTAINER_TICK_MS, &StereoContainerLayout::forHalfDiscView)
{
    addChildren (view.getBorrowedCard());

    // The 3D switch follows its parameter; a saved 3D state opens the view in 3D.
    if (auto* parameter = state.getParameter ("polar_sample_3d"))
    {
        // Set without notification, so the display mode is applied explicitly below.
        view.threeDButton.setToggleState (parameter->convertFrom0to1 (parameter->getValue()) >= 0.5f,
                                          juce::dontSendNotification);
        view.threeDAttachment =
            std::make_unique<SafeButtonAttachment> (*parameter, view.threeDButton, state.undoManager);
        view.applyDisplayMode (view.threeDButton.getToggleState() ? 1 : 0);
    }

    if (auto* panel = view.getPerspectivePanel())
        panel->connectToParameters (state);
}

void SharedPolarSampleContainer::timerCallback()
{
    // Smoothing runs on hidden ticks too; only the repaint is skipped.
    correlationDisplay.step();
    balanceDisplay.step();

    if (! isVisible())
        return;

    const auto now = juce::Time::currentTimeMillis();
    // 15 ms since the last repaint is dropped, 16 ms passes; the initial 0 lets the first visible
    // tick through.
    if ((double) (now - lastRepaintMs) * 0.001 < MIN_REPAINT_SECONDS)
        return;

    // The view repaints the points its own tick moves.
    repaintReadouts();
    lastRepaintMs = juce::Time::currentTimeMillis();
}
