/*
 * Feeds pointer events to a window's peer; moves, presses and releases all go through send, which
 * advances the clock they share.
 */
#include "support/WindowPointer.h"

#include <gtest/gtest.h>

namespace TessaryTest
{
namespace
{
// Longer than any double-click interval, so each press is a click of its own.
constexpr juce::int64 EVENT_GAP_MS = 500;
} // namespace

void WindowPointer::moveTo (juce::Point<int> where)
{
    send (where.toFloat(), {});
}

void WindowPointer::click (juce::Component& target)
{
    // The peer takes positions relative to its window, so the target's centre is converted first.
    const auto where = window.getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
    send (where, juce::ModifierKeys::leftButtonModifier);
    send (where, {});
}

void WindowPointer::send (juce::Point<float> where, juce::ModifierKeys modifiers)
{
    auto* peer = window.getPeer();

    if (peer == nullptr)
    {
        ADD_FAILURE() << "the pointer's window is not on the desktop";
        return;
    }

    // A release advances the clock too, so the presses of two successive clicks lie 1000 ms apart.
    time += EVENT_GAP_MS;
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, modifiers,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
}
} // namespace TessaryTest
