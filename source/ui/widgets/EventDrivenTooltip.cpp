/*
 * Turns mouse events from a watched component tree into a delayed tooltip window. Enter and move
 * events look up a text and store it with its target, then start the delay; when it runs out,
 * timerCallback() passes both to showTooltip(), which lays out, measures, places and shows the
 * bubble. The stored text doubles as the pending flag: hideTooltip() clears it, and a timer that
 * fires afterwards finds nothing to show. The glyph arrangement made in showTooltip() is kept for
 * paint(), so the measured and the painted lines agree.
 */
#include "ui/widgets/EventDrivenTooltip.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/X11InputShape.h"

namespace
{
constexpr int MIN_INNER_WIDTH = 76;
constexpr int MIN_INNER_HEIGHT = 6;
constexpr int BUBBLE_PADDING = 12;
// Used for painting, while BUBBLE_PADDING sets the size: a text 100 px wide gets a bubble of 124
// and starts 8 px from its left edge.
constexpr int TEXT_INSET = 8;
constexpr int TARGET_GAP = 5;
constexpr int WINDOW_MARGIN = 5;
constexpr float CORNER_RADIUS = 6.0f;
constexpr float SHADOW_OFFSET = 2.0f;
constexpr juce::uint8 SHADOW_ALPHA = 0x4c;

juce::Colour getTooltipTextColour()
{
    return EventDrivenTooltip::chooseTextColour (TemplateConstantsV2::PLDialog::TOOLTIP_BG,
                                                 TemplateConstantsV2::Text::PRIMARY);
}
} // namespace

EventDrivenTooltip::EventDrivenTooltip()
{
    setInterceptsMouseClicks (false, false);
    setAlwaysOnTop (true);
    setOpaque (false);
    setVisible (false);
}

EventDrivenTooltip::~EventDrivenTooltip()
{
    // The watched component holds a pointer to the listener, a member of this object, so it has to
    // be removed before that member dies. If the component is already gone, the weak pointer is
    // null and the steps below still stop the timer and close the window.
    if (auto* attached = attachedComponent.getComponent())
        detachFromComponent (attached);

    stopTimer();

    if (isOnDesktop())
        removeFromDesktop();
}

//==============================================================================
void EventDrivenTooltip::attachToComponent (juce::Component* root)
{
    if (root == nullptr)
        return;

    // One root is remembered at a time, so detach the former one before attaching another;
    // otherwise the listener stays registered there.
    attachedComponent = root;
    root->addMouseListener (&listener, true);
}

void EventDrivenTooltip::detachFromComponent (juce::Component* root)
{
    if (root != nullptr)
        root->removeMouseListener (&listener);

    attachedComponent = nullptr;
    hideTooltip();
}

juce::String EventDrivenTooltip::getTooltipForComponent (juce::Component* component)
{
    // An empty tooltip does not end the search: an icon without a text of its own inside a button
    // with one yields the button's text. The walk also goes on above the attached root.
    for (auto* c = component; c != nullptr; c = c->getParentComponent())
        if (auto* client = dynamic_cast<juce::TooltipClient*> (c))
            if (auto text = client->getTooltip(); text.isNotEmpty())
                return text;

    return {};
}

void EventDrivenTooltip::hideTooltip()
{
    // A delay still pending is not stopped here; clearing the text below is what makes its
    // callback do nothing.
    if (bubbleShowing)
    {
        removeFromDesktop();
        bubbleShowing = false;
        stopTimer();
    }

    currentText.clear();
    targetComponent = nullptr;
    // Forgetting the last entered component lets the same control start a new delay when the mouse
    // enters it again.
    lastEnteredComponent = nullptr;
}

void EventDrivenTooltip::startDelay()
{
    // A delay of zero or less becomes 1 ms, so the bubble still comes through the timer.
    startTimer (juce::jmax (1, showDelayMs));
}

void EventDrivenTooltip::timerCallback()
{
    // Stopped first, so that one delay shows the bubble at most once.
    stopTimer();

    if (currentText.isNotEmpty())
        if (auto* target = targetComponent.getComponent())
            showTooltip (currentText, target);
}

//==============================================================================
void EventDrivenTooltip::handleEnter (juce::Component* component)
{
    if (component == nullptr || component == lastEnteredComponent.getComponent())
        return;

    // Set before the lookup, but hideTooltip() clears it again when there is no text, so such a
    // control is looked up afresh at its next enter.
    lastEnteredComponent = component;
    const auto text = getTooltipForComponent (component);

    if (text.isEmpty())
    {
        hideTooltip();
        return;
    }

    currentText = text;
    targetComponent = component;
    startDelay();
}

