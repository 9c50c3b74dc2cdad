/*
 * Applies one preset picked in the browser, choosing the route by its upper-cased group.
 * Graph-layout presets are read and applied here: the file is parsed, its layout element is turned
 * back into text for GraphLayout::parse, and the result goes to the layout store and the
 * current-preset properties. Other groups go to PresetService, except colour, which is refused. In
 * the graph route each check comes before the first write, so a false from there leaves the tree
 * as it was.
 */
#include "ui/presets/PresetLoading.h"

#include "presets/PresetService.h"
#include "presets/PresetXml.h"
#include "ui/graphs/GraphLayoutState.h"
#include "ui/graphs/GraphLayoutStore.h"
#include "ui/graphs/GraphLayoutText.h"

namespace
{
constexpr const char* GRAPHS_FULL_GROUP = "GRAPHS_FULL";
constexpr const char* GRAPHS_SPLIT_GROUP = "GRAPHS_SPLIT";
constexpr const char* COLOR_GROUP = "COLOR";
constexpr const char* GRAPH_LAYOUT_TAG = "GraphLayout";

bool loadGraphLayoutPreset (const PresetInfo& preset, const juce::String& group,
                            juce::AudioProcessorValueTreeState& mainTree, juce::ChangeBroadcaster& broadcaster)
{
    // Through the preset gate, as the scan read it: the file may have changed since, and JUCE's
    // parser never returns from some malformed documents.
    const auto root = PresetXml::parseFile (juce::File (preset.filePath));

    if (root == nullptr)
        return false;

    const juce::XmlElement* layoutElement = nullptr;

    for (auto* child : root->getChildIterator())
    {
        if (child->getTagName().equalsIgnoreCase (GRAPH_LAYOUT_TAG))
        {
            layoutElement = child;
            break;
        }
    }

    if (layoutElement == nullptr)
        return false;

    GraphLayout::GraphLayoutState state;
    // GraphLayout::parse takes text, not an element, so the child is written out again, without
    // the XML declaration that would otherwise precede it.
    const auto text = layoutElement->toString (juce::XmlElement::TextFormat().withoutHeader());

    if (! GraphLayout::parse (text.toStdString(), state))
        return false;

    // The preset's folder decides the panel, whatever mode the stored text names.
    state.mode = group == GRAPHS_SPLIT_GROUP ? GraphLayout::PanelMode::split : GraphLayout::PanelMode::full;
    // The broadcast comes last, so that a listener reacting to it finds the new layout and the new
    // current preset already in the tree.
    GraphLayout::Store::commit (mainTree, state);
    PresetService::writeCurrentPresetProperties (mainTree, preset.name, group, preset.filePath);
    broadcaster.sendChangeMessage();
    return true;
}
} // namespace

namespace PresetLoading
{
bool loadListedPreset (const PresetInfo& preset, juce::AudioProcessorValueTreeState& mainTree,
                       juce::AudioProcessorValueTreeState* crossfeedTree,
                       juce::ChangeBroadcaster& graphLayoutBroadcaster)
{
    // The path is tested as a string first, because juce::File expects an absolute path; an empty
    // path fails here too.
    if (! juce::File::isAbsolutePath (preset.filePath) || ! juce::File (preset.filePath).existsAsFile())
        return false;

    const auto group = preset.parameterGroup.toUpperCase();

    if (group == GRAPHS_FULL_GROUP || group == GRAPHS_SPLIT_GROUP)
        return loadGraphLayoutPreset (preset, group, mainTree, graphLayoutBroadcaster);

    // Colour presets have no writer and no defined content yet.
    if (group == COLOR_GROUP)
        return false;

    const juce::File file (preset.filePath);
    return PresetService::loadParameterGroupPreset (file, preset.parameterGroup, mainTree, crossfeedTree).success;
}
} // namespace PresetLoading
