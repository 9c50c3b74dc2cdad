/*
 * Draws a divider grip and turns mouse gestures into start, offset and end callbacks. The dragging
 * flag links the handlers: moves and releases count only after a press, and the paint colour
 * follows it.
 */
#include "ui/graphs/ColumnResizeDividerComponent.h"

#include "services/CallCopy.h"
#include "theme/TemplateConstantsV2.h"

namespace
{
constexpr juce::uint8 GRIP_ALPHA_DRAGGING = 0x52;
constexpr juce::uint8 GRIP_ALPHA_IDLE = 0x29;
constexpr float GRIP_END_INSET_PX = 14.0f;
constexpr float GRIP_THICKNESS_PX = 2.0f;
constexpr float GRIP_CORNER = 1.0f;
} // namespace

ColumnResizeDividerComponent::ColumnResizeDividerComponent()
{
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
}

ColumnResizeDividerComponent::~ColumnResizeDividerComponent() = default;

juce::Colour ColumnResizeDividerComponent::gripColour (bool isDragging)
{
    return TemplateConstantsV2::Text::PRIMARY.withAlpha (isDragging ? GRIP_ALPHA_DRAGGING : GRIP_ALPHA_IDLE);
}

juce::Rectangle<float> ColumnResizeDividerComponent::gripBounds (int width, int height, bool vertical)
{
    const auto w = static_cast<float> (width);
    const auto h = static_cast<float> (height);

    if (! vertical)
    {
        // Centres the grip between 2 px margins. A bar 8 wide and 100 high gives cx = 2 + 4 / 2 =
        // 4, so the grip is at x 3, y 14, 2 wide and 72 high. The clamps keep a tiny bar from
        // yielding a negative size.
        const auto cx = 2.0f + juce::jmax (w - 4.0f, 0.0f) / 2.0f;
        return { cx - 1.0f, GRIP_END_INSET_PX, GRIP_THICKNESS_PX, juce::jmax (h - 2.0f * GRIP_END_INSET_PX, 0.0f) };
    }

    const auto cy = 2.0f + juce::jmax (h - 4.0f, 0.0f) / 2.0f;
    return { GRIP_END_INSET_PX, cy - 1.0f, juce::jmax (w - 2.0f * GRIP_END_INSET_PX, 0.0f), GRIP_THICKNESS_PX };
}

void ColumnResizeDividerComponent::mouseExit (const juce::MouseEvent&)
{
    // Left alone during a drag, when the pointer may run off the narrow bar. Otherwise the cursor
    // is matched to dragsVertically, a plain field that can change after the constructor chose
    // left-right.
    if (! dragging)
        setMouseCursor (dragsVertically != 0 ? juce::MouseCursor::UpDownResizeCursor
                                             : juce::MouseCursor::LeftRightResizeCursor);
}

void ColumnResizeDividerComponent::mouseDown (const juce::MouseEvent&)
{
    dragging = true;
    callCopy (onDragStart);
    repaint();
}

void ColumnResizeDividerComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    const auto offset = e.position - e.mouseDownPosition;
    // The total since the press, not the step since the last event: moving 10 px and then 5 more
    // reports 10, then 15.
    const auto delta = juce::roundToInt (dragsVertically != 0 ? offset.y : offset.x);

    callCopy (onDrag, delta);
}

void ColumnResizeDividerComponent::mouseUp (const juce::MouseEvent&)
{
    if (! dragging)
        return;

    // Cleared before the callback, so onDragEnd already sees the drag as finished.
    dragging = false;
    callCopy (onDragEnd);
    repaint();
}

void ColumnResizeDividerComponent::paint (juce::Graphics& g)
{
    g.setColour (gripColour (dragging));
    g.fillRoundedRectangle (gripBounds (getWidth(), getHeight(), dragsVertically != 0), GRIP_CORNER);
}
