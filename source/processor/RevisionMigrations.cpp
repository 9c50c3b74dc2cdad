#include "processor/RevisionMigrations.h"

#include <functional>

namespace
{
constexpr int SPLIT_COLUMN_WIDTH_PX = 600;
constexpr int GRAIN_BACKGROUND_INDEX = 10;
constexpr int VEREVOVED_BACKGROUND_INDEX = 22;

void runIfOutdated (juce::ValueTree state, const char* key, const char* revision, const std::function<void()>& migrate)
{
    // Compared case-sensitively: a revision is a mark, not a word.
    if (state.getProperty (key).toString() == juce::String (revision))
        return;

    migrate();
    state.setProperty (key, juce::String (revision), nullptr);
}
} // namespace

void RevisionMigrations::apply (juce::AudioProcessorValueTreeState& parameters)
{
    auto state = parameters.state;
    if (! state.isValid())
        return;

    runIfOutdated (state, GRAPH_LAYOUT_KEY, GRAPH_LAYOUT_REVISION,
                   [&] { state.setProperty ("ui_editor_right_column_width", SPLIT_COLUMN_WIDTH_PX, nullptr); });

    runIfOutdated (state, BACKGROUND_STYLE_KEY, BACKGROUND_STYLE_REVISION,
                   [&]
                   {
                       auto* choice =
                           dynamic_cast<juce::AudioParameterChoice*> (parameters.getParameter ("backgroundStyle"));
                       if (choice != nullptr && choice->getIndex() == GRAIN_BACKGROUND_INDEX)
                           choice->setValueNotifyingHost (choice->convertTo0to1 ((float) VEREVOVED_BACKGROUND_INDEX));
                   });

    runIfOutdated (state, FORCED_DEFAULTS_KEY, FORCED_DEFAULTS_REVISION,
                   [&]
                   {
                       // Through the host-notifying setter: a plain setValue would leave the tree,
                       // the snapshot and the next save on the old mode while the key says done.
                       if (auto* parameter = parameters.getParameter ("factory_drive_mode"))
                           parameter->setValueNotifyingHost (parameter->getDefaultValue());
                   });
}
