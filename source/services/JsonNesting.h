#pragma once

#include <juce_core/juce_core.h>

/** JUCE's JSON parser recurses once per nesting level, so a hostile document of a few hundred
    thousand brackets would overflow a thread's stack. Documents are checked with this first. */
class JsonNesting
{
public:
    /** Nesting far beyond anything the program's own documents use. */
    static constexpr int MAX_DEPTH = 64;

    /** True when no array or object in the text (strings skipped) nests deeper than maxDepth. */
    static bool isWithinDepth (const juce::String& text, int maxDepth = MAX_DEPTH);

    /** juce::JSON::parse of the text, or a void value when it nests too deeply. */
    static juce::var parseBounded (const juce::String& text, int maxDepth = MAX_DEPTH);

private:
    JsonNesting() = delete;
};
