/*
 * Resets the processor to its defaults in a fixed order and records that as one history row.
 * Parameters go first, then the preset tracking, the crossfeed state and the graph layouts; only
 * then are the dependent objects synchronised, since they read the values just written. The list
 * from buildResetList drives both the reset and the later push to parameterUpdateManager.
 */
#include "ui/presets/FactoryReset.h"

#include "presets/PresetParameterGroups.h"
#include "processor/VESKLimiterAudioProcessor.h"
#include "ui/graphs/GraphLayoutStore.h"

namespace
{
constexpr const char* HISTORY_LABEL = "Factory defaults";
constexpr int FULL_RESET_KIND = 3;

constexpr const char* EXTRA_IDS[] = {
    "bypass",          "limiter_bypass",  "attackReleaseScaleNew", "loudnessMeterEnabled", "macro_enabled",
    "macro_knob_0",    "macro_knob_1",    "macro_knob_2",          "macro_knob_3",         "macro_bipolar_0",
    "macro_bipolar_1", "macro_bipolar_2", "macro_bipolar_3",       "macro_toggle_1",       "macro_toggle_2"
};

// Taking the tree by value still edits the caller's data, because a juce::ValueTree is a handle to
// shared content.
void clearTrackingProperties (juce::ValueTree state)
{
    state.setProperty ("currentPresetName", juce::String(), nullptr);
    state.setProperty ("currentPresetCategory", juce::String(), nullptr);
    state.removeProperty ("currentPresetFilePath", nullptr);
    state.setProperty ("currentPresetDirty", false, nullptr);
}
} // namespace

namespace FactoryReset
{
// The sources may overlap; skipping duplicates means each parameter is reset and pushed once.
juce::StringArray buildResetList()
{
    juce::StringArray ids;

    for (const auto& id : PresetParameterGroups::FULL_STATE_PARAMS)
        ids.addIfNotAlreadyThere (juce::String (id));

    for (const auto& id : PresetParameterGroups::ADAPT_GAIN_IN_PARAMS)
        ids.addIfNotAlreadyThere (juce::String (id));

    for (const auto* id : EXTRA_IDS)
        ids.addIfNotAlreadyThere (id);

    return ids;
}

void perform (VESKLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& mainTree)
{
    const auto ids = buildResetList();
    auto& tree = processor.parameters;

    // Raised like a state restore: the single resets neither mark the preset dirty nor make history.
    processor.productStateRestoreDepth.fetch_add (1);

    for (const auto& id : ids)
    {
        // An id the tree does not know is skipped, here and in the second loop below.
        if (auto* parameter = tree.getParameter (id))
        {
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (parameter->getDefaultValue());
            parameter->endChangeGesture();
        }
    }

    processor.productStateRestoreDepth.fetch_sub (1);
    clearTrackingProperties (tree.state);

    if (processor.crossfeedState != nullptr && processor.crossfeedDefaultState.isValid())
    {
        // Hands over a copy, so that later edits to the live state do not change the stored
        // default.
        processor.crossfeedState->replaceState (processor.crossfeedDefaultState.createCopy());
        // The crossfeed tree is a new object now; the history must follow its edits again.
        processor.unregisterProductStatePropertyListeners();
        processor.registerProductStatePropertyListeners();
    }

    // Each mode has its layout in two places, the state property and the user default. Both are
    // cleared before the broadcast, so listeners find neither.
    tree.state.removeProperty (GraphLayout::Store::FULL_KEY, nullptr);
    GraphLayout::Store::clearUserDefault (GraphLayout::PanelMode::full);
    tree.state.removeProperty (GraphLayout::Store::SPLIT_KEY, nullptr);
    GraphLayout::Store::clearUserDefault (GraphLayout::PanelMode::split);
    processor.graphLayoutBroadcaster.sendChangeMessage();

    if (processor.crossfeedProcessor != nullptr)
    {
        if (processor.crossfeedState != nullptr && processor.crossfeedParameterManager != nullptr)
        {
            // Reads the state replaced above, so it must come after that step; the processor then
            // takes its values from the manager.
            processor.crossfeedParameterManager->initializeFromVTS (*processor.crossfeedState);
            processor.crossfeedProcessor->resyncFromManager();
        }

        processor.crossfeedProcessor->syncMacroModifiersEnabled (&tree);
    }

    // getValue is normalised to 0 to 1, while updateParameter is given the value in the
    // parameter's own range.
    for (const auto& id : ids)
        if (auto* parameter = tree.getParameter (id))
            processor.parameterUpdateManager.updateParameter (id, parameter->convertFrom0to1 (parameter->getValue()));

    processor.requestReset (FULL_RESET_KIND);
    processor.commitProductStateHistoryRow (HISTORY_LABEL);

    // The two trees may be one object, whose properties are then already cleared.
    if (&mainTree != &tree)
        clearTrackingProperties (mainTree.state);
}
} // namespace FactoryReset
