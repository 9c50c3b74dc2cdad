#include "processor/SystemTextClipboard.h"

#include <juce_gui_basics/juce_gui_basics.h>

bool SystemTextClipboard::hasDisplay()
{
    // The display list stays empty when no connection to a display could be made.
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

void SystemTextClipboard::copyText (const juce::String& text)
{
    if (hasDisplay())
        juce::SystemClipboard::copyTextToClipboard (text);
}