// Catches what enter events miss: a tooltip whose text changes under the resting mouse, and a
// control clicked a moment ago, whose cleared text no longer matches and so starts a new delay.
// The text is looked up on every move, so getTooltip() should be cheap.
void EventDrivenTooltip::handleMove (juce::Component* component)
{
    const auto text = getTooltipForComponent (component);

    if (text.isEmpty())
    {
        hideTooltip();
        return;
    }

    // Moving inside one control keeps the first delay running.
    if (text == currentText && component == targetComponent.getComponent())
        return;

    currentText = text;
    targetComponent = component;
    lastEnteredComponent = component;

    // A bubble already on screen changes at once; the delay applies to the first appearance.
    if (bubbleShowing)
        showTooltip (text, component);
    else
        startDelay();
}

void EventDrivenTooltip::TooltipMouseListener::mouseEnter (const juce::MouseEvent& e)
{
    // The event component is the nested child under the mouse, not the root the listener is
    // attached to.
    owner.handleEnter (e.eventComponent);
}

void EventDrivenTooltip::TooltipMouseListener::mouseMove (const juce::MouseEvent& e)
{
    owner.handleMove (e.eventComponent);
}

void EventDrivenTooltip::TooltipMouseListener::mouseExit (const juce::MouseEvent&)
{
    owner.hideTooltip();
}

void EventDrivenTooltip::TooltipMouseListener::mouseDown (const juce::MouseEvent&)
{
    owner.hideTooltip();
}

void EventDrivenTooltip::mouseDown (const juce::MouseEvent&)
{
    hideTooltip();
}

//==============================================================================
juce::GlyphArrangement EventDrivenTooltip::layoutText (const juce::String& text, const juce::Font& font)
{
    juce::GlyphArrangement result;
    result.addJustifiedText (font, text, 0.0f, 0.0f, (float) MAX_TEXT_WIDTH, juce::Justification::left);
    return result;
}

juce::Rectangle<int> EventDrivenTooltip::measureBubble (const juce::GlyphArrangement& glyphs)
{
    // Trailing spaces of a line do not widen the bubble; empty lines still count in height.
    const auto inked = glyphs.getBoundingBox (0, -1, false);
    const auto all = glyphs.getBoundingBox (0, -1, true);

    // Sizes are truncated: a text of 120.7 x 16.9 counts as 120 x 16 and gives a bubble of 144 x
    // 40.
    auto innerWidth = juce::jmin ((int) inked.getWidth(), MAX_TEXT_WIDTH);
    auto innerHeight = (int) all.getHeight();

    // Widths up to 76 become 76 and 77 is kept, so with the padding no bubble is narrower than
    // 100; the same scheme below gives a least height of 30.
    if (innerWidth < MIN_INNER_WIDTH + 1)
        innerWidth = MIN_INNER_WIDTH;

    if (innerHeight < MIN_INNER_HEIGHT + 1)
        innerHeight = MIN_INNER_HEIGHT;

    return { innerWidth + 2 * BUBBLE_PADDING, innerHeight + 2 * BUBBLE_PADDING };
}

// Example: a 30 x 20 target at (10, 560) in an 800 x 600 window at the origin, with a 144 x 40
// bubble. Centring gives x = -47, which becomes 5; below the target y = 585 would end at 625, so
// the bubble goes above, at 560 - 40 - 5 = 515.
juce::Rectangle<int> EventDrivenTooltip::placeBubble (juce::Rectangle<int> target, juce::Rectangle<int> window,
                                                      int bubbleWidth, int bubbleHeight)
{
    auto x = target.getX() + (target.getWidth() - bubbleWidth) / 2; // C++ division truncates toward zero
    auto y = target.getBottom() + TARGET_GAP;

    if (window.getWidth() > 0 && window.getHeight() > 0)
    {
        // The margin applies once an edge is crossed: x = 2 stays 2, while x = -1 becomes 5.
        if (x < window.getX())
            x = window.getX() + WINDOW_MARGIN;
        else if (x + bubbleWidth > window.getRight())
            x = window.getRight() - bubbleWidth - WINDOW_MARGIN;

        if (y + bubbleHeight > window.getBottom())
        {
            y = target.getY() - bubbleHeight - TARGET_GAP;

            if (y < window.getY())
                y = window.getY() + WINDOW_MARGIN;
        }
        else if (y < window.getY())
        {
            y = window.getY() + WINDOW_MARGIN;
        }
    }

    return { x, y, bubbleWidth, bubbleHeight };
}

