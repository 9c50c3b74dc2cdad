#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** Fitting a short upper-case name (a knob's name, a toggle's caption) into a label: the largest
    bold size at which it fits on one line, or else two short lines in a smaller size, snapped to
    a few display sizes. Pure functions: the caller passes the measuring. */
namespace NameFit
{
/** Width in whole pixels (rounded up) of the text in the bold face at the font height. */
using Measure = std::function<int (const juce::String& text, float fontHeight)>;

/** A text broken into two lines. */
struct Lines
{
    juce::String first, second;
};

/** What a fit decided. */
struct Result
{
    bool twoLines = false;
    Lines lines;         ///< the two lines (only when twoLines)
    float fitted = 0.0f; ///< the height the search settled on
    float size = 0.0f;   ///< the display size it snaps to

    /** The label's text: the name itself, or the two lines joined by a line break. */
    juce::String textFor (const juce::String& name) const
    {
        return twoLines ? lines.first + "\n" + lines.second : name;
    }
};

/** The two-line break: a text of at most 9 characters is cut in the middle (the first half
    rounded down); a longer one collects words into line 1 while it stays at most 9 characters,
    starts line 2 with the next word whatever its length and adds words to it while it stays at
    most 9 characters (later words are dropped). A first word of 10 or more characters gives its
    first 9 characters over the rest of the text; an empty line 2 takes the text from its tenth
    character on. */
Lines splitIntoTwoLines (const juce::String& text);

/** A knob's name in a label of width × height: one line at 14 down to 11 px (steps of 0.5),
    else two lines at 11 down to 8 px (steps of 0.25, 8 when nothing fits); snapped to 14, 12,
    10 or 8. */
Result fitKnobName (const juce::String& name, int width, int height, const Measure& measure);

/** A toggle's caption in a label of width × height at a scale s: one line at 16s down to 12s
    (steps of s), else two lines at 12s down to 6s (steps of 0.25s, 6s when nothing fits);
    snapped to 16, 14, 12, 10 or 8. */
Result fitCaption (const juce::String& caption, int width, int height, float scale, const Measure& measure);
} // namespace NameFit
