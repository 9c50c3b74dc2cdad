#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** What fills the main area of the main editor. Stored by index and persisted by name in
    "ui_editor_last_main_route"; only crossfeed, graphs and input are ever entered in this edition
    (input when the graph panel is switched off on the graphs route; it has no panel of its own). */
enum class MainEditorRoute
{
    input = 0,
    hearingCorrection = 1,
    limiter = 2,
    crossfeed = 3,
    correctiveEq = 4,
    macro = 5,
    graphs = 6,
    essentials = 7
};

/** The name a route is persisted under ("input", "hearing_correction", … "essentials"). */
juce::String mainEditorRouteName (MainEditorRoute route);

/** The route whose persisted name is exactly the text (case and underscores included); none for
    any other text. */
std::optional<MainEditorRoute> mainEditorRouteFromName (const juce::String& name);
