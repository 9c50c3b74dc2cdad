#pragma once

#include <juce_core/juce_core.h>

/** Where the product-state copy puts its text: the system clipboard in the program, a fake in
    tests. */
class TextClipboard
{
public:
    virtual ~TextClipboard() = default;

    /** Puts plain text on the clipboard. Message thread. */
    virtual void copyText (const juce::String& text) = 0;
};