juce::Colour EventDrivenTooltip::chooseTextColour (juce::Colour background, juce::Colour primaryText)
{
    const auto b = background.getBrightness();
    const auto fallback = b < 0.5f ? juce::Colours::white : juce::Colours::black;

    // The fallback is the brightness extreme farther from the background, so the primary colour
    // wins only by matching that distance. On a background of 0.2 white is 0.8 away: a primary of
    // 0.9 loses with 0.7, one of 1.0 stays.
    if (std::abs (primaryText.getBrightness() - b) >= std::abs (fallback.getBrightness() - b))
        return primaryText;

    return fallback.withAlpha (primaryText.getAlpha());
}

//==============================================================================
void EventDrivenTooltip::showTooltip (const juce::String& text, juce::Component* target)
{
    if (target == nullptr || text.isEmpty())
        return;

    // Stored here too, because this method can be called directly and handleMove() compares
    // against both values.
    currentText = text;
    targetComponent = target;

    arrangement = layoutText (text, AppFont::plain (FONT_HEIGHT));
    const auto size = measureBubble (arrangement);

    // Stays empty when the attached component is gone or was never set, and placeBubble() then
    // does not clamp.
    juce::Rectangle<int> window;

    if (auto* attached = attachedComponent.getComponent())
        window = attached->getTopLevelComponent()->getScreenBounds();

    const auto bounds = placeBubble (target->getScreenBounds(), window, size.getWidth(), size.getHeight());

    // A bubble that is already up keeps its window and is just moved and repainted.
    if (! isOnDesktop())
    {
        addToDesktop (juce::ComponentPeer::windowIsTemporary | juce::ComponentPeer::windowIgnoresMouseClicks);

        // On X11 the flag above only drops button events: without an empty input shape a bubble
        // under the pointer takes its enter, leave and motion.
        if (auto* peer = getPeer())
            X11InputShape::makeTransparentToInput (peer->getNativeHandle());
    }

    setBounds (bounds);

    // Only the window is shown, the component keeps its visible flag off: JUCE takes any visible
    // desktop component in front of a window as covering it, so a bubble over the pointer would
    // take the mouse away from the control under it (which then hides the bubble, which returns
    // after the next delay) and swallow clicks meant for that control.
    if (auto* peer = getPeer())
    {
        peer->setVisible (true);
        // Component::repaint() does nothing while the visible flag is off, so the peer is asked
        // directly; otherwise a new text of the same size would not appear.
        peer->repaint (getLocalBounds());
    }

    bubbleShowing = true;
}

void EventDrivenTooltip::paint (juce::Graphics& g)
{
    using namespace TemplateConstantsV2;

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // Painted first so that the body covers it; the part beyond the right and bottom edges is
    // clipped.
    g.setColour (DialogOverlay::BACKGROUND.withAlpha (SHADOW_ALPHA));
    g.fillRoundedRectangle (SHADOW_OFFSET, SHADOW_OFFSET, w, h, CORNER_RADIUS);

    g.setColour (PLDialog::TOOLTIP_BG);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, CORNER_RADIUS);

    g.setColour (CorePalette::ACCENT_PINK);
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), CORNER_RADIUS, 1.0f);

    // The arrangement the bubble was measured with, left-aligned and vertically centred.
    const auto textArea =
        juce::Rectangle<float> ((float) TEXT_INSET, (float) TEXT_INSET, juce::jmax (w - 2.0f * TEXT_INSET, 0.0f),
                                juce::jmax (h - 2.0f * TEXT_INSET, 0.0f));
    const auto block = arrangement.getBoundingBox (0, -1, true);
    g.setColour (getTooltipTextColour());
    // The first baseline is at y = 0, so the block's top is negative and has to be subtracted.
    // With a block 16 high from y = -11 in a bubble 40 high, the shift is 8 + 4 + 11 = 23 and the
    // text's top lands at 12.
    arrangement.draw (g, juce::AffineTransform::translation (
                             textArea.getX() - block.getX(),
                             textArea.getY() + (textArea.getHeight() - block.getHeight()) / 2.0f - block.getY()));
}
