#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The most recently constructed master editor (empty when it has been deleted): detached graph
    windows keep above its window when their own parent has none. The master editor sets and
    clears it; it is declared here so that the windows need nothing of the editor. Message thread. */
extern juce::Component::SafePointer<juce::Component> pluginEditorRef;
