/*
 * Declares the on/off parameters and mirrors four of them in atomic flags. A change arrives by
 * identifier in updateParameter(), which sets the live flag; copyTo() then carries the flags to
 * another snapshot.
 */
#include "processor/standin/StandInParameters.h"

namespace ProcessorStandIn
{
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    for (const auto* id : { "bypass", "loudnessMeterEnabled", "inputLevelingEnabled", "nav4_button", "macro_enabled" })
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, 0 }, id, false));
    return layout;
}

void MultibandParameterSnapshot::copyTo (MultibandParameterSnapshot& destination) const noexcept
{
    // Each flag is atomic but the copy as a whole is not: a concurrent update can land between two
    // of these lines.
    destination.bypass.store (bypass.load());
    destination.loudnessMeterEnabled.store (loudnessMeterEnabled.load());
    destination.inputLevelingEnabled.store (inputLevelingEnabled.load());
    destination.nav4_button.store (nav4_button.load());
}

void ParameterUpdateManager::updateParameter (const juce::String& parameterID, float value)
{
    // Strictly above one half counts as on, so 0.5 itself is off. Identifiers not matched below,
    // such as "macro_enabled", change nothing.
    const bool on = value > 0.5f;
    if (parameterID == "bypass")
        liveParameterSnapshot.bypass.store (on);
    else if (parameterID == "loudnessMeterEnabled")
        liveParameterSnapshot.loudnessMeterEnabled.store (on);
    else if (parameterID == "inputLevelingEnabled")
        liveParameterSnapshot.inputLevelingEnabled.store (on);
    else if (parameterID == "nav4_button")
        liveParameterSnapshot.nav4_button.store (on);
}
} // namespace ProcessorStandIn
