#pragma once

#include <juce_core/juce_core.h>

/** Checks a JSON document before JUCE's parser sees it, for what JUCE 7.0.5's parser does not
    survive:
    - nesting: it recurses once per level, so a hostile document of a few hundred thousand brackets
      would overflow a thread's stack;
    - long numbers: it accumulates a number's integer digits in a signed 64-bit integer and an
      exponent's digits in an int, both without an overflow check, so an integer part of 19 or more
      digits or a long exponent is undefined behaviour.
    A document that fails either check is refused as a whole, like one that does not parse. */
class JsonNesting
{
public:
    /** Nesting far beyond anything the program's own documents use. */
    static constexpr int MAX_DEPTH = 64;

    /** The most digits a number's integer part may have: 18 digits always fit a signed 64-bit
        integer. */
    static constexpr int MAX_INTEGER_DIGITS = 18;

    /** The most digits an exponent may have; far beyond the range of a double. */
    static constexpr int MAX_EXPONENT_DIGITS = 4;

    /** True when no array or object in the text (strings skipped) nests deeper than maxDepth. */
    static bool isWithinDepth (const juce::String& text, int maxDepth = MAX_DEPTH);

    /** True when every number outside the text's strings has an integer part of at most
        MAX_INTEGER_DIGITS digits and an exponent of at most MAX_EXPONENT_DIGITS digits. */
    static bool hasParsableNumbers (const juce::String& text);

    /** juce::JSON::parse of the text, or a void value when it nests too deeply or holds a number
        the parser cannot read safely. */
    static juce::var parseBounded (const juce::String& text, int maxDepth = MAX_DEPTH);

    /** As parseBounded, with the parser's result: a failed result for a refused document. */
    static juce::Result parseBounded (const juce::String& text, juce::var& result, int maxDepth = MAX_DEPTH);

private:
    JsonNesting() = delete;
};
