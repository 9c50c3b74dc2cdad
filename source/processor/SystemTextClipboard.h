#pragma once

#include "processor/TextClipboard.h"

/** The desktop's clipboard. JUCE's Linux clipboard needs an X display and dereferences a null one,
    so without a display the text is dropped instead. */
class SystemTextClipboard final : public TextClipboard
{
public:
    SystemTextClipboard() = default;

    /** Copies the text when a display is connected; otherwise does nothing. Message thread. */
    void copyText (const juce::String& text) override;

    /** True when the windowing system has a display to own the clipboard. Message thread. */
    static bool hasDisplay();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SystemTextClipboard)
};
