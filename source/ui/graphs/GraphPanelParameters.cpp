// The graph panel's two parameters, the loudness panel's switch and the panel's own enable: kept
// from any thread, applied on the message thread, where the enable starts and stops the pump.

#include "ui/graphs/GraphPanel.h"

#include "ui/widgets/HorizontalButtonWToggle.h"

void GraphPanel::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID == LOUDNESS_ENABLED_ID)
        pendingParameters.post (loudnessEnabledValue, newValue);
    else if (enableParameterId.isNotEmpty() && parameterID == enableParameterId)
        pendingParameters.post (panelEnabledValue, newValue);
    else
        return;

    // Hosts deliver automation on the audio thread: there the value is only kept, and the poll
    // timer applies it.
    if (juce::MessageManager::existsAndIsCurrentThread())
        applyPendingParameters();
}

void GraphPanel::applyPendingParameters()
{
    pendingParameters.apply (
        [this] (size_t index, float value)
        {
            if (index == loudnessEnabledValue)
                applyLoudnessEnabled (value > 0.5f);
            else
                setPanelActive (value > 0.5f);
        });
}

void GraphPanel::applyLoudnessEnabled (bool on)
{
    if (! isUsable() || loudnessButton->isNestedToggleOn() == on)
        return;

    loudnessButton->setNestedToggleOn (on);
    loudnessButton->repaint();
}

void GraphPanel::setPanelActive (bool active)
{
    if (active == panelActive)
        return;

    panelActive = active;
    if (active)
        startTimer (PUMP_INTERVAL_MS);
    else
        stopTimer();

    for (auto& tile : tiles)
        setTileGraphActive (*tile, active);
}
