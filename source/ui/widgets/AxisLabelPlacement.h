#pragma once

#include <juce_graphics/juce_graphics.h>

#include <span>
#include <vector>

/** Which labels of a graph axis to draw. Every label keeps its own position; a label whose text
    would meet a label drawn before it, or a control lying over the graph, is left out. Labels are
    taken by rank (lower first, then in axis order), so the ends and the main divisions of an axis
    stay when a narrow graph has room for only some of them. Pure functions. */
namespace AxisLabelPlacement
{
/** One label: the rectangle its text covers, and its rank. */
struct Candidate
{
    juce::Rectangle<int> ink;
    int rank = 0;
};

/** Horizontal room kept clear between two drawn labels, in pixels. */
inline constexpr int DEFAULT_GAP_PX = 3;

/** Whether each candidate is drawn: by rank, a candidate is kept when its ink, grown by the gap
    on each side (and by the vertical gap above and below), meets neither a kept candidate's ink
    nor an obstacle. An empty ink is never drawn. */
std::vector<bool> choose (std::span<const Candidate> candidates, std::span<const juce::Rectangle<int>> obstacles,
                          int gapPx = DEFAULT_GAP_PX, int verticalGapPx = 0);

/** The rectangle a single line of text textWidth wide and textHeight high covers when drawn
    into box with the justification, as Graphics::drawText places it (overflowing the box when
    wider). */
juce::Rectangle<int> inkOf (juce::Rectangle<int> box, int textWidth, int textHeight, juce::Justification justification);
} // namespace AxisLabelPlacement
