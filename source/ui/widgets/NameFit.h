#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** Fitting a short upper-case name (a knob's name, a toggle's caption) into a label: the largest
    bold size at which it fits on one line, or else on two lines in a smaller size, snapped to a
    few display sizes where the snapped size still fits. The name breaks only between words (in
    Japanese, between characters where a line may break); a name without such a break stays on
    one line and shrinks. Pure functions: the caller passes the measuring. */
namespace NameFit
{
/** Width in whole pixels (rounded up) of the text in the bold face at the font height. */
using Measure = std::function<int (const juce::String& text, float fontHeight)>;

/** The height two lines take, in font heights. */
inline constexpr float TWO_LINE_HEIGHT_FACTOR = 2.2f;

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
    float size = 0.0f;   ///< the display size it uses

    /** The label's text: the name itself, or the two lines joined by a line break. */
    juce::String textFor (const juce::String& name) const
    {
        return twoLines ? lines.first + "\n" + lines.second : name;
    }
};

/** The two-line break that makes the longer line shortest at the font height, among the breaks
    between words (and the breaks Japanese allows between characters); every word is kept. A text
    with no break comes back whole as the first line, the second empty. */
Lines splitIntoTwoLines (const juce::String& text, float fontHeight, const Measure& measure);

/** A knob's name in a text area of width × height: one line at 14 down to 11 px (steps of 0.5),
    else two lines at 11 down to 8 px (steps of 0.25), else from 10.5 px down to 5 px (steps of
    0.25) on whichever of one or two lines fits first. One line fits when it is within the width
    and the size within the height; two lines when both are within the width and 2.2 × the size
    within the height. The size snaps to 14, 12, 10 or 8 when the snapped size fits too. */
Result fitKnobName (const juce::String& name, int width, int height, const Measure& measure);

/** A toggle's caption in a text area of width × height at a scale s: one line at 16s down to 12s
    (steps of s), else two lines at 12s down to 6s (steps of 0.25s), else from 11s down to 4s
    (steps of 0.25s) on whichever fits first; fitting and snapping (to 16, 14, 12, 10 or 8) as for
    knob names. */
Result fitCaption (const juce::String& caption, int width, int height, float scale, const Measure& measure);
} // namespace NameFit
